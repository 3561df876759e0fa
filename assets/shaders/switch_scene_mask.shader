{
    "name": "Hidden/SwitchSceneMask",
    "passes": [{"cull": "None", "depthTest": "Always", "depthWrite": false}],
    "properties": {
        "_MainTex": {"texture": "white"},
        "_MaskClip": 0,
        "_Softness": 0.05
    }
}
---
#include "surface.glsl"

#ifdef FRAGMENT
// A circle opens from the middle as _MaskClip rises to 1, and covers the corners at 1.
vec4 Fragment() {
    vec2 size = vec2(textureSize(_MainTex, 0));
    vec2 offset = (v_uv - 0.5) * size / max(size.x, size.y);
    float radius = _MaskClip * length(size / max(size.x, size.y)) * 0.5;
    float shown = 1.0 - smoothstep(radius - _Softness, radius, length(offset));
    vec4 color = texture(_MainTex, v_uv);
    return vec4(color.rgb * shown, color.a);
}
#endif
