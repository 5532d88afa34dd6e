// A sky is a texture of its own, drawn larger than its picture: its edges run on to fill screens of every shape.
#include "Common"

// The colour is declared before the place in the picture: the fast path of Mesa's software driver takes the two
// for each other the other way round.
VARYING vec4 v_Color;
VARYING vec2 v_UV;

#ifdef VERTEX
uniform vec4 _Picture;  // the picture's rectangle within the sprite's

void main() {
    gl_Position = Project(a_Position);
    v_UV = (a_UV - _Picture.xy) / _Picture.zw;
    v_Color = Tint();
}
#else
void main() {
    o_Color = texture(u_Texture, v_UV) * v_Color;
}
#endif
