/*
 * Picks one decor set from the game mode and the saved level index, switches it on and destroys
 * the others. In other modes it touches nothing.
 */
#include "gameplay/level/new_env_selection.h"

#include <cstddef>

#include "menu/MenuManager.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "store/Progress.h"

namespace game {

// The first band that reaches the level wins, so the bands must stay sorted: level 35 passes 9, 19
// and 29, stops at 39 and gets set 2. A negative index falls in the first band.
std::optional<int> retainedDecorSet(int levelIndex) {
    struct Band {
        int last;  // highest index of the band; bands follow each other from below
        int set;
    };
    static constexpr Band kBands[] = {{9, 0},  {19, 1}, {29, 0}, {39, 2}, {49, 1}, {59, 2},
                                      {62, 0}, {65, 1}, {68, 2}, {98, 3}, {99, 0}};
    for (const Band& band : kBands) {
        if (levelIndex <= band.last) return band.set;
    }
    return std::nullopt;
}

void new_env_selection::start() {
    const int gameMode = MenuManager::singleModeIntValue;
    if (gameMode == mode::Career || gameMode == mode::Challenge) {
        if (allOtherLvls) allOtherLvls->setActive(true);
        const int level = prefs().getInt(currentLevelKey(gameMode));
        // With no set for the level, none is destroyed and they stay as the scene has them.
        if (const auto set = retainedDecorSet(level)) keepOnly(*set);
    } else if (gameMode == mode::BusStunt) {
        // The bus levels all play in the same valley.
        if (allOtherLvls) allOtherLvls->setActive(true);
        keepOnly(1);
    }
}

void new_env_selection::keepOnly(int set) {
    for (std::size_t i = 0; i < Mountain.size(); ++i) {
        engine::SceneObject* decor = Mountain[i].get();
        if (!decor) continue;
        if (static_cast<int>(i) == set) {
            decor->setActive(true);
        } else {
            decor->destroy();
        }
    }
}

}  // namespace game
