// A strip of water that darkens with depth, under a line of foam.
#include "Common"

VARYING float v_Height;
flat VARYING vec4 v_Color;

#ifdef VERTEX
void main() {
    gl_Position = Project(a_Position);
    v_Height = a_UV.y;
    v_Color = Tint();
}
#else
uniform vec4 _Deep, _Shallow;

void main() {
    vec4 water = mix(mix(_Deep, _Shallow, v_Height), vec4(1.0), smoothstep(0.95, 0.96, v_Height));
    o_Color = vec4(water.rgb * water.a, water.a) * v_Color;
}
#endif
