{
    "name": "Hidden/DebugLines",
    "queue": "Overlay",
    "passes": [{"blend": "Alpha", "cull": "None", "depthTest": "Always", "depthWrite": false}]
}
---
VARYING vec4 v_color;

#ifdef VERTEX
vec4 Vertex() {
    v_color = a_color;
    return ClipPosition();
}
#else
vec4 Fragment() {
    return v_color;
}
#endif
