#include "gameplay/level/EnvironmentLevelSettings.h"

#include <cstddef>

#include "platform/core/SceneObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "store/Keys.h"

namespace game {

void EnvironmentLevelSettings::start() {
    for (const auto& environment : environmentlvl) {
        if (environment) environment->setActive(false);
    }
    // Read whatever the mode: the scenes that carry this are career scenes.
    const int level = prefs().getInt(keys::CurrentLvl);
    if (level < 0 || static_cast<std::size_t>(level) >= environmentlvl.size()) return;
    if (const auto& environment = environmentlvl[static_cast<std::size_t>(level)]) {
        environment->setActive(true);
    }
}

}  // namespace game
