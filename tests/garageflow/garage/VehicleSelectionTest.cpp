// The garage flow's vehicle screen: opening, the first run against later runs, the arrows, the
// lock display, buying, Play's two paths, Back, sound and the link tiles.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "garageflow/VehicleCatalog.h"
#include "garageflow/garage/GarageFixture.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Clock.h"
#include "platform/links/ExternalLinks.h"
#include "support/ShippedVehicles.h"

namespace garage_scene_test {
namespace {

using game::garageflow::kVehicleCount;
namespace keys = game::keys;

// Drives the real garage scene by taps, direct calls and frames, then reads the selection object's
// fields and the stored preferences. A test stores its preferences before open(), because opening
// the scene is what applies them, and open() also points vs at the newly loaded screen. The
// arrows, the lock and the owned or locked look are refreshed by a frame, so checks on them follow
// frames(1). Calls made straight on vs reach a method even when its button is hidden. The
// parameterized classes below inherit the same helpers.
class VehicleSelectionTest : public GarageFixture {
protected:
    void expectOwnedLook() {
        EXPECT_TRUE(shown(vs->playButton));
        EXPECT_TRUE(vs->playButton->get<engine::Button>()->interactable);
        EXPECT_FALSE(shown(vs->buybutton));
        EXPECT_FALSE(shown(vs->lockSprite));
    }
    void expectLockedLook() {
        EXPECT_FALSE(shown(vs->playButton));
        EXPECT_TRUE(shown(vs->buybutton));
        EXPECT_TRUE(shown(vs->lockSprite));
    }
    // Walks to the right only: an index at or below the current one taps nothing and just runs the
    // frame. A failed tap leaves this helper at once, so the loop cannot spin on an arrow that no
    // longer answers.
    void stepTo(int index) {
        while (vs->activeObjectIdx < index)
            ASSERT_TRUE(press("RightFun()")) << "at " << vs->activeObjectIdx;
        // The taps move the index, but the lock display follows in the next frame, and callers
        // check it right away.
        frames(1);
    }
    void expectStatsOf(int index) {
        const auto& v = testing_support::shippedVehicles()[index];
        EXPECT_FLOAT_EQ(vs->speed->fillAmount(), v.speed);
        EXPECT_FLOAT_EQ(vs->acceleration->fillAmount(), v.acceleration);
        EXPECT_FLOAT_EQ(vs->handling->fillAmount(), v.handling);
        EXPECT_FLOAT_EQ(vs->grip->fillAmount(), v.grip);
    }
};

TEST_F(VehicleSelectionTest, OpeningOwnsVehicleZeroShowsTheBalanceAndVehicleZerosStats) {
    // The flag is static and outlives a scene, so it is raised here to show that opening lowers
    // it. The time scale and the volume below are likewise set away from the 1.0 that opening must
    // restore.
    VehicleSelection::showrewardedvideobool = true;
    prefs.setInt(keys::TotalEarning, 2750);
    runtime->clock().setTimeScale(0.0001f);
    engine::AudioMixer::of(*runtime).setVolume(0.2f);
    open();
    // Nothing stored this key beforehand; opening the garage itself writes the ownership of
    // vehicle 0.
    EXPECT_EQ(pref(keys::Vehicle(0)), 1);
    EXPECT_FALSE(VehicleSelection::showrewardedvideobool);
    EXPECT_FLOAT_EQ(runtime->clock().timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::AudioMixer::of(*runtime).volume(), 1.0f);
    EXPECT_EQ(vs->totalEarningTxt->text, "2750");
    EXPECT_EQ(vs->activeObjectIdx, 0);
    EXPECT_EQ(vehiclesShown(), 1);
    EXPECT_TRUE(shown(vs->vehicleList[0]));
    expectStatsOf(0);
    ASSERT_EQ(static_cast<int>(vs->vehicleList.size()), kVehicleCount);
    for (int i = 0; i < kVehicleCount; ++i)
        EXPECT_EQ(vs->prices[static_cast<std::size_t>(i)],
                  testing_support::shippedVehicles()[i].price);
}

// One pair of stored switch values, whether each source should then be shown, and the log lines
// that must and must not appear. For both switches 0 means on and 1 means off.
struct SwitchCase {
    int sound;
    int music;
    bool clickShown;
    bool musicShown;
    std::vector<std::string> lines;
    std::vector<std::string> absent;
};

class VehicleSelectionSwitches : public VehicleSelectionTest,
                                 public ::testing::WithParamInterface<SwitchCase> {};

// The switches are stored before open(), since this test looks at what opening does with them. The
// present and absent lines are both checked, so a run that logged ON and OFF together would fail.
TEST_P(VehicleSelectionSwitches, SoundAndMusicSwitchesShowOrHideTheirSources) {
    const SwitchCase& c = GetParam();
    prefs.setInt(keys::Sound, c.sound);
    prefs.setInt(keys::Music, c.music);
    open();
    EXPECT_EQ(shown(vs->soundAudioSource), c.clickShown);
    EXPECT_EQ(shown(vs->musicAudioSource), c.musicShown);
    for (const std::string& line : c.lines)
        EXPECT_TRUE(captured->contains(line)) << line;
    for (const std::string& line : c.absent)
        EXPECT_FALSE(captured->contains(line)) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Stored, VehicleSelectionSwitches,
    ::testing::Values(
        SwitchCase{
            0, 0, true, true, {"BG Sound ON", "BG Music oN"}, {"BG Sound OFF", "BG MUSIC oFF"}},
        SwitchCase{
            1, 1, false, false, {"BG Sound OFF", "BG MUSIC oFF"}, {"BG Sound ON", "BG Music oN"}},
        // Any other value leaves the sources as the scene made them, and logs nothing.
        SwitchCase{2, 7, true, true, {}, {"BG Sound", "BG Music", "BG MUSIC"}}));

// The switch is read at each tap and not just when the garage opens, which the second half shows
// by changing it in between.
TEST_F(VehicleSelectionTest, TheClickFollowsTheSoundSwitch) {
    pastFirstRun();
    open();
    ASSERT_TRUE(press("RightFun()"));
    EXPECT_TRUE(vs->soundAudioSource->isPlaying());
    frames(1);

    // Without this stop the first tap's click could still be playing and would hide whether the
    // second tap started one.
    vs->soundAudioSource->stop();
    // Stored as off while the garage is open: the next tap stays silent.
    prefs.setInt(keys::Sound, 1);
    ASSERT_TRUE(press("LeftFun()"));
    EXPECT_FALSE(vs->soundAudioSource->isPlaying());
}

// The first open has nothing stored and shows the scene's own volumes, 0.7 and 0.6, with track 0.
// The second finds stored values together with the two start keys at 1.0, and takes volumes, track
// and playback from them.
TEST_F(VehicleSelectionTest, StoredVolumesAndTrackApplyOnlyOnceTheirSliderWasSaved) {
    {
        open();
        EXPECT_FLOAT_EQ(vs->soundAudioSource->volume, 0.7f);
        EXPECT_FLOAT_EQ(vs->musicAudioSource->volume, 0.6f);
        EXPECT_EQ(vs->musicAudioSource->clip->name, "music 0");
    }
    prefs.setFloat(keys::soundset, 0.25f);
    prefs.setFloat(keys::musicset, 0.4f);
    prefs.setInt(keys::setaudioindex, 2);
    prefs.setFloat(keys::soundsetstart, 1.0f);
    prefs.setFloat(keys::musicsetstart, 1.0f);
    // Loads the scene again, because stored volumes are applied on opening. This also renews vs,
    // so no pointer taken from the first screen may be used below.
    open();
    EXPECT_FLOAT_EQ(vs->soundAudioSource->volume, 0.25f);
    EXPECT_FLOAT_EQ(vs->musicAudioSource->volume, 0.4f);
    EXPECT_EQ(vs->musicAudioSource->clip->name, "music 2");
    EXPECT_TRUE(vs->musicAudioSource->isPlaying());
}

// An index of 9 is dropped on its own: the stored volume of 0.5 still applies, so a bad track does
// not discard the rest of the music settings.
TEST_F(VehicleSelectionTest, AStoredTrackOutsideTheListKeepsTheScenesTrack) {
    prefs.setInt(keys::setaudioindex, 9);
    prefs.setFloat(keys::musicsetstart, 1.0f);
    prefs.setFloat(keys::musicset, 0.5f);
    open();
    EXPECT_EQ(vs->musicAudioSource->clip->name, "music 0");
    EXPECT_FLOAT_EQ(vs->musicAudioSource->volume, 0.5f);
}

// Leaving gameDemoCheck unset is what makes this a first run; pastFirstRun() would store 1 there.
TEST_F(VehicleSelectionTest, TheFirstRunLeavesOnlyPlayAndTheOverlay) {
    open();
    EXPECT_TRUE(shown(vs->backdemoimg));
    for (const auto& element : vs->alluielements)
        EXPECT_FALSE(shown(element)) << element->name();
    EXPECT_TRUE(shown(vs->playButton));
    EXPECT_FALSE(shown(vs->buybutton));
    // The arrow is hidden with the other elements, so a tap finds nothing. The call on vs below
    // goes round the button to move the index anyway.
    EXPECT_FALSE(press("RightFun()"));

    // Nothing refreshes the arrows or locks during the first run, even off vehicle 0.
    vs->RightFun();
    frames(2);
    // The index did move to vehicle 1, which is not owned, yet Play stays and the lock and left
    // arrow stay hidden. A refresh like that of later runs would have shown the locked look here.
    EXPECT_EQ(vs->activeObjectIdx, 1);
    EXPECT_TRUE(shown(vs->playButton));
    EXPECT_FALSE(shown(vs->lockSprite));
    EXPECT_FALSE(shown(vs->leftButton));

    // The way back stays, even on the first run.
    EXPECT_TRUE(press("Back()"));
    // The tap only asks for the menu; the scene changes in the next frame.
    frames(1);
    EXPECT_EQ(runtime->activeSceneName(), "MainMenu");
}

TEST_F(VehicleSelectionTest, LaterRunsShowTheWholeGarage) {
    pastFirstRun();
    open();
    EXPECT_FALSE(shown(vs->backdemoimg));
    for (const auto& element : vs->alluielements) {
        if (element == vs->leftButton->object().ref()) continue;  // vehicle 0 is the left end
        EXPECT_TRUE(shown(element)) << element->name();
    }
    EXPECT_FALSE(shown(vs->leftButton));
    expectOwnedLook();
}

// Starts at vehicle 0 and visits each following index once, checking price, bars and the single
// shown model at every stop. With 15 vehicles the right arrow is expected for 1 to 13 and gone at
// 14, and one step back to 13 must bring it back.
TEST_F(VehicleSelectionTest, TheArrowsWalkTheLineUpAndHideAtEachEnd) {
    pastFirstRun();
    open();
    EXPECT_FALSE(press("LeftFun()"));
    for (int i = 1; i < kVehicleCount; ++i) {
        ASSERT_TRUE(press("RightFun()")) << "from " << i - 1;
        frames(1);
        EXPECT_EQ(vs->activeObjectIdx, i);
        EXPECT_EQ(vehiclesShown(), 1);
        EXPECT_TRUE(shown(vs->vehicleList[static_cast<std::size_t>(i)]));
        EXPECT_EQ(vs->priceText->text, std::to_string(testing_support::shippedVehicles()[i].price));
        expectStatsOf(i);
        EXPECT_TRUE(shown(vs->leftButton));
        EXPECT_EQ(shown(vs->rightButton), i < kVehicleCount - 1) << i;
    }
    EXPECT_FALSE(press("RightFun()"));
    // Being hidden is not enough: the arrow at the end is also made not interactable, and the step
    // back has to undo both.
    EXPECT_FALSE(vs->rightButton->interactable);
    EXPECT_TRUE(vs->leftButton->interactable);

    ASSERT_TRUE(press("LeftFun()"));
    frames(1);
    EXPECT_EQ(vs->activeObjectIdx, kVehicleCount - 2);
    EXPECT_TRUE(shown(vs->rightButton));
    EXPECT_TRUE(vs->rightButton->interactable);
}

// The methods keep the index in range themselves and do not rely on the hidden arrows. Left at 0
// stays at 0, and right at the last index stays there with one vehicle still shown.
TEST_F(VehicleSelectionTest, AnArrowCalledAtItsEndStaysInTheLineUp) {
    pastFirstRun();
    open();
    vs->LeftFun();
    EXPECT_EQ(vs->activeObjectIdx, 0);
    EXPECT_TRUE(shown(vs->vehicleList[0]));
    stepTo(kVehicleCount - 1);
    vs->RightFun();
    frames(1);
    EXPECT_EQ(vs->activeObjectIdx, kVehicleCount - 1);
    EXPECT_EQ(vehiclesShown(), 1);
}

TEST_F(VehicleSelectionTest, ThePriceTextKeepsTheScenesTextUntilTheFirstArrow) {
    pastFirstRun();
    open();
    // A text no price could produce, so that any rewrite during the following frames would be
    // noticed.
    vs->priceText->text = "as the scene set it";
    frames(3);
    EXPECT_EQ(vs->priceText->text, "as the scene set it");
    ASSERT_TRUE(press("RightFun()"));
    frames(1);
    ASSERT_TRUE(press("LeftFun()"));
    // No frame runs between the tap and this check: the arrow writes the price itself, here the 0
    // of the free first vehicle.
    EXPECT_EQ(vs->priceText->text, "0");
}

struct OwnershipCase {
    int stored;
    bool owned;
};

class VehicleSelectionLocks : public VehicleSelectionTest,
                              public ::testing::WithParamInterface<OwnershipCase> {};

// Ownership means exactly 1. The cases 2 and -1 are there so that a test for nonzero or for
// positive values would fail.
TEST_P(VehicleSelectionLocks, OnlyAStoredOneCountsAsOwned) {
    prefs.setInt(keys::Vehicle(3), GetParam().stored);
    pastFirstRun();
    open();
    stepTo(3);
    if (GetParam().owned) {
        expectOwnedLook();
    } else {
        expectLockedLook();
    }
}

INSTANTIATE_TEST_SUITE_P(Stored, VehicleSelectionLocks,
                         ::testing::Values(OwnershipCase{1, true}, OwnershipCase{0, false},
                                           OwnershipCase{2, false}, OwnershipCase{-1, false}));

// Sets the index one past the end directly, as the arrows cannot get there. The frame's refresh
// must cope with an index that has no vehicle and fall back to the locked look.
TEST_F(VehicleSelectionTest, AnIndexPastTheLastVehicleShowsLocked) {
    pastFirstRun();
    open();
    vs->activeObjectIdx = kVehicleCount;
    frames(1);
    expectLockedLook();
}

// The starting balance, the vehicle to buy and whether the purchase goes through; the name becomes
// the test's suffix.
struct BuyCase {
    const char* name;
    int cash;
    int vehicle;
    bool bought;
};

class VehicleSelectionBuying : public VehicleSelectionTest,
                               public ::testing::WithParamInterface<BuyCase> {};

// Calls Buy() directly because vehicle 0 is owned from the start and shows no Buy button to tap.
// That case also shows that a balance of 5000 does not help there: the purchase is refused with
// the same message as a shortfall.
TEST_P(VehicleSelectionBuying, BuysWithEnoughCashElseShowsTheMessageForTwoSeconds) {
    const BuyCase& c = GetParam();
    prefs.setInt(keys::TotalEarning, c.cash);
    pastFirstRun();
    open();
    stepTo(c.vehicle);
    vs->Buy();
    const int price = testing_support::shippedVehicles()[c.vehicle].price;
    if (c.bought) {
        EXPECT_EQ(pref(keys::TotalEarning), c.cash - price);
        EXPECT_EQ(pref(keys::Vehicle(c.vehicle)), 1);
        EXPECT_FALSE(shown(vs->insuficientCash));
        // The stored balance and ownership change inside Buy(), but the buttons and the balance
        // text are checked after a frame. For the exact case 1500 - 1500 leaves a text of 0.
        frames(1);
        expectOwnedLook();
        EXPECT_EQ(vs->totalEarningTxt->text, std::to_string(c.cash - price));
        return;
    }
    EXPECT_EQ(pref(keys::TotalEarning), c.cash);
    EXPECT_TRUE(shown(vs->insuficientCash));
    // The two waits bracket the limit: still shown at 1.95 seconds, gone by 2.05.
    runFor(1.95);
    EXPECT_TRUE(shown(vs->insuficientCash));
    runFor(0.1);
    EXPECT_FALSE(shown(vs->insuficientCash));
    EXPECT_EQ(pref(keys::TotalEarning), c.cash);
    // Vehicle 0 is left out because opening the garage has already stored it as owned.
    if (c.vehicle > 0) {
        EXPECT_EQ(pref(keys::Vehicle(c.vehicle)), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, VehicleSelectionBuying,
                         ::testing::Values(BuyCase{"ExactBalance", 1500, 1, true},
                                           BuyCase{"MoreThanEnough", 50000, 14, true},
                                           BuyCase{"OneShort", 2999, 2, false},
                                           BuyCase{"VehicleZero", 5000, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Goes through the real buttons from start to end: 4000 less the price of 1500 leaves 2500, and
// Play becomes tappable in place of Buy.
TEST_F(VehicleSelectionTest, TheBuyButtonBuysAndThenMakesWayForPlay) {
    prefs.setInt(keys::TotalEarning, 4000);
    pastFirstRun();
    open();
    stepTo(1);
    ASSERT_TRUE(press("Buy()"));
    frames(1);
    EXPECT_EQ(vs->totalEarningTxt->text, "2500");
    EXPECT_FALSE(press("Buy()"));  // hidden for an owned vehicle: no second purchase
    EXPECT_TRUE(press("Play()"));
}

// The second press does not extend the message. Pressed at 0 and 1.0 seconds, it is still up at
// 1.95 and gone at 2.05, while a restarted wait would have kept it until 3.0.
TEST_F(VehicleSelectionTest, TwoQuickShortPressesHideTheMessageAfterTheFirstTwoSeconds) {
    prefs.setInt(keys::TotalEarning, 100);
    pastFirstRun();
    open();
    stepTo(1);
    ASSERT_TRUE(press("Buy()"));
    runFor(1.0);
    ASSERT_TRUE(press("Buy()"));
    runFor(0.95);
    EXPECT_TRUE(shown(vs->insuficientCash));
    runFor(0.1);
    EXPECT_FALSE(shown(vs->insuficientCash));
}

TEST_F(VehicleSelectionTest, TappingTheMessageDismissesIt) {
    pastFirstRun();
    open();
    stepTo(2);
    ASSERT_TRUE(press("Buy()"));
    ASSERT_TRUE(press("inSufficientCashCancel()"));
    EXPECT_FALSE(shown(vs->insuficientCash));
}

// The check has a side effect: a refusal also raises the message, so the accepted amount has to be
// tried first, while the message is still hidden.
TEST_F(VehicleSelectionTest, IsEnoughCashAcceptsTheExactAmount) {
    prefs.setInt(keys::TotalEarning, 300);
    open();
    EXPECT_TRUE(vs->IsEnoughCash(300));
    EXPECT_FALSE(shown(vs->insuficientCash));
    EXPECT_FALSE(vs->IsEnoughCash(301));
    EXPECT_TRUE(shown(vs->insuficientCash));
}

// Vehicle 2 is stored as owned first, since a locked one shows no Play button. Both keys must hold
// the index before the scene changes, hence the checks ahead of the frame.
TEST_F(VehicleSelectionTest, PlayLaterStoresTheVehicleAndOpensLevelSelection) {
    prefs.setInt(keys::Vehicle(2), 1);
    pastFirstRun();
    open();
    stepTo(2);
    ASSERT_TRUE(press("Play()"));
    EXPECT_EQ(pref(keys::SelectedVehicleIndex), 2);
    EXPECT_EQ(pref(keys::VehicleChosen), 2);
    frames(1);
    EXPECT_EQ(sceneName(), "LevelSelection");
}

// A stored choice of 6 is planted to show that the first run overwrites it with vehicle 0. The
// waits add up to 3.95 and then 4.05 seconds, on either side of the load.
TEST_F(VehicleSelectionTest, PlayOnTheFirstRunLoadsTheGuidedLevelAfterFourSecondsOfGameTime) {
    prefs.setInt(keys::SelectedVehicleIndex, 6);
    open();
    ASSERT_TRUE(press("Play()"));
    EXPECT_EQ(pref(keys::SelectedVehicleIndex), 0);
    EXPECT_TRUE(shown(vs->loadingPanel));
    runFor(3.95);
    EXPECT_EQ(sceneName(), "Garage");
    runFor(0.1);
    EXPECT_EQ(sceneName(), "FinalScene");
}

TEST_F(VehicleSelectionTest, TheLoadingWaitStretchesWithTheTimeScale) {
    open();
    ASSERT_TRUE(press("Play()"));
    // Set after open(), which would put the scale back to 1. At half speed, 7.9 seconds of running
    // are 3.95 of game time and 8.1 are 4.05, so the load falls between the two checks.
    runtime->clock().setTimeScale(0.5f);
    runFor(7.9);
    EXPECT_EQ(sceneName(), "Garage");
    runFor(0.2);
    EXPECT_EQ(sceneName(), "FinalScene");
}

// Back leaves the garage, so the back key needs a newly opened one; the earlier screen belongs to
// a scene that is gone.
TEST_F(VehicleSelectionTest, BackAndTheBackKeyReturnToTheMenu) {
    pastFirstRun();
    open();
    ASSERT_TRUE(press("Back()"));
    frames(1);
    EXPECT_EQ(sceneName(), "MainMenu");

    // No scene goes by the older name here, so the back key takes the menu's real one.
    open().backPressed();
    frames(1);
    EXPECT_EQ(sceneName(), "MainMenu");
}

TEST_F(VehicleSelectionTest, TheRewardedOfferOnlyRaisesItsFlag) {
    open();
    EXPECT_FALSE(VehicleSelection::showrewardedvideobool);
    vs->watchRewardVideo();
    EXPECT_TRUE(VehicleSelection::showrewardedvideobool);
    // The balance is taken after the flag is raised, so the two calls below are shown to pay
    // nothing even then.
    const int cash = pref(keys::TotalEarning);
    vs->rewardedVideoButtonAds();
    vs->noButtonads();
    EXPECT_EQ(pref(keys::TotalEarning), cash);
}

// Reads the list the game ships and not a copy in the test. A missing file or a missing "links"
// entry throws, which fails the test instead of passing it with no links.
std::vector<std::string> shippedLinks() {
    std::ifstream file(std::filesystem::path(SKYWAY_SOURCE_DIR) / "assets" / "links.json");
    const auto doc = nlohmann::json::parse(file);
    return doc.at("links").get<std::vector<std::string>>();
}

// The link service runs headless and only logs what it would open, so the log is the evidence for
// each tile.
TEST_F(VehicleSelectionTest, EachOfSevenTilesOpensItsOwnShippedLinkAndOtherKeysNothing) {
    runtime->addService(std::make_unique<engine::ExternalLinks>(shippedLinks(), log, true));
    pastFirstRun();
    open();
    ASSERT_TRUE(press("showMoreGames()"));
    ASSERT_EQ(vs->adsLinks.size(), 7u);
    std::vector<std::string> opened;
    for (const auto& [key, address] : vs->adsLinks) {
        // Cleared for every tile, so that a line logged by an earlier one cannot satisfy this
        // one's check.
        captured->clear();
        ASSERT_TRUE(press("adsbtnClicked(\"" + key + "\")")) << key;
        EXPECT_TRUE(captured->contains("external link (headless, not opened): " + address)) << key;
        EXPECT_FALSE(captured->contains("refused")) << key;
        opened.push_back(address);
    }
    // std::unique only finds equal neighbours, so the addresses are sorted first. It returns the
    // end when no two tiles share an address.
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ(std::unique(opened.begin(), opened.end()), opened.end());

    captured->clear();
    vs->adsbtnClicked("closeadspanel");
    vs->adsbtnClicked("");
    EXPECT_FALSE(captured->contains("external link"));
    ASSERT_TRUE(press("closeMoreGames()"));
    EXPECT_FALSE(shown("moreGamesPanel"));
}

}  // namespace
}  // namespace garage_scene_test
