// Particles: bursts and streams are sent, age, move under their preset's forces and die.
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/render/ParticleSystem.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::ParticlePreset;
using engine::ParticleSystem;

// Steps particle systems through the fixture's runtime and reads their particle lists back after
// chosen amounts of time. A test adds a system with a preset, sets its flags or settings before
// the first frame where that matters, advances with frames or runFor, then compares ages,
// positions, colours or counts with the values settingsOf gives for that preset. Systems made in
// one test share the runtime's scene, clock and quality setting, so what an earlier loop round
// changed or left behind is still there for the next. Fixed seeds keep the counts and positions
// repeatable.
class ParticlesTest : public testing_support::RuntimeFixture {
protected:
    // Objects already marked for destruction are left out, so a finished effect counts as gone
    // even if the scene still holds it. Each true condition adds 1 to the sum.
    int liveObjects(const std::string& name) const {
        int n = 0;
        for (const auto& o : runtime->activeScene().objects())
            n += o->name() == name && !o->destroyPending();
        return n;
    }
};

TEST_F(ParticlesTest, PresetsGlowOrNotAndBurstOrStream) {
    struct Case {
        ParticlePreset preset;
        const char* label;
        bool additive;
        bool bursts;
        bool streams;
    };
    // Smoke is the one row with both flags set. Every row has at least one of them, which is why
    // the last check in the loop can ask for particles from all presets alike.
    const Case cases[] = {
        {ParticlePreset::Fireworks, "fireworks", false, true, false},
        {ParticlePreset::NitroFlame, "nitro flame", true, false, true},
        {ParticlePreset::NitroGlow, "nitro glow", true, false, true},
        {ParticlePreset::Smoke, "smoke", false, true, true},
        {ParticlePreset::TyreSmoke, "tyre smoke", false, false, true},
        {ParticlePreset::Sparks, "sparks", true, true, false},
        {ParticlePreset::Cracks, "cracks", false, true, false},
        {ParticlePreset::Rain, "rain", false, false, true},
        {ParticlePreset::Snow, "snow", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ParticleSystem& system = scene().create(c.label).add<ParticleSystem>(c.preset);
        EXPECT_EQ(system.additive, c.additive);
        EXPECT_EQ(ParticleSystem::additiveOf(c.preset), c.additive);
        runtime->frame(0.0);  // starts it without moving time
        // A stream needs time to pass before it sends anything, so after a frame of zero length
        // only a burst can have filled the list.
        EXPECT_EQ(!system.particles().empty(), c.bursts);
        runtime->frame(0.1);
        // By now a burst-only system has stopped emitting while its particles live on, so emitting
        // tells streams from bursts even though neither list is empty.
        EXPECT_EQ(system.emitting, c.streams);
        EXPECT_FALSE(system.particles().empty());
    }
}

// Follows one burst from its first frame to the removal of its object. The settings are held as a
// copy, so lifeMax can still be read once the system may be gone.
TEST_F(ParticlesTest, ABurstSpawnsAgesAndDiesThenItsObjectGoes) {
    ParticleSystem& burst =
        engine::spawnParticles(scene(), ParticlePreset::Fireworks, {0, 30, 0}, {1, 0, 0, 0}, 7u);
    frames(1);
    const auto settings = ParticleSystem::settingsOf(ParticlePreset::Fireworks);
    ASSERT_EQ(burst.particles().size(), static_cast<std::size_t>(settings.burstCount));
    for (const auto& p : burst.particles()) {
        EXPECT_GE(p.life, settings.lifeMin);
        EXPECT_LE(p.life, settings.lifeMax);
        // The burst is sent and aged within the same frame, so even brand new particles have an
        // age above zero.
        EXPECT_GT(p.age, 0.0f);
    }
    runFor(0.5);
    ASSERT_FALSE(burst.particles().empty());
    const auto& p = burst.particles().front();
    // One frame of 1/60 s plus the half second gives about 0.517 s, as the burst was sent in the
    // very first frame.
    EXPECT_NEAR(p.age, 0.5f + 1.0f / 60.0f, 1e-3f);
    // Colours and sizes move from the start values towards the end ones.
    EXPECT_LT(p.color.a, settings.startColor.a);
    EXPECT_LT(p.size, settings.startSize);
    EXPECT_EQ(liveObjects("particles"), 1);

    // Time already spent comes on top of this, so even a particle with the longest life has died.
    // The object must then remove itself, as nothing here destroys it; burst must not be used
    // after this point.
    runFor(settings.lifeMax + 0.1);
    EXPECT_EQ(liveObjects("particles"), 0);
}

TEST_F(ParticlesTest, EachPresetMovesAsItShould) {
    struct Case {
        ParticlePreset preset;
        const char* label;
        float minRise;  // mean height gained after 0.5 s, lower and upper bound
        float maxRise;
        bool grows;
    };
    // Bounds are on the change in height, so falling is negative: a mean height of 49 gives -1,
    // which lies between -10 and -0.05 and passes as a fall.
    const Case cases[] = {
        {ParticlePreset::Cracks, "cracks fall", -10.0f, -0.05f, false},
        {ParticlePreset::Smoke, "smoke rises and swells", 0.05f, 10.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        engine::SceneObject& o = scene().create(c.label);
        o.transform().setPosition({0, 50, 0});
        ParticleSystem& system = o.add<ParticleSystem>(c.preset, 3u);
        // Switched on by hand so that a preset that only bursts is treated the same way as one
        // that streams.
        system.emitting = true;
        frames(1);
        system.emitting = false;  // only the first particles, so they share an age
        runFor(0.5);
        // Stops the test before the mean below would divide by zero.
        ASSERT_FALSE(system.particles().empty());
        float rise = 0.0f;
        for (const auto& p : system.particles())
            rise += p.position.y - 50.0f;
        rise /= static_cast<float>(system.particles().size());
        EXPECT_GT(rise, c.minRise);
        EXPECT_LT(rise, c.maxRise);
        const auto settings = ParticleSystem::settingsOf(c.preset);
        // The particles share an age, so the first one stands for all. For the preset that does
        // not grow, the size must be no larger than at the start.
        EXPECT_EQ(system.particles().front().size > settings.startSize, c.grows);
    }
}

// Runs rain and snow through the same checks: the direction of fall, the spread, and the shift
// when the holder moves.
TEST_F(ParticlesTest, WeatherFallsOverAWideAreaAndTravelsWithItsHolder) {
    for (const ParticlePreset preset : {ParticlePreset::Rain, ParticlePreset::Snow}) {
        engine::SceneObject& camera = scene().create("camera");
        camera.transform().setPosition({0, 20, 0});
        ParticleSystem& weather = camera.add<ParticleSystem>(preset, 5u);
        weather.followsObject = true;
        runFor(0.5);
        ASSERT_GT(weather.particles().size(), 50u);
        const auto box = ParticleSystem::settingsOf(preset).spawnBox;
        float left = 0.0f, right = 0.0f;
        for (const auto& p : weather.particles()) {
            EXPECT_LT(p.velocity.y, 0.0f);
            // The extra 2 units leave room for sideways drift after a drop has left the spawn box.
            EXPECT_LE(std::abs(p.position.x), box.x + 2.0f);
            left = std::min(left, p.position.x);
            right = std::max(right, p.position.x);
        }
        // Positions may reach box.x on either side, so a full sheet is about twice box.x wide.
        // With box.x at 10, a spread of more than 10 is asked for.
        EXPECT_GT(right - left, box.x);  // a sheet, not a single stream

        // Drive the holder 30 units along: the drops already falling come along with it.
        const float before = weather.particles().front().position.z;
        camera.transform().setPosition({0, 20, 30});
        frames(1);
        // Compares the same front particle before and after one frame. The tolerance of 1 covers
        // its own movement during that frame.
        EXPECT_NEAR(weather.particles().front().position.z, before + 30.0f, 1.0f);
        // The extra frame lets the scene drop this camera and its weather before the next preset
        // makes its own.
        camera.destroy();
        frames(1);
    }
}

TEST_F(ParticlesTest, NitroFlameBlowsOutBackwardsWhileOnAndDiesOutWhenOff) {
    engine::SceneObject& exhaust = scene().create("exhaust");
    exhaust.transform().setEulerAngles({0, 90, 0});  // facing +x, so backwards is -x
    ParticleSystem& flame = exhaust.add<ParticleSystem>(ParticlePreset::NitroFlame);
    runFor(0.2);
    ASSERT_GT(flame.particles().size(), 5u);
    for (const auto& p : flame.particles()) {
        // The x part must make up over nine tenths of the speed, which keeps each particle within
        // about 26 degrees of straight back. A velocity of (-10, 1, 0) has length 10.05 and
        // passes, since -10 is below -9.05.
        EXPECT_LT(p.velocity.x, -0.9f * glm::length(p.velocity));
        EXPECT_LE(p.position.x, 0.0f);
    }
    EXPECT_LE(flame.particles().size(),
              static_cast<std::size_t>(
                  ParticleSystem::settingsOf(ParticlePreset::NitroFlame).maxParticles));
    // Switching off stops new particles but leaves the existing ones to run out, and 0.3 s has to
    // be longer than they live.
    flame.emitting = false;
    runFor(0.3);
    EXPECT_TRUE(flame.particles().empty());
    // A system counts as alive while it emits or still has particles, so both must have ended
    // here.
    EXPECT_FALSE(flame.alive());
    EXPECT_FALSE(flame.object().destroyPending());  // a car's flame stays for the next boost
}

TEST_F(ParticlesTest, TimeScaleFreezesParticlesUnlessTheyRunOnRealTime) {
    ParticleSystem& scaled = scene().create("scaled").add<ParticleSystem>(ParticlePreset::Smoke);
    ParticleSystem& real = scene().create("real").add<ParticleSystem>(ParticlePreset::Smoke);
    real.unscaledTime = true;
    // Both systems send their burst in this frame, before time is frozen; without it there would
    // be no front particle to read.
    frames(1);
    runtime->clock().setTimeScale(0.0f);
    const float scaledAge = scaled.particles().front().age;
    const float realAge = real.particles().front().age;
    runFor(0.5);
    // Exact equality is meant: a frame at time scale zero adds nothing at all to the age.
    EXPECT_EQ(scaled.particles().front().age, scaledAge);
    EXPECT_NEAR(real.particles().front().age, realAge + 0.5f, 1e-3f);
}

// The particle count is what effects cost to draw: low quality sends fewer of every burst and
// stream, high more, and the cap moves with it.
TEST_F(ParticlesTest, LowQualitySendsFewerParticlesAndHighMore) {
    // Sets the quality before the system exists and uses the same seed on each call, so the counts
    // differ through quality alone. The count is taken before the object is destroyed, because s
    // refers to a component of that object.
    const auto count = [this](engine::RenderQuality quality, ParticlePreset preset) {
        engine::ParticleDetail::of(*runtime).quality = quality;
        ParticleSystem& s = scene().create("s").add<ParticleSystem>(preset, 4u);
        runFor(0.2);  // every burst still alive
        const std::size_t n = s.particles().size();
        s.object().destroy();
        frames(1);
        return n;
    };
    for (const ParticlePreset preset :
         {ParticlePreset::Fireworks, ParticlePreset::Sparks, ParticlePreset::TyreSmoke,
          ParticlePreset::NitroFlame, ParticlePreset::Rain}) {
        SCOPED_TRACE(static_cast<int>(preset));
        const std::size_t low = count(engine::RenderQuality::Low, preset);
        const std::size_t medium = count(engine::RenderQuality::Medium, preset);
        const std::size_t high = count(engine::RenderQuality::High, preset);
        EXPECT_GT(low, 0u);
        // Low must stay under 60 percent of medium: with 100 particles at medium, 59 pass and 60
        // do not count as clearly fewer.
        EXPECT_LT(static_cast<float>(low), 0.6f * static_cast<float>(medium));
        EXPECT_GT(high, medium);
    }
}

// A palette gives each particle one of its colours; a delayed burst waits its turn.
TEST_F(ParticlesTest, PaletteColoursAndDelayedBursts) {
    ParticleSystem& shell =
        scene().create("shell").add<ParticleSystem>(ParticlePreset::Fireworks, 9u);
    const glm::vec4 red{1, 0, 0, 1};
    const glm::vec4 green{0, 1, 0, 1};
    // Palette and delay are changed on this system's own settings before its first frame, so the
    // burst has not yet been sent with the preset's values.
    shell.settings.palette = {red, green};
    shell.settings.delay = 0.5f;
    runFor(0.4);
    EXPECT_TRUE(shell.particles().empty());
    // A system still waiting out its delay has no particles but must report itself alive, or it
    // could be taken for finished before it ever fired.
    EXPECT_TRUE(shell.alive());
    runFor(0.2);
    ASSERT_FALSE(shell.particles().empty());
    int reds = 0;
    int greens = 0;
    for (const auto& p : shell.particles()) {
        reds += p.tint == red;
        greens += p.tint == green;
        // Fading towards its own colour times the end colour, never to another shell's.
        EXPECT_EQ(p.color.b, 0.0f);
    }
    EXPECT_GT(reds, 10);
    EXPECT_GT(greens, 10);
    // Each tint must equal one palette entry exactly. A blend of red and green would be counted in
    // neither sum and make the total fall short.
    EXPECT_EQ(reds + greens, static_cast<int>(shell.particles().size()));
}

TEST_F(ParticlesTest, SameSeedSameParticles) {
    // Returns copies of the positions after ten frames, so the result does not depend on the
    // effect living on. Earlier runs are not cleared away, and they must not influence later ones.
    auto run = [this](std::uint32_t seed) {
        ParticleSystem& s =
            engine::spawnParticles(scene(), ParticlePreset::Cracks, {1, 2, 3}, {1, 0, 0, 0}, seed);
        frames(10);
        std::vector<glm::vec3> where;
        for (const auto& p : s.particles())
            where.push_back(p.position);
        return where;
    };
    const auto first = run(11u);
    // Positions are compared exactly, without a tolerance: the same seed and the same frame steps
    // have to give identical floats.
    EXPECT_EQ(first, run(11u));
    EXPECT_NE(first, run(12u));
}

TEST_F(ParticlesTest, EffectsLeaveTheGamesRandomNumbersAlone) {
    // A fresh generator stands for the runtime's one in its untouched state. If the burst drew
    // even one number from the runtime, the two would be out of step at the comparison.
    engine::Random reference;
    engine::spawnParticles(scene(), ParticlePreset::Fireworks, {0, 0, 0});
    frames(5);
    EXPECT_EQ(runtime->random().range(0, 1000000), reference.range(0, 1000000));
}

}  // namespace
