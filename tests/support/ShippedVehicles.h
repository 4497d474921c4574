// The garage flow's vehicles as the game ships them (assets/Garage Vehicles/), read once, for
// tests that compare what a scene shows or drives with the files.
#pragma once

#include "garageflow/VehicleCatalog.h"
#include "platform/core/Log.h"

namespace testing_support {

inline const game::garageflow::VehicleCatalog& shippedVehicles() {
    static engine::Log log;
    static const game::garageflow::VehicleCatalog catalog =
        game::garageflow::VehicleCatalog::read(SKYWAY_SOURCE_DIR "/assets", log);
    return catalog;
}

}  // namespace testing_support
