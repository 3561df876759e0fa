{
    "name": "Unlit",
    "properties": {
        "_MainTex": {"texture": "white"},
        "_Color": {"color": "white"}
    }
}
---
#include "surface.glsl"

#ifdef FRAGMENT
vec4 Fragment() {
    return vec4(Fogged((BaseColor() * _Color).rgb), 1.0);
}
#endif
