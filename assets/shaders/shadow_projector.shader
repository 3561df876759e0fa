{
    "name": "Custom/Shadow/Projector",
    "queue": 2400,
    "passes": [{"blend": "Multiply", "depthWrite": false, "depthBias": true}],
    "properties": {
        "_ShadowTex": {"texture": "white"},
        "_Strength": 0.6
    }
}
---
uniform mat4 _Projector;
VARYING vec4 v_shadow;

#ifdef VERTEX
vec4 Vertex() {
    v_shadow = _Projector * vec4(WorldPosition(), 1.0);
    return ClipPosition();
}
#else
// Beside the shadow camera's box, and behind it, nothing darkens. The far plane only picks the renderers: the
// ground lies beyond it wherever the focus stands above the ground.
vec4 Fragment() {
    vec2 uv = v_shadow.xy / v_shadow.w;
    if (v_shadow.z < 0.0 || any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0)))) {
        return vec4(1.0);
    }
    vec3 shadow = texture(_ShadowTex, uv).rgb;
    return vec4(mix(vec3(1.0), shadow, _Strength), 1.0);
}
#endif
