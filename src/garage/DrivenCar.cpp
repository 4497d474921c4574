#include "garage/DrivenCar.h"

#include <string>

#include "gameplay/AssetPaths.h"
#include "garage/CarPaints.h"
#include "garage/Car_Manager.h"
#include "garage/store.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "store/Keys.h"
#include "store/Progress.h"

namespace game {
namespace {

engine::SceneObject* part(engine::SceneObject& car, const std::string& name) {
    return car.transform().find(name);
}

engine::MeshRenderer* meshOf(engine::SceneObject& car, const std::string& name) {
    engine::SceneObject* o = part(car, name);
    return o ? o->get<engine::MeshRenderer>() : nullptr;
}

void addVariant(std::vector<Car_Manager::Object>& list, engine::SceneObject* o) {
    if (o) list.emplace_back(*o);
}

// A car file's variants of a part are its children base0, base1, … in the dressing's order.
void addVariants(std::vector<Car_Manager::Object>& list, engine::SceneObject& car,
                 const std::string& base) {
    for (int i = 0; engine::SceneObject* o = part(car, base + std::to_string(i)); ++i)
        list.emplace_back(*o);
}

}  // namespace

int ensureDrivableCar(engine::PreferenceStore& prefs) {
    const int stored = prefs.getInt(keys::SelectedCar);
    const bool known = stored >= 0 && stored < store::kCarCount;
    if (known && prefs.getInt(keys::PurchasedCar(stored)) == 1) return stored;
    prefs.setInt(keys::SelectedCar, 0);
    return 0;
}

void dressDrivenCar(engine::SceneObject& car, int carIndex) {
    auto& dressing = car.add<Car_Manager>();
    const int colour = car.scene().runtime().prefs().getInt(keys::selectedColorCar(carIndex + 1));
    const glm::vec4 paint = carPaint(carIndex, colour);
    dressing.paint.name = "paint";
    dressing.paint.color = paint;
    if (engine::MeshRenderer* body = meshOf(car, "Body")) dressing.bodyMesh = body;
    if (engine::MeshRenderer* glass = meshOf(car, "Glass")) {
        // The car file's own glass is the one window material it has.
        dressing.window = glass;
        engine::Material own;
        own.name = "glass";
        own.color = glm::vec4(glass->color, glass->alpha);
        own.texture = glass->texture;
        dressing.windows = {own};
    }
    addVariants(dressing.spoilers, car, "Spoiler");
    addVariants(dressing.exhaust, car, "Exhaust");
    addVariant(dressing.wheels_1, part(car, "Wheel0"));
    addVariant(dressing.wheels_2, part(car, "Wheel1"));
    addVariant(dressing.wheels_3, part(car, "Wheel2"));
    addVariant(dressing.wheels_4, part(car, "Wheel3"));
    if (engine::SceneObject* plate = part(car, "NumberPlate")) {
        auto* text = plate->get<engine::Text>();
        if (!text) {
            text = &plate->add<engine::Text>();
            text->fontSize = 24;
            text->color = {0.05f, 0.05f, 0.05f, 1};
            text->alignment = engine::TextAlignment::MiddleCenter;
        }
        dressing.nameplate_text.emplace_back(text);
    }
}

engine::SceneObject* spawnDrivenCar(engine::Scene& scene, int gameMode, const glm::vec3& position,
                                    const glm::quat& rotation) {
    const int carIndex = ensureDrivableCar(scene.runtime().prefs());
    const auto path = vehicleAssetPath(gameMode, carIndex);
    const auto vehicle = path ? scene.runtime().assets().load(*path) : nullptr;
    if (!vehicle) return nullptr;
    engine::SceneObject& made = scene.instantiate(*vehicle, position, rotation);
    if (gameMode != mode::BusStunt) dressDrivenCar(made, carIndex);
    return &made;
}

}  // namespace game
