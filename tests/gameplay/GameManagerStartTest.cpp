// Level start by mode, the per-frame settings and the radio of the gameplay manager.
#include <algorithm>
#include <ostream>

#include "gameplay/GameManagerFixture.h"
#include "platform/vehicle/CarController.h"
#include "store/Keys.h"

namespace gameplay_test {
namespace {

namespace keys = game::keys;
using engine::HandlingPreset;

// Checks how the gameplay manager sets up a level for each mode, then how it applies settings and
// plays music while running. Start tests store the level, car and environment first, because the
// manager reads them during the start, and then compare the loaded assets, car position, camera,
// handling and sky with the row. Settings tests call the manager's handlers, which store a
// preference, and run a frame before looking at the effect. Tests that need no level start mode 0,
// which loads no car or level.
struct StartCase {
    const char* label;
    int mode;
    std::string_view levelKey;  // empty: the mode has no level key
    // Counts from zero, while asset names and the on-screen number count from one: 6 loads Level7
    // and shows "7".
    int level;
    // Also zero-based, so 9 stands for Car10final. The bus row sets 5 and still expects the bus.
    int car;
    // In the rows, 0 to 3 select the sky of the same number; 7 and -1 leave the scene's own sky in
    // place.
    int env;
    std::vector<std::string> paths;  // asset paths loaded, in order
    int spawnArray;                  // -1: no car is created
    const char* levelText;           // nullptr: left as the scene had it
    glm::vec3 camera;                // distance, height, pitch
    HandlingPreset preset;
    const char* sky;
};

// Parameters print as their label in test output.
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.label;
}

const glm::vec3 kSceneCamera{6.0f, 2.5f, 10.0f};  // the follow camera's own values

class GameManagerStartTest : public GameManagerFixture,
                             public ::testing::WithParamInterface<StartCase> {};

// One body serves all modes, so differences between modes live in the row or in the few conditions
// on the mode below. Everything stored here has to be in place before startLevel.
TEST_P(GameManagerStartTest, StartsTheLevelOfTheMode) {
    const StartCase& c = GetParam();
    if (!c.levelKey.empty()) prefs.setInt(c.levelKey, c.level);
    prefs.setInt(keys::SelectedCar, c.car);
    prefs.setInt(keys::PurchasedCar(c.car), 1);  // only an owned car is driven
    prefs.setInt(keys::env, c.env);
    // Left over from an earlier run: start clears them before any frame can act on them.
    GameManager::winbool = GameManager::failbool = true;
    GameManager::cash_double = GameManager::skiplevel = true;

    GameManager& gm = startLevel(c.mode);

    // A race also loads its rivals' cars, after its own.
    if (c.mode == game::mode::AiRace) {
        // Must hold before the list is cut down below: on a shorter list, the resize could pad it
        // with empty paths instead of removing the rivals.
        ASSERT_GE(loadedPaths.size(), c.paths.size() + 2) << "a race has at least two rivals";
        for (std::size_t i = c.paths.size(); i < loadedPaths.size(); ++i)
            EXPECT_TRUE(loadedPaths[i].starts_with("All Player Cars/Car")) << loadedPaths[i];
        // Drops the rivals' cars once their names are checked, so the exact comparison that
        // follows sees the race's own car and level in loading order and does not depend on how
        // many rivals there are.
        loadedPaths.resize(c.paths.size());
    }
    EXPECT_EQ(loadedPaths, c.paths);
    EXPECT_EQ(GameManager::instance, &gm);
    EXPECT_FALSE(GameManager::winbool || GameManager::failbool || GameManager::cash_double ||
                 GameManager::skiplevel);
    EXPECT_EQ(gm.lvlscore, 0);
    EXPECT_FALSE(panelShown(0));
    EXPECT_TRUE(panelShown(1));
    EXPECT_EQ(shown(gm.racehud), c.mode == game::mode::AiRace);
    EXPECT_FALSE(panelShown(5)) << "a stale failure flag was handled";
    EXPECT_TRUE(shown(gm.mainCamera));
    EXPECT_TRUE(shown(gm.carDragPanel));
    // Exactly one log line and one banner request, so a start that ran twice would show up here.
    EXPECT_EQ(captured->count("checkf"), 1);
    EXPECT_EQ(adRequests("ShowAdmobSmallBanner"), 1);

    if (c.spawnArray >= 0) {
        ASSERT_TRUE(gm.playerCarfff);
        const engine::Transform& car = gm.playerCarfff->transform();
        const glm::vec3 expected = spawnPosition(c.spawnArray, c.level);
        // The expected place comes from the mode's spawn array at the saved level, so each level
        // of a mode can have its own starting point.
        EXPECT_NEAR(glm::distance(car.position(), expected), 0.0f, 1e-4f);
        const glm::quat turn = engine::quatFromEuler(spawnEuler(c.spawnArray, c.level));
        // Two quaternions with opposite signs describe the same rotation. Taking the absolute
        // value of the dot product accepts both, and a value near 1 means the car faces the
        // expected way.
        EXPECT_NEAR(std::abs(glm::dot(car.rotation(), turn)), 1.0f, 1e-4f);
        // The controller must be the one on the car just created, and the follow camera must be
        // aimed at that same car.
        EXPECT_EQ(gm.carController.get(), gm.playerCarfff->get<engine::CarController>());
        EXPECT_EQ(follow->target(), gm.playerCarfff.get());
    } else {
        EXPECT_FALSE(gm.playerCarfff);
        EXPECT_FALSE(gm.carController);
    }
    // Relies on the mode numbers being consecutive from Free to AiRace; mode 0 falls outside and
    // has no level objects. Free mode has a level but no car, so this cannot be derived from the
    // spawn array.
    const bool hasLevel = c.mode >= game::mode::Free && c.mode <= game::mode::AiRace;
    EXPECT_EQ(static_cast<bool>(gm.gameplaylevelobjshide3), hasLevel);
    EXPECT_EQ(gm.levelnumbertxt->text, c.levelText ? c.levelText : "-");
    EXPECT_FLOAT_EQ(follow->distance, c.camera.x);
    EXPECT_FLOAT_EQ(follow->height, c.camera.y);
    EXPECT_FLOAT_EQ(follow->pitchAngle, c.camera.z);
    EXPECT_EQ(engine::ControllerSettings::Instance().behaviorPreset(), c.preset);
    EXPECT_EQ(engine::RenderSettings::of(*runtime).skybox.name, c.sky);

    // The level and lives displays give way to the helicopter object in free mode. Mode 0 counts
    // as not free here and keeps the displays.
    const bool free = c.mode == game::mode::Free;
    EXPECT_EQ(shown(gm.freemodelvlgui), !free);
    EXPECT_EQ(shown(gm.freemodelifegui), !free);
    EXPECT_EQ(shown(gm.freemodeheli), free);
}

// Car, level and environment numbers mostly differ within a row, so mixing up two preferences
// changes a path or a sky. Parking takes its cars from a separate folder and is the one row with
// the custom handling preset; bus and parking bring their own camera values. Mode 0 loads nothing
// but still gets a sky and the banner request.
INSTANTIATE_TEST_SUITE_P(
    Modes, GameManagerStartTest,
    ::testing::Values(StartCase{"CareerFirstLevel",
                                2,
                                keys::CurrentLvl,
                                0,
                                0,
                                0,
                                {"All Player Cars/Car1final", "All Levels/New/Level1"},
                                0,
                                "1",
                                kSceneCamera,
                                HandlingPreset::Fun,
                                "sky0"},
                      StartCase{"ChallengeLastCar",
                                3,
                                keys::CurrentLvlTimer,
                                6,
                                9,
                                3,
                                {"All Player Cars/Car10final", "All Levels/Challenge/Level7"},
                                1,
                                "7",
                                kSceneCamera,
                                HandlingPreset::Fun,
                                "sky3"},
                      StartCase{"BusIgnoresSelectedCar",
                                4,
                                keys::CurrentLvlBusStunt,
                                2,
                                5,
                                1,
                                {"All Player Cars/bus", "All Levels/Bus/Level3"},
                                2,
                                "3",
                                {15.0f, 5.0f, 20.0f},
                                HandlingPreset::Fun,
                                "sky1"},
                      StartCase{"ParkingKeepsSkyForEnv7",
                                5,
                                keys::CurrentLvlParking,
                                4,
                                2,
                                7,
                                {"All Parking Cars/Car3final", "All Levels/Parking/Level5"},
                                3,
                                "5",
                                {4.74f, 3.0f, 31.0f},
                                HandlingPreset::Custom,
                                "scene sky"},
                      StartCase{"FreeMode",
                                1,
                                {},
                                0,
                                4,
                                2,
                                {"All Levels/free mode lvl"},
                                -1,
                                nullptr,
                                kSceneCamera,
                                HandlingPreset::Racing,
                                "sky2"},
                      StartCase{"AiRaceFourthRace",
                                6,
                                keys::CurrentLvlMultiPlayer,
                                3,
                                1,
                                -1,
                                {"All Player Cars/Car2final", "All Levels/Race/Level4"},
                                4,
                                "4",
                                kSceneCamera,
                                HandlingPreset::Fun,
                                "scene sky"},
                      StartCase{"NoModeStillAsksForTheBanner",
                                0,
                                {},
                                0,
                                0,
                                0,
                                {},
                                -1,
                                nullptr,
                                kSceneCamera,
                                HandlingPreset::Racing,
                                "sky0"}),
    [](const auto& info) { return std::string(info.param.label); });

class GameManagerSettingsTest : public GameManagerFixture {};

// Set_controls stores the choice at once, and the next frame turns it into an input mode and shows
// the matching controls. An unknown number is stored as well but changes nothing on screen.
TEST_F(GameManagerSettingsTest, AppliesControlsAndSoundEveryFrame) {
    struct Row {
        int carcontrols;
        engine::MobileInputMode mode;
        bool buttons, steering, tilt;
    };
    // The order matters: the row for 7 expects touch buttons because the row before it selected
    // them.
    const Row rows[] = {
        {1, engine::MobileInputMode::SteeringWheel, false, true, false},
        {2, engine::MobileInputMode::Tilt, false, false, true},
        {0, engine::MobileInputMode::TouchButtons, true, false, false},
        // Unknown values leave the last choice in place.
        {7, engine::MobileInputMode::TouchButtons, true, false, false},
    };
    GameManager& gm = startLevel(0);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.carcontrols);
        gm.Set_controls(r.carcontrols);
        EXPECT_EQ(prefs.getInt(keys::carcontrols), r.carcontrols);
        frames(1);
        EXPECT_EQ(engine::ControllerSettings::Instance().mobileInputMode(), r.mode);
        EXPECT_EQ(shown(gm.button_select), r.buttons);
        EXPECT_EQ(shown(gm.steering_select), r.steering);
        EXPECT_EQ(shown(gm.tilt_select), r.tilt);
    }

    // "sound" 1 is muted.
    gm.sound_on();
    // The handler only stores the value; the frame carries it over to the mixer. sound_on stores
    // 1, which pauses the mixer, and sound_off stores 0, which resumes it.
    frames(1);
    EXPECT_EQ(prefs.getInt(keys::sound), 1);
    EXPECT_TRUE(mixer().paused());
    gm.sound_off();
    frames(1);
    EXPECT_EQ(prefs.getInt(keys::sound), 0);
    EXPECT_FALSE(mixer().paused());
}

// The lives text follows the counter while panel 1 is up and freezes once that panel is hidden, so
// it still reads 42 after the counter drops to 41.
TEST_F(GameManagerSettingsTest, ShowsLivesOnlyWhileDriving) {
    GameManager& gm = startLevel(0);
    game::PlayerCar::counterCheck = 42;
    frames(1);
    EXPECT_EQ(gm.showLives->text, "42");
    gm.gamePlayPanels[1]->setActive(false);
    game::PlayerCar::counterCheck = 41;
    frames(1);
    EXPECT_EQ(gm.showLives->text, "42");
}

// Hiding must not destroy the level, since the same object has to come back on show. The car is
// checked after both calls because it stays visible throughout.
TEST_F(GameManagerSettingsTest, LevelObjectsHideAndShowButTheCarStays) {
    prefs.setInt(keys::CurrentLvl, 0);
    GameManager& gm = startLevel(2);
    gm.hidegameplayobjects();
    EXPECT_TRUE(shown(gm.playerCarfff));
    EXPECT_FALSE(shown(gm.gameplaylevelobjshide3));
    gm.showgameplayobjects();
    EXPECT_TRUE(shown(gm.playerCarfff));
    EXPECT_TRUE(shown(gm.gameplaylevelobjshide3));
}

class GameManagerMusicTest : public GameManagerFixture {
protected:
    // The index of the track the manager's source holds, or -1.
    int playingTrack() const {
        const auto& tracks = manager->musicTracks;
        // Finds the first track equal to the source's clip, so the index is meaningful only while
        // the tracks differ from one another.
        const auto it = std::find(tracks.begin(), tracks.end(), manager->audioSource->clip);
        return it == tracks.end() ? -1 : static_cast<int>(it - tracks.begin());
    }
};

// The choice is random, so the test accepts whichever track from the list is loaded and does not
// expect a particular index.
TEST_F(GameManagerMusicTest, StartsARandomTrack) {
    GameManager& gm = startLevel(0);
    ASSERT_TRUE(gm.audioSource);
    EXPECT_EQ(gm.audioSource.get(), gm.object().get<engine::AudioSource>());
    EXPECT_GE(playingTrack(), 0);
    EXPECT_TRUE(gm.audioSource->isPlaying());
    gm.Stopradio();
    EXPECT_FALSE(gm.audioSource->isPlaying());
}

TEST_F(GameManagerMusicTest, NextTrackCyclesTheFirstFive) {
    GameManager& gm = startLevel(0, 8);
    std::vector<int> played;
    // Six presses are one more than the cycle, so the last must return to track 0. The first press
    // also gives 0, whichever random track was playing after the start.
    for (int press = 0; press < 6; ++press) {
        gm.PlayNextTrack();
        EXPECT_TRUE(gm.audioSource->isPlaying());
        played.push_back(playingTrack());
    }
    EXPECT_EQ(played, (std::vector<int>{0, 1, 2, 3, 4, 0}));
}

// With this shorter setup there is no wrap-around: after tracks 0, 1 and 2 the index stands at 3,
// and further presses stop the music.
TEST_F(GameManagerMusicTest, NextTrackOnlyStopsOnceThreeTracksAreUsed) {
    GameManager& gm = startLevel(0, 3);
    for (int press = 0; press < 3; ++press) {
        gm.PlayNextTrack();
        EXPECT_EQ(playingTrack(), press);
    }
    // The second extra press shows that the stopped state holds: the index stays at 3 instead of
    // growing with each press, and playback does not resume.
    for (int press = 0; press < 2; ++press) {
        gm.PlayNextTrack();
        EXPECT_FALSE(gm.audioSource->isPlaying());
        EXPECT_EQ(gm.currentTrackIndex, 3);
    }
}

}  // namespace
}  // namespace gameplay_test
