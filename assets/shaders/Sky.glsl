// A sky is a texture of its own, drawn larger than its picture: its edges run on to fill screens of every shape.
#include "Common"

VARYING vec2 v_UV;
flat VARYING vec4 v_Color;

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
