// Starting "FinalScene": where the car, the level and the camera go by mode, the level text,
// the weather roll and the stored sound and control settings.
#include <string>

#include <gtest/gtest.h>

#include "garageflow/play/FinalSceneFixture.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/MobileCarInput.h"

namespace {

using testing_support::FinalSceneFixture;

// Straight-line distance between two objects' positions, for checks that allow a small offset
// instead of exact equality.
float distance(const engine::SceneObject& a, const engine::SceneObject& b) {
    return glm::length(a.transform().position() - b.transform().position());
}

class GamePlayManagerStartTest : public FinalSceneFixture {};

TEST_F(GamePlayManagerStartTest, CarLevelAndCameraGoToTheModesPoints) {
    // Mode 1 uses the point at index level - 1, so level 3 expects point 2 and level 100 expects
    // point 99. Mode 2 and the guided level are both expected at point 0, whatever their level
    // number.
    const struct {
        int mode;
        int level;
        bool demo;
        int point;  // the start and camera point used
        const char* levelName;
        const char* text;
    } cases[] = {
        {1, 3, false, 2, "Garage Levels/Mode1/Level3", "Level : 3"},
        {1, 100, false, 99, "Garage Levels/Mode1/Level100", "Level : 100"},
        {2, 9, false, 0, "Garage Levels/Mode2/Level9", "Level : 9"},
        {1, 3, true, 0, "Garage Levels/Demo", "Demo Level"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levelName);
        // Stored before open because the car is chosen while the scene starts. Index 4 gives
        // "Falcon" in normal play, and the guided row keeps the same stored index to show that it
        // is ignored there.
        prefs.setInt(game::keys::SelectedVehicleIndex, 4);
        open(c.mode, c.level, c.demo);
        Manager& m = gm();
        EXPECT_EQ(m.currentLevel, c.level);
        // The log carries the requested level number even for the guided row, which logs 3 while
        // its on-screen text is "Demo Level".
        EXPECT_TRUE(logged("CURRENT LEVEL SELECTED--->>> : " + std::to_string(c.level)));
        // Stops the test here if either object is missing, since the lines below dereference both.
        ASSERT_TRUE(m.carRefSave && m.levelRefSave);
        // The guided level always drives the first car.
        EXPECT_EQ(m.carRefSave->name(), c.demo ? "Sparrow" : "Falcon");
        EXPECT_EQ(m.levelRefSave->name(), c.levelName);
        EXPECT_EQ(m.levelRefSave->transform().position(), m.lvlPosition);
        // The mode 1 list serves every row, mode 2 and the guided level included. The 0.2
        // tolerance lets the car shift slightly from its exact start.
        EXPECT_LT(distance(car(), *m._positionInEachLevelMode1[static_cast<std::size_t>(c.point)]),
                  0.2f);
        // Compares addresses, so the camera must follow the very car that was placed in this
        // scene.
        EXPECT_EQ(m._camera->get<engine::FollowCamera>()->target(), &car());
        EXPECT_EQ(m.currentLevelNumber->text, c.text);
        EXPECT_EQ(m.pausebtnf->activeSelf(), !c.demo);
        EXPECT_EQ(m.demolvltxtf->activeSelf(), !c.demo);
    }
}

TEST_F(GamePlayManagerStartTest, StartPointsAreTheLevelsOwnStarts) {
    open(1, 50);
    // Level 50 of the fixture starts 50 m along x; level 2 has no file and keeps the origin.
    EXPECT_NEAR(gm()._positionInEachLevelMode1[49]->transform().position().x, 50.0f, 1e-4f);
    // Both lists hold one entry per mode 1 level, whichever level was opened. Index 99, used by
    // level 100, is therefore the last valid one.
    EXPECT_EQ(gm()._positionInEachLevelMode1.size(), 100u);
    EXPECT_EQ(gm()._cameraPositionMode1.size(), 100u);
    // The camera waits behind and above the car's start.
    const glm::vec3 start = gm()._positionInEachLevelMode1[49]->transform().position();
    const glm::vec3 view = gm()._cameraPositionMode1[49]->transform().position();
    EXPECT_GT(view.y, start.y + 2.0f);
    // Accepts a distance from 9.3 to 10.3 between the camera point and the start, on top of the
    // height check above.
    EXPECT_NEAR(glm::length(view - start), 9.8f, 0.5f);
    // A level's own camera pose wins, and the camera waits there when the level opens.
    EXPECT_EQ(gm()._cameraPositionMode1[2]->transform().position(), glm::vec3(3, 30, -20));
    open(1, 3);
    // The pose of level 3 is at height 30. A bound of 25 still tells it from a camera near the
    // car, yet lets the camera move a little after opening.
    EXPECT_GT(gm()._camera->transform().position().y, 25.0f);
}

TEST_F(GamePlayManagerStartTest, ModesWithoutLevelsPlaceNothingAndRollNoWeather) {
    for (int mode = 3; mode <= 6; ++mode) {
        open(mode, 0);
        EXPECT_FALSE(gm().carRefSave) << mode;
        EXPECT_FALSE(gm().levelRefSave) << mode;
        // -1 stands for no roll made. It lies outside the rows 0 to 4, so it can't be mistaken for
        // a real result.
        EXPECT_EQ(gm().weatherRoll, -1) << mode;
    }
}

// The seed whose first draw of 0..4 is `row`.
unsigned seedForRow(int row) {
    // Tries seeds 1, 2, 3 and so on, with a new generator for each so that only the first draw
    // counts. The loop has no upper limit, so the row must be within 0 to 4; any other value would
    // never be found.
    for (unsigned seed = 1;; ++seed) {
        engine::Random r(seed);
        if (r.range(0, 5) == row) return seed;
    }
}

TEST_F(GamePlayManagerStartTest, WeatherRollFollowsTheTable) {
    // Only rows 2 and 3 show the level's scenery and dim the light to 0.6. The other three differ
    // from each other in the sky alone.
    const struct {
        int row;
        const char* sky;
        bool scenery;
        const char* mountain;
        bool rain;
        bool snow;
        float light;
    } rows[] = {
        {0, "clear", false, "grass", false, false, 1.0f},
        {1, "sunset", false, "grass", false, false, 1.0f},
        {2, "rain", true, "asphalt wet rock", true, false, 0.6f},
        {3, "snowfall", true, "snow", false, true, 0.6f},
        {4, "morning", false, "grass", false, false, 1.0f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        // Seeding has to come right before open. The helper only promises the first draw, so any
        // draw between the seeding and the weather roll would select a different row.
        runtime->random().seed(seedForRow(r.row));
        open(1, 2);
        EXPECT_EQ(gm().weatherRoll, r.row);
        EXPECT_EQ(engine::RenderSettings::of(scene()).skybox.name, r.sky);
        EXPECT_EQ(gm().levelRefSave->transform().child(0)->activeSelf(), r.scenery);
        // Index 0 is the rain object and index 1 the snow object. In rows 0, 1 and 4 both must be
        // off.
        EXPECT_EQ(gm().rainsnownothing[0]->activeSelf(), r.rain);
        EXPECT_EQ(gm().rainsnownothing[1]->activeSelf(), r.snow);
        EXPECT_FLOAT_EQ(gm().directionalLightSettings->intensity, r.light);
        const auto mountains = scene().findAllWithTag("mTexturesChange");
        ASSERT_FALSE(mountains.empty());
        EXPECT_EQ(scene().find("mountain0")->get<engine::MeshRenderer>()->texture, r.mountain);
        // The level's own mountains, in the scenery that rain and snow show, turn too.
        const auto* peak = gm().levelRefSave->transform().find("scenery/peak");
        // The peak must be found in every row, including those where its scenery is inactive, and
        // there it must still wear "grass".
        ASSERT_NE(peak, nullptr);
        EXPECT_EQ(peak->get<engine::MeshRenderer>()->texture, r.mountain);
    }
}

TEST_F(GamePlayManagerStartTest, GuidedLevelShowsItsSceneryUnderTheSecondSky) {
    open(1, 1, true);
    // This sky is the one of the snow row, and the scenery is shown as in that row, but the rain
    // and snow objects both stay off.
    EXPECT_EQ(engine::RenderSettings::of(scene()).skybox.name, "snowfall");
    EXPECT_TRUE(gm().levelRefSave->transform().child(0)->activeSelf());
    EXPECT_FALSE(gm().rainsnownothing[0]->activeSelf());
    EXPECT_FALSE(gm().rainsnownothing[1]->activeSelf());
    // The intro camera shows the level until the countdown; controls wait too.
    EXPECT_TRUE(gm().startAnimationCamera->activeSelf());
    EXPECT_FALSE(gm().vehicleControlsCanvas->activeSelf());
    EXPECT_FALSE(gm().gamePlayPanel->activeSelf());
    EXPECT_EQ(prefs.getInt(game::keys::racefirsttimepress), 1);
    // An active intro camera isn't enough: it must also be the one the runtime picks as main.
    EXPECT_EQ(engine::Camera::main(*runtime), gm().startAnimationCamera->get<engine::Camera>());
}

TEST_F(GamePlayManagerStartTest, EveryLevelOpensOnTheIntroAndTheCountdownHandsOver) {
    const struct {
        int mode;
        int level;
        bool demo;
    } cases[] = {{1, 1, false}, {2, 1, false}, {1, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.demo ? " guided" : ""));
        open(c.mode, c.level, c.demo);
        // Belongs to the car of this round's scene, so it is fetched anew after each open and used
        // only until the next one.
        const auto* hands = car().get<engine::MobileCarInput>();
        EXPECT_TRUE(gm().startAnimationCamera->activeSelf());
        EXPECT_EQ(engine::Camera::main(*runtime), gm().startAnimationCamera->get<engine::Camera>());
        EXPECT_FALSE(gm().vehicleControlsCanvas->activeSelf());
        EXPECT_FALSE(hands->enabled());
        // Normal play keeps its pause button and level text up through the intro.
        EXPECT_EQ(gm().gamePlayPanel->activeSelf(), !c.demo);
        EXPECT_FLOAT_EQ(volumeLevel(), 1.0f);

        // Just past the 15 s intro. The countdown has begun, so its panel and sound are on in
        // every row, but the car's input must still be disabled.
        runFor(15.1);
        EXPECT_FALSE(gm().startAnimationCamera->activeSelf());
        EXPECT_TRUE(gm().gamePlayPanel->activeSelf());
        EXPECT_TRUE(gm().allsoundsclips[0]->isPlaying());
        EXPECT_FALSE(hands->enabled());
        // Brings the total to 21.1 s, just past the 15 s intro and the 6 s count, when control
        // passes to the player.
        runFor(6.0);
        EXPECT_TRUE(gm().vehicleControlsCanvas->activeSelf());
        EXPECT_TRUE(hands->enabled());
        const engine::Camera* main = engine::Camera::main(*runtime);
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(main->object().name(), "gameplayCamera");
        EXPECT_EQ(gm().demosettingspanelmain->activeSelf(), c.demo);
    }
}

TEST_F(GamePlayManagerStartTest, TheIntroHintsGoAfterFiveSeconds) {
    open(1, 1);
    EXPECT_TRUE(gm().gamePlayText->object().activeSelf());
    // Past the five seconds but well inside the 15 s intro, so the hints go by their own timer and
    // not with the handover.
    runFor(5.1);
    EXPECT_FALSE(gm().gamePlayText->object().activeSelf());
    EXPECT_FALSE(gm().gameplaytext2->object().activeSelf());
}

TEST_F(GamePlayManagerStartTest, SoundSettingShapesTheEngineNote) {
    // A stored 0 means sound on and 1 means off. Off is expected as a volume range of 0 to 0
    // together with a pitch range of 0 to 1.
    const struct {
        int sound;
        bool shown;
        float minPitch, maxPitch, minVolume, maxVolume;
        int reinitialised;
    } cases[] = {
        {0, true, 0.75f, 1.75f, 0.05f, 0.85f, 1},
        {1, false, 0.0f, 1.0f, 0.0f, 0.0f, 1},
        // Any other value leaves the car's own ranges and the indicators as they are.
        {2, true, 0.75f, 1.75f, 0.05f, 0.85f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sound);
        prefs.setInt(game::keys::Sound, c.sound);
        open(1, 1);
        const auto* engineCar = car().get<engine::CarController>();
        EXPECT_EQ(gm().soundtick->activeSelf(), c.shown);
        EXPECT_EQ(gm().soundAudioSource->object().activeSelf(), c.shown);
        EXPECT_FLOAT_EQ(engineCar->minEngineSoundPitch, c.minPitch);
        EXPECT_FLOAT_EQ(engineCar->maxEngineSoundPitch, c.maxPitch);
        EXPECT_FLOAT_EQ(engineCar->minEngineSoundVolume, c.minVolume);
        EXPECT_FLOAT_EQ(engineCar->maxEngineSoundVolume, c.maxVolume);
        // Rows 0 and 2 expect the same ranges, so this count is what tells them apart: 1 when the
        // setting was applied, 0 when the car was left alone.
        EXPECT_EQ(engineCar->soundReinitializations(), c.reinitialised);
    }
}

TEST_F(GamePlayManagerStartTest, MusicSettingAndSavedVolumes) {
    prefs.setInt(game::keys::Music, 1);
    open(1, 1);
    EXPECT_FALSE(gm().musictick->activeSelf());
    EXPECT_FALSE(gm().musicAudioSource->object().activeSelf());

    // Here 0 turns the music back on. The two volumes differ, 0.25 and 0.4, so mixing up the music
    // and sound settings would show.
    prefs.setInt(game::keys::Music, 0);
    prefs.setFloat(game::keys::musicsetstart, 1.0f);
    prefs.setFloat(game::keys::musicset, 0.25f);
    prefs.setFloat(game::keys::soundsetstart, 1.0f);
    prefs.setFloat(game::keys::soundset, 0.4f);
    prefs.setInt(game::keys::setaudioindex, 2);
    open(1, 1);
    EXPECT_TRUE(gm().musictick->activeSelf());
    EXPECT_FLOAT_EQ(gm().musicAudioSource->volume, 0.25f);
    // Track index 2 is the third clip of the list, and the manager must also keep that index in
    // musicindex.
    EXPECT_EQ(gm().musicAudioSource->clip, gm().musicAudioSourcelist[2]);
    EXPECT_TRUE(gm().musicAudioSource->isPlaying());
    EXPECT_FLOAT_EQ(gm().soundAudioSource->volume, 0.4f);
    EXPECT_EQ(gm().musicindex, 2);
}

TEST_F(GamePlayManagerStartTest, ControlModeComesFromTheStore) {
    using Mode = engine::MobileInputMode;
    // The unlisted value 7 is expected to end in Tilt, just like 2.
    const struct {
        int stored;
        Mode expected;
    } cases[] = {
        {0, Mode::TouchButtons}, {1, Mode::SteeringWheel}, {2, Mode::Tilt}, {7, Mode::Tilt}};
    for (const auto& c : cases) {
        prefs.setInt(game::keys::carcontrols, c.stored);
        open(1, 1);
        EXPECT_EQ(engine::ControllerSettings::Instance().mobileInputMode(), c.expected) << c.stored;
    }
    // The guided level always teaches the buttons.
    prefs.setInt(game::keys::carcontrols, 2);
    // Both settings start away from 0, so the zeros expected below prove that the guided level
    // overwrites the stored choices and not just the mode in force.
    prefs.setInt(game::keys::sidecontrol, 1);
    open(1, 1, true);
    EXPECT_EQ(engine::ControllerSettings::Instance().mobileInputMode(), Mode::TouchButtons);
    EXPECT_EQ(prefs.getInt(game::keys::carcontrols), 0);
    EXPECT_EQ(prefs.getInt(game::keys::sidecontrol), 0);
}

}  // namespace
