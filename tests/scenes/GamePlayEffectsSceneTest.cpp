// What a player sees of the effects on the shipped gameplay scene, driven with the keys: the
// nitro flame behind the car, tyre smoke on a hard stop (and none while just driving), sparks
// where the car hits a hurdle, the finish fireworks high above the car, and the slow-motion cue.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ContentFixture.h"
#include "gameplay/GameManager.h"
#include "gameplay/NosHolder.h"
#include "gameplay/PlayerCar.h"
#include "gameplay/TyreSmoke.h"
#include "menu/MenuManager.h"
#include "platform/input/InputState.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/vehicle/ControllerSettings.h"
#include "scenes/GamePlayScene.h"
#include "store/Progress.h"

namespace {

using engine::ParticlePreset;
using engine::ParticleSystem;
using game::GameManager;

class GamePlayEffectsScene : public testing_support::ContentFixture {
protected:
    GamePlayEffectsScene() : ContentFixture(testing_support::gamePlayScenes()) {
        engine::ControllerSettings::Instance().reset();
        GameManager::winbool = GameManager::failbool = false;
    }
    // A career level without an intro (index 1 and 2), the car settled on the deck.
    void startCareer(int levelIndex) {
        game::MenuManager::singleModeIntValue = game::mode::Career;
        prefs.setInt(game::currentLevelKey(game::mode::Career), levelIndex);
        ASSERT_TRUE(runtime->loadSceneNow("GamePlay"));
        frames(2);
        ASSERT_NE(GameManager::instance, nullptr);
        ASSERT_TRUE(GameManager::instance->playerCarfff);
        runFor(1.0);
    }
    engine::SceneObject& car() { return *GameManager::instance->playerCarfff; }
    engine::InputState& input() { return engine::InputState::of(*runtime); }
    // Puts the car `back` metres before `target` on its way there, facing it, at `speed`.
    void aimAt(const engine::SceneObject& target, float back, float speed, float lift = 0.8f) {
        const glm::vec3 route = target.transform().forward();
        auto* body = car().get<engine::RigidBody>();
        body->setKinematic(true);
        car().transform().setPositionAndRotation(
            target.transform().position() - route * back + glm::vec3{0.0f, lift, 0.0f},
            target.transform().rotation());
        body->setKinematic(false);
        body->setVelocity(route * speed);
    }
    std::vector<ParticleSystem*> presets(ParticlePreset preset) {
        std::vector<ParticleSystem*> found;
        const auto wanted = ParticleSystem::settingsOf(preset);
        for (ParticleSystem* s : scene().findComponents<ParticleSystem>()) {
            if (s->settings.startColor == wanted.startColor &&
                s->settings.lifeMax == wanted.lifeMax && !s->object().destroyPending())
                found.push_back(s);
        }
        return found;
    }
    std::size_t smokeParticles() {
        std::size_t n = 0;
        for (ParticleSystem* s : presets(ParticlePreset::TyreSmoke))
            n += s->particles().size();
        return n;
    }
};

TEST_F(GamePlayEffectsScene, NitroHeldShowsTheFlameEmittingBehindTheCar) {
    startCareer(1);
    input().setKeyHeld(engine::Key::Up, true);
    runFor(2.0);
    auto* nos = car().get<game::NosHolder>();
    ASSERT_NE(nos, nullptr);
    EXPECT_FALSE(nos->nitroFlame);
    input().setKeyHeld(engine::Key::N, true);
    runFor(0.3);
    ASSERT_TRUE(nos->IsNosRun);
    ASSERT_TRUE(nos->nitroFlame);
    EXPECT_TRUE(nos->nitroFlame->emitting);
    ASSERT_TRUE(nos->nitroGlow);
    EXPECT_TRUE(nos->nitroGlow->emitting);
    const auto& flame = nos->nitroFlame->particles();
    ASSERT_GT(flame.size(), 10u);
    // Every tongue is behind the car's middle, within a few metres of its tail.
    const glm::vec3 middle = car().transform().position();
    const glm::vec3 ahead = car().transform().forward();
    for (const auto& p : flame) {
        const float along = glm::dot(p.position - middle, ahead);
        EXPECT_LT(along, -1.5f);
        EXPECT_GT(along, -6.0f);
    }
    input().setKeyHeld(engine::Key::N, false);
    runFor(0.4);
    EXPECT_FALSE(nos->nitroFlame->emitting);
    EXPECT_TRUE(nos->nitroFlame->particles().empty());
    input().setKeyHeld(engine::Key::Up, false);
}

TEST_F(GamePlayEffectsScene, AHardStopAtSpeedSmokesTheTyresAndDrivingOnDoesNot) {
    startCareer(1);
    input().setKeyHeld(engine::Key::Up, true);
    runFor(2.5);
    // At speed in a straight line: the smoke of the start has blown away, none is made.
    const auto smoke = presets(ParticlePreset::TyreSmoke);
    ASSERT_EQ(smoke.size(), 2u);
    for (ParticleSystem* s : smoke)
        EXPECT_FALSE(s->emitting);
    EXPECT_EQ(smokeParticles(), 0u);
    input().setKeyHeld(engine::Key::Up, false);
    ASSERT_GT(glm::length(car().get<engine::RigidBody>()->velocity()),
              game::TyreSmoke::kBrakingSpeed);
    holdKey(engine::Key::Down, 0.4);
    EXPECT_GT(smokeParticles(), 10u);
    // Puffs at the rear wheels, on the road.
    const glm::vec3 middle = car().transform().position();
    for (ParticleSystem* s : smoke) {
        for (const auto& p : s->particles())
            EXPECT_LT(glm::distance(p.position, middle), 12.0f);
    }
}

TEST(TyreSmokeRule, TyresSmokeOnlyWhenTheyLoseGrip) {
    using game::TyreGrip;
    struct Case {
        const char* what;
        TyreGrip grip;
        bool smokes;
    };
    const Case cases[] = {
        {"cruising", {20.0f, 0.5f, 1.0f, 0.0f, false, true}, false},
        {"sliding sideways", {15.0f, 6.0f, 0.5f, 0.0f, false, true}, true},
        {"hard brake at speed", {15.0f, 0.0f, -1.0f, 0.0f, false, true}, true},
        {"hard brake, slow", {5.0f, 0.0f, -1.0f, 0.0f, false, true}, false},
        {"handbrake at speed", {10.0f, 0.0f, 0.0f, 0.0f, true, true}, true},
        {"wheelspin at the start", {1.0f, 0.0f, 1.0f, 0.0f, false, true}, true},
        {"sliding in the air", {15.0f, 8.0f, 0.0f, 0.0f, false, false}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::TyreSmoke::smokes(c.grip), c.smokes) << c.what;
}

TEST_F(GamePlayEffectsScene, ACrashIntoAHurdleThrowsSparksAtTheContact) {
    startCareer(19);  // career level 20: a row of saws across a straight heading +z
    engine::SceneObject* saw = scene().find("disc", true);
    ASSERT_NE(saw, nullptr);
    ASSERT_TRUE(saw->compareTag("vlc"));
    // Into the saw's rim from 6 m away, going 12 m/s.
    const glm::vec3 hub = saw->transform().position();
    auto* body = car().get<engine::RigidBody>();
    body->setKinematic(true);
    car().transform().setPositionAndRotation(hub + glm::vec3{0.0f, -0.4f, -6.0f},
                                             glm::quat(1, 0, 0, 0));
    body->setKinematic(false);
    body->setVelocity({0.0f, 0.0f, 12.0f});
    std::vector<ParticleSystem*> sparks;
    for (int i = 0; i < 90 && sparks.empty(); ++i) {
        frames(1);
        sparks = presets(ParticlePreset::Sparks);
    }
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_TRUE(sparks[0]->additive);
    EXPECT_FALSE(sparks[0]->particles().empty());
    // At the saw, between it and the car: where they met.
    const glm::vec3 at = sparks[0]->object().transform().position();
    EXPECT_LT(glm::distance(at, hub), 2.5f);
    EXPECT_LT(at.z, car().transform().position().z + 3.0f);
    // They burn out soon, while the failure holds game time still.
    runFor(1.2);
    EXPECT_TRUE(presets(ParticlePreset::Sparks).empty());
}

TEST_F(GamePlayEffectsScene, AWinStartsFireworksHighOverTheCar) {
    startCareer(1);
    engine::SceneObject* finish = scene().find("EndPoint", true);
    ASSERT_NE(finish, nullptr);
    EXPECT_TRUE(presets(ParticlePreset::Fireworks).empty());
    aimAt(*finish, 8.0f, 10.0f);
    input().setKeyHeld(engine::Key::Up, true);
    runFor(1.0);
    input().setKeyHeld(engine::Key::Up, false);
    auto* rules = car().get<game::PlayerCar>();
    ASSERT_TRUE(rules->finishlinebool);
    runFor(1.3);  // every shell has gone up
    const auto shells = presets(ParticlePreset::Fireworks);
    ASSERT_GE(shells.size(), 4u);
    const float roof = car().transform().position().y;
    std::vector<glm::vec4> colours;
    for (ParticleSystem* shell : shells) {
        ASSERT_FALSE(shell->particles().empty());
        EXPECT_GT(shell->object().transform().position().y, roof + 6.0f);
        EXPECT_FALSE(shell->additive);  // blended, so the colours show on a day sky
        for (const auto& p : shell->particles())
            if (std::find(colours.begin(), colours.end(), p.tint) == colours.end())
                colours.push_back(p.tint);
    }
    EXPECT_GE(colours.size(), 4u);  // several colours, not one
}

TEST_F(GamePlayEffectsScene, TheSlowMotionCueShowsWhileTheShotRunsAndGoesAfter) {
    startCareer(2);  // career level 3: a slow-motion zone on the first straight
    engine::SceneObject* zone = scene().findWithTag("ActionCam");
    ASSERT_NE(zone, nullptr);
    engine::SceneObject* top = scene().find("slowmotionbar.top", true);
    engine::SceneObject* caption = scene().find("slowmotioncaption", true);
    ASSERT_NE(top, nullptr);
    ASSERT_NE(caption, nullptr);
    EXPECT_FALSE(top->activeInHierarchy());
    aimAt(*zone, 10.0f, 12.0f);
    auto* rules = car().get<game::PlayerCar>();
    for (int i = 0; i < 120 && !rules->lerpBoolf; ++i)
        frames(1);
    ASSERT_TRUE(rules->lerpBoolf);
    runFor(0.4);
    EXPECT_TRUE(top->activeInHierarchy());
    EXPECT_TRUE(caption->activeInHierarchy());
    EXPECT_FLOAT_EQ(runtime->clock().timeScale(), 0.5f);
    // A short caption; the bars stay for the whole shot.
    runFor(1.2);
    EXPECT_TRUE(rules->lerpBoolf);
    EXPECT_TRUE(top->activeInHierarchy());
    EXPECT_FALSE(caption->activeInHierarchy());
    // The shot lasts about two seconds of real time; then the follow camera is back.
    runFor(1.5);
    EXPECT_FALSE(rules->lerpBoolf);
    EXPECT_FALSE(top->activeInHierarchy());
}

}  // namespace
