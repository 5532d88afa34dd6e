// Figures: cloth takes the change colour, ink the outline colour, and the overlay covers both.
#include "Common"

VARYING vec2 v_UV;
flat VARYING vec4 v_Color;
flat VARYING vec4 v_Change;
flat VARYING vec4 v_InkShift;
// The blink's colour, premultiplied as the figure is, and in a how far it covers the figure.
flat VARYING vec4 v_Overlay;
// Whether the mask changes anything. A figure that keeps its painted cloth and ink, painted in this shader between two
// that do not, skips reading it, which costs as much as the picture.
flat VARYING float v_ReadsMask;

#ifdef VERTEX
const vec4 Ink = vec4(51.0, 34.0, 43.0, 255.0) / 255.0;
// How bright cloth is drawn where it is neither shaded nor lit.
const float ClothValue = 0.87;
// Figures take only part of the weather's light, so that they stand out at night.
const float LightShare = 0.55;
// A pale blink, a foe's when it is hit, covers a figure's colours by the share that its material gives, half on most
// figures: a flash that a foe struck by many in a row shows with hardly a pause, and stronger, it would flicker the
// figure between itself and a blank shape. A boss takes a fainter one, since a crowd of guards strikes it many times
// a second and its picture is large. A deep colour, the red of a keeper struck, stands out from the figure's own
// colours as it is and covers nearly whole, as a warning should.
// A figure leans back toward the battle's camera by 35 degrees (its model's turn), so a point's height tells how far
// behind the feet it lies: each figure takes the shade of where it stands, head to foot alike.
const float LeanSlope = 0.7002;
// The back ranks' colour with its share at the far depth, and the near depth with one over the span to the far one:
// zero but in a battle.
uniform vec4 _FigureShade;
uniform vec4 _FigureShadeDepth;

void main() {
    vec4 overlay = a_Slot0, outlineOverlay = a_Slot8, change = a_Slot12;
    float paleness = min(overlay.r, min(overlay.g, overlay.b));
    float alpha = a_Slot16.x, blend = a_Slot16.y * mix(1.0, a_Slot16.w, paleness), outlineBlend = a_Slot16.z;
    vec4 outline = mix(a_Slot4, outlineOverlay, outlineBlend);

    gl_Position = Project(a_Position);
    v_UV = a_UV;
    v_Color = Tint(LightShare) * alpha;
    // A figure seen flat, as in a popup, is not in the battle's depth: only the world's camera bends.
    float feet = a_Position.z - a_Position.y * LeanSlope;
    float depth = clamp((feet - _FigureShadeDepth.x) * _FigureShadeDepth.y, 0.0, 1.0) * step(1e-6, abs(u_Bend.x));
    v_Color.rgb *= mix(vec3(1.0), _FigureShade.rgb, _FigureShade.a * depth);
    v_Change = vec4(change.rgb / ClothValue, change.a);
    v_InkShift = vec4(outline.rgb * outline.a, outline.a) - Ink;
    v_Overlay = vec4(overlay.rgb * a_Color.a * alpha, blend);
    v_ReadsMask = v_Change.a != 0.0 || v_InkShift != vec4(0.0) ? 1.0 : 0.0;
}
#else
// A blink leaves the ink as it is, and covers only what is brighter: a figure whose outline and dark lines paled with
// the rest read as fading into what lies behind it, as if it had turned see-through, and not as struck.
const float InkValue = 0.22, InkSoftness = 0.18;

void main() {
    vec4 color = Sample(v_UV);
    // The pixels are premultiplied, so one with no cover would leave what lies below as it is: leaving it out spares
    // the blend over the clear margins of each part.
    if (color.a == 0.0) discard;
#ifndef PLAIN
    if (v_ReadsMask != 0.0) {
        vec2 mask = texture(u_Mask, v_UV).rg;
        float shading = max(color.r, max(color.g, color.b));
        color.rgb = mix(color.rgb, v_Change.rgb * shading, mask.r * v_Change.a);
        color += v_InkShift * (mask.g * color.a);
    }
#endif
    vec4 lit = color * v_Color;
    // The pixels are premultiplied, so the ink's value is weighed against its cover: a ramp from the ink up, which
    // costs a crowd of figures little where the picture is painted a pixel at a time.
    float cover = clamp((max(color.r, max(color.g, color.b)) - InkValue * color.a) * (v_Overlay.a / InkSoftness), 0.0,
                        v_Overlay.a);
    o_Color = vec4(lit.rgb + (v_Overlay.rgb * color.a - lit.rgb) * cover, lit.a);
}
#endif
