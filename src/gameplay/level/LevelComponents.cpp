#include "gameplay/level/LevelComponents.h"

#include "gameplay/level/Checkpoint.h"
#include "gameplay/level/EnvironmentDecor.h"
#include "gameplay/level/EnvironmentLevelSettings.h"
#include "gameplay/level/GameplayLvls.h"
#include "gameplay/level/HammerCracksDestroy.h"
#include "gameplay/level/RespawnCarGamePlay.h"
#include "gameplay/level/btns_check.h"
#include "gameplay/level/new_env_selection.h"

namespace game {

void registerLevelComponents(engine::ComponentRegistry& registry) {
    registry.add<HammerCracksDestroy>("HammerCracksDestroy");
    // Reset when it starts, so a value a level file gave it would never be seen.
    registry.add<Checkpoint>("Checkpoint");
    registry.add<RespawnCarGamePlay>("RespawnCarGamePlay");
    registry.add<new_env_selection>("new_env_selection")
        .field("Mountain", &new_env_selection::Mountain)
        .field("allOtherLvls", &new_env_selection::allOtherLvls);
    registry.add<EnvironmentLevelSettings>("EnvironmentLevelSettings")
        .field("environmentlvl", &EnvironmentLevelSettings::environmentlvl);
    registry.add<EnvironmentDecor>("EnvironmentDecor").field("sets", &EnvironmentDecor::sets);
    registry.add<GameplayLvls>("GameplayLvls")
        .field("levelsD", &GameplayLvls::levelsD)
        .field("carTrans", &GameplayLvls::carTrans)
        .field("CarMain", &GameplayLvls::CarMain);
    // The picture names per car are lists of texts, which data files cannot give yet; a file
    // names the buttons and the scene fills the pictures.
    registry.add<btns_check>("btns_check")
        .field("selected_btns", &btns_check::selected_btns)
        .field("not_selected_btns", &btns_check::not_selected_btns);
}

}  // namespace game
