{
    "name": "Hidden/Copy",
    "properties": {
        "_MainTex": {"texture": "white"}
    }
}
---
#include "surface.glsl"

#ifdef FRAGMENT
vec4 Fragment() {
    return BaseColor();
}
#endif
