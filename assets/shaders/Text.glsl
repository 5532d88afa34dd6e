// Letters from a texture of distances. Slot 0 is the value at which they end: a lower one paints their outline.
#include "Common"

VARYING vec2 v_UV;
VARYING vec4 v_Color;
VARYING float v_Edge;

#ifdef VERTEX
void main() {
    gl_Position = Project(a_Position);
    v_UV = a_UV;
    v_Color = Tint();
    v_Edge = a_Slot0.x;
}
#else
// How much the distance changes across the whole texture: GlyphAtlas's side over twice its reach.
const float Slope = 2048.0 / 28.0;

void main() {
    float perPixel = Slope * length(dFdx(v_UV));
    o_Color = v_Color * clamp((texture(u_Texture, v_UV).r - v_Edge) / perPixel + 0.5, 0.0, 1.0);
}
#endif
