{
    "name": "Standard",
    "properties": {
        "_MainTex": {"texture": "white"},
        "_Color": {"color": "white"},
        "_Cutoff": 0
    }
}
---
#include "surface.glsl"

#ifdef FRAGMENT
vec4 Fragment() {
    vec4 color = BaseColor() * _Color;
    if (color.a < _Cutoff) discard;
    return vec4(Fogged(color.rgb * Lighting()), 1.0);
}
#endif
