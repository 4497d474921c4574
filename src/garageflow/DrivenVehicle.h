// The vehicle a garage-flow level gives the player: the stored choice when it names one of the
// garage's vehicles, else the first, so that every level has a vehicle to drive to its end.
#pragma once

namespace engine {
class PreferenceStore;
}

namespace game::garageflow {

// The stored "SelectedVehicleIndex" when it is 0..kVehicleCount-1; otherwise 0, written back.
int ensureDrivableVehicle(engine::PreferenceStore& prefs);

}  // namespace game::garageflow
