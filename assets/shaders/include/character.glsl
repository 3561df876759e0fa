// What all character shaders share: the face cell, the hit flash and the rim light.
#include "surface.glsl"

#ifdef FRAGMENT
const vec2 kFaceCell = vec2(0.125, 0.25);

vec3 CharacterColor() {
    vec3 color = (BaseColor() * _Color).rgb;

    vec2 inFace = (v_uv - _FaceRect.xy) / _FaceRect.zw;
    vec4 face = texture(_FaceTex, vec2(_FaceOffX, _FaceOffY) + inFace * kFaceCell);
    bool showsFace = _FaceOffX >= 0.0 && inFace == clamp(inFace, 0.0, 1.0);
    color = mix(color, face.rgb, showsFace ? face.a : 0.0) * Lighting();

    vec3 normal = normalize(v_normal);
    vec3 toEye = normalize(u_cameraPosition.xyz - v_world);
    color += _RimColor.rgb * _RimWidth * pow(clamp(1.0 - dot(normal, toEye), 1e-4, 1.0), _RimPower);
#ifdef _HIGH
    color += u_lightColor.rgb * 0.2 * pow(max(dot(normal, normalize(toEye + u_toLight.xyz)), 0.0), 32.0);
#endif
    return Fogged(color + _Flash);
}
#endif
