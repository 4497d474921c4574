/*
 * Looks the catalogue entry's model up by name, then hands it to the part builder together with
 * the entry's paint, spoiler and wheels.
 */
#include "scenes/garageflow/VehicleModels.h"

namespace game::garageflow {

std::optional<VehicleParts> buildVehicleModel(engine::Scene& scene, engine::SceneObject& parent,
                                              const VehicleEntry& vehicle) {
    // An entry without a model name gets no lookup.
    if (vehicle.model.empty()) return std::nullopt;
    const auto model = vehicleModelOf(scene, vehicle.model);
    if (!model) return std::nullopt;
    VehicleLook look;
    look.paint = vehicle.paint;
    look.spoiler = vehicle.spoiler;
    look.wheels = vehicle.wheels;
    return buildVehicleParts(scene, parent, *model, look);
}

}  // namespace game::garageflow
