// A headless runtime that reads the shipped assets/ with every component type registered.
#pragma once

#include "platform/assets/DataAssetLoader.h"
#include "scenes/ComponentTypes.h"
#include "scenes/GamePlayScene.h"
#include "support/RuntimeFixture.h"

namespace testing_support {

class ContentFixture : public RuntimeFixture {
protected:
    explicit ContentFixture(engine::SceneRegistry scenes = {}) : RuntimeFixture(std::move(scenes)) {
        game::registerComponentTypes(types);
        runtime->assets().addLoader([this](std::string_view path) {
            return std::optional<std::shared_ptr<const engine::Template>>(loader.load(path));
        });
    }

    std::shared_ptr<const engine::DataTemplate> load(const std::string& path) {
        return std::dynamic_pointer_cast<const engine::DataTemplate>(runtime->assets().load(path));
    }

    engine::ComponentRegistry types;
    engine::DataAssetLoader loader{SKYWAY_SOURCE_DIR "/assets", types, log};
};

// The gameplay scene as the game builds it, with an empty menu to go home to.
inline engine::SceneRegistry gamePlayScenes() {
    engine::SceneRegistry scenes;
    scenes.add("GamePlay", game::buildGamePlayScene);
    scenes.add("MainMenu", [](engine::Scene&) {});
    return scenes;
}

}  // namespace testing_support
