#include "gameplay/level/EnvironmentDecor.h"

#include <cstddef>

#include "platform/core/SceneObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "store/Keys.h"

namespace game {

void EnvironmentDecor::start() {
    const int env = prefs().getInt(keys::env);
    // A value outside the four keeps the first set, so a level is never left bare.
    const std::size_t kept =
        env >= 0 && static_cast<std::size_t>(env) < sets.size() ? static_cast<std::size_t>(env) : 0;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        engine::SceneObject* set = sets[i].get();
        if (!set) continue;
        if (i == kept) {
            set->setActive(true);
        } else {
            set->destroy();
        }
    }
}

}  // namespace game
