{
    "name": "Custom/Scene/Water",
    "keywords": ["WATER_SIMPLE", "WATER_REFLECTIVE"],
    "passes": [{"vertex": "VertexWater"}],
    "properties": {
        "_MainTex": {"texture": "white"},
        "_RefTex": {"texture": "white"},
        "_Color": {"color": [0.1, 0.3, 0.45, 1]},
        "_Reflectivity": 0.6,
        "_WaveScale": 0.02
    }
}
---
#include "surface.glsl"

VARYING vec4 v_screen;

#ifdef VERTEX
vec4 VertexWater() {
    vec4 clip = Vertex();
    v_screen = clip;
    return clip;
}
#else
// The reflection was drawn from the mirrored camera, so the surface samples it where it lies on the screen.
vec4 Fragment() {
    vec3 base = Fogged((BaseColor() * _Color).rgb * Lighting());
#ifdef WATER_REFLECTIVE
    float time = u_frame.z;
    vec2 ripple = vec2(sin(v_world.x * 3.0 + time), cos(v_world.z * 3.0 + time * 1.3)) * _WaveScale;
    vec2 uv = v_screen.xy / v_screen.w * 0.5 + 0.5 + ripple;
    vec3 reflection = texture(_RefTex, uv).rgb;
    return vec4(mix(base, reflection, _Reflectivity), 1.0);
#else
    return vec4(base, 1.0);
#endif
}
#endif
