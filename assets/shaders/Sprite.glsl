#include "Common"

VARYING vec2 v_UV;
VARYING vec4 v_Color;

#ifdef VERTEX
void main() {
    gl_Position = Project(a_Position);
    v_UV = a_UV;
    v_Color = Tint();
}
#else
void main() {
    o_Color = Sample(v_UV) * v_Color;
}
#endif
