/*
 * Puts a mode and level, counted from 1, into the static values and stored keys of the front-end
 * in use. The main one stores the level counted from 0, the garage one keeps it as given.
 */
#include "app/LevelChoice.h"

#include "garageflow/LevelSelection.h"
#include "menu/MenuManager.h"
#include "platform/prefs/PreferenceStore.h"
#include "store/Keys.h"
#include "store/Progress.h"

namespace app {
namespace {

void chooseMainLevel(engine::PreferenceStore& prefs, int mode, int level) {
    game::MenuManager::singleModeIntValue = mode;
    const std::string_view key = game::currentLevelKey(mode);
    if (!key.empty()) prefs.setInt(key, level - 1);
}

void chooseGarageLevel(engine::PreferenceStore& prefs, int mode, int level) {
    using game::garageflow::LevelSelection;
    LevelSelection::modeValue = mode;
    // The mode not chosen gets 0, so no earlier choice stays behind.
    LevelSelection::mode1lvlno = mode == 1 ? level : 0;
    LevelSelection::newmode1lvlvalues = mode == 2 ? level : 0;
    prefs.setInt(game::keys::gameDemoCheck, 1);
    const int completed = prefs.getInt(mode == 1 ? game::keys::LevelsCompletedMode1
                                                 : game::keys::LevelsCompletedMode2);
    // With 5 levels completed, level 6 is the next open one and stores 0; level 7 stores 1.
    prefs.setInt(game::keys::tamperary_level, level - 1 > completed ? 1 : 0);
}

}  // namespace

void chooseLevel(game::FrontEnd frontEnd, engine::PreferenceStore& prefs, int mode, int level) {
    if (frontEnd == game::FrontEnd::Garage) {
        chooseGarageLevel(prefs, mode, level);
    } else {
        chooseMainLevel(prefs, mode, level);
    }
}

std::string_view levelSceneOf(game::FrontEnd frontEnd) {
    return frontEnd == game::FrontEnd::Garage ? "FinalScene" : "GamePlay";
}

}  // namespace app
