#include "scenes/GamePlayScenery.h"

#include <cmath>
#include <random>
#include <string>

#include <glm/glm.hpp>

#include "gameplay/level/EnvironmentDecor.h"
#include "gameplay/level/EnvironmentLevelSettings.h"
#include "gameplay/level/new_env_selection.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace game {
namespace {

using engine::SceneObject;

// Every track runs over this area (x -670..724, z 0..840); the decor spreads a little wider.
constexpr float kMinX = -850.0f, kMaxX = 900.0f, kMinZ = -250.0f, kMaxZ = 1050.0f;
// Every level starts heading +z from the origin: half the decor stands where that first
// stretch looks, the rest anywhere.
constexpr float kNearHalfWidth = 220.0f, kNearEndZ = 450.0f;
// The lowest deck is 15 m up: decor keeps under it, so nothing pokes through a road.
constexpr float kDecorCeiling = 13.0f;
constexpr int kPiecesPerSet = 100;
constexpr int kCareerLevels = 20;

SceneObject& piece(SceneObject& parent, const std::string& name, const char* shape,
                   glm::vec3 colour, glm::vec3 position, glm::vec3 scale, float yaw = 0.0f) {
    SceneObject& o = parent.scene().create(name, &parent);
    o.transform().setLocalPosition(position);
    o.transform().setLocalScale(scale);
    if (yaw != 0.0f) o.transform().setLocalEulerAngles({0.0f, yaw, 0.0f});
    auto& mesh = o.add<engine::MeshRenderer>();
    mesh.shape = shape;
    mesh.color = colour;
    return o;
}

void ground(SceneObject& set, glm::vec3 colour) {
    // The plane mesh is 10 m a side.
    piece(set, "ground", "plane", colour, {25.0f, 0.0f, 400.0f}, {240.0f, 1.0f, 200.0f});
}

// One kind of decor item, built at a spot from a seeded random source.
using Maker = void (*)(SceneObject& at, std::mt19937& rng);

float between(std::mt19937& rng, float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
}

void tree(SceneObject& at, std::mt19937& rng) {
    const float h = between(rng, 5.0f, 9.0f);
    piece(at, "trunk", "cylinder", {0.4f, 0.27f, 0.15f}, {0, h * 0.25f, 0}, {0.7f, h * 0.5f, 0.7f});
    const glm::vec3 leaves{0.16f, between(rng, 0.45f, 0.6f), 0.18f};
    piece(at, "crown", "sphere", leaves, {0, h * 0.65f, 0}, {h * 0.55f, h * 0.6f, h * 0.55f});
}

void rock(SceneObject& at, std::mt19937& rng) {
    const float s = between(rng, 3.0f, 8.0f);
    const float grey = between(rng, 0.42f, 0.55f);
    piece(at, "rock", "sphere", {grey, grey * 0.96f, grey * 0.9f}, {0, s * 0.25f, 0},
          {s, s * 0.65f, s * 0.8f}, between(rng, 0, 360));
}

void snowyPine(SceneObject& at, std::mt19937& rng) {
    const float h = between(rng, 7.0f, 11.0f);
    // Needles to the ground, as a snowed-in pine stands; a white cap on top.
    piece(at, "needles", "sphere", {0.08f, 0.3f, 0.2f}, {0, h * 0.45f, 0},
          {h * 0.4f, h * 0.9f, h * 0.4f});
    piece(at, "snowcap", "sphere", {0.95f, 0.97f, 1.0f}, {0, h * 0.82f, 0},
          {h * 0.25f, h * 0.3f, h * 0.25f});
}

void snowDrift(SceneObject& at, std::mt19937& rng) {
    const float s = between(rng, 6.0f, 16.0f);
    piece(at, "drift", "sphere", {0.9f, 0.93f, 0.98f}, {0, 0, 0}, {s, s * 0.3f, s * 0.7f},
          between(rng, 0, 360));
}

void dune(SceneObject& at, std::mt19937& rng) {
    const float s = between(rng, 20.0f, 45.0f);
    piece(at, "dune", "sphere", {0.88f, 0.72f, 0.45f}, {0, 0, 0}, {s, s * 0.22f, s * 0.6f},
          between(rng, 0, 360));
}

void cactus(SceneObject& at, std::mt19937& rng) {
    const float h = between(rng, 3.0f, 6.0f);
    const glm::vec3 green{0.25f, 0.5f, 0.25f};
    piece(at, "stem", "cylinder", green, {0, h * 0.5f, 0}, {0.8f, h, 0.8f});
    // One arm, on either side.
    const float side = between(rng, 0.0f, 1.0f) < 0.5f ? -0.8f : 0.8f;
    piece(at, "arm", "cylinder", green, {side, h * 0.6f, 0}, {0.5f, h * 0.35f, 0.5f});
}

void building(SceneObject& at, std::mt19937& rng) {
    const float w = between(rng, 10.0f, 22.0f), d = between(rng, 10.0f, 22.0f);
    const float h = between(rng, 5.0f, kDecorCeiling);
    const float tone = between(rng, 0.45f, 0.8f);
    const glm::vec3 wall{tone, tone * between(rng, 0.9f, 1.0f), tone * between(rng, 0.85f, 1.05f)};
    piece(at, "block", "box", wall, {0, h * 0.5f, 0}, {w, h, d});
    // Rows of dark windows: one box a row, a little deeper than the block, shows on both faces.
    for (float y = 2.5f; y + 1.0f < h; y += 3.5f)
        piece(at, "windows", "box", {0.15f, 0.2f, 0.3f}, {0, y, 0}, {w * 0.8f, 1.2f, d + 0.1f});
}

void streetLight(SceneObject& at, std::mt19937&) {
    piece(at, "pole", "cylinder", {0.3f, 0.3f, 0.32f}, {0, 3.5f, 0}, {0.3f, 7.0f, 0.3f});
    piece(at, "light", "sphere", {1.0f, 0.92f, 0.6f}, {0, 7.2f, 0}, {0.9f, 0.9f, 0.9f});
}

// A decor set: its ground, then items scattered over the area in the mix given.
struct SetStyle {
    const char* name;
    glm::vec3 groundColour;
    Maker makers[2];
    float firstShare;  // share of the items that are of the first kind
};

void decorSet(SceneObject& set, const SetStyle& style, unsigned seed) {
    ground(set, style.groundColour);
    std::mt19937 rng(seed);
    for (int i = 0; i < kPiecesPerSet; ++i) {
        SceneObject& at = set.scene().create(style.name + std::to_string(i), &set);
        at.transform().setLocalPosition(
            i % 2 == 0 ? glm::vec3{between(rng, kMinX, kMaxX), 0.0f, between(rng, kMinZ, kMaxZ)}
                       : glm::vec3{between(rng, -kNearHalfWidth, kNearHalfWidth), 0.0f,
                                   between(rng, kMinZ, kNearEndZ)});
        const Maker make =
            between(rng, 0.0f, 1.0f) < style.firstShare ? style.makers[0] : style.makers[1];
        make(at, rng);
    }
}

// Far ridges around the whole area; the four sets differ in where the peaks stand and how high.
void ridges(SceneObject& set, int variant) {
    std::mt19937 rng(900u + static_cast<unsigned>(variant));
    const glm::vec3 centre{25.0f, 0.0f, 400.0f};
    const int peaks = 9 + variant * 2;
    for (int i = 0; i < peaks; ++i) {
        const float a = (static_cast<float>(i) + between(rng, 0.0f, 0.6f)) / peaks * 6.2832f +
                        static_cast<float>(variant) * 0.4f;
        const float r = between(rng, 1150.0f, 1350.0f);
        const float h = between(rng, 90.0f, 160.0f + 50.0f * static_cast<float>(variant % 2));
        const float w = between(rng, 300.0f, 520.0f);
        const float haze = between(rng, 0.55f, 0.65f);
        piece(set, "peak" + std::to_string(i), "sphere", {haze * 0.8f, haze * 0.88f, haze},
              centre + glm::vec3{std::sin(a) * r, 0.0f, std::cos(a) * r}, {w, h * 2.0f, w * 0.7f},
              glm::degrees(a));
    }
}

// A hot-air balloon over the valley, a different one in each career level.
void landmark(SceneObject& at, int level) {
    const glm::vec3 colours[] = {{0.9f, 0.25f, 0.2f},
                                 {0.2f, 0.5f, 0.9f},
                                 {0.95f, 0.75f, 0.15f},
                                 {0.3f, 0.75f, 0.35f},
                                 {0.7f, 0.3f, 0.8f}};
    const glm::vec3 colour = colours[level % 5];
    const float size = 10.0f + static_cast<float>(level % 4) * 2.0f;
    piece(at, "envelope", "sphere", colour, {0, size * 0.6f, 0}, {size, size * 1.2f, size});
    piece(at, "band", "cylinder", {1.0f, 1.0f, 1.0f}, {0, size * 0.6f, 0},
          {size * 1.02f, size * 0.15f, size * 1.02f});
    piece(at, "basket", "box", {0.45f, 0.3f, 0.15f}, {0, -size * 0.25f, 0}, {2.0f, 1.5f, 2.0f});
}

}  // namespace

void buildGamePlayScenery(SceneObject& root) {
    engine::Scene& scene = root.scene();

    // The decor of the chosen environment: its ground and what stands on it.
    SceneObject& shared = scene.create("allOtherLvls", &root);
    static constexpr SetStyle kStyles[] = {
        {"mountain", {0.3f, 0.52f, 0.25f}, {tree, rock}, 0.6f},
        {"snow", {0.92f, 0.94f, 0.98f}, {snowyPine, snowDrift}, 0.7f},
        {"desert", {0.86f, 0.7f, 0.46f}, {dune, cactus}, 0.35f},
        {"city", {0.36f, 0.37f, 0.4f}, {building, streetLight}, 0.7f},
    };
    auto& byEnvironment = shared.add<EnvironmentDecor>();
    for (unsigned i = 0; i < 4; ++i) {
        SceneObject& set = scene.create(std::string("sets[") + std::to_string(i) + "]", &shared);
        set.setActive(false);
        decorSet(set, kStyles[i], 500u + i);
        byEnvironment.sets.emplace_back(set);
    }

    // The ridges on the horizon: one set by level band.
    auto& byLevel = root.add<new_env_selection>();
    byLevel.allOtherLvls = shared;
    for (int i = 0; i < 4; ++i) {
        SceneObject& set = scene.create("Mountain[" + std::to_string(i) + "]", &root);
        ridges(set, i);
        byLevel.Mountain.emplace_back(set);
    }

    // Each career level's own landmark.
    auto& byCareerLevel = root.add<EnvironmentLevelSettings>();
    for (int level = 0; level < kCareerLevels; ++level) {
        SceneObject& at = scene.create("environmentlvl[" + std::to_string(level) + "]", &root);
        const float a = static_cast<float>(level) * 2.4f;
        at.transform().setLocalPosition(
            {std::sin(a) * 160.0f, 45.0f + static_cast<float>(level % 3) * 8.0f,
             220.0f + std::cos(a) * 140.0f + static_cast<float>(level) * 12.0f});
        landmark(at, level);
        at.setActive(false);
        byCareerLevel.environmentlvl.emplace_back(at);
    }
}

}  // namespace game
