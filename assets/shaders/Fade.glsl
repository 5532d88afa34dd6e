// A flower-shaped opening that turns and closes on the middle of the screen as _Fade rises from 0 to 1.
#include "Common"

VARYING vec2 v_Point;
VARYING vec4 v_Color;
VARYING float v_Fade;

#ifdef VERTEX
void main() {
    gl_Position = Project(a_Position);
    // Scaled so that the screen's corners lie at distance 1.
    v_Point = gl_Position.xy * normalize(vec2(u_Aspect, 1.0));
    v_Color = Tint();
    v_Fade = a_Slot0.x;
}
#else
void main() {
    float petals = abs(cos(atan(v_Point.y, v_Point.x) * 4.0 + v_Fade * 5.0));
    float radius = (1.0 - v_Fade) * (1.02 + 0.16 * petals);
    o_Color = v_Color * smoothstep(radius - 0.004, radius, length(v_Point));
}
#endif
