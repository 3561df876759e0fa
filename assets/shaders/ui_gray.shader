{
    "name": "UI/Gray",
    "queue": "Transparent",
    "passes": [{"blend": "Alpha", "cull": "None", "depthWrite": false}],
    "properties": {
        "_MainTex": {"texture": "white"},
        "_Color": {"color": "white"}
    }
}
---
#include "ui.glsl"

#ifdef FRAGMENT
vec4 Fragment() {
    vec4 color = GraphicColor();
    return vec4(vec3(dot(color.rgb, vec3(0.299, 0.587, 0.114))), color.a);
}
#endif
