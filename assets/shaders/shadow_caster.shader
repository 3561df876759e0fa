{
    "name": "Custom/Shadow/Caster",
    "passes": [{"cull": "None"}],
    "properties": {
        "_ShadowColor": {"color": "black"}
    }
}
---
// The shadow camera draws every caster with this, over white.
#ifdef VERTEX
vec4 Vertex() { return ClipPosition(); }
#else
vec4 Fragment() { return vec4(_ShadowColor.rgb, 1.0); }
#endif
