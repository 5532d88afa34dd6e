// A flower-shaped opening that turns and closes on the middle of the screen as _Fade rises from 0 to 1. Its edge is
// inked and gilded, and the cover is strewn with small flowers of a lighter tone than its own colour.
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
// In the units of v_Point, where half the screen's diagonal is 1: about 3 px and 7 px at 720 x 1280.
const float InkWidth = 0.004, GoldWidth = 0.01;
const vec3 Gold = vec3(1.0, 0.788, 0.235);
// Flowers to the screen's half diagonal, and how much lighter than the cover they are.
const float FlowerCells = 7.0, FlowerLight = 0.09;

// 1 inside a four-petalled flower of the unit cell around p, 0 outside, with a soft edge.
float Flower(vec2 p) {
    vec2 cell = fract(p) - 0.5;
    float petals = abs(cos(atan(cell.y, cell.x) * 2.0));
    float edge = length(cell) - (0.13 + 0.1 * petals);
    return 1.0 - smoothstep(-fwidth(edge), 0.0, edge);
}

void main() {
    float petals = abs(cos(atan(v_Point.y, v_Point.x) * 4.0 + v_Fade * 5.0));
    float radius = (1.0 - v_Fade) * (1.02 + 0.16 * petals);
    // Outward from the edge of the opening.
    float outside = length(v_Point) - radius;
    float soft = fwidth(outside);

    // Every other row of flowers is shifted by half a cell, and all of them turn with the opening.
    vec2 grid = v_Point * FlowerCells;
    grid.x += 0.5 * step(0.5, fract(grid.y * 0.5));
    float angle = v_Fade * 1.5;
    vec2 turned = mat2(cos(angle), sin(angle), -sin(angle), cos(angle)) * grid;
    vec3 cover = v_Color.rgb + FlowerLight * v_Color.a * Flower(turned);

    float ink = smoothstep(InkWidth - soft, InkWidth, outside);
    float gold = smoothstep(InkWidth + GoldWidth - soft, InkWidth + GoldWidth, outside);
    vec3 color = mix(mix(vec3(0.2, 0.133, 0.169) * v_Color.a, Gold * v_Color.a, ink), cover, gold);
    o_Color = vec4(color, v_Color.a) * smoothstep(-soft, 0.0, outside);
}
#endif
