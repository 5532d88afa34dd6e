// The same mapping as PostEffectRoundHorizon::ViewportToSrcUV. It is smooth enough to be taken at the grid's corners.
#include "Common"

VARYING vec2 v_UV;

#ifdef VERTEX
uniform vec2 _Offset;
uniform float _Scale, _Weight, _OriginY, _ScaleX;

void main() {
    vec2 plain = (a_UV - 0.5) / _Scale + 0.5 + _Offset;
    vec2 fromOrigin = vec2(u_Aspect * (plain.x - 0.5), plain.y + _OriginY);
    float angle = atan(fromOrigin.x, fromOrigin.y);
    vec2 bent = vec2((_OriginY + 1.0) * (angle / _ScaleX) / u_Aspect + 0.5, length(fromOrigin) - _OriginY);

    gl_Position = Project(a_Position);
    v_UV = SourceUV(mix(plain, bent, clamp(_Weight, 0.0, 1.0)));
}
#else
void main() {
    o_Color = texture(u_Texture, v_UV);
}
#endif
