#include "Common"

// The colour is declared before the place in the picture: the fast path of Mesa's software driver takes the two
// for each other the other way round.
VARYING vec4 v_Color;
VARYING vec2 v_UV;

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
