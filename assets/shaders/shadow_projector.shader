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
// Outside the shadow camera's box, and behind it, nothing darkens.
vec4 Fragment() {
    vec3 uvz = vec3(v_shadow.xy / v_shadow.w, v_shadow.z);
    if (any(lessThan(uvz, vec3(0.0))) || any(greaterThan(uvz, vec3(1.0)))) {
        return vec4(1.0);
    }
    vec3 shadow = texture(_ShadowTex, uvz.xy).rgb;
    return vec4(mix(vec3(1.0), shadow, _Strength), 1.0);
}
#endif
