#include "scenes/SceneCatalog.h"

#include "scenes/GamePlayScene.h"
#include "scenes/MainMenuScene.h"

namespace game {

// Scene builders join these registries as the front-ends are built.
engine::SceneRegistry scenesOf(FrontEnd frontEnd) {
    engine::SceneRegistry scenes;
    if (frontEnd == FrontEnd::Main) {
        scenes.add("MainMenu", buildMainMenuScene);
        scenes.add("GamePlay", buildGamePlayScene);
    }
    return scenes;
}

std::string_view firstSceneOf(FrontEnd frontEnd) {
    if (frontEnd == FrontEnd::Garage) return "MainMenu";
    // The splash scene hands over to the menu; until it exists the menu opens the game.
    return scenesOf(frontEnd).contains("Splash") ? "Splash" : "MainMenu";
}

}  // namespace game
