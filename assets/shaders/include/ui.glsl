// What the canvas's shaders share. They declare "_MainTex" and "_Color".

VARYING vec2 v_uv;
VARYING vec4 v_color;

#ifdef VERTEX
vec4 Vertex() {
    v_uv = Tiled(a_uv0, _MainTex_ST);
    v_color = a_color * _Color;
    return ClipPosition();
}
#else
vec4 GraphicColor() { return texture(_MainTex, v_uv) * v_color; }
#endif
