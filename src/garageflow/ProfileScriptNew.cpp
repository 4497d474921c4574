/*
 * Fills the panel from the preference store, writes each new choice straight back to it and opens
 * the main menu once a name, an avatar and a flag have been given. Showing the stored values in
 * start() is not a choice, so AvatarSelect, FlagSelect and SaveName must each succeed, in any
 * order, before Ok() goes through. A refused Ok() shows the Fail text and leaves FailProfile to
 * hide it after a delay.
 */
#include "garageflow/ProfileScriptNew.h"

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Utf8.h"
#include "store/Keys.h"

namespace game::garageflow {
namespace {

void showImage(const engine::Ref<engine::Image>& image, bool shown) {
    if (image) image->object().setActive(shown);
}

// The stored picture, or nothing for a number outside the list.
const std::string* pictureAt(const std::vector<std::string>& pictures, int number) {
    if (number < 0 || static_cast<std::size_t>(number) >= pictures.size()) return nullptr;
    return &pictures[static_cast<std::size_t>(number)];
}

}  // namespace

void ProfileScriptNew::start() {
    if (field) field->setCharacterLimit(static_cast<int>(kNameLimit));
    // A returning player sees the earlier choices; they still have to be made again to confirm.
    const std::string stored = prefs().getString(keys::Name);
    if (Name) Name->text = stored;
    if (field) field->setText(stored);
    // A stored number outside the list leaves the sprite that the scene gave the image.
    if (const auto* avatar = pictureAt(Avatars, prefs().getInt(keys::Avatar));
        avatar && ProfileAvatar)
        ProfileAvatar->sprite = *avatar;
    if (const auto* flag = pictureAt(Flags, prefs().getInt(keys::Flag)); flag && ProfileFlag)
        ProfileFlag->sprite = *flag;
}

bool ProfileScriptNew::choose(int number, const Images& light, const Images& unselect,
                              const std::vector<std::string>& pictures, std::string_view key,
                              const engine::Ref<engine::Image>& shown) {
    // The range comes from the highlight list, not from the pictures: with 6 highlights and 4
    // pictures, number 5 is lit and stored, but the shown sprite stays as it was.
    if (number < 0 || static_cast<std::size_t>(number) >= light.size()) {
        log().warning("ProfileScriptNew: no choice " + std::to_string(number) + " for " +
                      std::string(key));
        return false;
    }
    const auto chosen = static_cast<std::size_t>(number);
    // All options go back to unselected first, so the one lit before need not be remembered. The
    // unselect list may be shorter than light, hence its own bounds check.
    for (std::size_t i = 0; i < light.size(); ++i) {
        showImage(light[i], false);
        if (i < unselect.size()) showImage(unselect[i], true);
    }
    showImage(light[chosen], true);
    if (chosen < unselect.size()) showImage(unselect[chosen], false);
    prefs().setInt(key, number);
    if (const auto* picture = pictureAt(pictures, prefs().getInt(key)); picture && shown)
        shown->sprite = *picture;
    return true;
}

void ProfileScriptNew::AvatarSelect(int NoOfAvatar) {
    if (choose(NoOfAvatar, AvatarLight, AvatarUnSelect, Avatars, keys::Avatar, ProfileAvatar))
        avatarSet = true;
}

void ProfileScriptNew::FlagSelect(int NoOfFlags) {
    if (choose(NoOfFlags, FlagLight, FlagUnSelect, Flags, keys::Flag, ProfileFlag)) flagSet = true;
}

void ProfileScriptNew::SaveName(const std::string& value) {
    // The input keeps to the limit; a caller that bypasses it is held to it too.
    const std::string name(engine::utf8::prefix(value, kNameLimit));
    prefs().setString(keys::Name, name);
    if (Name) Name->text = prefs().getString(keys::Name);
    // An empty name is still stored but takes nameSet back, so clearing a good name blocks Ok()
    // again.
    nameSet = !name.empty();
}

void ProfileScriptNew::Ok() {
    if (nameSet && avatarSet && flagSet) {
        engine::show(ProfilePanel, false);
        engine::show(MainMenuPanel, true);
        prefs().setInt(keys::ProfileSetUp, 1);
        return;
    }
    if (Fail) Fail->object().setActive(true);
    startSequence<"FailProfile">();
}

engine::Sequence ProfileScriptNew::FailProfile() {
    co_await engine::after(kFailShownFor);
    if (Fail) Fail->object().setActive(false);
}

}  // namespace game::garageflow
