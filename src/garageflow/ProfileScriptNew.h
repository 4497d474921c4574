// The garage flow's profile panel: an avatar, a flag and a name, all three to be chosen in one
// visit before the panel can be confirmed.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace game::garageflow {

class ProfileScriptNew : public engine::Behaviour<ProfileScriptNew> {
public:
    using Images = std::vector<engine::Ref<engine::Image>>;

    static constexpr std::size_t kNameLimit = 25;  // characters, as in the main flow's profile
    static constexpr double kFailShownFor = 3.0;

    engine::Ref<engine::SceneObject> ProfilePanel;
    engine::Ref<engine::SceneObject> MainMenuPanel;
    std::vector<std::string> Avatars;  // picture names, by avatar number
    std::vector<std::string> Flags;    // picture names, by flag number
    engine::Ref<engine::Image> ProfileAvatar;
    engine::Ref<engine::Image> ProfileFlag;
    Images AvatarLight;
    Images AvatarUnSelect;
    Images FlagLight;
    Images FlagUnSelect;
    engine::Ref<engine::Text> Name;
    engine::Ref<engine::Text> Fail;
    engine::Ref<engine::InputField> field;
    engine::Ref<engine::Button> OkBtn;
    bool nameSet = false;
    bool avatarSet = false;
    bool flagSet = false;

    void start() override;

    void AvatarSelect(int NoOfAvatar);
    void FlagSelect(int NoOfFlags);
    void SaveName(const std::string& value);
    void Ok();
    engine::Sequence FailProfile();

    static constexpr auto operations =
        engine::operations(engine::operation("FailProfile", &ProfileScriptNew::FailProfile),
                           engine::operation("AvatarSelect", &ProfileScriptNew::AvatarSelect),
                           engine::operation("FlagSelect", &ProfileScriptNew::FlagSelect),
                           engine::operation("Ok", &ProfileScriptNew::Ok));

private:
    // One choice among pictures: highlight it, store it, show the stored picture. False for a
    // number the scene has no picture for.
    bool choose(int number, const Images& light, const Images& unselect,
                const std::vector<std::string>& pictures, std::string_view key,
                const engine::Ref<engine::Image>& shown);
};

}  // namespace game::garageflow
