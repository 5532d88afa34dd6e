// A sprite that lightens under the pointer and in a blink, is muted while closed, and while disabled turns grey, or,
// for a plate that bears a name, a soft cream that keeps its dark rim. How far the closed look mutes and whether the
// button is such a plate are the material's.
#include "Common"

VARYING vec2 v_UV;
VARYING vec4 v_Color;
VARYING vec4 v_Look;  // enable, focus, blink, close
VARYING vec2 v_Kind;  // close mute, plate

#ifdef VERTEX
void main() {
    gl_Position = Project(a_Position);
    v_UV = a_UV;
    v_Color = Tint();
    v_Look = a_Slot0;
    v_Kind = a_Slot4.xy;
}
#else
void main() {
    vec4 color = Sample(v_UV) * v_Color;
    float light = dot(color.rgb, vec3(0.3, 0.59, 0.11));
    vec3 grey = light * vec3(0.98, 0.93, 0.9);
    // The plate's rim is dark and stays so; the face's lightness carries the cream.
    vec3 plate = mix(vec3(0.36, 0.24, 0.18), vec3(0.95, 0.87, 0.72), smoothstep(0.25, 0.85, light)) * color.a;
    color.rgb = mix(color.rgb, grey * 0.8, v_Kind.x * v_Look.w);
    color.rgb = mix(mix(grey, plate, v_Kind.y), color.rgb, v_Look.x);
    // Scaled by the colour's own lightness, so that the ink stays dark.
    color.rgb = min(color.rgb + light * (0.12 * v_Look.y + 0.25 * v_Look.z), vec3(color.a));
    o_Color = color;
}
#endif
