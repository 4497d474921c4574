// What the player's car does with each tagged trigger and solid object it touches.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gameplay/PlayerCarFixture.h"
#include "store/Progress.h"

namespace gameplay_test {
namespace {

namespace mode = game::mode;

class PlayerCarRulesTest : public PlayerCarFixture {};

// The fixture has set the lives to zero, so a full count here can only come from the car's own
// start.
TEST_F(PlayerCarRulesTest, StartGivesAFullSetOfLives) {
    buildLevel(mode::Career);
    EXPECT_EQ(PlayerCar::instance, rules);
    EXPECT_EQ(PlayerCar::counterCheck, PlayerCar::kStartLives);
    EXPECT_FALSE(rules->lerpBoolf || rules->resetlerpBoolf || rules->finishlinebool);
}

// The four rules that end a run, and the delayed signals they hand to the manager.
struct ResultCase {
    const char* tag;
    bool win;
    int played;   // sound started, -1 none
    int stopped;  // sound stopped, -1 none
    // Whether the rule sets finishlinebool, which sends the camera to the finish pose.
    bool finishView;
    bool followCameraOff;
    // One flag for both, because a rule that stops the music also ends the boost, and one that
    // leaves the music alone leaves the boost running.
    bool stopsMusicAndNitro;
};

class PlayerCarResultTest : public PlayerCarFixture,
                            public ::testing::WithParamInterface<ResultCase> {};

// Sets everything a rule might stop running, drives one trigger, then checks the immediate effects
// and after them the delayed ones. The result panel opens after 1 s either way; the flag comes
// with it for a loss but only after 3 s for a win.
TEST_P(PlayerCarResultTest, SignalsTheResultAfterItsDelays) {
    const ResultCase c = GetParam();
    buildLevel(mode::Career);
    gm->audioSource->play();
    // Every sound plays except the one the rule should start. Finding that one playing proves the
    // start, and finding the `stopped` one silent proves the stop. With -1 all twelve are playing.
    for (int i = 0; i < kSounds; ++i)
        if (i != c.played) sound(i).play();
    nos->IsNosRun = true;

    const double entered = enter(c.tag);

    EXPECT_FALSE(shown(gm->controlbuttonspanel));
    if (c.played >= 0) {
        EXPECT_TRUE(sound(c.played).isPlaying());
    }
    if (c.stopped >= 0) {
        EXPECT_FALSE(sound(c.stopped).isPlaying());
    }
    EXPECT_EQ(rules->finishlinebool, c.finishView);
    EXPECT_EQ(follow->enabled(), !c.followCameraOff);
    // The two values must be opposites: music still plays exactly when the case does not stop it.
    EXPECT_NE(gm->audioSource->isPlaying(), c.stopsMusicAndNitro);
    EXPECT_NE(nos->IsNosRun, c.stopsMusicAndNitro);

    const Object panel = c.win ? gm->winbarpanel : gm->losebarpanel;
    const Object otherPanel = c.win ? gm->losebarpanel : gm->winbarpanel;
    // References to the statics, not copies, so the later checks read the values as they are at
    // that time.
    bool& flag = c.win ? GameManager::winbool : GameManager::failbool;
    const bool& otherFlag = c.win ? GameManager::failbool : GameManager::winbool;
    const double flagDelay = c.win ? 3.0 : 1.0;

    runGameTime(entered + 0.95 - gameTime());
    EXPECT_FALSE(shown(panel));
    runGameTime(0.1);
    EXPECT_TRUE(shown(panel));
    // For a win the flag has to lag behind the panel: still unset at 2.95 s, with time at normal
    // speed, and set shortly after 3.05 s. A loss has its flag by now and skips the wait.
    if (c.win) {
        EXPECT_FALSE(flag);
        runGameTime(entered + flagDelay - 0.05 - gameTime());
        EXPECT_FALSE(flag);
        EXPECT_FLOAT_EQ(timeScale(), 1.0f);
        runGameTime(0.1);
    }
    EXPECT_TRUE(flag);
    // The result all but stops the game clock, in the same moment as it raises the flag.
    EXPECT_FLOAT_EQ(timeScale(), 0.0001f);
    EXPECT_FALSE(shown(otherPanel));
    EXPECT_FALSE(otherFlag);
}

// All four differ: the finish line does the most, parking leaves the follow camera on, a crash
// touches only the buttons and its sound, and losing to a rival stops the race loop without
// playing anything.
INSTANTIATE_TEST_SUITE_P(
    Tags, PlayerCarResultTest,
    ::testing::Values(ResultCase{"EndPoint", true, PlayerCar::kFinishSound,
                                 PlayerCar::kFinishLoopSound, true, true, true},
                      ResultCase{"park", true, PlayerCar::kParkedSound, -1, true, false, true},
                      ResultCase{"vlc", false, PlayerCar::kCrashSound, -1, false, false, false},
                      ResultCase{"MultiPlayerAIFinish", false, -1, PlayerCar::kRaceLoopSound, true,
                                 true, false}),
    [](const auto& info) { return std::string(info.param.tag); });

TEST_F(PlayerCarRulesTest, FinishLineSpawnsOneFireworkAndBrakesTheCar) {
    buildLevel(mode::Career);
    // Read before the trigger goes off, to have the spot where the firework is due.
    const glm::vec3 fireworkSpot = rules->allposchange[3]->transform().position();
    enter("EndPoint");

    const auto fireworks = named("fireworkfinish");
    ASSERT_EQ(fireworks.size(), 1u);
    EXPECT_EQ(rules->saveWinParticle, fireworks[0]);
    EXPECT_LT(glm::distance(fireworks[0]->transform().position(), fireworkSpot), 0.05f);
    // The finish slows the car through drag and leaves it under physics, unlike parking, which
    // makes the body kinematic.
    EXPECT_FLOAT_EQ(body->drag(), 2.0f);
    EXPECT_FLOAT_EQ(body->angularDrag(), 2.0f);
    EXPECT_FALSE(body->isKinematic());

    // The camera settles on the finish view while the car stays inside the gate.
    runGameTime(1.5);
    // Counted again after 1.5 s in the gate, since staying inside must not spawn another.
    EXPECT_EQ(named("fireworkfinish").size(), 1u);
    const engine::Transform& view = rules->allposchange[0]->transform();
    EXPECT_LT(glm::distance(gm->mainCamera->transform().position(), view.position()), 0.05f);
    // A quaternion and its negative are the same turn, hence the absolute value. A dot product of
    // 0.999 allows about 5 degrees between the two.
    EXPECT_GT(std::abs(glm::dot(gm->mainCamera->transform().rotation(), view.rotation())), 0.999f);
}

TEST_F(PlayerCarRulesTest, TheFinishSilencesTheRaceLoop) {
    buildLevel(mode::AiRace);
    sound(PlayerCar::kRaceLoopSound).play();
    enter("EndPoint");
    EXPECT_FALSE(sound(PlayerCar::kRaceLoopSound).isPlaying());
    // Looked at again later, so a delayed call that restarted the loop would be caught.
    runGameTime(4.0);
    EXPECT_FALSE(sound(PlayerCar::kRaceLoopSound).isPlaying());
}

TEST_F(PlayerCarRulesTest, ParkingStopsTheCarDead) {
    buildLevel(mode::Parking);
    // At 3 m/s the car would roll about 1.5 m in the half second below, so staying within a tenth
    // of a millimetre shows that the speed is gone.
    body->setVelocity({0.0f, 0.0f, 3.0f});
    enter("park");
    EXPECT_TRUE(body->isKinematic());
    const glm::vec3 parked = car->transform().position();
    runGameTime(0.5);
    EXPECT_LT(glm::distance(car->transform().position(), parked), 1e-4f);
}

// A fall off the track, by mode and lives left.
struct FallCase {
    const char* name;
    int gameMode;
    int lives;
    // False stands for a fall that was already dealt with: the camera has let go of the car, and
    // no further life is taken.
    bool cameraHasTarget;
    int livesAfter;
    int respawnArray;  // index into checkpointsaves, challengepos, buspo; -1 the car stays
    float timeScale;
    float volume;
    bool targetAfter;
    bool failsLevel;  // no checkpoint catches the car: the level fails, saying why
};

class PlayerCarFallTest : public PlayerCarFixture,
                          public ::testing::WithParamInterface<FallCase> {};

// Sets up lives and camera, drops the car into one GameOver trigger and compares lives, time
// scale, volume, camera target and position at once. Two seconds later it checks whether the level
// has failed and with which reason.
TEST_P(PlayerCarFallTest, CostsALifeAndRespawnsWhereTheModeHasCheckpoints) {
    const FallCase c = GetParam();
    constexpr int kLevel = 2;
    // An empty key means that the mode stores no current level, so there is nothing to write.
    const std::string_view key = game::currentLevelKey(c.gameMode);
    if (!key.empty()) prefs.setInt(key, kLevel);
    buildLevel(c.gameMode);
    // Has to follow buildLevel(), because the car's start resets the lives to the full count.
    PlayerCar::counterCheck = c.lives;
    if (!c.cameraHasTarget) follow->dropTarget();
    const glm::vec3 before = car->transform().position();

    enter("GameOver");

    EXPECT_EQ(PlayerCar::counterCheck, c.livesAfter);
    EXPECT_FLOAT_EQ(timeScale(), c.timeScale);
    EXPECT_FLOAT_EQ(volume(), c.volume);
    EXPECT_EQ(follow->hasTarget(), c.targetAfter);
    const glm::vec3 at = car->transform().position();
    if (c.respawnArray >= 0) {
        const glm::vec3 spawn = spawnPosition(c.respawnArray, kLevel);
        // Only x and z are compared, so the car's height above the spawn point does not matter.
        // For the Challenge case the target is array 1, level 2, which is x = 18, z = -21.
        EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(spawn.x, spawn.z)), 0.1f);
    } else {
        EXPECT_LT(glm::distance(at, before), 0.05f);
    }
    // A caught fall goes on driving; one that nothing catches ends the level, sound on.
    runGameTime(2.0 * c.timeScale);
    EXPECT_EQ(GameManager::failbool, c.failsLevel);
    EXPECT_EQ(shown(gm->losebarpanel), c.failsLevel);
    if (c.failsLevel) {
        EXPECT_FLOAT_EQ(volume(), 1.0f);
        // The reason depends on the lives held before the fall: 0 gives the no-lives text, while
        // Parking and Free, with 100, give the fell-off text.
        EXPECT_EQ(gm->failReasonText->text,
                  c.lives < 1 ? PlayerCar::kNoLivesLeft : PlayerCar::kFellOff);
    }
}

// LastLife and NoLivesLeft mark the border: with 1 life the count drops to 0 and the car still
// respawns, with 0 it stays at 0 and the level fails.
INSTANTIATE_TEST_SUITE_P(
    Modes, PlayerCarFallTest,
    ::testing::Values(
        FallCase{"Career", mode::Career, 100, true, 99, 0, 1.0f, 1.0f, true, false},
        FallCase{"Challenge", mode::Challenge, 100, true, 99, 1, 1.0f, 1.0f, true, false},
        FallCase{"Bus", mode::BusStunt, 100, true, 99, 2, 1.0f, 1.0f, true, false},
        FallCase{"LastLife", mode::Career, 1, true, 0, 0, 1.0f, 1.0f, true, false},
        FallCase{"NoLivesLeft", mode::Career, 0, true, 0, -1, 1.0f, 1.0f, false, true},
        FallCase{"CameraAlreadyLetGo", mode::Career, 100, false, 100, -1, 1.0f, 1.0f, false, false},
        // No checkpoint here: not slowed and silenced for good, the level fails instead.
        FallCase{"Parking", mode::Parking, 100, true, 99, -1, 1.0f, 1.0f, false, true},
        FallCase{"Free", mode::Free, 100, true, 99, -1, 1.0f, 1.0f, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The finish has switched the follow camera off by the time of the fall, and the life must be
// taken all the same.
TEST_F(PlayerCarRulesTest, AFallAfterTheFinishStillCostsALife) {
    buildLevel(mode::Career);
    enter("EndPoint");
    enter("GameOver");
    EXPECT_EQ(PlayerCar::counterCheck, PlayerCar::kStartLives - 1);
}

// A checkpoint rewrites the current level's spawn point in the modes that respawn.
struct CheckpointCase {
    const char* name;
    int gameMode;
    int array;  // -1: the mode has no checkpoints
};

class PlayerCarCheckpointTest : public PlayerCarFixture,
                                public ::testing::WithParamInterface<CheckpointCase> {};

// The checkpoint puts its child object into the slot of the current level in the mode's own array.
// The test compares all three arrays in full, so a write to another slot or array fails as well.
TEST_P(PlayerCarCheckpointTest, MovesTheSpawnPointOfTheCurrentLevel) {
    const CheckpointCase c = GetParam();
    constexpr int kLevel = 3;
    const std::string_view key = game::currentLevelKey(c.gameMode);
    if (!key.empty()) prefs.setInt(key, kLevel);
    buildLevel(c.gameMode);
    std::vector<Object>* arrays[] = {&gm->checkpointsaves, &gm->challengepos, &gm->buspo};
    // Copies taken before the pad is touched; `arrays` holds pointers and so shows the state
    // afterwards.
    std::vector<std::vector<Object>> original;
    for (const auto* a : arrays)
        original.push_back(*a);

    // enter() is not used here, because it would run frames at once and the pad would be touched
    // before it has its child.
    engine::SceneObject& pad = triggerAtCar("SavePoint");
    engine::SceneObject& respawn = scene().create("respawn");
    respawn.transform().setParent(&pad);
    // Set after the parenting and in world coordinates, so the point does not depend on where the
    // pad stands.
    respawn.transform().setPosition({-12.0f, 0.3f, 20.0f});
    runGameTime(0.1);

    const bool counts = c.array >= 0;
    EXPECT_EQ(sound(PlayerCar::kCheckpointSound).isPlaying(), counts);
    EXPECT_EQ(shown(gm->cameraflash), counts);
    EXPECT_EQ(shown(gm->checkpointtextshow), counts);
    // A pad that counted switches itself off; in a mode without checkpoints it stays as it was.
    EXPECT_EQ(pad.activeSelf(), !counts);
    for (int a = 0; a < 3; ++a) {
        std::vector<Object> expected = original[static_cast<std::size_t>(a)];
        // Slot 3 of the mode's array is the single expected change; with array -1 no branch is
        // taken and all three must be untouched.
        if (a == c.array) expected[kLevel] = respawn;
        EXPECT_EQ(*arrays[a], expected) << "spawn array " << a;
    }
    // The flash and the text have to be gone again about a second after they appeared.
    runGameTime(1.0);
    EXPECT_FALSE(shown(gm->cameraflash));
    EXPECT_FALSE(shown(gm->checkpointtextshow));
}

INSTANTIATE_TEST_SUITE_P(Modes, PlayerCarCheckpointTest,
                         ::testing::Values(CheckpointCase{"Career", mode::Career, 0},
                                           CheckpointCase{"Challenge", mode::Challenge, 1},
                                           CheckpointCase{"Bus", mode::BusStunt, 2},
                                           CheckpointCase{"Parking", mode::Parking, -1},
                                           CheckpointCase{"Free", mode::Free, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Level 1 would normally respawn at x = 14, z = -15, far from the new point at x = -12, z = 20, so
// the place where the car lands tells which one was used.
TEST_F(PlayerCarRulesTest, AFallRespawnsAtTheLatestCheckpoint) {
    prefs.setInt(game::keys::CurrentLvl, 1);
    buildLevel(mode::Career);
    engine::SceneObject& pad = triggerAtCar("SavePoint");
    engine::SceneObject& respawn = scene().create("respawn");
    respawn.transform().setParent(&pad);
    respawn.transform().setPosition({-12.0f, 0.3f, 20.0f});
    runGameTime(0.1);

    enter("GameOver");
    EXPECT_EQ(PlayerCar::counterCheck, 99);
    const glm::vec3 at = car->transform().position();
    EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(-12.0f, 20.0f)), 0.1f);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

// Pick-ups and tags that only look like rules.
struct PickupCase {
    const char* tag;
    int played;  // -1: nothing happens
};

class PlayerCarPickupTest : public PlayerCarFixture,
                            public ::testing::WithParamInterface<PickupCase> {};

// Nothing is playing beforehand, so each sound is checked both ways: the expected one must play
// and the other eleven must be silent.
TEST_P(PlayerCarPickupTest, PlaysItsSoundAndHidesTheObject) {
    const PickupCase c = GetParam();
    buildLevel(mode::Career);
    enter(c.tag);
    for (int i = 0; i < kSounds; ++i)
        EXPECT_EQ(sound(i).isPlaying(), i == c.played) << "sound " << i;
    EXPECT_EQ(lastTrigger->activeSelf(), c.played < 0);
    EXPECT_TRUE(shown(gm->controlbuttonspanel));
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    // Longer than the 3 s a win takes to signal, so a result wrongly queued by the tag would have
    // shown by now.
    runGameTime(3.5);
    EXPECT_FALSE(GameManager::winbool || GameManager::failbool);
    EXPECT_FALSE(rules->finishlinebool || rules->lerpBoolf);
}

// The last three must do nothing. The lower-case "endpoint" shows that tags are compared with
// their case, since "EndPoint" ends the run.
INSTANTIATE_TEST_SUITE_P(Tags, PlayerCarPickupTest,
                         ::testing::Values(PickupCase{"coin", PlayerCar::kCoinSound},
                                           PickupCase{"Props", PlayerCar::kPropSound},
                                           PickupCase{"circleroundtrig", -1},
                                           PickupCase{"endpoint", -1}, PickupCase{"Untagged", -1}),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST_F(PlayerCarRulesTest, HammerHitLeavesCracksAndSmokeWhereItStruck) {
    buildLevel(mode::Career);
    engine::SceneObject& hammer = triggerAtCar("hammertrigger");
    // Turned so that effects left unrotated would fail: their dot product with this turn would be
    // cos(17.5°), about 0.95, well under the limit of 0.9999.
    hammer.transform().setEulerAngles({0.0f, 35.0f, 0.0f});
    runGameTime(0.1);
    for (const char* name : {"crackshammer", "smokehammer"}) {
        const auto made = named(name);
        ASSERT_EQ(made.size(), 1u) << name;
        EXPECT_LT(glm::distance(made[0]->transform().position(), hammer.transform().position()),
                  1e-4f);
        EXPECT_GT(
            std::abs(glm::dot(made[0]->transform().rotation(), hammer.transform().rotation())),
            0.9999f);
    }
}

// Stands in for a hurdle's animator, which level files leave switched off.
struct IdleAnimator : engine::Component {};

// The same tag as the crash trigger, but on a solid body, so the failure has to come from a
// collision instead of a trigger.
TEST_F(PlayerCarRulesTest, CrashingIntoAHurdleWakesItAndFails) {
    buildLevel(mode::Career);
    // Starts 3 m above the car and, having a rigid body, drops onto it; under Earth gravity even
    // the full 3 m takes less than 0.8 s, inside the second waited below.
    engine::SceneObject& hurdle =
        box("hurdle", car->transform().position() + glm::vec3(0, 3, 0), {0.6f, 0.6f, 0.6f});
    hurdle.setTag("vlc");
    hurdle.add<engine::RigidBody>();
    IdleAnimator& animator = hurdle.add<IdleAnimator>();
    animator.setEnabled(false);
    // Also switched off, and expected to remain so: the hit wakes the animator but must not enable
    // everything on the object.
    auto& spareCollider = hurdle.add<engine::SphereCollider>();
    spareCollider.setEnabled(false);

    runGameTime(1.0);
    EXPECT_TRUE(animator.enabled());
    EXPECT_FALSE(spareCollider.enabled());
    EXPECT_FALSE(shown(gm->controlbuttonspanel));
    EXPECT_TRUE(sound(PlayerCar::kCrashSound).isPlaying());
    // Brings the total to 2.1 s, enough for the fall and the one-second delay before a crash is
    // signalled.
    runGameTime(1.1);
    EXPECT_TRUE(GameManager::failbool);
    EXPECT_TRUE(shown(gm->losebarpanel));
}

// The barrel drops onto the car, which switches off its gravity, plays its sound and pushes it
// once. With gravity gone, any later change in its vertical speed must come from that push.
TEST_F(PlayerCarRulesTest, ExplosiveIsPushedUpOnceWithoutGravity) {
    buildLevel(mode::Career);
    engine::SceneObject& barrel =
        box("barrel", car->transform().position() + glm::vec3(0, 3, 0), {0.6f, 0.6f, 0.6f});
    barrel.setTag("exp");
    auto& barrelBody = barrel.add<engine::RigidBody>();
    barrelBody.setMass(4.0f);
    auto& bang = barrel.add<engine::AudioSource>();
    bang.playOnAwake = false;
    bang.clip = engine::AudioClip::make("bang", 10.0);

    // Waits for the contact itself, seen by gravity going off, so the speed taken next is the one
    // right after it. The limit is absolute game time and ends the wait if the barrel misses.
    while (barrelBody.useGravity() && gameTime() < 5.0)
        frames(1);
    ASSERT_FALSE(barrelBody.useGravity());
    EXPECT_TRUE(bang.isPlaying());
    // The push waits for the next step: 100 N for one 0.02 s step on 4 kg adds 0.5 m/s upwards,
    // once.
    const float afterContact = barrelBody.velocity().y;
    // This covers about 15 physics steps; a push repeated in each of them would add around 7.5 m/s
    // instead of 0.5.
    runGameTime(0.3);
    EXPECT_NEAR(barrelBody.velocity().y - afterContact, 0.5f, 0.05f);
    runGameTime(0.5);
    EXPECT_NEAR(barrelBody.velocity().y - afterContact, 0.5f, 0.05f);
    // An explosive is no crash, so the run must not be failed by it.
    EXPECT_FALSE(GameManager::failbool);
}

}  // namespace
}  // namespace gameplay_test
