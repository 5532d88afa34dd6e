// The same mapping as PostEffectRoundHorizon::ViewportToSrcUV. It is smooth enough to be taken at the grid's corners:
// each cell takes the straight mapping that fits its four corners best.
#include "Common"

VARYING vec2 v_UV;

#ifdef VERTEX
uniform vec2 _Offset;
uniform float _Scale, _Weight, _OriginY, _ScaleX;

vec2 Source(vec2 viewport) {
    vec2 plain = (viewport - 0.5) / _Scale + 0.5 + _Offset;
    vec2 fromOrigin = vec2(u_Aspect * (plain.x - 0.5), plain.y + _OriginY);
    float angle = atan(fromOrigin.x, fromOrigin.y);
    vec2 bent = vec2((_OriginY + 1.0) * (angle / _ScaleX) / u_Aspect + 0.5, length(fromOrigin) - _OriginY);
    return SourceUV(mix(plain, bent, clamp(_Weight, 0.0, 1.0)));
}

// Whole steps of a 65536th: sums of such are exact, so that the corners of a cell agree to the bit on its mapping.
vec2 Steps(vec2 uv) {
    return floor(uv * 65536.0 + 0.5) / 65536.0;
}

void main() {
    // The cell's lower left and upper right, and which corner this is.
    vec2 low = a_UV1, high = a_UV2, corner = a_UV3 * 2.0 - 1.0;
    vec2 lowLeft = Source(low), lowRight = Source(vec2(high.x, low.y));
    vec2 highLeft = Source(vec2(low.x, high.y)), highRight = Source(high);
    vec2 middle = Steps((lowLeft + lowRight + highLeft + highRight) / 4.0);
    vec2 alongX = Steps((lowRight + highRight - lowLeft - highLeft) / 4.0);
    vec2 alongY = Steps((highLeft + highRight - lowLeft - lowRight) / 4.0);

    gl_Position = Project(a_Position);
    v_UV = middle + alongX * corner.x + alongY * corner.y;
}
#else
void main() {
    o_Color = texture(u_Texture, v_UV);
}
#endif
