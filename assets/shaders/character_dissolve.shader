{
    "name": "Custom/Character/CH_Dissolve",
    "keywords": ["_HIGH"],
    "properties": {
        "_MainTex": {"texture": "white"},
        "_Color": {"color": "white"},
        "_FaceTex": {"texture": "clear"},
        "_FaceRect": {"vector": [0, 0, 1, 1]},
        "_FaceOffX": 0,
        "_FaceOffY": 0.75,
        "_Flash": 0,
        "_RimColor": {"color": "white"},
        "_RimWidth": 0,
        "_RimPower": 2,
        "_NoiseTex": {"texture": "black"},
        "_EdgeColor": {"color": "white"},
        "_EdgeWidth": 0.05,
        "_DissolvePercent": 0
    }
}
---
#include "dissolve.glsl"

#ifdef FRAGMENT
vec4 Fragment() {
    return Dissolved(1.0 - _DissolvePercent);
}
#endif
