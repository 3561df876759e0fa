// The usual vertex function, with lighting and fog. The shader declares "_MainTex".

VARYING vec3 v_world;
VARYING vec3 v_normal;
VARYING vec4 v_color;
VARYING vec2 v_uv;
VARYING vec2 v_uv1;

#ifdef VERTEX
vec4 Vertex() {
    v_world = WorldPosition();
    v_normal = WorldNormal();
    v_color = a_color;
    v_uv = Tiled(a_uv0, _MainTex_ST);
    v_uv1 = a_uv1;
    return ClipPosition();
}
#else
uniform sampler2D u_lightmap;
uniform vec4 u_lightmapTiling;

vec4 BaseColor() { return texture(_MainTex, v_uv) * v_color; }
vec3 Fogged(vec3 color) { return mix(color, u_fogColor.rgb, FogAt(v_world)); }

vec3 Lighting() {
#ifdef LIGHTMAPPED
    // Middle grey is full light, which leaves room for brighter.
    return texture(u_lightmap, Tiled(v_uv1, u_lightmapTiling)).rgb * 2.0;
#else
    return u_ambient.rgb + u_lightColor.rgb * max(dot(normalize(v_normal), u_toLight.xyz), 0.0);
#endif
}
#endif
