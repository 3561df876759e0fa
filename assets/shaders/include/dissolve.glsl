// Eats a character away along "_NoiseTex", with a glowing edge.
#include "character.glsl"

#ifdef FRAGMENT
// `whole` runs from 0, where nothing is left, to 1.
vec4 Dissolved(float whole) {
    float margin = whole - texture(_NoiseTex, Tiled(v_uv, _NoiseTex_ST)).r;
    vec3 color = CharacterColor();
    if (whole <= 0.0 || margin < 0.0) discard;
    return vec4(whole < 1.0 && margin < _EdgeWidth ? _EdgeColor.rgb : color, 1.0);
}
#endif
