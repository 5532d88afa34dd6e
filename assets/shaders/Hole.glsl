// Darkness but for a round opening of radius _Size, in screen heights, whose rim ripples with _AnimTime.
#include "Common"

VARYING vec2 v_Point;

#ifdef VERTEX
void main() {
    gl_Position = Project(a_Position);
    v_Point = a_UV;
}
#else
uniform vec4 _Center;
uniform float _Size, _AnimTime;

void main() {
    vec2 away = (v_Point - _Center.xy) * vec2(u_Aspect, 1.0);
    float radius = _Size * (1.0 + 0.03 * sin(8.0 * atan(away.y, away.x + 1e-6) + 6.2832 * _AnimTime));
    float open = 1.0 - smoothstep(radius - 0.004, radius, length(away));
    o_Color = vec4(texture(u_Texture, SourceUV(v_Point)).rgb * open, 1.0);
}
#endif
