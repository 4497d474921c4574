// The four stats of one garage-flow vehicle, each the fill of its bar in the garage (0 to 1).
#pragma once

namespace game::garageflow {

struct VehicleInfo {
    float speed = 0.0f;
    float handling = 0.0f;
    float acceleration = 0.0f;
    float grip = 0.0f;
};

}  // namespace game::garageflow
