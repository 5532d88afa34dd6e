// Mixes the tiles of a triangle's three points, and pales the ground toward the horizon.
#include "Common"

VARYING vec2 v_TileA;
VARYING vec2 v_TileB;
VARYING vec2 v_TileC;
VARYING vec2 v_Weights;
VARYING vec3 v_Color;

#ifdef VERTEX
uniform vec3 _NearTint, _FarTint;

void main() {
    gl_Position = Project(a_Position);
    v_TileA = a_UV;
    v_TileB = a_UV1;
    v_TileC = a_UV2;
    v_Weights = 1.0 - a_UV3.yx;
    v_Color = Tint().rgb * mix(_NearTint, _FarTint, smoothstep(-9.0, 9.0, a_Position.z));
}
#else
// A hexagon's tips touch the rim of its cell, where the filter would reach into the next row.
vec3 Tile(vec2 uv) {
    float row = uv.y * 8.0;
    return texture(u_Texture, vec2(uv.x, (floor(row) + clamp(fract(row), 0.01, 0.99)) / 8.0)).rgb;
}

void main() {
    vec3 c = Tile(v_TileC);
    o_Color = vec4((c + (Tile(v_TileA) - c) * v_Weights.x + (Tile(v_TileB) - c) * v_Weights.y) * v_Color, 1.0);
}
#endif
