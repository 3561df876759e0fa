{
    "name": "Hidden/RadialBlur",
    "passes": [{"cull": "None", "depthTest": "Always", "depthWrite": false}],
    "properties": {
        "_MainTex": {"texture": "white"},
        "_Strength": 0.1,
        "_Center": {"vector": [0.5, 0.5, 0, 0]}
    }
}
---
#include "surface.glsl"

#ifdef FRAGMENT
const int kSamples = 10;

// Each sample lies a little closer to the centre, so the picture streaks away from it.
vec4 Fragment() {
    vec2 toCenter = _Center.xy - v_uv;
    vec4 sum = vec4(0.0);
    for (int i = 0; i < kSamples; ++i) {
        float step = float(i) / float(kSamples - 1);
        sum += texture(_MainTex, v_uv + toCenter * _Strength * step);
    }
    return sum / float(kSamples);
}
#endif
