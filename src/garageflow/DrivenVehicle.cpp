/*
 * Repairs the stored vehicle choice as it reads it: -1 or kVehicleCount becomes 0 in the store
 * too, so later readers agree.
 */
#include "garageflow/DrivenVehicle.h"

#include "garageflow/VehicleCatalog.h"
#include "platform/prefs/PreferenceStore.h"
#include "store/Keys.h"

namespace game::garageflow {

int ensureDrivableVehicle(engine::PreferenceStore& prefs) {
    const int stored = prefs.getInt(keys::SelectedVehicleIndex);
    if (stored >= 0 && stored < kVehicleCount) return stored;
    prefs.setInt(keys::SelectedVehicleIndex, 0);
    return 0;
}

}  // namespace game::garageflow
