/*
 * Maps each front-end to its scene builders by name and to the scene it starts in. Both register a
 * "MainMenu", built by different functions, so a name means something only within its own
 * registry. The name firstSceneOf returns has to be one that scenesOf adds for the same front-end.
 */
#include "scenes/SceneCatalog.h"

#include "scenes/GamePlayScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SplashScene.h"
#include "scenes/garageflow/FinalScene.h"
#include "scenes/garageflow/GarageScene.h"
#include "scenes/garageflow/LevelSelectionScene.h"
#include "scenes/garageflow/MenuScene.h"

namespace game {

// Scene builders join these registries as the front-ends are built.
engine::SceneRegistry scenesOf(FrontEnd frontEnd) {
    engine::SceneRegistry scenes;
    if (frontEnd == FrontEnd::Main) {
        scenes.add("Splash", buildSplashScene);
        scenes.add("MainMenu", buildMainMenuScene);
        scenes.add("GamePlay", buildGamePlayScene);
    } else {
        scenes.add("MainMenu", garageflow::buildMenuScene);
        scenes.add("Garage", garageflow::buildGarageScene);
        scenes.add("LevelSelection", garageflow::buildLevelSelectionScene);
        scenes.add("FinalScene", garageflow::buildFinalScene);
    }
    return scenes;
}

std::string_view firstSceneOf(FrontEnd frontEnd) {
    return frontEnd == FrontEnd::Garage ? "MainMenu" : "Splash";
}

}  // namespace game
