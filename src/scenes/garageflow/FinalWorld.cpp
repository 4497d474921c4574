#include "scenes/garageflow/FinalWorld.h"

#include <random>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include "garageflow/GamePlayManager.h"
#include "garageflow/LevelSelection.h"
#include "platform/assets/DataTemplate.h"
#include "platform/core/AssetRegistry.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "scenes/SceneryScatter.h"
#include "store/Keys.h"

namespace game::garageflow {
namespace {

using engine::SceneObject;

constexpr const char* kNature = "models/scenery/mountain.glb";
constexpr const char* kSnow = "models/scenery/snow.glb";
constexpr const char* kCity = "models/scenery/city.glb";
// Scenery keeps this far from the middle of the lane, plus its own size.
constexpr float kTrackClearance = 12.0f;
constexpr int kPieces = 220;

// The ground's look in each weather: colour and picture.
struct GroundLook {
    glm::vec3 colour;
    const char* texture;
};
constexpr GroundLook kGround[] = {
    {{0.42f, 0.62f, 0.3f}, "grass"},   // day
    {{0.36f, 0.46f, 0.28f}, "grass"},  // evening
    {{0.22f, 0.3f, 0.2f}, "grass"},    // rain: dark and soaked
    {{0.93f, 0.95f, 1.0f}, "snow"},    // snow
};

engine::MeshRenderer& drawn(SceneObject& o, const char* model, const std::string& node) {
    auto& mesh = o.add<engine::MeshRenderer>();
    mesh.model = model;
    mesh.node = node;
    return mesh;
}

// The level this run opens, the way the gameplay manager picks it.
std::vector<glm::vec3> routeOfLevelPlayed(engine::Scene& scene) {
    std::string path;
    if (scene.runtime().prefs().getInt(keys::gameDemoCheck) == 0)
        path = "Garage Levels/Demo";
    else if (LevelSelection::modeValue == 1)
        path = "Garage Levels/Mode1/Level" + std::to_string(LevelSelection::mode1lvlno);
    else if (LevelSelection::modeValue == 2)
        path = "Garage Levels/Mode2/Level" + std::to_string(LevelSelection::newmode1lvlvalues);
    if (path.empty()) return {};
    const auto level =
        std::dynamic_pointer_cast<const engine::DataTemplate>(scene.runtime().assets().load(path));
    return level ? level->route() : std::vector<glm::vec3>{};
}

// A ring of far ridges around the tracks, each two slopes back to back; the weather
// re-textures them (they carry the tag the gameplay manager looks for).
void ridges(engine::Scene& scene) {
    SceneObject& range = scene.create("mountains");
    constexpr int kRidges = 16;
    for (int i = 0; i < kRidges; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / kRidges;
        const float distance = 430.0f + 70.0f * static_cast<float>(i % 3);
        const float height = 80.0f + 40.0f * static_cast<float>((i * 7) % 4);
        SceneObject& ridge = scene.create("ridge" + std::to_string(i), &range);
        ridge.transform().setPosition(
            {std::sin(a) * distance, height * 0.5f - 30.0f, std::cos(a) * distance + 200.0f});
        ridge.transform().setEulerAngles({0, glm::degrees(a), 0});
        for (int side = 0; side < 2; ++side) {
            const int n = i * 2 + side;
            SceneObject& slope = scene.create("mountain" + std::to_string(n), &ridge);
            slope.setTag("mTexturesChange");
            slope.transform().setLocalPosition({0, 0, side == 0 ? 45.0f : -45.0f});
            slope.transform().setLocalEulerAngles({0, side == 0 ? 0.0f : 180.0f, 0});
            slope.transform().setLocalScale({300.0f, height, 90.0f});
            auto& mesh = slope.add<engine::MeshRenderer>();
            mesh.shape = "wedge";
            mesh.model = kNature;
            mesh.node = "RidgeSlope";
            // Near white: the texture carries the look, so rain and snow leave no green.
            mesh.color = {0.62f, 0.64f, 0.6f};
            mesh.texture = "grass";
        }
    }
}

// One kind of piece beside the track: its day node, its node in snow (none: it stays),
// whether snow buries it, its lights node, its footprint and how far out it stands.
struct Kind {
    const char* model;
    const char* node;
    const char* snowModel;
    const char* snowNode;
    bool buried;
    const char* lights;
    float weight, radius, minScale, maxScale, nearest, farthest;
};

constexpr Kind kKinds[] = {
    {kNature, "Pine", kSnow, "SnowyPine", false, nullptr, 6, 3.5f, 0.8f, 1.3f, 14, 170},
    {kNature, "TallPine", kSnow, "TallSnowyPine", false, nullptr, 3, 5.0f, 0.8f, 1.2f, 20, 260},
    {kNature, "Rock", kSnow, "SnowRock", false, nullptr, 2, 3.5f, 0.6f, 1.5f, 14, 200},
    {kNature, "Cliff", nullptr, nullptr, false, nullptr, 1.2f, 12.0f, 1.2f, 2.6f, 90, 380},
    {kNature, "Grass", nullptr, nullptr, true, nullptr, 3, 0.5f, 1.0f, 2.2f, 12, 60},
    {kCity, "Flats", nullptr, nullptr, false, "FlatsLights", 0.8f, 11.0f, 0.8f, 1.1f, 60, 320},
    {kCity, "Office", nullptr, nullptr, false, "OfficeLights", 0.5f, 14.0f, 0.8f, 1.1f, 80, 340},
};

void scenery(engine::Scene& scene, WorldWeather& weather) {
    const RouteClearance route(routeOfLevelPlayed(scene), kTrackClearance);
    SceneObject& root = scene.create("scenery");
    std::mt19937 rng(4242u);
    int placed = 0;
    for (int attempt = 0; placed < kPieces && attempt < kPieces * 6; ++attempt) {
        const Kind& kind = pickWeighted(kKinds, rng);
        const float scale = between(rng, kind.minScale, kind.maxScale);
        const glm::vec3 spot = route.spotBeside(rng, kind.nearest, kind.farthest);
        const float yaw = between(rng, 0.0f, 360.0f);
        if (!route.clear(spot, kind.radius * scale)) continue;
        SceneObject& piece = scene.create(std::string(kind.node) + std::to_string(placed++), &root);
        piece.transform().setLocalPosition(spot);
        piece.transform().setLocalEulerAngles({0.0f, yaw, 0.0f});
        piece.transform().setLocalScale(glm::vec3(scale));
        drawn(piece, kind.model, kind.node);
        if (kind.snowNode) weather.snowable.push_back({piece, kind.node, kind.snowNode});
        if (kind.buried) weather.greenery.emplace_back(piece);
        if (kind.lights) {
            SceneObject& glow = scene.create("lights", &piece);
            drawn(glow, kind.model, kind.lights);
            glow.setActive(false);
            weather.lights.emplace_back(glow);
        }
    }
}

}  // namespace

void WorldWeather::update() {
    // What the manager rolled shows in the sky it set; mode 2 is a snow park at night.
    const std::string& sky = engine::RenderSettings::of(scene()).skybox.name;
    const bool snowPark = LevelSelection::modeValue == 2 && GamePlayManager::instance &&
                          GamePlayManager::instance->weatherRoll >= 0;
    WorldLook look = WorldLook::Day;
    if (sky == "snowfall" || snowPark)
        look = WorldLook::Snow;
    else if (sky == "rain")
        look = WorldLook::Rain;
    else if (sky == "sunset")
        look = WorldLook::Evening;
    dress(look, snowPark || look == WorldLook::Evening || look == WorldLook::Rain);
    setEnabled(false);
}

void WorldWeather::dress(WorldLook look, bool night) {
    look_ = look;
    const GroundLook& g = kGround[static_cast<int>(look)];
    if (auto* mesh = ground ? ground->get<engine::MeshRenderer>() : nullptr) {
        mesh->color = g.colour;
        mesh->texture = g.texture;
    }
    const bool snow = look == WorldLook::Snow;
    for (const Snowable& s : snowable) {
        if (auto* mesh = s.piece ? s.piece->get<engine::MeshRenderer>() : nullptr) {
            mesh->model = snow ? kSnow : kNature;
            mesh->node = snow ? s.snowNode : s.dayNode;
        }
    }
    for (auto& piece : greenery)
        if (piece) piece->setActive(!snow);
    // The snow park's mountains are white whatever the sky; a rain or snow roll has already
    // dressed them itself.
    const int roll = GamePlayManager::instance ? GamePlayManager::instance->weatherRoll : -1;
    if (snow && roll != 2 && roll != 3) {
        for (SceneObject* mountain : scene().findAllWithTag("mTexturesChange"))
            if (auto* mesh = mountain->get<engine::MeshRenderer>()) mesh->texture = "snow";
    }
    for (auto& light : lights)
        if (light) light->setActive(night);
    // Rain leaves the decks dark and wet.
    if (look == WorldLook::Rain) {
        for (const auto& object : scene().objects()) {
            if (!object->name().starts_with("Road")) continue;
            if (auto* mesh = object->get<engine::MeshRenderer>()) mesh->color *= 0.65f;
        }
    }
}

void buildFinalWorld(engine::Scene& scene) {
    SceneObject& world = scene.create("world");
    auto& weather = world.add<WorldWeather>();
    // The plane mesh is 10 m a side; the tracks run over x -700..700, z -100..1500.
    SceneObject& ground = scene.create("ground", &world);
    ground.transform().setLocalPosition({0.0f, 0.0f, 600.0f});
    ground.transform().setLocalScale({260.0f, 1.0f, 260.0f});
    auto& mesh = ground.add<engine::MeshRenderer>();
    mesh.shape = "plane";
    mesh.color = kGround[0].colour;
    mesh.texture = kGround[0].texture;
    weather.ground = ground;
    ridges(scene);
    scenery(scene, weather);
}

}  // namespace game::garageflow
