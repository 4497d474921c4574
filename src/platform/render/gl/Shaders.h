// The GLSL bodies of the renderer's programs. Written against "#version 330 core" using only
// what "#version 300 es" also has, so a header swap is all a GLES build needs.
#pragma once

namespace engine::gl::shaders {

inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aParams;  // x shiny, yz texture offset, w the mesh's own uv
layout(location = 9) in vec4 aShade;   // baked occlusion of a model, white for shapes
uniform mat4 uViewProjection;
uniform float uMetersPerRepeat;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vShiny;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 scale2 = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz),
                       dot(aModel2.xyz, aModel2.xyz));
    // Inverse transpose of rotation * scale, without a matrix inverse per vertex.
    vNormal = mat3(model) * (aNormal / max(scale2, vec3(1e-8)));
    vWorld = world.xyz;
    // Tiled pictures follow the surface's size in metres, picked by the face's direction.
    vec3 p = aPosition * sqrt(scale2);
    vec3 n = abs(aNormal);
    vec2 tiled = n.x > 0.5 ? p.zy : (n.y > 0.5 ? p.xz : p.xy);
    vUv = aParams.w > 0.5 ? aUv + aParams.yz : tiled / uMetersPerRepeat + aParams.yz;
    vColor = aColor * vec4(aShade.rgb, 1.0);
    vShiny = aParams.x;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vShiny;
uniform vec3 uEye;
uniform vec4 uSurface;  // metallic, roughness, clear coat
uniform vec3 uEmissive;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFog;  // start, end
uniform int uTextured;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 albedo = vColor.rgb;
    if (uTextured == 1) albedo *= texture(uTexture, vUv).rgb;
    float lambert = max(dot(n, uToLight), 0.0);
    // A soft fill from the sky side keeps faces turned away from the sun readable.
    float sky = 0.5 + 0.5 * n.y;
    vec3 lit = albedo * (uAmbient * (0.6 + 0.6 * sky) + uLightColor * lambert);
    vec3 toEye = normalize(uEye - vWorld);
    if (vShiny > 0.5 || uSurface.z > 0.0) {
        vec3 h = normalize(uToLight + toEye);
        float highlight = pow(max(dot(n, h), 0.0), 48.0);
        float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
        lit += uLightColor * highlight * 0.6 + uFogColor * rim * 0.25;
    }
    lit += uEmissive;
    float d = length(uEye - vWorld);
    float fog = clamp((d - uFog.x) / max(uFog.y - uFog.x, 1.0), 0.0, 1.0);
    fragColor = vec4(mix(lit, uFogColor, fog * fog * (3.0 - 2.0 * fog)), vColor.a);
}
)";

inline constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform int uOrthographic;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
    float e;
    if (uOrthographic == 1) {
        e = vNdc.y * 0.5 + 0.25;
    } else {
        vec4 nearP = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
        vec4 farP = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
        vec3 dir = normalize(farP.xyz / farP.w - nearP.xyz / nearP.w);
        e = dir.y;
    }
    vec3 c = e < 0.0 ? mix(uHorizon, uGround, min(1.0, -e * 4.0))
                     : mix(uHorizon, uZenith, pow(clamp(e, 0.0, 1.0), 0.45));
    fragColor = vec4(c, 1.0);
}
)";

inline constexpr const char* kBillboardVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorld = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kBillboardFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform int uRound;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;
void main() {
    float a = vColor.a;
    if (uRound == 1) {
        float r = length(vUv);
        if (r > 1.0) discard;
        a *= 1.0 - smoothstep(0.2, 1.0, r);
    }
    float d = length(uEye - vWorld);
    float fog = clamp((d - uFog.x) / max(uFog.y - uFog.x, 1.0), 0.0, 1.0);
    fragColor = vec4(mix(vColor.rgb, uFogColor, fog), a * (1.0 - fog));
}
)";

inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aCorner;  // 0..1
uniform vec4 uRect;    // window pixels: x, y, width, height (origin bottom-left)
uniform vec4 uUv;      // x, y, width, height in the picture
uniform vec2 uViewport;
out vec2 vLocal;       // pixels from the rect's bottom-left
out vec2 vUv;
void main() {
    vec2 p = uRect.xy + aCorner * uRect.zw;
    vLocal = aCorner * uRect.zw;
    vUv = uUv.xy + vec2(aCorner.x, 1.0 - aCorner.y) * uUv.zw;
    gl_Position = vec4(p / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(
in vec2 vLocal;
in vec2 vUv;
uniform vec4 uRect;
uniform vec4 uColor;
uniform float uRadius;  // window pixels
uniform int uMode;      // 0 colour, 1 picture, 2 text (alpha from the picture)
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 c = uColor;
    if (uMode == 1) c *= texture(uTexture, vUv);
    if (uMode == 2) c.a *= texture(uTexture, vUv).a;
    if (uRadius > 0.0) {
        vec2 halfSize = uRect.zw * 0.5;
        vec2 q = abs(vLocal - halfSize) - (halfSize - vec2(uRadius));
        float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uRadius;
        c.a *= clamp(0.5 - dist, 0.0, 1.0);
    }
    fragColor = c;
}
)";

}  // namespace engine::gl::shaders
