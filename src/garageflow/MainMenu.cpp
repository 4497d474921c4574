/*
 * Runs the first menu and keeps its settings in the preferences, which the level selection screen
 * reads too. start restores the stored choices, then shows the play panel while gameDemoCheck is 0
 * and the main menu otherwise. Handlers click, swap panels and store a value; those on the
 * settings panel also report to advanceDemo. The first-run walkthrough takes them in a fixed order
 * kept in SavedDemoState: music volume 0, sound volume 1, steering 2, side 3, track 4, and finally
 * Play at 5.
 */
#include "garageflow/MainMenu.h"

#include <cstddef>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/links/ExternalLinks.h"
#include "platform/prefs/PreferenceStore.h"
#include "store/Keys.h"

namespace game::garageflow {
namespace {

using engine::show;
using engine::showOnly;

void showAll(const MainMenu::Objects& images, bool shown) {
    for (const auto& image : images)
        show(image, shown);
}

// An index past the list shows nothing, so scenes may wire fewer images. A negative int cast to
// size_t becomes huge and is ignored as well.
void showAt(const MainMenu::Objects& images, std::size_t index, bool shown) {
    if (index < images.size()) show(images[index], shown);
}

void showSource(const engine::Ref<engine::AudioSource>& source, bool shown) {
    if (source) source->object().setActive(shown);
}

}  // namespace

void MainMenu::start() {
    instance = this;
    musicindex = 0;
    runtime().clock().setTimeScale(1.0f);
    auto& store = prefs();

    // The scene decides whether the sliders come back: only a menu that opens on the play panel
    // restores them.
    if (veryplaypanel && veryplaypanel->activeSelf()) {
        // Set without notifying, so that restoring the slider does not count as the player moving
        // it.
        if (store.getFloat(keys::soundsetstart) == 1.0f && soundslider) {
            soundslider->setValueWithoutNotify(store.getFloat(keys::soundset));
        }
        if (store.getFloat(keys::musicsetstart) == 1.0f) {
            if (musicslider) musicslider->setValueWithoutNotify(store.getFloat(keys::musicset));
            // Goes through playTrack, so a stored index the scene has no track for only logs a
            // warning.
            playTrack(store.getInt(keys::setaudioindex));
        }
    }

    const int control = store.getInt(keys::carcontrols);
    // A value outside 0..2 leaves the highlights as the scene set them.
    if (control >= 0 && control <= 2) {
        showOnly(controlselectedimages, static_cast<std::size_t>(control));
    }
    const int side = store.getInt(keys::sidecontrol);
    if (side == 0 || side == 1) showOnly(sidecontrolselectedimages, static_cast<std::size_t>(side));

    // Has to come after the slider restore above, which depends on whether the scene itself opened
    // with the play panel; this branch overwrites that state.
    if (store.getInt(keys::gameDemoCheck) != 0) {
        showAll(demosettingsimages, false);
        show(veryplaypanel, false);
        show(mainmenupanel, true);
    } else {
        // Every visit before the guided level is done walks the settings again from the start;
        // a step below 0 could never advance, so it is reset too.
        if (store.getInt(keys::SavedDemoState) != 0) store.setInt(keys::SavedDemoState, 0);
        show(veryplaypanel, true);
        show(mainmenupanel, false);
    }
    engine::AudioMixer::of(runtime()).setVolume(1.0f);

    // The stored switches hold from the first frame, so music turned off stays off.
    CheckSettings();
}

void MainMenu::onDestroy() {
    // Leaves the pointer alone if another menu has taken over in the meantime.
    if (instance == this) instance = nullptr;
}

// Panels and scenes.

void MainMenu::PlayMM() {
    click();
    runtime().loadScene(kGarageScene);
}

void MainMenu::Play() {
    click();
    // Once the walkthrough is over, this button only closes the settings and returns to the main
    // menu.
    if (!inWalkthrough()) {
        show(settingsPanel, false);
        show(mainmenupanel, true);
        return;
    }
    runtime().loadScene(kGarageScene);
    // During the walkthrough the garage loads from any step, but only the last one, 5, resets the
    // progress and clears the hints. These lines still use the menu, so they rely on loadScene not
    // destroying it at once.
    if (prefs().getInt(keys::SavedDemoState) == kLastDemoStep) {
        prefs().setInt(keys::SavedDemoState, 0);
        showAll(demosettingsimages, false);
    }
}

void MainMenu::VeryStartPlay() {
    click();
    show(veryplaypanel, false);
    show(settingsPanel, true);
    // Hint 0 matches the stored step, which start reset to 0 for a player still in the
    // walkthrough.
    if (inWalkthrough()) showHint(0);
}

void MainMenu::loadscene() {
    // The same way into the garage as PlayMM, but without the click.
    runtime().loadScene(kGarageScene);
}

void MainMenu::SettingPanelShow() {
    click();
    show(mainmenupanel, false);
    show(settingsPanel, true);
}

void MainMenu::closeSettingPanel() {
    show(mainmenupanel, true);
    show(settingsPanel, false);
    click();
}

void MainMenu::exit() {
    click();
    show(mainmenupanel, false);
    show(exitPanel, true);
}

void MainMenu::Yes() {
    click();
    runtime().quit();
}

void MainMenu::No() {
    click();
    show(mainmenupanel, true);
    show(exitPanel, false);
}

// Sound and music switches: "Sound" and "Music" hold 0 for on and 1 for off.

void MainMenu::SoundOn() {
    // A hide still pending from a quick "off" would silence the sound just turned on.
    stopSequence<"wait">();
    showAt(soundsGlow, 0, true);
    showAt(soundsGlow, 1, false);
    showSource(soundAudioSource, true);
    prefs().setInt(keys::Sound, 0);
    click();
}

// The choice is stored at once, while the source is hidden later by wait, so the click sounds
// first.
void MainMenu::SoundOff() {
    click();
    showAt(soundsGlow, 0, false);
    showAt(soundsGlow, 1, true);
    prefs().setInt(keys::Sound, 1);
    startSequence<"wait">();
}

// Does the work of SoundOn and SoundOff by number, 0 for on and 1 for off. Any other index clears
// both marks, leaves the source alone and is still stored.
void MainMenu::SetSound(int index) {
    showAll(soundsGlow, false);
    if (index == 1) {
        click();
        showAt(soundsGlow, 1, true);
        startSequence<"wait">();
    } else if (index == 0) {
        // Cancels a hide still pending from an earlier "off", as SoundOn does.
        stopSequence<"wait">();
        showAt(soundsGlow, 0, true);
        showSource(soundAudioSource, true);
        click();
    }
    prefs().setInt(keys::Sound, index);
}

void MainMenu::MusicOn() {
    click();
    showAt(musicglow, 0, true);
    showAt(musicglow, 1, false);
    showSource(musicAudioSource, true);
    prefs().setInt(keys::Music, 0);
}

void MainMenu::MusicOff() {
    click();
    showAt(musicglow, 0, false);
    showAt(musicglow, 1, true);
    // Music is hidden at once, not through a delayed sequence, so MusicOn has no pending hide to
    // stop.
    showSource(musicAudioSource, false);
    prefs().setInt(keys::Music, 1);
}

void MainMenu::CheckSettings() {
    // Both marks are cleared first, so a stored value other than 0 or 1 shows neither and leaves
    // the source as it was. The music part below works the same way.
    showAll(soundsGlow, false);
    const int sound = prefs().getInt(keys::Sound);
    if (sound == 0) {
        showAt(soundsGlow, 0, true);
        showSource(soundAudioSource, true);
        log().debug("BG Sound ON");
        engine::AudioMixer::of(runtime()).setVolume(1.0f);
    } else if (sound == 1) {
        showAt(soundsGlow, 1, true);
        showSource(soundAudioSource, false);
        log().debug("BG Sound OFF");
    }
    showAll(musicglow, false);
    const int music = prefs().getInt(keys::Music);
    if (music == 0) {
        showAt(musicglow, 0, true);
        showSource(musicAudioSource, true);
        log().debug("BG Music oN");
    } else if (music == 1) {
        showAt(musicglow, 1, true);
        showSource(musicAudioSource, false);
        log().debug("BG MUSIC oFF");
    }
}

engine::Sequence MainMenu::wait() {
    // The sequence is suspended here for 0.2 seconds; stopping it in that time keeps the source
    // active.
    co_await engine::after(kSoundOffDelay);
    showSource(soundAudioSource, false);
}

// Volume sliders. The scene moves the sources' volumes; the menu only stores the settings.

void MainMenu::soundSaved() {
    if (!soundslider) return;
    prefs().setFloat(keys::soundset, soundslider->value());
    // Shows the value as the preferences return it, without notifying, so that the handler does
    // not set itself off again.
    soundslider->setValueWithoutNotify(prefs().getFloat(keys::soundset));
    // Marks the volume as chosen; without this flag neither this menu nor the level selection
    // applies the stored value.
    prefs().setFloat(keys::soundsetstart, 1.0f);
    advanceDemo(1);
}

void MainMenu::musicSaved() {
    if (!musicslider) return;
    prefs().setFloat(keys::musicset, musicslider->value());
    musicslider->setValueWithoutNotify(prefs().getFloat(keys::musicset));
    prefs().setFloat(keys::musicsetstart, 1.0f);
    // Music volume is the walkthrough's first step, although its handler comes after the one for
    // sound.
    advanceDemo(0);
}

// Music tracks: the arrows stay within 0..2, and an arrow at its end does nothing at all.

void MainMenu::musiclistleft() {
    // The end check comes before the click, the store and the walkthrough, so a press at track 0
    // leaves all of them untouched.
    if (musicindex < 1) return;
    click();
    --musicindex;
    playTrack(musicindex);
    prefs().setInt(keys::setaudioindex, musicindex);
    advanceDemo(4);
}

void MainMenu::musiclistright() {
    // The last press that counts is at track 1 and leads to 2; at 2 it returns here.
    if (musicindex > kLastTrack - 1) return;
    click();
    ++musicindex;
    playTrack(musicindex);
    prefs().setInt(keys::setaudioindex, musicindex);
    advanceDemo(4);
}

void MainMenu::playTrack(int index) {
    // A stored index past the scene's tracks keeps whatever is playing.
    if (!musicAudioSource || index < 0 ||
        static_cast<std::size_t>(index) >= musicAudioSourcelist.size()) {
        log().warning("MainMenu: no music track " + std::to_string(index));
        return;
    }
    // The clip is swapped before play so that the new track starts.
    musicAudioSource->clip = musicAudioSourcelist[static_cast<std::size_t>(index)];
    musicAudioSource->play();
}

// Steering input and control side. The highlights follow the stored values at the next start.

void MainMenu::controlsChangeInMM(std::string_view key) {
    // -1 stands for an unknown key, which stores nothing and makes no click. The numbers are also
    // the positions in controlselectedimages that start highlights.
    int control = -1;
    if (key == "btnsctr") control = 0;
    if (key == "steeringctr") control = 1;
    if (key == "tiltctr") control = 2;
    if (control >= 0) {
        prefs().setInt(keys::carcontrols, control);
        click();
    }
    advanceDemo(2);
}

void MainMenu::controlsSideChangeInMM(std::string_view key) {
    // Works like the steering choice: 0 and 1 are positions in sidecontrolselectedimages, and -1
    // keeps the stored side.
    int side = -1;
    if (key == "leftcontrl") side = 0;
    if (key == "rightcontrl") side = 1;
    if (side >= 0) {
        prefs().setInt(keys::sidecontrol, side);
        click();
    }
    advanceDemo(3);
}

// Links and offers.

void MainMenu::rateUs() {
    click();
    openLink(rateUsLink);
}

void MainMenu::moreApps() {
    click();
    openLink(moreAppsLink);
}

void MainMenu::privacy_policy() {
    click();
    openLink(privacyPolicyLink);
}

void MainMenu::adsbtnClicked(std::string_view key) {
    // This key is taken by the panel's own close button, which leads back to the exit question, so
    // a link stored under it would never open.
    if (key == "closeadspanel") {
        show(adsPanel, false);
        show(exitPanel, true);
        return;
    }
    if (const auto found = otherGameLinks.find(key); found != otherGameLinks.end()) {
        openLink(found->second);
    }
}

void MainMenu::showWatchVideoPanel() {
    show(mainmenupanel, false);
    show(watchVideoPanel, true);
}

// The garage flow shows no ads, so the offer has nothing to play.
void MainMenu::watchRewardVideo() {}
void MainMenu::rewardedVideoButtonAds() {}
void MainMenu::noButtonads() {}

void MainMenu::BtnClickSound() {
    click();
}

void MainMenu::click() {
    // A scene without a click source just stays silent.
    if (btnClick) btnClick->play();
}

void MainMenu::openLink(std::string_view link) {
    // A link left empty in the scene turns its button into a click with no further effect.
    if (link.empty()) return;
    if (auto* links = runtime().service<engine::ExternalLinks>()) {
        links->open(link);
    } else {
        log().debug("MainMenu: no link opener for " + std::string(link));
    }
}

// The walkthrough.

bool MainMenu::inWalkthrough() const {
    // Read from the preferences on every call, so a change to gameDemoCheck counts at once,
    // without reloading the menu.
    return prefs().getInt(keys::gameDemoCheck) == 0;
}

void MainMenu::advanceDemo(int step) {
    // Only the action the walkthrough is waiting for moves it on. Saving the sound volume (step 1)
    // while the state is still 0 keeps the volume but changes no hint; once the music volume has
    // moved the state to 1, saving the sound again leads to 2.
    if (!inWalkthrough() || prefs().getInt(keys::SavedDemoState) != step) return;
    prefs().setInt(keys::SavedDemoState, step + 1);
    showHint(step + 1);
}

void MainMenu::showHint(int step) {
    showAll(demosettingsimages, false);
    // All hints are hidden first so that at most one shows; a step without an image leaves none.
    showAt(demosettingsimages, static_cast<std::size_t>(step), true);
}

}  // namespace game::garageflow
