// Mixes the tiles of a triangle's three points, and pales the ground toward the horizon. A terrain has only two tiles,
// so two samples do: the first point's tile, and the one that differs from it.
#include "Common"

VARYING vec4 v_Tiles;
VARYING vec4 v_Color;  // alpha is the second tile's share

#ifdef VERTEX
uniform vec3 _NearTint, _FarTint;

void main() {
    vec2 differs = step(0.01, vec2(distance(a_UV, a_UV1), distance(a_UV, a_UV2)));
    vec2 isPoint = vec2(1.0 - a_UV3.x, a_UV3.x * a_UV3.y);
    vec3 haze = mix(_NearTint, _FarTint, smoothstep(-9.0, 9.0, a_Position.z));

    gl_Position = Project(a_Position);
    v_Tiles = vec4(a_UV, mix(a_UV2, a_UV1, differs.x));
    v_Color = vec4(Tint().rgb * haze, dot(differs, isPoint));
}
#else
void main() {
    // A hexagon's tips touch the rim of its cell, where the filter would reach into the next row.
    vec2 rows = v_Tiles.yw * 8.0;
    rows = (floor(rows) + clamp(fract(rows), 0.01, 0.99)) / 8.0;
    vec3 first = texture(u_Texture, vec2(v_Tiles.x, rows.x)).rgb;
    vec3 second = texture(u_Texture, vec2(v_Tiles.z, rows.y)).rgb;
    o_Color = vec4(mix(first, second, v_Color.a) * v_Color.rgb, 1.0);
}
#endif
