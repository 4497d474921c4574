#include "scenes/garageflow/VehicleModels.h"

#include "garageflow/VehicleCatalog.h"

namespace game::garageflow {

std::optional<VehicleParts> buildVehicleModel(engine::Scene& scene, engine::SceneObject& parent,
                                              int index) {
    if (index < 0 || index >= kVehicleCount) return std::nullopt;
    const VehicleEntry& entry = kVehicles[static_cast<std::size_t>(index)];
    const auto model = vehicleModelOf(scene, entry.name);
    if (!model) return std::nullopt;
    VehicleLook look;
    look.paint = entry.paint;
    look.spoiler = entry.spoiler;
    look.wheels = entry.wheels;
    return buildVehicleParts(scene, parent, *model, look);
}

}  // namespace game::garageflow
