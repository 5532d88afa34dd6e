// A cover strewn with small flowers of a lighter tone than its own colour, inked and gilded at their edges, which closes
// over the screen as _Fade rises from 0 to 1: it fades in, and each flower is a window that shrinks shut, those at the
// corners first, into the flower that it leaves on the closed cover. So a cover that stays closed, as while a long
// first load runs, shows the same gilded flowers as the change itself.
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
// In the units of v_Point, where half the screen's diagonal is 1: about 2 px and 3 px at 720 x 1280.
const float InkWidth = 0.003, GoldWidth = 0.004;
const vec3 Gold = vec3(1.0, 0.788, 0.235);
// Flowers to the screen's half diagonal, and how far the closed flowers go from the cover's colour toward rose.
const float FlowerCells = 7.0, FlowerLight = 0.3;
const vec3 Rose = vec3(1.0, 0.435, 0.612);
// How much faster the middle's flowers open than those at the screen's corners, which take the whole change.
const float Ripple = 0.4;

// How far outside a four-petalled flower of the given size, about the middle of p's unit cell, p lies, in the units of
// v_Point: negative inside. At size 1 it is as large as it can be without leaving its cell.
float FlowerEdge(vec2 p, float size) {
    vec2 cell = fract(p) - 0.5;
    float petals = abs(cos(atan(cell.y, cell.x) * 2.0));
    return (length(cell) - size * (0.28 + 0.2 * petals)) / FlowerCells;
}

void main() {
    // All the flowers turn a little as they open, about the one in the middle of the screen, which is the last to
    // close; every other row of them is shifted by half a cell.
    float angle = v_Fade * 0.8;
    vec2 turned = mat2(cos(angle), sin(angle), -sin(angle), cos(angle)) * (v_Point * FlowerCells) + 0.5;
    turned.x += 0.5 * step(0.5, fract(turned.y * 0.5));

    // Closed, every flower is a small light one strewn on the cover. Opening, all of them turn into windows on what
    // lies under the cover at once, those in the middle growing the fastest, and then what is left of the cover fades;
    // so the screen never shows a lone patch of what comes, as it did when the middle's flower opened alone.
    float open = clamp((1.0 - v_Fade) * (1.0 + Ripple * (1.0 - min(length(v_Point), 1.0))), 0.0, 1.0);
    // Closed, a flower is filled with a lighter tone; open, it is a window, whose edge starts where the flower's was.
    float window = smoothstep(0.0, 0.6, open);
    float outside = FlowerEdge(turned, 0.46 + 0.54 * window);
    float soft = fwidth(outside);
    float inside = 1.0 - smoothstep(-soft, 0.0, outside);

    vec3 cover = v_Color.rgb;
    vec3 flower = mix(v_Color.rgb, Rose * v_Color.a, FlowerLight);
    float ink = smoothstep(InkWidth - soft, InkWidth, outside);
    float gold = smoothstep(InkWidth + GoldWidth - soft, InkWidth + GoldWidth, outside);
    vec3 color = mix(mix(vec3(0.2, 0.133, 0.169) * v_Color.a, Gold * v_Color.a, ink), cover, gold);
    float shown = 1.0 - smoothstep(0.55, 1.0, open);
    if (window > 0.0)
        o_Color = vec4(color * shown, v_Color.a * shown) * (1.0 - inside);
    else
        o_Color = vec4(mix(color, flower, inside), v_Color.a);
}
#endif
