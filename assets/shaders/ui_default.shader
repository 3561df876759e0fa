{
    "name": "UI/Default",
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
    return GraphicColor();
}
#endif
