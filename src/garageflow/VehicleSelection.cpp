/*
 * Drives the garage screen: one active index picks the vehicle on show, its price and its stats,
 * and that vehicle can be bought or taken into a level. Cash, ownership and sound settings live in
 * the preference store, while vehicleList, prices and vehicleInfo_List run in parallel by index.
 * step() moves the index, and update() sets the arrows, play, buy and lock from the store, so
 * Buy() only has to write there. While gameDemoCheck is 0, update() leaves those controls alone
 * and Play() leads to FinalScene instead of LevelSelection.
 */
#include "garageflow/VehicleSelection.h"

#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/links/ExternalLinks.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "store/Keys.h"

namespace game::garageflow {
namespace {

using engine::setUsable;
using engine::show;
using engine::showObjectOf;

// Bounds what Buy() sells and owned() accepts, whatever the length of the scene's lists.
constexpr int kLastVehicle = 14;  // "Vehicle0" to "Vehicle14"

void fill(const engine::Ref<engine::Image>& bar, float amount) {
    if (bar) bar->setFillAmount(amount);
}

}  // namespace

void VehicleSelection::onEnable() {
    showrewardedvideobool = false;
    instance = this;
    engine::AudioMixer::of(runtime()).setVolume(1.0f);
    if (totalEarningTxt) totalEarningTxt->text = std::to_string(prefs().getInt(keys::TotalEarning));
    // Vehicle 0 is made owned at each enable, so there is always one to drive; Buy() starts at 1
    // for the same reason.
    prefs().setInt(keys::Vehicle(0), 1);

    // 0 is on and 1 is off, here and for the music below; other values leave the source as it is.
    switch (prefs().getInt(keys::Sound)) {
        case 0:
            showObjectOf(soundAudioSource, true);
            log().debug("BG Sound ON");
            break;
        case 1:
            showObjectOf(soundAudioSource, false);
            log().debug("BG Sound OFF");
            break;
        default:
            break;
    }
    switch (prefs().getInt(keys::Music)) {
        case 0:
            showObjectOf(musicAudioSource, true);
            log().debug("BG Music oN");
            break;
        case 1:
            showObjectOf(musicAudioSource, false);
            log().debug("BG MUSIC oFF");
            break;
        default:
            break;
    }
    statsHolderDataAssigning();
}

void VehicleSelection::start() {
    // The window keeps the screen awake while the game runs (the desktop's screen saver is off
    // for as long as it is open), so there is nothing more to ask for here.
    runtime().clock().setTimeScale(1.0f);
    if (prefs().getInt(keys::gameDemoCheck) != 0) {
        hideUIDemoTrue();
        show(backdemoimg, false);
    } else {
        hideUIDemo();
        show(backdemoimg, true);
    }
    showSoundAndMusicSliderValues();
    engine::AudioMixer::of(runtime()).setVolume(1.0f);
}

void VehicleSelection::update() {
    // Read again on each update, so cash spent in Buy() shows without a call. It stands above the
    // demo check so that the first run gets it too.
    if (totalEarningTxt) totalEarningTxt->text = std::to_string(prefs().getInt(keys::TotalEarning));
    // The first run keeps the controls as start-up left them.
    if (prefs().getInt(keys::gameDemoCheck) != 1) return;
    setLeftRightButtons(activeObjectIdx, 0, vehicleCount() - 1);
    // setLocks() and LockFree() act on opposite answers from owned(), so one of them applies and a
    // purchase turns the buttons over on the next update.
    setLocks();
    LockFree();
}

void VehicleSelection::onDestroy() {
    // Another object may have taken instance in its own onEnable() by now, and clearing it without
    // this test would drop that one.
    if (instance == this) instance = nullptr;
}

void VehicleSelection::LeftFun() {
    step(-1);
}

void VehicleSelection::RightFun() {
    step(+1);
}

void VehicleSelection::step(int by) {
    BtnClickSound();
    // Checked before it is stored, so activeObjectIdx stays in range: with 15 vehicles, a right
    // press at 14 gives 15 and does nothing but click.
    const int next = activeObjectIdx + by;
    // The end arrows are hidden, but a press that slips through must not leave the line-up.
    if (next < 0 || next >= vehicleCount()) return;
    activeObjectIdx = next;
    for (const Object& vehicle : vehicleList)
        show(vehicle, false);
    show(vehicleList[static_cast<std::size_t>(next)], true);
    if (priceText && next < static_cast<int>(prices.size()))
        priceText->text = std::to_string(prices[static_cast<std::size_t>(next)]);
    statsHolderDataAssigning();
}

void VehicleSelection::Buy() {
    const int i = activeObjectIdx;
    const int cash = prefs().getInt(keys::TotalEarning);
    // This also guards the price lookup in the next test, which is skipped when the index has no
    // price.
    const bool forSale = i >= 1 && i <= kLastVehicle && i < static_cast<int>(prices.size());
    // The exact price is enough: 500 in cash buys a vehicle at 500 and leaves 0.
    if (forSale && cash >= prices[static_cast<std::size_t>(i)]) {
        // Paid and owned together: a game stopped halfway must not take the cash for nothing.
        prefs().transaction([&] {
            prefs().setInt(keys::TotalEarning, cash - prices[static_cast<std::size_t>(i)]);
            prefs().setInt(keys::Vehicle(i), 1);
        });
        BtnClickSound();
        return;
    }
    // Reached for too little cash and also for a vehicle that is not for sale. The notice is taken
    // down by the delayed call below.
    show(insuficientCash, true);
    invoke<"inSufficientCashCancel">(kInsufficientCashDelay);
    BtnClickSound();
}

void VehicleSelection::Play() {
    // Both keys hold the same index and are written together, so a stop halfway cannot leave them
    // naming different vehicles.
    prefs().transaction([this] {
        prefs().setInt(keys::VehicleChosen, activeObjectIdx);
        prefs().setInt(keys::SelectedVehicleIndex, activeObjectIdx);
    });
    BtnClickSound();
    if (prefs().getInt(keys::gameDemoCheck) != 0) {
        runtime().loadScene("LevelSelection");
        return;
    }
    show(loadingPanel, true);
    // The delay keeps the loading panel up for a while before demoloading() changes the scene.
    invoke<"demoloading">(kDemoLoadingDelay);
}

void VehicleSelection::demoloading() {
    runtime().loadScene("FinalScene");
}

void VehicleSelection::showNextScene() {
    runtime().loadScene("LevelSelection");
}

void VehicleSelection::Back() {
    BtnClickSound();
    runtime().loadScene("MainMenu");
}

void VehicleSelection::backPressed() {
    BtnClickSound();
    // The menu may be registered under its older name; without it, back still reaches the menu.
    constexpr std::string_view kOlderName = "Main Menu";
    runtime().loadScene(runtime().sceneRegistry().contains(kOlderName) ? kOlderName : "MainMenu");
}

bool VehicleSelection::IsEnoughCash(int amount) {
    if (prefs().getInt(keys::TotalEarning) >= amount) return true;
    // No hiding is scheduled here, unlike in Buy(); that is left to inSufficientCashCancel().
    show(insuficientCash, true);
    return false;
}

void VehicleSelection::inSufficientCashCancel() {
    show(insuficientCash, false);
}

void VehicleSelection::statsHolderDataAssigning() {
    // With no stats for the index, the bars keep their last fill. onEnable() calls this too, so an
    // empty list has to be harmless.
    if (activeObjectIdx < 0 || activeObjectIdx >= static_cast<int>(vehicleInfo_List.size())) return;
    const VehicleInfo& info = vehicleInfo_List[static_cast<std::size_t>(activeObjectIdx)];
    fill(speed, info.speed);
    fill(acceleration, info.acceleration);
    fill(handling, info.handling);
    fill(grip, info.grip);
}

// Takes away the arrow that would lead past an end: from 0 to 14, number 0 loses the left one, 14
// the right one, and 5 keeps both. Each arrow is switched both as an object and as a usable
// button.
void VehicleSelection::setLeftRightButtons(int number, int min, int max) {
    if (number != min && number != max) {
        showObjectOf(rightButton, true);
        setUsable(leftButton, true);
        setUsable(rightButton, true);
        showObjectOf(leftButton, true);
    }
    if (number == min) {
        showObjectOf(leftButton, false);
        setUsable(leftButton, false);
        setUsable(rightButton, true);
        showObjectOf(rightButton, true);
    }
    if (number == max) {
        showObjectOf(rightButton, false);
        setUsable(rightButton, false);
        setUsable(leftButton, true);
        showObjectOf(leftButton, true);
    }
}

void VehicleSelection::setLocks() {
    if (owned(activeObjectIdx)) return;
    show(playButton, false);
    show(buybutton, true);
    show(lockSprite, true);
}

void VehicleSelection::LockFree() {
    if (!owned(activeObjectIdx)) return;
    show(playButton, true);
    if (playButton) {
        // Showing the object is not enough, since a button left not interactable would be visible
        // but dead.
        if (auto* button = playButton->get<engine::Button>()) button->interactable = true;
    }
    show(buybutton, false);
    show(lockSprite, false);
}

void VehicleSelection::hideUIDemo() {
    showAll(false);
}

// Shows the elements, the reverse of hideUIDemo(); start() calls it when gameDemoCheck is not 0.
void VehicleSelection::hideUIDemoTrue() {
    showAll(true);
}

void VehicleSelection::showAll(bool shown) {
    for (const Object& element : alluielements)
        show(element, shown);
}

void VehicleSelection::showSoundAndMusicSliderValues() {
    // The stored volume counts only once its start key holds 1; until then the source keeps the
    // volume it has. The value 1 is exact in a float, so the equality test holds.
    if (prefs().getFloat(keys::soundsetstart) == 1.0f && soundAudioSource)
        soundAudioSource->volume = prefs().getFloat(keys::soundset);
    if (prefs().getFloat(keys::musicsetstart) == 1.0f && musicAudioSource) {
        musicAudioSource->volume = prefs().getFloat(keys::musicset);
        const int track = prefs().getInt(keys::setaudioindex);
        // The clip is set before play() so that the chosen track is the one that starts; a number
        // outside the list keeps the current clip.
        if (track >= 0 && track < static_cast<int>(musicAudioSourcelist.size()))
            musicAudioSource->clip = musicAudioSourcelist[static_cast<std::size_t>(track)];
        musicAudioSource->play();
    }
}

void VehicleSelection::BtnClickSound() {
    // Sound uses 0 for on, as in onEnable(), so the click is silent at any other value.
    if (prefs().getInt(keys::Sound) == 0 && soundAudioSource) soundAudioSource->play();
}

void VehicleSelection::adsbtnClicked(const std::string& key) {
    const auto link = adsLinks.find(key);
    if (link == adsLinks.end()) return;
    // The link opener is an optional service; without one the link is only logged.
    if (auto* links = runtime().service<engine::ExternalLinks>()) {
        links->open(link->second);
    } else {
        log().debug("VehicleSelection: no link opener for " + link->second);
    }
}

void VehicleSelection::showWatchVideoPanel() {
    BtnClickSound();
    show(watchVideoPanel, true);
}

void VehicleSelection::closeWatchVideoPanel() {
    BtnClickSound();
    show(watchVideoPanel, false);
}

void VehicleSelection::watchRewardVideo() {
    // Only raises the flag; onEnable() lowers it again.
    showrewardedvideobool = true;
}

// The garage flow shows no ads, so the offer's buttons have nothing to grant.
void VehicleSelection::rewardedVideoButtonAds() {}

void VehicleSelection::noButtonads() {}

bool VehicleSelection::owned(int index) const {
    // The range is tested before a key is built, so an index outside the line-up counts as locked.
    return index >= 0 && index <= kLastVehicle && prefs().getInt(keys::Vehicle(index)) == 1;
}

}  // namespace game::garageflow
