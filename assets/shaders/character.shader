{
    "name": "Custom/Character/CH_Standard",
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
        "_RimPower": 2
    }
}
---
#include "character.glsl"

#ifdef FRAGMENT
vec4 Fragment() {
    return vec4(CharacterColor(), 1.0);
}
#endif
