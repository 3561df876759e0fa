{
    "name": "Hidden/Error",
    "passes": [{"cull": "None"}]
}
---
#ifdef VERTEX
vec4 Vertex() { return ClipPosition(); }
#else
vec4 Fragment() {
    return vec4(1.0, 0.0, 1.0, 1.0);
}
#endif
