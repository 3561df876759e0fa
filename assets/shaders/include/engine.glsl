// Every shader starts with this file.

layout(std140) uniform View {
    mat4 u_worldToView;
    mat4 u_worldToClip;
    vec4 u_cameraPosition;
    vec4 u_toLight;
    vec4 u_lightColor;
    vec4 u_ambient;
    vec4 u_fogColor;
    vec4 u_fogRange;  // start, 1 / length
    vec4 u_boneMask;
    vec4 u_frame;  // target width and height, scaled and unscaled time
};

#ifdef VERTEX
#define VARYING out
#else
#define VARYING in
#endif

#ifdef CLIPPED
VARYING vec2 v_clipPoint;
#endif

vec2 Tiled(vec2 uv, vec4 tiling) { return uv * tiling.xy + tiling.zw; }

// 0 in clear air, 1 where only fog is seen.
float FogAt(vec3 world) {
    return clamp((-(u_worldToView * vec4(world, 1.0)).z - u_fogRange.x) * u_fogRange.y, 0.0, 1.0);
}

#ifdef VERTEX
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv0;
layout(location = 4) in vec2 a_uv1;
layout(location = 5) in vec2 a_uv2;
layout(location = 6) in vec2 a_uv3;
layout(location = 7) in vec4 a_tangent;
uniform mat4 u_model;
invariant gl_Position;

#ifdef SKINNED
layout(location = 8) in vec4 a_bones;
layout(location = 9) in vec4 a_weights;
layout(std140) uniform Bones { mat4 u_bones[256]; };

mat4 LocalToWorld() {
    ivec4 bones = ivec4(a_bones);
    vec4 weights = a_weights * u_boneMask;
    weights /= max(dot(weights, vec4(1.0)), 1e-6);
    return u_model * (u_bones[bones.x] * weights.x + u_bones[bones.y] * weights.y +
                      u_bones[bones.z] * weights.z + u_bones[bones.w] * weights.w);
}
#else
mat4 LocalToWorld() { return u_model; }
#endif

vec3 WorldPosition() { return (LocalToWorld() * vec4(a_position, 1.0)).xyz; }
vec4 ClipPosition() { return u_worldToClip * vec4(WorldPosition(), 1.0); }

// By cofactors, which need no inverse and so survive a scale of 0.
vec3 WorldNormal() {
    mat3 m = mat3(LocalToWorld());
    vec3 normal = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1])) * a_normal;
    return normal / max(length(normal), 1e-12) * (determinant(m) < 0.0 ? -1.0 : 1.0);
}

void FinishVertex(vec4 position) {
    gl_Position = position;
#ifdef CLIPPED
    v_clipPoint = a_position.xy;
#endif
}
#else
uniform vec4 u_tint;
uniform vec4 u_clip;
out vec4 o_color;

void FinishFragment(vec4 color) {
#ifdef CLIPPED
    if (any(lessThan(v_clipPoint, u_clip.xy)) || any(greaterThan(v_clipPoint, u_clip.zw))) discard;
#endif
#ifdef MASKING
    if (color.a < 0.001) discard;
#endif
    o_color = color * u_tint;
}
#endif
