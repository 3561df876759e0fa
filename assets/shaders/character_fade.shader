{
    "name": "Custom/Character/CH_Fade",
    "keywords": ["_HIGH"],
    "queue": "Transparent",
    // Depth first, so that only the nearest surface shows.
    "passes": [{"colorWrite": false}, {"blend": "Alpha", "depthWrite": false}],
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
        "_Alpha": 1
    }
}
---
#include "character.glsl"

#ifdef FRAGMENT
vec4 Fragment() {
    return vec4(CharacterColor(), _Alpha);
}
#endif
