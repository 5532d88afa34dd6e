// A sprite that lightens under the pointer and in a blink, is muted while closed, and turns grey while disabled. How far
// the closed look mutes is the material's.
#include "Common"

VARYING vec2 v_UV;
VARYING vec4 v_Color;
VARYING vec4 v_Look;  // enable, focus, blink, close
VARYING float v_CloseMute;

#ifdef VERTEX
void main() {
    gl_Position = Project(a_Position);
    v_UV = a_UV;
    v_Color = Tint();
    v_Look = a_Slot0;
    v_CloseMute = a_Slot4.x;
}
#else
void main() {
    vec4 color = Sample(v_UV) * v_Color;
    float light = dot(color.rgb, vec3(0.3, 0.59, 0.11));
    vec3 grey = light * vec3(0.98, 0.93, 0.9);
    color.rgb = mix(color.rgb, grey * 0.8, v_CloseMute * v_Look.w);
    color.rgb = mix(grey, color.rgb, v_Look.x);
    // Scaled by the colour's own lightness, so that the ink stays dark.
    color.rgb = min(color.rgb + light * (0.12 * v_Look.y + 0.25 * v_Look.z), vec3(color.a));
    o_Color = color;
}
#endif
