#include "menu/ProfileScript.h"

#include <cstddef>
#include <random>

#include "menu/MenuManager.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Utf8.h"
#include "store/Keys.h"
#include "store/Progress.h"

namespace game {
namespace {

void showImage(const engine::Ref<engine::Image>& image, bool shown) {
    if (image) image->object().setActive(shown);
}

}  // namespace

void ProfileScript::start() {
    instance = this;
    if (field) {
        field->setCharacterLimit(kNameLimit);
        // The name is saved as it is typed, so clearing the field clears it at once.
        if (!field->onValueChanged) {
            field->onValueChanged = [this](const std::string& text) { SaveName(text); };
        }
    }
    const bool setUp = prefs().getInt(keys::ProfileSetUp) != 0;
    engine::show(ProfilePanel, !setUp);
    engine::show(crossbtn, setUp);
    engine::show(MainMenuPanel, setUp);
    if (setUp) showStoredProfile();
}

// A later visit opens the panel on what is stored, so confirming it without typing keeps the
// player's name instead of turning it into the default.
void ProfileScript::showStoredProfile() {
    const std::string stored = prefs().getString(keys::Name);
    if (field) field->setText(stored);
    if (Name) Name->text = stored;
    nameSet = !stored.empty();
    showAvatar(prefs().getInt(keys::Avatar));
}

void ProfileScript::showAvatar(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= Avatars.size()) return;
    const auto chosen = static_cast<std::size_t>(index);
    for (std::size_t i = 0; i < AvatarLight.size(); ++i) {
        showImage(AvatarLight[i], i == chosen);
        if (i < AvatarUnSelect.size()) showImage(AvatarUnSelect[i], i != chosen);
    }
    if (ProfileAvatar) ProfileAvatar->sprite = Avatars[chosen];
}

void ProfileScript::update() {
    // A new player cannot close the panel before confirming it.
    engine::show(crossbtn, prefs().getInt(keys::ProfileSetUp) != 0);
}

void ProfileScript::onDestroy() {
    if (instance == this) instance = nullptr;
}

void ProfileScript::AvatarSelect(int NoOfAvatar) {
    if (NoOfAvatar < 0 || static_cast<std::size_t>(NoOfAvatar) >= Avatars.size()) {
        log().warning("ProfileScript: no avatar " + std::to_string(NoOfAvatar));
        return;
    }
    showAvatar(NoOfAvatar);
    prefs().setInt(keys::Avatar, NoOfAvatar);
    avatarSet = true;
}

void ProfileScript::SaveName(const std::string& value) {
    // The input already keeps to the limit; a caller that bypasses it is held to it too.
    const std::string name(engine::utf8::prefix(value, kNameLimit));
    prefs().setString(keys::Name, name);
    if (Name) Name->text = prefs().getString(keys::Name);
    nameSet = !name.empty();
}

void ProfileScript::Ok() {
    if (!nameSet) prefs().setString(keys::Name, kDefaultName);
    engine::show(ProfilePanel, false);
    engine::show(MainMenuPanel, true);
    prefs().setInt(keys::ProfileSetUp, 1);
}

void ProfileScript::showRandomAINameAndAvatar() {
    // The rival is a computer car, so the start is a race, not a bus level.
    MenuManager::singleModeIntValue = mode::AiRace;
    engine::show(scrollViewDis, false);

    std::random_device seed;
    std::minstd_rand pick(seed());
    if (AINameOnMP && !AINames.empty()) {
        AINameOnMP->text = AINames[pick() % AINames.size()];
        log().debug("rival: " + AINameOnMP->text);
    }
    if (AIAvatarOnMP && Avatars.size() > 1) {
        // Drawn from the others, so the rival never wears the player's face.
        const auto own = static_cast<std::size_t>(prefs().getInt(keys::Avatar));
        std::size_t face = pick() % (Avatars.size() - 1);
        if (face >= own) ++face;
        AIAvatarOnMP->sprite = Avatars[face];
    }
}

engine::Sequence ProfileScript::FailProfile() {
    co_await engine::after(kFailShownFor);
    if (Fail) Fail->object().setActive(false);
}

}  // namespace game
