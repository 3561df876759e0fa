{
    "name": "UI/Default",
    "queue": "Transparent",
    "passes": [{"blend": "Alpha", "cull": "None", "depthWrite": false}],
    "properties": {
        "_MainTex": {"texture": "white"},
        "_Color": {"color": "white"}
    }
}
---

// A quad marked in uv3.x is the outline of a glyph: it stands for four copies of the glyph, each shifted by
// uv2 times a side of (1, 1), (1, -1), (-1, 1), (-1, -1), in its colour, and each showing only within the
// glyph's rectangle in the texture (tangent). It lies over them all, and they are laid over each other in
// that order, as separate quads would be.

VARYING vec2 v_uv;
VARYING vec4 v_color;
flat VARYING float v_outline;
flat VARYING vec2 v_shift;
flat VARYING vec4 v_glyph;

#ifdef VERTEX
vec4 Vertex() {
    v_uv = Tiled(a_uv0, _MainTex_ST);
    v_color = a_color * _Color;
    v_outline = a_uv3.x;
    v_shift = a_uv2 * _MainTex_ST.xy;
    vec2 low = Tiled(a_tangent.xy, _MainTex_ST);
    vec2 high = Tiled(a_tangent.zw, _MainTex_ST);
    v_glyph = vec4(min(low, high), max(low, high));
    return ClipPosition();
}
#else
vec4 CopyColor(vec2 uv) {
    vec2 inside = step(v_glyph.xy, uv) * step(uv, v_glyph.zw);
    return texture(_MainTex, uv) * v_color * (inside.x * inside.y);
}

vec4 Fragment() {
    if (v_outline < 0.5) {
        return texture(_MainTex, v_uv) * v_color;
    }
    vec4 laid = vec4(0.0);  // premultiplied
    for (int i = 0; i < 4; ++i) {
        vec2 side = vec2(i < 2 ? 1.0 : -1.0, i % 2 == 0 ? 1.0 : -1.0);
        vec4 copy = CopyColor(v_uv - side * v_shift);
        laid = vec4(copy.rgb * copy.a, copy.a) + laid * (1.0 - copy.a);
    }
    return laid.a > 0.0 ? vec4(laid.rgb / laid.a, laid.a) : vec4(0.0);
}
#endif
