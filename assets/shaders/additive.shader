{
    "name": "Custom/Effects/Additive",
    "queue": "Transparent",
    "passes": [{"blend": "Additive", "cull": "None", "depthWrite": false}],
    "properties": {
        "_MainTex": {"texture": "white"},
        "_TintColor": {"color": [0.5, 0.5, 0.5, 0.5]}
    }
}
---
#include "surface.glsl"

#ifdef FRAGMENT
vec4 Fragment() {
    // A tint of one half leaves the texture as it is.
    vec4 color = BaseColor() * _TintColor * 2.0;
    return vec4(color.rgb * (1.0 - FogAt(v_world)), min(color.a, 1.0));
}
#endif
