{
    "name": "UI/TextOutline",
    "queue": "Transparent",
    "passes": [{"blend": "Alpha", "cull": "None", "depthWrite": false}],
    "properties": {
        "_MainTex": {"texture": "white"},
        "_Color": {"color": "white"},
        "_OutlineColor": {"color": "black"}
    }
}
---

// Text whose mesh carries, per glyph, the outline size in texels (uv1), a glow colour (normal) and the glyph's
// rectangle in the font texture (tangent). The outline samples around each texel without leaving that
// rectangle, so neighbouring glyphs in the atlas never bleed in. A black glow draws a plain outline.

VARYING vec2 v_uv;
VARYING vec4 v_color;
VARYING vec2 v_outline;
VARYING vec3 v_glow;
VARYING vec4 v_glyph;

#ifdef VERTEX
vec4 Vertex() {
    v_uv = a_uv0;
    v_color = a_color * _Color;
    v_outline = a_uv1;
    v_glow = a_normal;
    v_glyph = a_tangent;
    return ClipPosition();
}
#else
float GlyphAlpha(vec2 uv) {
    vec2 inside = step(v_glyph.xy, uv) * step(uv, v_glyph.zw);
    return texture(_MainTex, uv).a * inside.x * inside.y;
}

vec4 Fragment() {
    vec2 texel = v_outline / vec2(textureSize(_MainTex, 0));
    float around = 0.0;
    for (int i = 0; i < 8; ++i) {
        float angle = float(i) * 0.78539816;
        around = max(around, GlyphAlpha(v_uv + vec2(cos(angle), sin(angle)) * texel));
    }
    float own = GlyphAlpha(v_uv);
    bool glows = dot(v_glow, v_glow) > 0.0;
    vec3 edge = glows ? v_glow : _OutlineColor.rgb;
    vec3 rgb = mix(edge, v_color.rgb, own);
    return vec4(rgb, max(own, around) * v_color.a);
}
#endif
