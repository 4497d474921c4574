// The effects the game shows around the player's car: the nitro flame, the crash smoke, chips
// and sparks, the effect templates' particles and the fireworks over the closing shot of a win.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ContentFixture.h"
#include "gameplay/AssetPaths.h"
#include "gameplay/PlayerCarFixture.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/GamePlayScene.h"
#include "store/Progress.h"

namespace {

using engine::ParticlePreset;
using engine::ParticleSystem;
using game::GameManager;

// The one-off effects in the scene: everything but the tyre smoke the car always carries.
std::vector<ParticleSystem*> systemsIn(engine::Scene& scene) {
    std::vector<ParticleSystem*> found = scene.findComponents<ParticleSystem>();
    std::erase_if(
        found, [](const ParticleSystem* s) { return s->object().name().starts_with("tyreSmoke"); });
    return found;
}

bool isPreset(const ParticleSystem& system, ParticlePreset preset) {
    const auto settings = ParticleSystem::settingsOf(preset);
    return system.settings.startColor == settings.startColor &&
           system.settings.lifeMax == settings.lifeMax;
}

class CarEffectsTest : public gameplay_test::PlayerCarFixture {};

TEST_F(CarEffectsTest, NitroFlameTrailsBehindTheCarOnlyWhileTheBoostRuns) {
    buildLevel(game::mode::Career);
    EXPECT_TRUE(systemsIn(scene()).empty());
    nos->IsNosRun = true;
    runFor(0.2);
    ASSERT_TRUE(nos->nitroFlame);
    ParticleSystem& flame = *nos->nitroFlame;
    EXPECT_TRUE(flame.additive);
    EXPECT_EQ(flame.object().transform().parent(), car);
    // The pieces the manager switches by index keep their places.
    EXPECT_EQ(car->transform().child(0)->name(), "nitro");
    ASSERT_FALSE(flame.particles().empty());
    const glm::vec3 back = -car->transform().forward();
    for (const auto& p : flame.particles())
        EXPECT_GT(glm::dot(glm::normalize(p.velocity), back), 0.9f);

    nos->IsNosRun = false;
    runFor(0.4);
    EXPECT_FALSE(flame.emitting);
    EXPECT_TRUE(flame.particles().empty());

    nos->IsNosRun = true;  // the next boost lights the same flame again
    runFor(0.1);
    EXPECT_EQ(nos->nitroFlame.get(), &flame);
    EXPECT_FALSE(flame.particles().empty());
}

TEST_F(CarEffectsTest, CrashThrowsSmokeAndChipsThatPlayOutWhileTimeStandsStill) {
    buildLevel(game::mode::Career);
    const glm::vec3 at = car->transform().position();
    enter("vlc");
    std::vector<ParticleSystem*> made = systemsIn(scene());
    ASSERT_EQ(made.size(), 3u);
    EXPECT_FALSE(made[0]->additive);
    EXPECT_FALSE(made[1]->additive);
    EXPECT_TRUE(isPreset(*made[2], ParticlePreset::Sparks));
    EXPECT_TRUE(made[2]->additive);
    for (ParticleSystem* s : made) {
        EXPECT_TRUE(s->unscaledTime);
        // Smoke and chips at the car, the sparks at its side that met the hurdle.
        EXPECT_LT(glm::distance(s->object().transform().position(), at),
                  s == made[2] ? 2.6f : 1.0f);
    }
    runFor(1.1);  // the failure signal: game time all but stops; the sparks are out
    ASSERT_FLOAT_EQ(timeScale(), 0.0001f);
    ASSERT_EQ(systemsIn(scene()).size(), 2u);
    const float age = systemsIn(scene()).front()->particles().front().age;
    runFor(0.5);
    ASSERT_FALSE(systemsIn(scene()).empty());
    EXPECT_GT(systemsIn(scene()).front()->particles().front().age, age + 0.4f);
    runFor(5.0);
    EXPECT_TRUE(systemsIn(scene()).empty());
}

class GamePlayEffectsTest : public testing_support::ContentFixture {
protected:
    GamePlayEffectsTest() : ContentFixture(testing_support::gamePlayScenes()) {
        engine::ControllerSettings::Instance().reset();
        GameManager::winbool = GameManager::failbool = false;
    }
    void start() {
        game::MenuManager::singleModeIntValue = game::mode::Career;
        prefs.setInt(game::currentLevelKey(game::mode::Career), 0);
        ASSERT_TRUE(runtime->loadSceneNow("GamePlay"));
        frames(2);
        ASSERT_NE(GameManager::instance, nullptr);
    }
};

TEST_F(GamePlayEffectsTest, EffectTemplatesThrowTheirParticles) {
    start();
    const GameManager& gm = *GameManager::instance;
    struct Case {
        const char* label;
        std::shared_ptr<const engine::Template> effect;
        ParticlePreset preset;
    };
    const Case cases[] = {
        {"crackshammer", gm.crackshammer, ParticlePreset::Cracks},
        {"smokehammer", gm.smokehammer, ParticlePreset::Smoke},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(c.effect);
        engine::SceneObject& made =
            scene().instantiate(*c.effect, {0, 30, 0}, glm::quat(1, 0, 0, 0));
        EXPECT_EQ(made.name(), c.label);
        frames(1);
        auto* system = made.get<ParticleSystem>();
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->additive, ParticleSystem::additiveOf(c.preset));
        EXPECT_EQ(system->particles().size(),
                  static_cast<std::size_t>(ParticleSystem::settingsOf(c.preset).burstCount));
        made.destroy();
    }
}

TEST_F(GamePlayEffectsTest, WinShowsFireworksOverTheClosingShot) {
    start();
    GameManager& gm = *GameManager::instance;
    GameManager::winbool = true;
    frames(2);
    engine::SceneObject* shot = nullptr;
    for (const auto& cut : gm.endcutcnes)
        if (cut && cut->activeSelf()) shot = cut.get();
    ASSERT_NE(shot, nullptr) << "no closing shot shown";

    runFor(0.6);  // the shells go up one after another
    const std::vector<ParticleSystem*> bursts = systemsIn(scene());
    ASSERT_EQ(bursts.size(), 3u);
    const engine::Transform& view = shot->transform();
    for (ParticleSystem* burst : bursts) {
        EXPECT_TRUE(burst->additive);
        EXPECT_FALSE(burst->particles().empty());
        // In front of the shot's camera, where it looks.
        const glm::vec3 local = view.inverseTransformPoint(burst->object().transform().position());
        EXPECT_GT(local.z, 10.0f);
    }
    runFor(3.0);
    EXPECT_TRUE(systemsIn(scene()).empty());
}

}  // namespace
