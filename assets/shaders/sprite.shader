{
    "name": "Sprite",
    "queue": "Transparent",
    "passes": [{"blend": "Alpha", "cull": "None", "depthWrite": false}],
    "properties": {
        "_MainTex": {"texture": "white"},
        "_Color": {"color": "white"}
    }
}
---
#include "surface.glsl"

#ifdef FRAGMENT
vec4 Fragment() {
    return BaseColor() * _Color;
}
#endif
