/*
 * Takes the player from a mode to a level. awake resets the shared statics and restores locks,
 * page and volumes from the preferences; start then applies the sound and music switches.
 * modeSelectionPanel sets modeValue, modeselectiondescnext opens the level panel with its locks,
 * and level_selected compares the number with the stored completed count. An open level is written
 * to its mode's static and the loading panel is shown; a locked one waits in level_number for
 * after_watch_video. Panels double as state: lock opening and the back button act on what is
 * showing.
 */
#include "garageflow/LevelSelection.h"

#include <algorithm>
#include <cstddef>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/links/ExternalLinks.h"
#include "platform/prefs/PreferenceStore.h"
#include "store/Keys.h"

namespace game::garageflow {
namespace {

using engine::setUsable;
using engine::show;
using engine::showObjectOf;
using engine::showOnly;

// An unset panel counts as not showing, so callers need no null check of their own.
bool showing(const engine::Ref<engine::SceneObject>& panel) {
    return panel && panel->activeSelf();
}

// Hides the lock images of levels 1 .. completed + 1.
void openLocks(const std::vector<engine::Ref<engine::SceneObject>>& locks, int completed,
               int levelCount) {
    // The cap keeps the level after the last one out of the loop: with 10 levels, 3 completed
    // gives indices 0..3, while 10 completed gives 0..9 rather than 0..10. A negative count opens
    // nothing.
    const int last = std::min(completed, levelCount - 1);
    for (int i = 0; i <= last; ++i) {
        show(engine::element(locks, i), false);
    }
}

}  // namespace

void LevelSelection::awake() {
    instance = this;
    // The clock belongs to the runtime, not to this scene, so a scale set elsewhere could
    // otherwise still hold here.
    runtime().clock().setTimeScale(1.0f);
    // Must be 1 before lockingUnlockingLevels runs below: mode 1's locks open only under that mode
    // and only if its panel is already showing.
    modeValue = 1;
    mode1lvlno = 0;
    newmode1lvlvalues = 0;
    newmode2lvlvalues = 0;
    newmode3lvlvalues = 0;
    newmode4lvlvalues = 0;
    newmode5lvlvalues = 0;

    lockingUnlockingLevels();
    // The stored page is taken unchecked; update brings it into range. Selectbtns goes before
    // leftrightcheck, which reads the page it sets.
    SeclectedbtnsIndex = prefs().getInt(keys::SelectedBtns);
    Selectbtns(SeclectedbtnsIndex);
    leftrightcheck();
    showSoundAndMusicSliderValues();
    engine::AudioMixer::of(runtime()).setVolume(1.0f);
}

void LevelSelection::start() {
    level_unlock = false;
    checkSettings();
}

void LevelSelection::onDestroy() {
    // If a newer screen has already registered itself, its pointer must survive the end of this
    // one.
    if (instance == this) instance = nullptr;
}

void LevelSelection::update() {
    // A stored page outside 0..9 would leave the level panel empty: bring it back and show it.
    const int page = std::clamp(SeclectedbtnsIndex, 0, kPages - 1);
    // Corrects the field and the panels but not the preference, which changes when turnPage next
    // stores a page. A stored 12 becomes page 9, with the right arrow disabled.
    if (page != SeclectedbtnsIndex) {
        Selectbtns(page);
        leftrightcheck();
    }
    auto& store = prefs();
    // Tested on every update, so the button goes as soon as both preferences hold while the panel
    // is showing.
    if (showing(levelselectionpanel1) && store.getInt(keys::LevelsCompletedMode1) == kMode1Levels &&
        store.getInt(keys::Unlockmode2) == 1) {
        showObjectOf(unlockbtnfirstmode, false);
    }
}

// Settings.

void LevelSelection::checkSettings() {
    // Stored 0 switches the source's object on and 1 switches it off; any other value leaves it as
    // the scene set it.
    const auto apply = [this](std::string_view key, const Ref<engine::AudioSource>& source) {
        if (!source) return;
        const int value = prefs().getInt(key);
        if (value == 0) source->object().setActive(true);
        if (value == 1) source->object().setActive(false);
    };
    apply(keys::Sound, soundAudioSource);
    apply(keys::Music, musicAudioSource);
}

void LevelSelection::showSoundAndMusicSliderValues() {
    auto& store = prefs();
    // The start flag is set to 1 when the main menu saves a volume. Until then the scene's own
    // volume stays, and a stored 0 is not mistaken for a choice of silence.
    if (store.getFloat(keys::soundsetstart) == 1.0f && soundAudioSource) {
        soundAudioSource->volume = std::clamp(store.getFloat(keys::soundset), 0.0f, 1.0f);
    }
    if (store.getFloat(keys::musicsetstart) == 1.0f && musicAudioSource) {
        musicAudioSource->volume = std::clamp(store.getFloat(keys::musicset), 0.0f, 1.0f);
        const int track = store.getInt(keys::setaudioindex);
        // An index past the list keeps the scene's own track rather than going silent.
        if (track >= 0 && static_cast<std::size_t>(track) < musicAudioSourcelist.size() &&
            musicAudioSourcelist[static_cast<std::size_t>(track)]) {
            musicAudioSource->clip = musicAudioSourcelist[static_cast<std::size_t>(track)];
        }
        // Comes after the clip is chosen, so that the new track is the one that plays.
        musicAudioSource->play();
    }
}

void LevelSelection::BtnClickSound() {
    if (soundAudioSource && prefs().getInt(keys::Sound) == 0) soundAudioSource->play();
}

// Mode choice.

void LevelSelection::modeSelectionPanel(int modeVal) {
    // Modes 1 and 2 are only remembered here; modeselectiondescnext swaps the panels afterwards.
    if (modeVal == 1 || modeVal == 2) {
        BtnClickSound();
        modeValue = modeVal;
    } else if (modeVal >= 3 && modeVal <= 7) {
        BtnClickSound();
        // Buttons 3..7 stand for modes 2..6 and panels 0..4: button 5 sets mode 4 and shows panel
        // 2. Button 3 therefore gives the same mode as button 2, but opens its panel at once.
        modeValue = modeVal - 1;
        hideNewModePanels();
        show(levelselectionpanel2, false);
        showNewModePanel(modeVal - 3);
    }
}

// The locks are opened last because lockingUnlockingLevels looks for a showing panel. It also
// needs the matching modeValue, so modeSelectionPanel has to run first; "mode2f" while modeValue
// is 1 opens no locks.
void LevelSelection::modeselectiondescnext(const std::string& paramf) {
    if (paramf == "mode1f") {
        BtnClickSound();
        show(modeselecitonpanel, false);
        show(levelselectionpanel1, true);
        lockingUnlockingLevels();
    } else if (paramf == "mode2f") {
        BtnClickSound();
        hideNewModePanels();
        show(modeselecitonpanel, false);
        showNewModePanel(0);
        lockingUnlockingLevels();
    }
}

void LevelSelection::newModesButtons(const std::string& paramf) {
    static constexpr std::array<std::string_view, kNewModePanels> names = {
        "newmode1", "newmode2", "newmode3", "newmode4", "newmode5"};
    // The position in the list is the panel index, so "newmode3" shows panel 2. An unknown name
    // leaves the panels alone, and modeValue does not change either way.
    const auto found = std::find(names.begin(), names.end(), paramf);
    if (found == names.end()) return;
    hideNewModePanels();
    show(levelselectionpanel2, false);
    showNewModePanel(static_cast<int>(found - names.begin()));
}

void LevelSelection::hideNewModePanels() {
    for (const auto& panel : allnewmodePanels)
        show(panel, false);
}

void LevelSelection::showNewModePanel(int index) {
    show(engine::element(allnewmodePanels, index), true);
}

// Locks.

void LevelSelection::lockingUnlockingLevels() {
    auto& store = prefs();
    // Both conditions are needed: the mode picks the count and the lock list, the panel shows that
    // its level buttons are in view. Locks are only ever hidden here, never put back.
    if (modeValue == 1 && showing(levelselectionpanel1)) {
        openLocks(Mode1LockLevels, store.getInt(keys::LevelsCompletedMode1), kMode1Levels);
    } else if (modeValue == 2 && showing(engine::element(allnewmodePanels, 0))) {
        openLocks(Mode2LockLevels, store.getInt(keys::LevelsCompletedMode2), kMode2Levels);
    }
}

// Level pages.

void LevelSelection::Selectbtns(int levels) {
    // One index drives both the page and its dot. Nothing is stored here; turnPage does that.
    SeclectedbtnsIndex = levels;
    showOnly(btns, levels);
    showOnly(dots, levels);
}

void LevelSelection::leftButton() {
    turnPage(-1);
}

void LevelSelection::RightButton() {
    turnPage(+1);
}

void LevelSelection::turnPage(int step) {
    // There is no range check: the arrows disabled by leftrightcheck keep the page within 0..9,
    // and update clamps whatever still gets past.
    Selectbtns(SeclectedbtnsIndex + step);
    // The arrows rest for a moment so a double tap cannot skip a page.
    setUsable(leftbtn, false);
    setUsable(rightbtn, false);
    // Both arrows are now off, and this delayed check is what turns the right ones back on for the
    // new page.
    invoke<"leftrightcheck">(kArrowPause);
    prefs().setInt(keys::SelectedBtns, SeclectedbtnsIndex);
    BtnClickSound();
}

void LevelSelection::leftrightcheck() {
    if (SeclectedbtnsIndex == kPages - 1) {
        setUsable(rightbtn, false);
        setUsable(leftbtn, true);
        showObjectOf(leftbtn, true);
    } else if (SeclectedbtnsIndex == 0) {
        setUsable(leftbtn, false);
        setUsable(rightbtn, true);
        showObjectOf(rightbtn, true);
    } else {
        // Only the end pages 0 and 9 disable an arrow; any other value, even one out of range,
        // enables both.
        setUsable(leftbtn, true);
        setUsable(rightbtn, true);
    }
}

// Level choice.

int* LevelSelection::levelNumberOf(int mode) {
    // Mode 1 has its own number and modes 2..6 map to newmode1..newmode5, one lower. Callers
    // dereference the result unchecked, so they must first make sure levelCountOf is not 0.
    switch (mode) {
        case 1:
            return &mode1lvlno;
        case 2:
            return &newmode1lvlvalues;
        case 3:
            return &newmode2lvlvalues;
        case 4:
            return &newmode3lvlvalues;
        case 5:
            return &newmode4lvlvalues;
        case 6:
            return &newmode5lvlvalues;
        default:
            return nullptr;
    }
}

// A count of 0 marks a mode without playable levels, which makes level_selected reject every
// number.
int LevelSelection::levelCountOf(int mode) {
    if (mode == 1) return kMode1Levels;
    if (mode == 2) return kMode2Levels;
    return 0;
}

void LevelSelection::level_selected(int a) {
    // Only the first two modes have levels; a number outside a mode's levels starts nothing.
    if (a < 1 || a > levelCountOf(modeValue)) return;
    const int completed =
        prefs().getInt(modeValue == 1 ? keys::LevelsCompletedMode1 : keys::LevelsCompletedMode2);
    // Written this way round so that a count near the int limit cannot overflow.
    if (a - 1 <= completed) {
        // With 3 levels completed, level 4 passes because 3 <= 3, while level 5 falls through to
        // the video offer.
        prefs().setInt(keys::tamperary_level, 0);
        *levelNumberOf(modeValue) = a;
        BtnClickSound();
        show(LoadingPanel, true);
        return;
    }
    const int r = random().range(0, static_cast<int>(kTeasers.size()));
    prefs().setInt(keys::tamperary_level, 1);
    // The offered level is only noted here; the mode's own number stays unchanged until
    // after_watch_video copies it.
    level_number = a;
    if (level_txt) level_txt->text = std::string(kTeasers[static_cast<std::size_t>(r)]);
    show(watch_video_pannel, true);
}

// Video offer.

void LevelSelection::after_watch_video() {
    show(watch_video_pannel, false);
    // Without an offered level of a playable mode there is nothing to start.
    if (levelCountOf(modeValue) == 0 || level_number < 1) return;
    *levelNumberOf(modeValue) = level_number;
    show(LoadingPanel, true);
}

void LevelSelection::cross_watch_video() {
    // Declining hides the offer and starts nothing; the mode's level number was never touched.
    show(watch_video_pannel, false);
}

void LevelSelection::showWatchVideoPanel() {
    show(watchVideoPanel, true);
}

void LevelSelection::watchRewardVideo() {
    // The flag is static and outlives this screen; the next start clears it.
    level_unlock = true;
}

// Moving on.

void LevelSelection::moveToGamePlay() {
    BtnClickSound();
    show(LoadingPanel, true);
}

void LevelSelection::Locked() {
    BtnClickSound();
}

void LevelSelection::BacktoGarageScene() {
    BtnClickSound();
    runtime().loadScene("Garage");
}

void LevelSelection::levelbackButton() {
    // Shared by all level panels: each closes itself and leads back to the mode choice.
    const auto backFrom = [this](const Object& panel) {
        BtnClickSound();
        show(panel, false);
        show(modeselecitonpanel, true);
    };
    if (showing(levelselectionpanel1)) {
        backFrom(levelselectionpanel1);
        return;
    }
    if (showing(levelselectionpanel2)) {
        backFrom(levelselectionpanel2);
        return;
    }
    for (const auto& panel : allnewmodePanels) {
        if (showing(panel)) {
            backFrom(panel);
            return;
        }
    }
    // Reached only when no level panel is showing, so one press goes back one step: first to the
    // mode choice, then to the garage.
    if (showing(modeselecitonpanel)) {
        BtnClickSound();
        runtime().loadScene("Garage");
    }
}

void LevelSelection::adsbtnClicked(const std::string& abc) {
    const auto found = adsLinks.find(abc);
    // Unknown keys and entries with an empty link do nothing.
    if (found == adsLinks.end() || found->second.empty()) return;
    if (auto* links = runtime().service<engine::ExternalLinks>()) {
        links->open(found->second);
    } else {
        log().debug("LevelSelection: no link opener for " + found->second);
    }
}

}  // namespace game::garageflow
