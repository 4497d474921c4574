/*
 * Turns the stored car choice into a vehicle standing in the scene. spawnDrivenCar() first settles
 * which car may be driven, then loads and instantiates the vehicle file for the game mode, dresses
 * the result and last applies the car's stats. Dressing finds parts by child name and hands them
 * to a Car_Manager, which does the showing and colouring from the stored numbers; the wheel style
 * is set here directly on the wheel renderers. Car indexes count from 0 throughout, while the
 * appearance keys and the stats count from 1, hence each carIndex + 1.
 */
#include "garage/DrivenCar.h"

#include <filesystem>
#include <string>

#include "gameplay/AssetPaths.h"
#include "gameplay/NosHolder.h"
#include "garage/CarPaints.h"
#include "garage/Car_Manager.h"
#include "garage/VehicleModel.h"
#include "garage/store.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarStats.h"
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

// A car file's variants of a part are its children base0, base1, … in the dressing's order.
void addVariants(std::vector<Car_Manager::Object>& list, engine::SceneObject& car,
                 const std::string& base) {
    // Counting stops at the first missing number, which keeps list positions equal to variant
    // numbers: with Spoiler0, Spoiler1 and Spoiler3 the list holds only the first two.
    for (int i = 0; engine::SceneObject* o = part(car, base + std::to_string(i)); ++i)
        list.emplace_back(*o);
}

// The wheels keep the names the renderer turns them by, so the stored wheel style is not a
// choice of objects here but the model part all four draw; a style the model lacks keeps theirs.
void wearWheelStyle(engine::SceneObject& car, int carIndex) {
    engine::Runtime& runtime = car.scene().runtime();
    const engine::MeshRenderer* first = meshOf(car, "Wheel0");
    if (!first || first->model.empty()) return;
    // The description is looked up by the bare name of the first wheel's model file, without
    // folder or extension, and its style count then serves all four wheels.
    const auto model = readVehicleModel(runtime.assets().directory(),
                                        std::filesystem::path(first->model).stem().string());
    const int style = runtime.prefs().getInt(keys::selectedWheelCar(carIndex + 1));
    if (!model || style < 0 || style >= model->wheelStyles) return;
    // Only the node each renderer draws changes, not the object's name: style 2 makes Wheel0 to
    // Wheel3 all draw the node "Wheel2".
    for (int w = 0; w < kWheelPositions; ++w)
        if (engine::MeshRenderer* wheel = meshOf(car, "Wheel" + std::to_string(w)))
            wheel->node = "Wheel" + std::to_string(style);
}

}  // namespace

int ensureDrivableCar(engine::PreferenceStore& prefs) {
    const int stored = prefs.getInt(keys::SelectedCar);
    // The range is tested first, so an ownership key is never asked for with an index outside the
    // car list.
    const bool known = stored >= 0 && stored < store::kCarCount;
    if (known && prefs.getInt(keys::PurchasedCar(stored)) == 1) return stored;
    prefs.setInt(keys::SelectedCar, 0);
    return 0;
}

// The fields filled here have to be in place before Car_Manager::start() runs, because it calls
// customize(), which reads the paint, the glass and the part lists.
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
        // With a single entry, window number 0 puts the car's own glass back on, and any other
        // number finds no material and leaves the glass as it is.
        dressing.windows = {own};
    }
    addVariants(dressing.spoilers, car, "Spoiler");
    addVariants(dressing.exhaust, car, "Exhaust");
    wearWheelStyle(car, carIndex);
    if (engine::SceneObject* plate = part(car, "NumberPlate")) {
        auto* text = plate->get<engine::Text>();
        // A plate that already carries a Text keeps its own size, colour and alignment; these
        // values are only for one added here.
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
    // This runs for every mode, the bus included, so a stored choice the player does not own is
    // reset to car 0 even when no garage car is spawned.
    const int carIndex = ensureDrivableCar(scene.runtime().prefs());
    const auto path = vehicleAssetPath(gameMode, carIndex);
    const auto vehicle = path ? scene.runtime().assets().load(*path) : nullptr;
    if (!vehicle) return nullptr;
    engine::SceneObject& made = scene.instantiate(*vehicle, position, rotation);
    if (gameMode != mode::BusStunt) dressDrivenCar(made, carIndex);
    // The garage's bars are the car's tuning; the bus and the gentle parking cars keep their own.
    if (gameMode != mode::BusStunt && gameMode != mode::Parking) {
        if (auto* controller = made.get<engine::CarController>()) {
            const engine::CarFeel feel =
                engine::applyStats(*controller, engine::mainCarStats(carIndex + 1));
            // The push is worked out from the constant rather than the holder's present value, so
            // a nitroScale of 1.2 gives 1.2 times kPush whatever the car file set.
            if (auto* nos = made.get<NosHolder>()) nos->value = NosHolder::kPush * feel.nitroScale;
        }
    }
    return &made;
}

}  // namespace game
