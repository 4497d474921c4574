// The garage flow's "Garage": fifteen vehicles to step through, buy and drive.
#pragma once

#include "platform/core/Scene.h"

namespace game::garageflow {

void buildGarageScene(engine::Scene& scene);

}  // namespace game::garageflow
