// The look of the garage flow's vehicles: a vehicle file's model in its paint, the same on the
// garage's showroom stand and on the track.
#pragma once

#include <optional>

#include "garageflow/VehicleCatalog.h"
#include "platform/core/Scene.h"
#include "scenes/VehicleParts.h"

namespace game::garageflow {

// Builds the visual parts of `vehicle` under `parent` (in the vehicle's frame:
// standing on y = 0, facing +Z): body in the vehicle's paint, glass, its own spoiler and wheels.
// Nothing when the model is missing (logged).
std::optional<VehicleParts> buildVehicleModel(engine::Scene& scene, engine::SceneObject& parent,
                                              const VehicleEntry& vehicle);

}  // namespace game::garageflow
