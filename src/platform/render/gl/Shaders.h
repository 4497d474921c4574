// The GLSL bodies of the renderer's programs. Written against "#version 330 core" using only
// what "#version 300 es" also has, so a header swap is all a GLES build needs.
#pragma once

namespace engine::gl::shaders {

// The model matrix is rotation times scale, so each column's squared length is that axis's scale
// squared. Dividing the normal by it and then applying the matrix leaves one over the scale: at
// scale 2, 1 / 4 * 2 = 0.5. This holds only while the columns are perpendicular, and the 1e-8
// floor keeps a flattened axis from dividing by zero. Tiling multiplies the position by the scale,
// so a unit box stretched to 10 m at 4 m per repeat shows 2.5 repeats. The matrix locations 3 to 6
// match those of kDepthVertex.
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
out vec2 vUv;
#ifdef PLAIN
// Slow machines light each corner and let the rasteriser blend: fewer values per pixel to
// interpolate and nearly nothing left to work out per pixel.
uniform vec3 uEye;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEmissive;
uniform vec4 uSurface;  // metallic, roughness, clear coat
out vec4 vLit;          // lit colour and alpha
out float vFog;         // depth from the eye
#else
uniform mat4 uShadowMatrix;   // world to the shadow map's texels and depth, 0..1
uniform float uShadowOffset;  // metres along the normal, against self-shadowing
out vec3 vWorld;
out vec3 vShadow;
out vec3 vNormal;
out vec4 vColor;
out float vShiny;
#endif
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 scale2 = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz),
                       dot(aModel2.xyz, aModel2.xyz));
    // Inverse transpose of rotation * scale, without a matrix inverse per vertex.
    vec3 normal = mat3(model) * (aNormal / max(scale2, vec3(1e-8)));
    // Tiled pictures follow the surface's size in metres, picked by the face's direction.
    vec3 p = aPosition * sqrt(scale2);
    vec3 n = abs(aNormal);
    vec2 tiled = n.x > 0.5 ? p.zy : (n.y > 0.5 ? p.xz : p.xy);
    vUv = aParams.w > 0.5 ? aUv + aParams.yz : tiled / uMetersPerRepeat + aParams.yz;
    vec4 color = aColor * vec4(aShade.rgb, 1.0);
#ifdef PLAIN
    vec3 nn = normalize(normal);
    vec3 toEye = uEye - world.xyz;
    float dist = length(toEye);
    float nl = max(dot(nn, uToLight), 0.0);
    vec3 lit = color.rgb * (uAmbient * (0.9 + 0.3 * nn.y) + uLightColor * nl);
    if (aParams.x > 0.5 || uSurface.z > 0.0) {
        // Lacquer: a broad sun glint and the sky's rim, kept soft so corners blend well.
        vec3 v = toEye / max(dist, 1e-4);
        float nh = max(dot(nn, normalize(uToLight + v)), 0.0);
        float nh2 = nh * nh;
        float nh8 = nh2 * nh2;
        nh8 *= nh8;
        float m = 1.0 - max(dot(nn, v), 0.0);
        lit += uLightColor * (nh8 * nh8 * 0.5) + vec3(0.2) * (m * m * m);
    }
    vLit = vec4(lit + uEmissive, color.a);
#else
    vNormal = normal;
    vWorld = world.xyz;
    vShadow = (uShadowMatrix * vec4(world.xyz + normalize(normal) * uShadowOffset, 1.0)).xyz;
    vColor = color;
    vShiny = aParams.x;
#endif
    gl_Position = uViewProjection * world;
#ifdef PLAIN
    // Depth along the view is linear over a triangle, so large ground faces fog right.
    vFog = gl_Position.w;
#endif
}
)";

// The sky's gradient by the height of a direction above the horizon (-1..1); the sky, the fog
// and the reflections all use it so they match.
inline constexpr const char* kSkyGradient = R"(
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
vec3 skyGradient(float e) {
    return e < 0.0 ? mix(uHorizon, uGround, min(1.0, -e * 4.0))
                   : mix(uHorizon, uZenith, sqrt(clamp(e, 0.0, 1.0)));
}
)";

// TEXTURED (0 or 1) and SHADOW_TAPS (0, 1 or 9) are defined before these: each is its own
// program, as a software rasteriser runs both sides of a branch on a uniform.

// Lit like physical materials: a diffuse base, a GGX highlight by roughness and metalness, a
// lacquer layer on car paint that mirrors the sky, light from the sky and ground around it, and
// a soft shoulder so highlights roll off instead of clipping. Fog fades into the sky behind.
// The low quality's pixels: the corners' light, the picture, the fog.
inline constexpr const char* kPlainMeshFragment = R"(
in vec2 vUv;
in vec4 vLit;
in float vFog;
uniform sampler2D uTexture;
uniform vec3 uHorizon;
uniform vec2 uFog;  // start, end
out vec4 fragColor;
void main() {
    vec3 c = vLit.rgb;
#if TEXTURED
    c *= texture(uTexture, vUv).rgb;
#endif
    float fog = clamp((vFog - uFog.x) / max(uFog.y - uFog.x, 1.0), 0.0, 1.0);
    fragColor = vec4(mix(c, uHorizon, fog * fog * (3.0 - 2.0 * fog)), vLit.a);
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vShadow;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vShiny;
uniform vec3 uEye;
uniform vec3 uToLight;
// ES has no default precision for shadow samplers.
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowTexel;   // one texel of the shadow map, 0..1
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uSkyTint;     // ambient light from above, about 1
uniform vec3 uGroundTint;  // and from below
uniform vec2 uFog;         // start, end
uniform sampler2D uTexture;
uniform vec4 uSurface;  // metallic, roughness, clear coat
uniform vec3 uEmissive;
out vec4 fragColor;

const float kPi = 3.14159265;

// (1 - x)^5 without a pow: the Fresnel terms run on every pixel.
float fresnel5(float x) {
    float m = 1.0 - x;
    float m2 = m * m;
    return m2 * m2 * m;
}

// GGX distribution times the Smith visibility, times pi to match a diffuse of albedo * light.
float highlight(float nh, float nl, float nv, float roughness) {
    float a = roughness * roughness;
    float a2 = a * a;
    float d = nh * nh * (a2 - 1.0) + 1.0;
    float k = a * 0.5;
    float vis = 0.25 / ((nl * (1.0 - k) + k) * (nv * (1.0 - k) + k));
    return a2 / (d * d) * vis;
}

// How much of the sun reaches here: 1 in full sun, 0 in shadow, soft at the edges. Each tap
// is already a filtered 2x2 comparison.
float sunlight() {
#if SHADOW_TAPS == 0
    return 1.0;
#else
    vec3 p = vShadow;
    vec2 edge = abs(p.xy - 0.5) * 2.0;
    if (max(edge.x, edge.y) >= 1.0 || p.z >= 1.0) return 1.0;
    float lit = 0.0;
#if SHADOW_TAPS == 1
    lit = texture(uShadowMap, p);
#else
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x)
            lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * 1.25 * uShadowTexel, p.z));
    }
    lit /= 9.0;
#endif
    // Fades out towards the box's sides instead of ending in a line.
    return mix(lit, 1.0, smoothstep(0.85, 1.0, max(edge.x, edge.y)));
#endif
}

vec3 shoulder(vec3 c) {
    // Straight up to the knee, then easing towards white.
    const float knee = 0.8;
    vec3 over = knee + (1.0 - knee) * (1.0 - exp(-(c - knee) / (1.0 - knee)));
    return mix(c, over, step(vec3(knee), c));
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 albedo = vColor.rgb;
#if TEXTURED
    albedo *= texture(uTexture, vUv).rgb;
#endif
    vec3 toEye = uEye - vWorld;
    float dist = length(toEye);
    vec3 v = toEye / max(dist, 1e-4);
    float metallic = uSurface.x;
    float roughness = clamp(uSurface.y, 0.05, 1.0);
    float coat = max(uSurface.z, vShiny);
    float nl = max(dot(n, uToLight), 0.0);
    float nv = max(dot(n, v), 1e-3);
    vec3 h = normalize(uToLight + v);
    float nh = max(dot(n, h), 0.0);
    float up = 0.5 + 0.5 * n.y;
    // Shade keeps some of the sun: the sky's light fills it in, which the ambient alone lacks.
    vec3 sun = uLightColor * mix(0.4, 1.0, sunlight());
    vec3 ambient = uAmbient * (0.6 + 0.6 * up) * mix(uGroundTint, uSkyTint, up);
    vec3 base = albedo * (1.0 - metallic);
    vec3 lit = base * (ambient + sun * nl);
    float alpha = vColor.a;
    {
        vec3 f0 = mix(vec3(0.04), albedo, metallic);
        vec3 f = f0 + (1.0 - f0) * fresnel5(max(dot(v, h), 0.0));
        lit += sun * (nl * highlight(nh, nl, nv, roughness)) * f;
        // Smooth surfaces mirror the sky; rough ones only take its light.
        vec3 r = reflect(-v, n);
        vec3 fv = f0 + (max(vec3(1.0 - roughness), f0) - f0) * fresnel5(nv);
        float smooth2 = (1.0 - roughness) * (1.0 - roughness);
        vec3 mirrored = skyGradient(r.y);
        lit += mix(ambient, mirrored, smooth2) * fv * (0.15 + 0.85 * metallic) * smooth2;
        if (coat > 0.0) {
            float fc = 0.04 + 0.96 * fresnel5(nv);
            vec3 layer = fc * mirrored +
                         sun * (nl * highlight(nh, nl, nv, 0.12) * 0.04);
            lit = mix(lit, lit * (1.0 - fc) + layer, coat);
            // Glass shows more of the sky, and less through it, at a glance.
            alpha = mix(alpha, 1.0, fc * coat * step(alpha, 0.999));
        }
    }
    lit += uEmissive;
    // The highlights add a little light everywhere; the exposure takes it back so scenes keep
    // the brightness their colours were chosen for.
    lit = shoulder(lit * 0.96);
    float fog = clamp((dist - uFog.x) / max(uFog.y - uFog.x, 1.0), 0.0, 1.0);
    // Near things skip the sky's colour.
    if (fog > 0.0) lit = mix(lit, skyGradient(-v.y), fog * fog * (3.0 - 2.0 * fog));
    fragColor = vec4(lit, alpha);
}
)";

// The shadow map's pass: depth only, from the sun.
inline constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * (mat4(aModel0, aModel1, aModel2, aModel3) *
                                          vec4(aPosition, 1.0));
}
)";

// The body is empty because the rasteriser writes the depth by itself and ShadowMap's framebuffer
// has no colour to fill. The stage still has to exist, as GLES does not link a program without a
// fragment shader. Nothing is sampled or discarded here, so whatever is drawn in this pass casts
// the shadow of its whole geometry, cut-out or see-through pictures included.
inline constexpr const char* kDepthFragment = R"(
void main() {}
)";

// Takes no vertex attributes: IDs 0, 1 and 2 become the corners (-1, -1), (3, -1) and (-1, 3), so
// the screen's square lies inside the triangle. uCornerRays must come in that same order and reach
// out to those off-screen corners. They must not be normalised one by one, as the rays are blended
// linearly and kSkyFragment normalises the result for each pixel. Depth comes out at the far end,
// 1.0, so a strict less-than test against a buffer cleared to 1 would reject the sky.
inline constexpr const char* kSkyVertex = R"(
uniform vec3 uCornerRays[3];  // world directions through the triangle's corners
out vec2 vNdc;
out vec3 vRay;
void main() {
    // One triangle that covers the screen; the view ray is linear across it.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    vRay = uCornerRays[gl_VertexID];
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The gradient, the sun as a disc in a glow, and a layer of soft clouds drifting overhead
// (CLOUD_OCTAVES of noise, defined before this; 0 for a clear sky).
inline constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
in vec3 vRay;
uniform int uOrthographic;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec2 uCloudDrift;
out vec4 fragColor;

float hash(vec2 p) {
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}

float valueNoise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), f.x),
               mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), f.x), f.y);
}

void main() {
    if (uOrthographic == 1) {
        fragColor = vec4(skyGradient(vNdc.y * 0.5 + 0.25), 1.0);
        return;
    }
    vec3 dir = normalize(vRay);
    vec3 c = skyGradient(dir.y);
    float towards = max(dot(dir, uToSun), 0.0);
#if CLOUD_OCTAVES > 0
    if (dir.y > 0.0) {
        // A flat layer overhead: far clouds crowd towards the horizon.
        vec2 p = dir.xz / (dir.y + 0.12) * 1.6 + uCloudDrift;
        float n = valueNoise(p);
#if CLOUD_OCTAVES > 1
        n = n * 0.65 + valueNoise(p * 2.9 + 7.3) * 0.35;
#endif
        float cover = smoothstep(0.55, 0.85, n) * smoothstep(0.02, 0.25, dir.y);
        vec3 cloud = mix(uHorizon, vec3(1.0), 0.55) * (0.75 + 0.25 * towards) *
                     (0.55 + 0.45 * min(length(uSunColor), 1.0));
        c = mix(c, cloud, cover * 0.85);
    }
#endif
    // The sun's disc, and the glow that brightens the sky around it: towards^24, in multiplies
    // because a software rasteriser pays dearly for pow on every pixel.
    float t2 = towards * towards;
    float t8 = t2 * t2;
    t8 *= t8;
    float glow = t8 * t8 * t8;
    c += uSunColor * (smoothstep(0.9994, 0.9998, towards) * 2.0 + glow * 0.3) *
         step(0.0, uToSun.y);
    fragColor = vec4(min(c, vec3(1.0)), 1.0);
}
)";

// Turns a unit square into a rectangle in window pixels. With uRect 100, 50, 200, 40 and a
// viewport of 800 by 600, corner (1, 1) lands on pixel (300, 90), which is (-0.25, -0.7) in clip
// space. The picture's v runs against the corner's y, so the top edge reads uUv.y, the picture's
// first row. vLocal stays in pixels so kUiFragment can measure its rounded corners. Both stages
// declare uRect, so on GLES the fragment header has to make floats highp, the vertex default, or
// the program does not link.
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

// UI_MODE, defined before this: 0 colour, 1 picture, 2 text (alpha from the picture). One
// program per mode, as a software rasteriser runs both sides of a branch on a uniform.
inline constexpr const char* kUiFragment = R"(
in vec2 vLocal;
in vec2 vUv;
uniform vec4 uRect;
uniform vec4 uColor;
uniform float uRadius;  // window pixels
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 c = uColor;
#if UI_MODE == 1
    c *= texture(uTexture, vUv);
#elif UI_MODE == 2
    c.a *= texture(uTexture, vUv).a;
#endif
#if UI_MODE != 2
    if (uRadius > 0.0) {
        vec2 halfSize = uRect.zw * 0.5;
        vec2 q = abs(vLocal - halfSize) - (halfSize - vec2(uRadius));
        float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uRadius;
        c.a *= clamp(0.5 - dist, 0.0, 1.0);
    }
#endif
    fragColor = c;
}
)";

}  // namespace engine::gl::shaders
