{
    "name": "Custom/Common/Color",
    "queue": "Transparent",
    "passes": [{"blend": "Alpha", "cull": "None", "depthWrite": false}],
    "properties": {
        "_Color": {"color": "white"}
    }
}
---
#ifdef VERTEX
vec4 Vertex() { return ClipPosition(); }
#else
vec4 Fragment() {
    return _Color;
}
#endif
