#include "scenes/SceneCatalog.h"

namespace game {

// Scene builders join these registries as the front-ends are built.
engine::SceneRegistry scenesOf(FrontEnd) {
    return {};
}

std::string_view firstSceneOf(FrontEnd frontEnd) {
    return frontEnd == FrontEnd::Main ? "Splash" : "MainMenu";
}

}  // namespace game
