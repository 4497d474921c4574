// The look of the garage flow's vehicles: vehicle i of the catalogue drawn from its model, the
// same on the garage's showroom stand and on the track.
#pragma once

#include <optional>

#include "platform/core/Scene.h"
#include "scenes/VehicleParts.h"

namespace game::garageflow {

// Builds the visual parts of catalogue vehicle `index` under `parent` (in the vehicle's frame:
// standing on y = 0, facing +Z): body in the vehicle's paint, glass, its own spoiler and wheels.
// Nothing when the model is missing (logged).
std::optional<VehicleParts> buildVehicleModel(engine::Scene& scene, engine::SceneObject& parent,
                                              int index);

}  // namespace game::garageflow
