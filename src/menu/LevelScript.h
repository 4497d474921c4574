// A small stand-alone level picker: main menu -> level panel -> car store -> loading. It takes
// no part in the mode flow and keeps the picked level in memory only.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace game {

class LevelScript : public engine::Behaviour<LevelScript> {
public:
    static inline LevelScript* instance = nullptr;

    std::vector<engine::Ref<engine::Image>> LevelLight;  // one highlight per level
    engine::Ref<engine::SceneObject> LevelPanel;
    engine::Ref<engine::SceneObject> LoadingPanel;
    engine::Ref<engine::SceneObject> MainMenuPanel;
    engine::Ref<engine::SceneObject> StorePanel;
    engine::Ref<engine::Button> LevelSelect;
    int LevelNo = 0;

    void start() override;
    void onDestroy() override;

    void Play();
    void LevelSelection(int NoOfLevel);
    void LevelSelectBtn();
    void LevelBack();
    void StoreSelect();
    engine::Sequence SceneChange();

    // The scene this picker hands over to, letter for letter.
    static constexpr std::string_view kNextScene = "Gameplay";
    static constexpr double kSceneChangeDelay = 3.0;

    static constexpr auto operations =
        engine::operations(engine::operation("Play", &LevelScript::Play),
                           engine::operation("LevelSelectBtn", &LevelScript::LevelSelectBtn),
                           engine::operation("LevelBack", &LevelScript::LevelBack),
                           engine::operation("StoreSelect", &LevelScript::StoreSelect),
                           engine::operation("SceneChange", &LevelScript::SceneChange));
};

}  // namespace game
