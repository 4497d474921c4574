#include "scenes/GamePlayScenery.h"

#include <cmath>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "gameplay/AssetPaths.h"
#include "gameplay/level/EnvironmentDecor.h"
#include "gameplay/level/EnvironmentLevelSettings.h"
#include "gameplay/level/new_env_selection.h"
#include "menu/MenuManager.h"
#include "platform/assets/DataTemplate.h"
#include "platform/core/IndexedName.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/MeshPart.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/SceneryScatter.h"
#include "store/Progress.h"

namespace game {
namespace {

using engine::SceneObject;

// Every track runs over this area (x -670..724, z 0..840): the ground covers it and more.
constexpr int kCareerLevels = 20;
// Scenery keeps this far from the middle of the lane, plus its own size: the widest deck is 14 m.
constexpr float kTrackClearance = 12.0f;
// Free mode's plaza reaches 75 m either side of its route.
constexpr float kPlazaClearance = 90.0f;

SceneObject& piece(SceneObject& parent, const std::string& name, const char* shape,
                   glm::vec3 colour, glm::vec3 position, glm::vec3 scale, float yaw = 0.0f) {
    return engine::addMeshPart(parent, name, {shape, colour, position, scale, {0.0f, yaw, 0.0f}})
        .object();
}

// One kind of scenery: a node of an environment's model file, how often it comes, how big
// (its footprint's radius at scale 1) and how far out it stands.
struct Kind {
    const char* node;
    float weight;
    float radius;
    float minScale, maxScale;
    float nearest, farthest;       // metres out from the route's middle
    const char* lights = nullptr;  // a node that glows: lit windows, a lamp's light
};

struct SetStyle {
    const char* name;
    const char* model;
    const char* groundTexture;
    glm::vec3 groundColour;
    std::vector<Kind> kinds;
};

// How many pieces a set scatters: enough to fill the view along the track, few enough that
// the renderer draws each model node as one batch.
constexpr int kPiecesPerSet = 240;

void decorSet(SceneObject& set, const SetStyle& style, const RouteClearance& route, unsigned seed) {
    // The plane mesh is 10 m a side.
    auto* ground = piece(set, "ground", "plane", style.groundColour, {25.0f, 0.0f, 400.0f},
                         {240.0f, 1.0f, 200.0f})
                       .get<engine::MeshRenderer>();
    ground->texture = style.groundTexture;
    std::mt19937 rng(seed);
    int placed = 0;
    for (int attempt = 0; placed < kPiecesPerSet && attempt < kPiecesPerSet * 6; ++attempt) {
        const Kind& kind = pickWeighted(style.kinds, rng);
        const float scale = between(rng, kind.minScale, kind.maxScale);
        const glm::vec3 spot = route.spotBeside(rng, kind.nearest, kind.farthest);
        const float yaw = between(rng, 0.0f, 360.0f);
        if (!route.clear(spot, kind.radius * scale)) continue;
        SceneObject& o = set.scene().create(style.name + std::to_string(placed++), &set);
        o.transform().setLocalPosition(spot);
        o.transform().setLocalEulerAngles({0.0f, yaw, 0.0f});
        o.transform().setLocalScale(glm::vec3(scale));
        auto& mesh = o.add<engine::MeshRenderer>();
        mesh.model = style.model;
        mesh.node = kind.node;
        mesh.color = style.groundColour;
        if (kind.lights) {
            SceneObject& glow = set.scene().create("lights", &o);
            auto& lights = glow.add<engine::MeshRenderer>();
            lights.model = style.model;
            lights.node = kind.lights;
        }
    }
}

// The route of the level this scene is about to play, so the scenery can keep off it.
std::vector<glm::vec3> routeOfLevelPlayed(engine::Scene& scene) {
    const int gameMode = MenuManager::singleModeIntValue;
    const std::string_view key = currentLevelKey(gameMode);
    const int index = key.empty() ? 0 : scene.runtime().prefs().getInt(key);
    const auto path = levelAssetPath(gameMode, index + 1);
    if (!path) return {};
    const auto level =
        std::dynamic_pointer_cast<const engine::DataTemplate>(scene.runtime().assets().load(*path));
    return level ? level->route() : std::vector<glm::vec3>{};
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
    const RouteClearance route(
        routeOfLevelPlayed(scene),
        MenuManager::singleModeIntValue == mode::Free ? kPlazaClearance : kTrackClearance);

    // The decor of the chosen environment: its ground and what stands on it.
    SceneObject& shared = scene.create("allOtherLvls", &root);
    // Node, weight, radius, scale range, distance band from the route.
    static const SetStyle kStyles[] = {
        {"mountain",
         "models/scenery/mountain.glb",
         "grass",
         {0.42f, 0.62f, 0.32f},
         {{"Pine", 5, 3.5f, 0.8f, 1.3f, 14, 160},
          {"TallPine", 2, 5.0f, 0.8f, 1.2f, 20, 260},
          {"Rock", 1.5f, 3.5f, 0.6f, 1.6f, 14, 200},
          {"Cliff", 1, 12.0f, 1.0f, 2.5f, 60, 420},
          {"Grass", 2, 0.5f, 1.0f, 2.0f, 12, 60}}},
        {"snow",
         "models/scenery/snow.glb",
         "snow",
         {0.92f, 0.94f, 0.98f},
         {{"SnowyPine", 5, 3.5f, 0.8f, 1.3f, 14, 160},
          {"TallSnowyPine", 2, 5.0f, 0.8f, 1.2f, 20, 260},
          {"Drift", 2, 12.0f, 0.6f, 1.5f, 20, 260},
          {"IceBlock", 1, 2.5f, 0.7f, 1.6f, 14, 120},
          {"SnowRock", 1, 3.0f, 0.7f, 1.6f, 14, 200}}},
        {"desert",
         "models/scenery/desert.glb",
         "sand",
         {0.9f, 0.74f, 0.5f},
         {{"Dune", 2, 40.0f, 0.6f, 1.4f, 60, 420},
          {"Cactus", 5, 1.5f, 0.7f, 1.4f, 13, 140},
          {"DesertRock", 2, 5.0f, 0.6f, 1.5f, 14, 220},
          {"Mesa", 1, 12.0f, 1.5f, 3.0f, 80, 450}}},
        {"city",
         "models/scenery/city.glb",
         "asphalt",
         {0.42f, 0.43f, 0.46f},
         // Low blocks along the track, the towers back where they make a skyline.
         {{"Tower", 2, 10.0f, 0.9f, 1.2f, 120, 450, "TowerLights"},
          {"Office", 2, 14.0f, 0.8f, 1.2f, 35, 300, "OfficeLights"},
          {"Flats", 3, 11.0f, 0.8f, 1.2f, 25, 260, "FlatsLights"},
          {"StreetLight", 3, 1.0f, 1.0f, 1.0f, 12, 22}}},
    };
    auto& byEnvironment = shared.add<EnvironmentDecor>();
    for (unsigned i = 0; i < 4; ++i) {
        SceneObject& set = scene.create(engine::indexedName("sets", i), &shared);
        set.setActive(false);
        decorSet(set, kStyles[i], route, 500u + i);
        byEnvironment.sets.emplace_back(set);
    }

    // The ridges on the horizon: one set by level band.
    auto& byLevel = root.add<new_env_selection>();
    byLevel.allOtherLvls = shared;
    for (int i = 0; i < 4; ++i) {
        SceneObject& set = scene.create(engine::indexedName("Mountain", i), &root);
        ridges(set, i);
        byLevel.Mountain.emplace_back(set);
    }

    // Each career level's own landmark.
    auto& byCareerLevel = root.add<EnvironmentLevelSettings>();
    for (int level = 0; level < kCareerLevels; ++level) {
        SceneObject& at = scene.create(engine::indexedName("environmentlvl", level), &root);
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
