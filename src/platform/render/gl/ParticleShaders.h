// The GLSL of the camera-facing pass: particles, streaks, rope ribbons and soft ground shadows.
// Same rules as Shaders.h: "#version 330 core" using only what "#version 300 es" also has.
#pragma once

namespace engine::gl::shaders {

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

// Round quads fade out smoothly from the middle, so a particle reads as a puff, never a
// square. Glowing (additive) ones also get a white-hot centre, the way a flame or a spark burns
// brightest at its core.
inline constexpr const char* kBillboardFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform int uRound;
uniform int uHotCore;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;
void main() {
    float a = vColor.a;
    vec3 rgb = vColor.rgb;
    if (uRound == 1) {
        float r = length(vUv);
        if (r > 1.0) discard;
        float soft = 1.0 - r * r;
        a *= soft * soft;
        if (uHotCore == 1) {
            float core = pow(max(1.0 - r * 1.6, 0.0), 2.0);
            rgb = mix(rgb, vec3(1.0), core * 0.5) * (1.0 + 0.5 * core);
        }
    }
    float d = length(uEye - vWorld);
    float fog = clamp((d - uFog.x) / max(uFog.y - uFog.x, 1.0), 0.0, 1.0);
    fragColor = vec4(mix(rgb, uFogColor, fog), a * (1.0 - fog));
}
)";

}  // namespace engine::gl::shaders
