// What every shader starts with. A file holds both stages: VERTEX is defined for the first, and VARYING is `out` there
// and `in` in the second. Textures and results have premultiplied alpha.
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;  // in the world
layout(location = 1) in vec2 a_UV;
layout(location = 2) in vec4 a_Color;
// The material's per-object values, by their first slot.
layout(location = 3) in vec4 a_Slot0;
layout(location = 4) in vec4 a_Slot4;
layout(location = 5) in vec4 a_Slot8;
layout(location = 6) in vec4 a_Slot12;
layout(location = 7) in vec4 a_Slot16;
// Meshes only.
layout(location = 8) in vec2 a_UV1;
layout(location = 9) in vec2 a_UV2;
layout(location = 10) in vec2 a_UV3;

uniform mat4 u_WorldToClip;
uniform vec2 u_Bend;  // the curvature and the camera's Z
uniform vec3 u_Light;

vec4 Project(vec3 world) {
    float depth = world.z - u_Bend.y;
    world.y -= u_Bend.x * depth * depth;
    return u_WorldToClip * vec4(world, 1.0);
}

// The corner's colour in the weather's light, premultiplied.
vec4 Tint(float lightShare) {
    return vec4(a_Color.rgb * mix(vec3(1.0), u_Light, lightShare) * a_Color.a, a_Color.a);
}
vec4 Tint() {
    return Tint(1.0);
}
#else
// Mesa's software driver paints simple shaders much faster in bytes, which a sampler of lower precision rules out.
precision highp sampler2D;
uniform sampler2D u_Texture;
uniform sampler2D u_Mask;
out vec4 o_Color;

// The same as texture(u_Texture, uv), but free for what is painted without a texture.
vec4 Sample(vec2 uv) {
#ifdef UNTEXTURED
    return vec4(1.0);
#else
    return texture(u_Texture, uv);
#endif
}
#endif

uniform float u_Time;    // scaled seconds
uniform float u_Aspect;  // the screen's width over its height
uniform vec4 u_SourceRegion;

// For image effects, whose a_UV is a viewport point: where u_Texture holds a viewport point of the camera's picture.
vec2 SourceUV(vec2 viewport) {
    return (viewport - u_SourceRegion.xy) / u_SourceRegion.zw;
}
