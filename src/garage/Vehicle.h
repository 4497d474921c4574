// One car of the six-car store: its model, stats card and price. Plain data the scene fills in.
#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace game {

struct Vehicle {
    engine::Ref<engine::SceneObject> Car;  // its name is what "PlayerVehicle" stores
    std::string CarProperties;             // the stats card picture
    int CarPrice = 0;
    bool isPurchased = false;  // bought while the store was loaded; kept in memory only
};

}  // namespace game
