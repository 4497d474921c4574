// The player profile panel: a name and an avatar, asked for on the first run and editable later.
// The name is shown on the menu, on the number plates and on the multiplayer loading panel.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace game {

class ProfileScript : public engine::Behaviour<ProfileScript> {
public:
    static inline ProfileScript* instance = nullptr;
    static constexpr int kNameLimit = 25;  // characters, not bytes
    static constexpr std::string_view kDefaultName = "Player";
    static constexpr double kFailShownFor = 3.0;

    engine::Ref<engine::SceneObject> ProfilePanel;
    engine::Ref<engine::SceneObject> MainMenuPanel;
    engine::Ref<engine::SceneObject> crossbtn;
    std::vector<std::string> Avatars;  // picture names, indexed by "Avatar"
    engine::Ref<engine::Image> ProfileAvatar;
    std::vector<engine::Ref<engine::Image>> AvatarLight;
    std::vector<engine::Ref<engine::Image>> AvatarUnSelect;
    engine::Ref<engine::Text> Name;
    engine::Ref<engine::Text> Fail;
    engine::Ref<engine::InputField> field;
    bool nameSet = false;
    bool avatarSet = false;
    engine::Ref<engine::Image> PlayerAvatarOnMP;
    engine::Ref<engine::Text> PlayerNameOnMP;
    engine::Ref<engine::SceneObject> scrollViewDis;
    // The rival the multiplayer loading panel shows: a name from `AINames` and any avatar but
    // the player's own.
    engine::Ref<engine::Image> AIAvatarOnMP;
    engine::Ref<engine::Text> AINameOnMP;
    std::vector<std::string> AINames;

    void start() override;
    void update() override;
    void onDestroy() override;

    void AvatarSelect(int NoOfAvatar);
    void SaveName(const std::string& value);
    void Ok();
    void showRandomAINameAndAvatar();
    engine::Sequence FailProfile();

    static constexpr auto operations = engine::operations(
        engine::operation("Ok", &ProfileScript::Ok),
        engine::operation("AvatarSelect", &ProfileScript::AvatarSelect),
        engine::operation("showRandomAINameAndAvatar", &ProfileScript::showRandomAINameAndAvatar),
        engine::operation("FailProfile", &ProfileScript::FailProfile));

private:
    void showStoredProfile();
    void showAvatar(int index);
};

}  // namespace game
