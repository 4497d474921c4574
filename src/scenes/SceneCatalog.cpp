#include "scenes/SceneCatalog.h"

#include "scenes/GamePlayScene.h"

namespace game {

// Scene builders join these registries as the front-ends are built.
engine::SceneRegistry scenesOf(FrontEnd frontEnd) {
    engine::SceneRegistry scenes;
    if (frontEnd == FrontEnd::Main) scenes.add("GamePlay", buildGamePlayScene);
    return scenes;
}

std::string_view firstSceneOf(FrontEnd frontEnd) {
    return frontEnd == FrontEnd::Main ? "Splash" : "MainMenu";
}

}  // namespace game
