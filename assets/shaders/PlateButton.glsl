// A button that, while disabled, reads as a plate bearing a name: its face turns a soft cream and keeps its dark rim,
// where other buttons turn grey. Under the pointer and in a blink it lightens as they do.
#include "Common"

VARYING vec2 v_UV;
VARYING vec4 v_Color;
VARYING vec4 v_Look;  // enable, focus, blink, close

#ifdef VERTEX
void main() {
    gl_Position = Project(a_Position);
    v_UV = a_UV;
    v_Color = Tint();
    v_Look = a_Slot0;
}
#else
void main() {
    vec4 color = Sample(v_UV) * v_Color;
    float light = dot(color.rgb, vec3(0.3, 0.59, 0.11));
    // The rim is dark and stays so; the face's lightness carries the cream.
    vec3 plate = mix(vec3(0.36, 0.24, 0.18), vec3(0.95, 0.87, 0.72), smoothstep(0.25, 0.85, light)) * color.a;
    color.rgb = mix(plate, color.rgb, v_Look.x);
    color.rgb = min(color.rgb + light * (0.12 * v_Look.y + 0.25 * v_Look.z), vec3(color.a));
    o_Color = color;
}
#endif
