{
    "name": "Custom/Shadow/Receiver",
    "queue": "Transparent",
    "passes": [{"blend": "Multiply", "depthWrite": false, "depthBias": true}],
    "properties": {
        "_ShadowTex": {"texture": "white"},
        "_Strength": 0.6
    }
}
---
// A mesh such as a ground disc that shows the shadow texture where it lies.
uniform mat4 _Projector;
VARYING vec4 v_shadow;

#ifdef VERTEX
vec4 Vertex() {
    v_shadow = _Projector * vec4(WorldPosition(), 1.0);
    return ClipPosition();
}
#else
vec4 Fragment() {
    vec2 uv = v_shadow.xy / v_shadow.w;
    if (any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0)))) {
        return vec4(1.0);
    }
    return vec4(mix(vec3(1.0), texture(_ShadowTex, uv).rgb, _Strength), 1.0);
}
#endif
