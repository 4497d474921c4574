#include "scenes/MenuScenery.h"

#include <cmath>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/render/MeshPart.h"
#include "platform/render/RenderSettings.h"
#include "scenes/VehicleParts.h"

namespace game {
namespace {

using engine::SceneObject;

const glm::vec3 kAsphalt{0.22f, 0.23f, 0.26f};
const glm::vec3 kStripe{0.95f, 0.8f, 0.15f};
const glm::vec3 kKerbRed{0.85f, 0.15f, 0.12f};
const glm::vec3 kConcrete{0.55f, 0.56f, 0.6f};
const glm::vec3 kTrim{0.95f, 0.45f, 0.08f};
constexpr const char* kShowcaseModel = "Car9";

class SceneryBuilder {
public:
    explicit SceneryBuilder(engine::Scene& scene)
        : scene_(scene), root_(scene.create("menu_scenery")) {}

    void build() {
        engine::Material sky;
        sky.name = "city";
        sky.color = {0.55f, 0.6f, 0.7f, 1.0f};
        engine::RenderSettings::of(scene_).skybox = sky;

        platform();
        // The skyway the platform hangs off, running away behind the car and back toward the
        // camera's left, with a jump in it.
        road({0, 0, 8}, {0, 0, 130}, 12.0f);
        piece("ramp", "wedge", kAsphalt, {0, 0.9f, 60}, {10, 1.8f, 10}, {0, 0, 0});
        road({0, 0, 135}, {0, 6, 220}, 12.0f);
        road({-8, 0, -8}, {-150, 0, -70}, 12.0f);
        // A second, higher track crossing far away, and one below.
        road({-260, -10, 300}, {260, -10, 300}, 12.0f);
        road({140, -22, -200}, {140, -22, 260}, 12.0f);
        land();
    }

private:
    engine::MeshRenderer& piece(const std::string& name, const char* shape, glm::vec3 colour,
                                glm::vec3 position, glm::vec3 scale, glm::vec3 euler,
                                SceneObject* parent = nullptr) {
        return engine::addMeshPart(parent ? *parent : root_, name,
                                   {shape, colour, position, scale, euler});
    }

    // The round deck the cars stand on, its orange trim and the column that holds it up.
    void platform() {
        piece("deck", "cylinder", {0.3f, 0.31f, 0.35f}, {0, -0.27f, 0}, {14, 0.5f, 14}, {});
        piece("turntable", "cylinder", {0.42f, 0.43f, 0.47f}, {0, -0.04f, 0}, {8, 0.06f, 8}, {});
        piece("trim", "cylinder", kTrim, {0, -0.45f, 0}, {14.6f, 0.3f, 14.6f}, {});
        piece("column", "cylinder", kConcrete, {0, -40.0f, 0}, {4, 80, 4}, {});
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * 0.785398f;
            piece("lamp", "sphere", {1.0f, 0.85f, 0.55f},
                  {6.6f * std::cos(a), 0.05f, 6.6f * std::sin(a)}, {0.35f, 0.2f, 0.35f}, {});
        }
    }

    // A straight elevated road from `a` to `b` (the deck's top), with its centre stripe, red
    // kerbs and pillars, in the same look as the levels' tracks.
    void road(glm::vec3 a, glm::vec3 b, float width) {
        const glm::vec3 d = b - a;
        const float length = glm::length(d);
        const float yaw = glm::degrees(std::atan2(d.x, d.z));
        const float pitch = -glm::degrees(std::asin(d.y / length));
        SceneObject& road = scene_.create("road", &root_);
        road.transform().setLocalPosition((a + b) * 0.5f);
        road.transform().setLocalEulerAngles({pitch, yaw, 0});
        piece("asphalt", "box", kAsphalt, {0, -0.5f, 0}, {width, 1, length}, {}, &road);
        piece("stripe", "box", kStripe, {0, 0.01f, 0}, {0.3f, 0.02f, length}, {}, &road);
        for (const float side : {-1.0f, 1.0f}) {
            piece("kerb", "box", kKerbRed, {side * (width * 0.5f + 0.2f), 0.2f, 0},
                  {0.4f, 0.6f, length}, {}, &road);
        }
        const int pillars = static_cast<int>(length / 30.0f);
        for (int i = 0; i <= pillars; ++i) {
            const float t =
                pillars > 0 ? static_cast<float>(i) / static_cast<float>(pillars) : 0.5f;
            const glm::vec3 top = a + d * t;
            const float height = top.y + 120.0f;
            piece("pillar", "cylinder", kConcrete, {top.x, top.y - 1.0f - height * 0.5f, top.z},
                  {1.6f, height, 1.6f}, {});
        }
    }

    // The valley far below, and hills on the horizon for the dusk to fade into.
    void land() {
        piece("valley", "plane", {0.32f, 0.42f, 0.3f}, {0, -120, 0}, {3000, 1, 3000}, {}).texture =
            "grass";
        const glm::vec3 hills[] = {{-420, -120, 380}, {-60, -120, 560},   {380, -120, 420},
                                   {560, -120, -60},  {-560, -120, -120}, {180, -120, -520},
                                   {-300, -120, -480}};
        int i = 0;
        for (const glm::vec3& at : hills) {
            const float size = 260.0f + 70.0f * static_cast<float>(i % 3);
            piece("hill", "sphere", {0.28f, 0.33f, 0.3f}, at, {size, size * 0.75f, size}, {});
            ++i;
        }
    }

    engine::Scene& scene_;
    SceneObject& root_;
};

// Where a camera at `from` must look for `subject` to appear at `onScreen` (-1 to 1 across and
// up) of the menu's 16:9 frame with its 60 degree view.
glm::vec3 aimFor(glm::vec3 from, glm::vec3 subject, glm::vec2 onScreen) {
    const glm::vec3 d = subject - from;
    const float distance = glm::length(d);
    const float halfHeight = std::tan(glm::radians(30.0f));
    const float yaw = std::atan2(d.x, d.z) - std::atan(onScreen.x * halfHeight * 16.0f / 9.0f);
    const float pitch = std::asin(d.y / distance) - std::atan(onScreen.y * halfHeight);
    return from + glm::vec3{std::sin(yaw) * std::cos(pitch), std::sin(pitch),
                            std::cos(yaw) * std::cos(pitch)} *
                      distance;
}

}  // namespace

void buildMenuScenery(engine::Scene& scene) {
    SceneryBuilder(scene).build();
}

std::array<ShowcaseView, 4> buildShowcaseCar(engine::Scene& scene) {
    // On the road that leaves the platform to the camera's left, nose towards the platform: out
    // of the garage's view, where the store's own car stands.
    const glm::vec3 spot{-20.8f, 0.0f, -13.6f};
    const float yaw = 66.4f;
    const float rad = glm::radians(yaw);
    const glm::vec3 forward{std::sin(rad), 0.0f, std::cos(rad)};
    const glm::vec3 right{std::cos(rad), 0.0f, -std::sin(rad)};
    const glm::vec3 up{0.0f, 1.0f, 0.0f};

    SceneObject& car = scene.create("showcase_car");
    car.transform().setPosition(spot);
    car.transform().setEulerAngles({0, yaw, 0});
    // The same model the garage sells, so the first car a player sees is a real one.
    if (const auto model = vehicleModelOf(scene, kShowcaseModel)) {
        VehicleLook look;
        look.paint = {0.15f, 0.45f, 1.0f};
        look.spoiler = 1;
        look.wheels = 1;
        const VehicleParts parts = buildVehicleParts(scene, car, *model, look);
        if (parts.plateText) parts.plateText->text = "SKYWAY";
    }

    const glm::vec3 centre = spot + glm::vec3{0, 0.8f, 0};
    // The car sits to one side of each frame, where the menu's buttons leave the view open.
    const auto view = [&centre](glm::vec3 from, glm::vec2 onScreen) {
        return ShowcaseView{from, aimFor(from, centre, onScreen)};
    };
    return {{
        // Low at the front three-quarter, the hero shot.
        view(centre + forward * 8.5f + right * 3.0f + up * 0.4f, {0.5f, 0.12f}),
        // At its right side, the platform it is about to drive onto beyond it.
        view(centre + right * 10.0f + forward * 1.5f + up * 2.5f, {-0.5f, 0.1f}),
        // Behind it, low, looking past it to the platform and the skyway.
        view(centre - forward * 8.0f + right * 2.5f + up * 1.0f, {-0.45f, 0.05f}),
        // Wide across the gap: the car, the platform and the tracks around them.
        {glm::vec3{16.0f, 7.0f, -30.0f}, glm::vec3{-9.0f, -1.0f, -5.0f}},
    }};
}

}  // namespace game
