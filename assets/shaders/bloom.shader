{
    "name": "ImageEffect/Bloom",
    "keywords": ["_ALPHA_GLOSS_ON"],
    "properties": {
        "_MainTex": {"texture": "white"},
        "_Bloom": {"texture": "black"},
        "_Parameter": {"vector": [2, 0, 0.25, 0.5]},
        "_conAmount": 1.05,
        "_grayColor": {"color": [0.299, 0.587, 0.114, 1]},
        "_grayAmount": 0.787
    },
    "passes": [
        {"fragment": "Combine", "cull": "None", "depthTest": "Always", "depthWrite": false},
        {"fragment": "Threshold", "cull": "None", "depthTest": "Always", "depthWrite": false},
        {"fragment": "BlurVertical", "cull": "None", "depthTest": "Always", "depthWrite": false},
        {"fragment": "BlurHorizontal", "cull": "None", "depthTest": "Always", "depthWrite": false},
        {"fragment": "BlurVerticalSgx", "cull": "None", "depthTest": "Always", "depthWrite": false},
        {"fragment": "BlurHorizontalSgx", "cull": "None", "depthTest": "Always", "depthWrite": false},
        {"fragment": "Gray", "cull": "None", "depthTest": "Always", "depthWrite": false}
    ]
}
---
#include "surface.glsl"

// _Parameter: blur offset in texels, unused, threshold, intensity.

#ifdef FRAGMENT
vec2 Texel() { return 1.0 / vec2(textureSize(_MainTex, 0)); }

vec4 Combine() {
    vec4 color = texture(_MainTex, v_uv);
    vec3 contrasted = (color.rgb - 0.5) * _conAmount + 0.5;
    return vec4(clamp(contrasted + texture(_Bloom, v_uv).rgb * _Parameter.w, 0.0, 1.0), color.a);
}

// Four taps make the downsample smooth.
vec4 Threshold() {
    vec2 texel = Texel() * 0.5;
    vec4 color = (texture(_MainTex, v_uv + texel) + texture(_MainTex, v_uv - texel) +
                  texture(_MainTex, v_uv + vec2(texel.x, -texel.y)) +
                  texture(_MainTex, v_uv + vec2(-texel.x, texel.y))) * 0.25;
#ifdef _ALPHA_GLOSS_ON
    return vec4(color.rgb * color.a, color.a);
#else
    return vec4(max(color.rgb - _Parameter.z, 0.0), color.a);
#endif
}

const float kWeights[4] = float[4](0.324, 0.232, 0.0855, 0.0205);

vec4 Blur(vec2 direction, int taps) {
    vec2 step = direction * Texel() * _Parameter.x;
    vec4 sum = texture(_MainTex, v_uv) * kWeights[0];
    float total = kWeights[0];
    for (int i = 1; i < taps; ++i) {
        sum += (texture(_MainTex, v_uv + step * float(i)) + texture(_MainTex, v_uv - step * float(i))) * kWeights[i];
        total += 2.0 * kWeights[i];
    }
    return sum / total;
}

vec4 BlurVertical() { return Blur(vec2(0.0, 1.0), 4); }
vec4 BlurHorizontal() { return Blur(vec2(1.0, 0.0), 4); }
// Fewer taps for weak graphics chips.
vec4 BlurVerticalSgx() { return Blur(vec2(0.0, 1.0), 2); }
vec4 BlurHorizontalSgx() { return Blur(vec2(1.0, 0.0), 2); }

vec4 Gray() {
    vec4 color = texture(_MainTex, v_uv);
    float gray = dot(color.rgb, _grayColor.rgb);
    return vec4(mix(color.rgb, vec3(gray), _grayAmount), color.a);
}
#endif
