{
    "name": "UI/UVScroll",
    "queue": "Transparent",
    "passes": [{"blend": "Alpha", "cull": "None", "depthWrite": false}],
    "properties": {
        "_MainTex": {"texture": "white"},
        "_Color": {"color": "white"},
        "_ScrollXSpeed": 0,
        "_ScrollYSpeed": 0
    }
}
---
#include "ui.glsl"

// The texture moves by the two speeds, in texture widths and heights a second of scaled time. Its wrap mode
// decides what shows at the edges.
#ifdef FRAGMENT
vec4 Fragment() {
    vec2 offset = vec2(_ScrollXSpeed, _ScrollYSpeed) * u_frame.z;
    return texture(_MainTex, v_uv + fract(offset)) * v_color;
}
#endif
