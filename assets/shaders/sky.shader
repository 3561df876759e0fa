{
    "name": "Custom/Scene/Sky",
    "queue": "Background",
    "keywords": ["_PANORAMA"],
    "passes": [{"cull": "None", "depthWrite": false}],
    "properties": {
        "_ZenithColor": {"color": "#3f74b8"},
        "_HorizonColor": {"color": "#cfe2f0"},
        "_GroundColor": {"color": "#5d6a5a"},
        "_Falloff": 0.6,
        "_MainTex": {"texture": "white"},
        "_Tint": {"color": "white"},
        "_AMultiplier": 1
    }
}
---
// The sky that a camera draws behind everything when it clears to the sky. The quad covers the view at the far
// plane; u_skyFromClip turns a point of clip space into one of a world that has the camera at its origin, so
// the sky turns with the camera and stays where it is when the camera moves.
//
// Without "_PANORAMA" the sky blends from "_HorizonColor" up to "_ZenithColor" and down to "_GroundColor",
// "_Falloff" shaping the blend. With it, "_MainTex" is a panorama that repeats: its width goes once round the
// horizon, its middle ahead along +z, and its height from straight down to straight up. Either is multiplied
// by "_Tint" and by "_AMultiplier".

VARYING vec4 v_far;
VARYING vec4 v_near;

#ifdef VERTEX
uniform mat4 u_skyFromClip;

vec4 Vertex() {
    vec2 corner = a_position.xy * 2.0;
    // Kept homogeneous so that the interpolation stays exact under any projection.
    v_far = u_skyFromClip * vec4(corner, 1.0, 1.0);
    v_near = u_skyFromClip * vec4(corner, -1.0, 1.0);
    return vec4(corner, 1.0, 1.0);
}
#else
const float kPi = 3.14159265;

vec3 Gradient(vec3 direction) {
    float up = direction.y;
    float blend = pow(max(abs(up), 1e-6), _Falloff);
    return up >= 0.0 ? mix(_HorizonColor.rgb, _ZenithColor.rgb, blend)
                     : mix(_HorizonColor.rgb, _GroundColor.rgb, blend);
}

vec3 Panorama(vec3 direction) {
    // The turn from ahead, in turns: it jumps from 0.5 to -0.5 behind the camera. Where a coordinate jumps
    // within a block of pixels the sampler takes the smallest mipmap, so the half behind the camera samples
    // at a coordinate that runs on past 1 instead, which the repeating picture wraps to the same place.
    float turn = atan(direction.x, direction.z) / (2.0 * kPi);
    float v = 0.5 + asin(clamp(direction.y, -1.0, 1.0)) / kPi;
    vec3 ahead = texture(_MainTex, vec2(0.5 + turn, v)).rgb;
    vec3 behind = texture(_MainTex, vec2(fract(turn) + 0.5, v)).rgb;
    return abs(turn) > 0.25 ? behind : ahead;
}

vec4 Fragment() {
    vec3 ray = v_far.xyz / v_far.w - v_near.xyz / v_near.w;
    vec3 direction = ray / max(length(ray), 1e-20);
#ifdef _PANORAMA
    vec3 color = Panorama(direction);
#else
    vec3 color = Gradient(direction);
#endif
    return vec4(color * _Tint.rgb * _AMultiplier, 1.0);
}
#endif
