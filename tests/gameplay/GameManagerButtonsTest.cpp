// The in-game buttons, the respawns and the nitro button of the gameplay manager.
#include <optional>
#include <ostream>

#include "gameplay/GameManagerFixture.h"
#include "gameplay/NosHolder.h"
#include "platform/physics/RigidBody.h"
#include "store/Keys.h"

namespace gameplay_test {
namespace {

namespace keys = game::keys;
using game::mode::BusStunt;
using game::mode::Career;
using game::mode::Challenge;
using game::mode::Parking;

// Neither the normal 1 nor the pause scale, so a button that leaves the time alone can be told
// from one that resets it.
constexpr float kBefore = 0.5f;  // the time scale before a press

// The state expected straight after one press, made on career level 3 with the time scale at
// kBefore and the volume at kSceneVolume.
struct ButtonCase {
    const char* name;
    float timeScale;
    float volume;
    // The scene left waiting to load, or empty when the button asks for none.
    std::optional<std::string> load;
    bool click;
    int panel;  // the one panel shown afterwards
    int careerLevel;
    // Holds for the level object and the car alike.
    bool levelDestroyed;
    // The level object's own active flag, separate from its destruction: after a restart it is due
    // to be destroyed yet still shown.
    bool levelShown;
    int interstitials;
};

// Parameters print as their label in test output.
void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << '"' << c.name << '"';
}

class GameManagerButtonTest : public GameManagerFixture,
                              public ::testing::WithParamInterface<ButtonCase> {};

// No frame runs between the press and the checks, so a scene load is still pending and destroyed
// objects can still be inspected.
TEST_P(GameManagerButtonTest, DoesWhatItsRowSays) {
    const ButtonCase& c = GetParam();
    prefs.setInt(keys::CurrentLvl, 3);
    GameManager& gm = startLevel(Career);
    // Time, volume and sounds are set after the start, so that whatever the start did to them is
    // not taken for the button's work.
    runtime->clock().setTimeScale(kBefore);
    mixer().setVolume(kSceneVolume);
    stopAllSounds();
    // Requests made during the start are subtracted, leaving those of the press.
    const int adsBefore = adRequests("ShowAdMOBINTERRIAL");

    gm.allGamePlayButtonsClicks(c.name);

    EXPECT_FLOAT_EQ(timeScale(), c.timeScale);
    EXPECT_FLOAT_EQ(mixer().volume(), c.volume);
    EXPECT_EQ(runtime->pendingSceneLoad(), c.load);
    EXPECT_EQ(sound(game::PlayerCar::kClickSound).isPlaying(), c.click);
    // One panel in all, together with the named one being shown, means that the other five are
    // hidden.
    EXPECT_EQ(shownPanels(), 1);
    EXPECT_TRUE(panelShown(c.panel));
    EXPECT_EQ(prefs.getInt(keys::CurrentLvl), c.careerLevel);
    ASSERT_TRUE(gm.gameplaylevelobjshide3);
    EXPECT_EQ(gm.gameplaylevelobjshide3->destroyPending(), c.levelDestroyed);
    EXPECT_EQ(gm.playerCarfff->destroyPending(), c.levelDestroyed);
    EXPECT_EQ(shown(gm.gameplaylevelobjshide3), c.levelShown);
    EXPECT_TRUE(shown(gm.playerCarfff));
    EXPECT_EQ(adRequests("ShowAdMOBINTERRIAL") - adsBefore, c.interstitials);
}

const std::optional<std::string> kNone;

// The last two rows show that names are matched exactly: an unknown name or an empty one changes
// nothing, not even the click sound. Home asks for a scene as restart does, but leaves the volume
// at 0.3 instead of restoring it to 1.
INSTANTIATE_TEST_SUITE_P(
    Buttons, GameManagerButtonTest,
    ::testing::Values(
        ButtonCase{"pausebtn", 0.000001f, kSceneVolume, kNone, true, 3, 3, false, false, 1},
        ButtonCase{"resumebtn", 1.0f, 1.0f, kNone, true, 1, 3, false, true, 0},
        ButtonCase{"retartbtn", 1.0f, 1.0f, "GamePlay", true, 1, 3, true, true, 0},
        ButtonCase{"homebtn", 1.0f, kSceneVolume, "MainMenu", true, 1, 3, true, true, 0},
        ButtonCase{"nextbtn", 1.0f, 1.0f, "GamePlay", true, 1, 4, false, true, 0},
        ButtonCase{"respawnbtn", 1.0f, 1.0f, kNone, true, 1, 3, false, true, 0},
        ButtonCase{"respawnpanelclick", 1.0f, 1.0f, kNone, true, 1, 3, false, true, 0},
        ButtonCase{"skipOnStartbtn", kBefore, kSceneVolume, kNone, true, 0, 3, false, true, 0},
        ButtonCase{"Pausebtn", kBefore, kSceneVolume, kNone, false, 1, 3, false, true, 0},
        ButtonCase{"", kBefore, kSceneVolume, kNone, false, 1, 3, false, true, 0}),
    [](const auto& info) {
        // Test names may not be empty and must be unique. "Pausebtn" gets its own label because it
        // differs from "pausebtn" by case alone.
        const std::string name = info.param.name;
        return name.empty() ? std::string("empty") : name == "Pausebtn" ? "wrongCase" : name;
    });

class GameManagerNextTest : public GameManagerFixture {};

// The rows sit on both sides of each limit. Career at 18 moves to 19 and reloads the gameplay; at
// 19 it stays there and goes to the menu. Challenge and bus stunt end one level earlier, at 18.
// Free roam and the AI race have no next level, so their stored value stays 0.
TEST_F(GameManagerNextTest, StopsAtTheLastLevelOfEachMode) {
    struct Row {
        int mode;
        std::string_view key;
        int before, after;
        const char* scene;
    };
    const Row rows[] = {
        {Career, keys::CurrentLvl, 18, 19, "GamePlay"},
        {Career, keys::CurrentLvl, 19, 19, "MainMenu"},
        {Challenge, keys::CurrentLvlTimer, 17, 18, "GamePlay"},
        {Challenge, keys::CurrentLvlTimer, 18, 18, "MainMenu"},
        {Parking, keys::CurrentLvlParking, 18, 19, "GamePlay"},
        {Parking, keys::CurrentLvlParking, 19, 19, "MainMenu"},
        {BusStunt, keys::CurrentLvlBusStunt, 17, 18, "GamePlay"},
        {BusStunt, keys::CurrentLvlBusStunt, 18, 18, "MainMenu"},
        {game::mode::Free, keys::CurrentLvl, 0, 0, "MainMenu"},
        {game::mode::AiRace, keys::CurrentLvlMultiPlayer, 0, 0, "MainMenu"},
    };
    // One manager serves all the rows, since the mode is read from the static value at the press
    // and not remembered from the start.
    GameManager& gm = startLevel(0);
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.mode) + " " + std::to_string(r.before));
        game::MenuManager::singleModeIntValue = r.mode;
        prefs.setInt(r.key, r.before);
        gm.allGamePlayButtonsClicks("nextbtn");
        EXPECT_EQ(prefs.getInt(r.key), r.after);
        // No frame runs between rows, so no scene is really loaded and the pending one is that of
        // the latest press.
        EXPECT_EQ(runtime->pendingSceneLoad(), std::optional<std::string>(r.scene));
    }
}

struct RespawnCase {
    const char* label;
    int mode;
    // A plain function pointer; the lambdas in the rows convert to it because they capture
    // nothing.
    void (*respawn)(GameManager&);
    // Numbered as in the fixture's makeManager: 0 is checkpointsaves, 1 challengepos, 2 buspo.
    int array;  // the spawn array the car goes to
    int level;  // its element
};

void PrintTo(const RespawnCase& c, std::ostream* os) {
    *os << c.label;
}

class GameManagerRespawnTest : public GameManagerFixture,
                               public ::testing::WithParamInterface<RespawnCase> {
protected:
    engine::RigidBody* body() const { return manager->playerCarfff->get<engine::RigidBody>(); }
};

TEST_P(GameManagerRespawnTest, PutsTheCarBackAtTheCheckpointAtRest) {
    const RespawnCase& c = GetParam();
    // Three different levels, so a respawn that reads another mode's key lands on another spawn
    // point and fails.
    prefs.setInt(keys::CurrentLvl, 3);
    prefs.setInt(keys::CurrentLvlTimer, 5);
    prefs.setInt(keys::CurrentLvlBusStunt, 7);
    GameManager& gm = startLevel(c.mode);
    // A checkpoint passed since the start replaced the career spawn point, after a turn.
    const glm::vec3 checkpoint{0.0f, 21.0f, 30.0f};
    // A yaw of -90 matches neither the 9 degrees this spawn point had nor the 77 of the start
    // object.
    const glm::quat alongTheRoute = engine::quatFromEuler({0.0f, -90.0f, 0.0f});
    // Element 3 belongs to the career level stored above; the two must change together.
    gm.checkpointsaves[3]->transform().setPositionAndRotation(checkpoint, alongTheRoute);
    // Falling off the track.
    body()->setVelocity({3.0f, -20.0f, 4.0f});
    runtime->clock().setTimeScale(0.5f);
    mixer().setVolume(kSceneVolume);

    c.respawn(gm);

    // Only the career point was moved. The others keep the fixture's place: challenge level 5
    // expects x 0.05 and y 20.85.
    const glm::vec3 expected = c.array == 0 ? checkpoint : spawnPosition(c.array, c.level);
    // Facing the way the spawn point faces, never the start object's way.
    const glm::quat turn =
        c.array == 0 ? alongTheRoute : engine::quatFromEuler(spawnEuler(c.array, c.level));
    // Guards the next checks: the dot of two rotations is the cosine of half the angle between
    // them, so below 0.99 they are at least 16 degrees apart. Were they closer, a car facing the
    // start object's way could pass.
    ASSERT_LT(std::abs(glm::dot(turn, gm.checkpointsave->transform().rotation())), 0.99f);
    EXPECT_NEAR(glm::distance(gm.playerCarfff->transform().position(), expected), 0.0f, 1e-4f);
    // The absolute value is needed because a quaternion and its negative are the same turn.
    EXPECT_NEAR(std::abs(glm::dot(gm.playerCarfff->transform().rotation(), turn)), 1.0f, 1e-4f);
    EXPECT_FALSE(body()->isKinematic());
    EXPECT_NEAR(glm::length(body()->velocity()), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(mixer().volume(), 1.0f);
    EXPECT_TRUE(shown(gm.controlbuttonspanel));
    // The fall was about 20.6 m/s, so a speed under 2 after a physics step shows that the body
    // itself was stopped, with room for one frame of gravity.
    frames(1);
    EXPECT_LT(glm::length(body()->velocity()), 2.0f) << "the fall carried over";
}

// The last row plays in challenge mode at level 5 but expects array 0 at level 3: the button uses
// the career points whatever the mode.
INSTANTIATE_TEST_SUITE_P(
    Respawns, GameManagerRespawnTest,
    ::testing::Values(
        RespawnCase{"Resetpos", Career, [](GameManager& gm) { gm.Resetpos(); }, 0, 3},
        RespawnCase{"Resetposchallenge", Challenge, [](GameManager& gm) { gm.Resetposchallenge(); },
                    1, 5},
        RespawnCase{"Resetposbusstunt", BusStunt, [](GameManager& gm) { gm.Resetposbusstunt(); }, 2,
                    7},
        RespawnCase{"respawnbtnAlwaysUsesCareerPoints", Challenge,
                    [](GameManager& gm) { gm.allGamePlayButtonsClicks("respawnbtn"); }, 0, 3}),
    [](const auto& info) { return std::string(info.param.label); });

class GameManagerRespawnGuardTest : public GameManagerFixture {};

TEST_F(GameManagerRespawnGuardTest, NothingHappensWithoutTheCareerStartObject) {
    GameManager& gm = startLevel(Career);
    gm.checkpointsave->destroy();
    // Destruction is carried out by the frame; until then the manager could still reach the
    // object.
    frames(1);
    const glm::vec3 before = gm.playerCarfff->transform().position();
    runtime->clock().setTimeScale(0.5f);
    stopAllSounds();

    gm.Resetpos();
    gm.allGamePlayButtonsClicks("respawnbtn");

    EXPECT_EQ(gm.playerCarfff->transform().position(), before);
    EXPECT_FLOAT_EQ(timeScale(), 0.5f);
    // The fixture starts with this panel shown and the control buttons hidden, and a respawn that
    // goes through shows the buttons, so both still being as they were means it stopped early.
    EXPECT_TRUE(shown(gm.respawnpanel));
    EXPECT_FALSE(shown(gm.controlbuttonspanel));
    EXPECT_TRUE(sound(game::PlayerCar::kClickSound).isPlaying()) << "the click comes first";
}

class GameManagerSkipOnStartTest : public GameManagerFixture {};

TEST_F(GameManagerSkipOnStartTest, SpawnsAFurtherCarTwoSecondsLater) {
    prefs.setInt(keys::CurrentLvl, 1);
    GameManager& gm = startLevel(Career);
    // A copy of the handle, so the first car can still be checked once the manager points at the
    // new one.
    const GameManager::Object first = gm.playerCarfff;
    gm.allGamePlayButtonsClicks("skipOnStartbtn");
    EXPECT_TRUE(captured->contains("skip btn clicked check"));
    EXPECT_TRUE(panelShown(0));

    // 1.9 s and then 2.1 s in total bracket the delay of two seconds.
    runFor(1.9);
    EXPECT_EQ(gm.playerCarfff, first);
    runFor(0.2);
    ASSERT_TRUE(gm.playerCarfff);
    EXPECT_NE(gm.playerCarfff, first);
    EXPECT_TRUE(first) << "the earlier car stays in the scene";
    // The controller and the camera must move over with the car, or input and view would stay with
    // the old one.
    EXPECT_EQ(gm.carController.get(), gm.playerCarfff->get<engine::CarController>());
    EXPECT_EQ(follow->target(), gm.playerCarfff.get());
    EXPECT_FALSE(panelShown(0));
    EXPECT_TRUE(panelShown(1));
    EXPECT_EQ(captured->count("checkf"), 2);
}

class GameManagerNitroTest : public GameManagerFixture {
protected:
    // The flame is found by position, so it has to remain the first child of the car.
    engine::SceneObject& flame() const { return *manager->playerCarfff->transform().child(0); }
    // True if any one of the four signs is on. A false result therefore proves that all are off,
    // while a true one proves little, which is why the firing test checks each sign by itself. It
    // needs a car and nos to be set.
    bool boosting() const {
        return sound(game::PlayerCar::kNitroSound).isPlaying() || flame().activeSelf() ||
               nos->IsNosRun || shown(manager->nosParticle);
    }
    // Drives until the speed reading reaches `kmh` on all four wheels.
    void driveTo(float kmh) {
        engine::CarController& car = *manager->carController;
        car.setThrottle(1.0f);
        // The frame limit ends the loop for a car that never gets there; the checks after it then
        // fail instead of the test hanging.
        for (int frame = 0; frame < 600 && !(car.speed() >= kmh && car.allWheelsGrounded());
             ++frame)
            frames(1);
        car.setThrottle(0.0f);
        ASSERT_GE(car.speed(), kmh);
        ASSERT_TRUE(car.allWheelsGrounded());
    }
    // Null until a test takes it from the car after the start; the car owns it.
    game::NosHolder* nos = nullptr;
};

TEST_F(GameManagerNitroTest, FiresOnlyOnTheGroundAtSpeed) {
    GameManager& gm = startLevel(Career);
    nos = gm.playerCarfff->get<game::NosHolder>();
    ASSERT_NE(nos, nullptr) << "the shipped cars carry their nitro";
    runFor(1.5);  // settle on the deck
    ASSERT_TRUE(gm.carController->allWheelsGrounded());
    // The speeds keep clear of the limit on both sides: under 5 is refused, 8 fires.
    ASSERT_LT(gm.carController->speed(), 5.0f);
    gm.NosDown();
    EXPECT_FALSE(boosting()) << "too slow";

    driveTo(8.0f);
    gm.NosDown();
    EXPECT_TRUE(sound(game::PlayerCar::kNitroSound).isPlaying());
    EXPECT_TRUE(flame().activeSelf());
    EXPECT_TRUE(nos->IsNosRun);
    EXPECT_TRUE(shown(gm.nosParticle));

    gm.NosUp();
    EXPECT_FALSE(boosting());

    // Up in the air at speed.
    gm.playerCarfff->transform().setPosition(gm.playerCarfff->transform().position() +
                                             glm::vec3(0.0f, 15.0f, 0.0f));
    frames(2);
    ASSERT_FALSE(gm.carController->allWheelsGrounded());
    // Still fast enough, so the refusal below can only come from the wheels being off the ground.
    ASSERT_GE(gm.carController->speed(), 5.0f);
    gm.NosDown();
    EXPECT_FALSE(boosting()) << "in the air";
}

// The signs are checked one by one because boosting() would follow the car and nos, and nos is
// null here.
TEST_F(GameManagerNitroTest, DoesNothingWithoutACar) {
    GameManager& gm = startLevel(0);
    gm.NosDown();
    gm.NosUp();
    EXPECT_FALSE(sound(game::PlayerCar::kNitroSound).isPlaying());
    EXPECT_FALSE(shown(gm.nosParticle));
}

}  // namespace
}  // namespace gameplay_test
