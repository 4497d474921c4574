// Facing sprites, rope lines, scrolling textures and effects spawned on show.
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "support/RuntimeFixture.h"
#include "track/effects/CAREFFECT.h"
#include "track/effects/Liner.h"
#include "track/effects/ScrollingTextures.h"
#include "track/effects/billboard_.h"

namespace {

using testing_support::RuntimeFixture;

// Checks small scene components by placing objects, stepping frames and reading back transforms,
// line points, texture offsets or spawned copies, with a tolerance where floats are computed. The
// fixtures build their objects before any frame has run, so a test can still set fields that a
// component reads at its start or when it is shown. The sprite and rope tests then move what the
// component looks at and step again, to tell following from a single setup. The scrolling tests
// compare offsets with the runtime's clock, and the spawn tests count named copies in the scene.
void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// ---- billboard_ ----

class BillboardTest : public RuntimeFixture {};

TEST_F(BillboardTest, FacesTheCameraFullyOrOnlyAboutTheVertical) {
    struct Case {
        const char* label;
        bool rotateYOnly;
        glm::vec3 towardsFirst;  // where it should face, before normalising
        glm::vec3 towardsAfterMove;
    };
    // The sprite stays at the origin, so the camera's position is also the direction to face. The
    // upright row drops the height: for a camera at (10, 5, 0) it faces (1, 0, 0), while the full
    // one faces about (0.89, 0.45, 0).
    const Case cases[] = {
        {"fully", false, {10, 5, 0}, {0, 5, -10}},
        {"upright", true, {10, 0, 0}, {0, 0, -10}},
    };
    engine::SceneObject& camera = scene().create("camera");
    camera.add<engine::Camera>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Puts the shared camera back, since the previous round left it at its second position.
        camera.transform().setPosition({10, 5, 0});
        engine::SceneObject& sprite = scene().create("sprite");
        sprite.add<game::billboard_>().rotateY_only = c.rotateYOnly;
        frames(1);
        expectNear(sprite.transform().forward(), glm::normalize(c.towardsFirst));

        // It keeps following the camera it took at start.
        camera.transform().setPosition({0, 5, -10});
        frames(1);
        expectNear(sprite.transform().forward(), glm::normalize(c.towardsAfterMove));
        sprite.destroy();
    }
}

// ---- Liner ----

class LinerTest : public RuntimeFixture {
protected:
    // Leaves OtherObject unset. Each test decides whether to attach the weight before the first
    // frame, which is when the rope makes up its mind.
    LinerTest() {
        rope = &scene().create("rope");
        rope->transform().setPosition({0, 10, 0});
        liner = &rope->add<game::Liner>();
        weight = &scene().create("weight");
        weight->transform().setPosition({2, 4, 1});
    }
    engine::SceneObject* rope = nullptr;
    engine::SceneObject* weight = nullptr;
    game::Liner* liner = nullptr;
};

TEST_F(LinerTest, DrawsTwoWorldPointsBetweenTheEndsAndFollowsThem) {
    auto& renderer = rope->add<engine::LineRenderer>();
    // Starts from the opposite value, so that finding true later shows the rope set it.
    renderer.useWorldSpace = false;
    liner->OtherObject = weight;
    liner->RopeWidth = 0.3f;
    frames(1);
    EXPECT_EQ(liner->line.get(), &renderer);
    EXPECT_FLOAT_EQ(renderer.width, 0.3f);
    EXPECT_TRUE(renderer.useWorldSpace);
    ASSERT_EQ(renderer.positions.size(), 2u);
    expectNear(renderer.positions[0], {0, 10, 0});
    expectNear(renderer.positions[1], {2, 4, 1});

    rope->transform().setPosition({1, 11, 0});
    weight->transform().setPosition({-3, 2, 5});
    frames(1);
    // Still two points after the second frame: the ends are overwritten, not added to the list.
    ASSERT_EQ(renderer.positions.size(), 2u);
    expectNear(renderer.positions[0], {1, 11, 0});
    expectNear(renderer.positions[1], {-3, 2, 5});
}

TEST_F(LinerTest, WithoutOtherObjectWarnsOnceAndDrawsNothing) {
    auto& renderer = rope->add<engine::LineRenderer>();
    // Many frames, so that a warning repeated on each update would show up as more than one.
    frames(30);
    int warnings = 0;
    for (const auto& line : captured->lines()) {
        if (line.level == engine::LogLevel::Warning &&
            line.text.find("OtherObject must be attached") != std::string::npos)
            ++warnings;
    }
    EXPECT_EQ(warnings, 1);
    // The renderer is there to be found, yet the rope leaves its line empty when the other end is
    // missing.
    EXPECT_FALSE(liner->line);
    EXPECT_TRUE(renderer.positions.empty());
    // Attaching the end later does not wake a rope that gave up at start.
    liner->OtherObject = weight;
    frames(2);
    EXPECT_TRUE(renderer.positions.empty());
}

// ---- ScrollingTextures, ScrollingTexturesNew ----

template <class T>
class ScrollingTexturesTest : public RuntimeFixture {
protected:
    // Sets the horizontal speed only and keeps the vertical default, which offsetAt relies on. The
    // second sign has a renderer but no scroller, to catch offsets written to the wrong object.
    ScrollingTexturesTest() {
        engine::SceneObject& sign = scene().create("sign");
        mesh = &sign.add<engine::MeshRenderer>();
        scroller = &sign.add<T>();
        scroller->horizontalScrollSpeed = 0.5f;
        engine::SceneObject& other = scene().create("other sign");
        untouched = &other.add<engine::MeshRenderer>();
    }
    // Frames of two physics steps each, so every frame scrolls.
    void frames(int count) {
        // Takes the place of the fixture's own frames within these tests. The frame length of 0.04
        // s also sets the expected numbers further down.
        for (int i = 0; i < count; ++i)
            runtime->frame(0.04);
    }
    glm::vec2 offset() const { return {mesh->textureOffset.x, mesh->textureOffset.y}; }
    // Expected offset as a plain product of game time and speed, not a running sum: at 0.4 s it is
    // (0.2, 0.012). The factors must match the speed set in the constructor and the vertical
    // default.
    glm::vec2 offsetAt(double t) const {
        return {static_cast<float>(t) * 0.5f, static_cast<float>(t) * 0.03f};
    }
    double now() const { return runtime->clock().time(); }

    engine::MeshRenderer* mesh = nullptr;
    engine::MeshRenderer* untouched = nullptr;
    T* scroller = nullptr;
};

using Scrollers = ::testing::Types<game::ScrollingTextures, game::ScrollingTexturesNew>;
// Each test below runs once per type, so both classes have to behave the same. The base class
// depends on T, which is why the tests reach its members through this.
TYPED_TEST_SUITE(ScrollingTexturesTest, Scrollers);

TYPED_TEST(ScrollingTexturesTest, OffsetIsGameTimeTimesSpeedOnItsOwnRendererOnly) {
    EXPECT_FLOAT_EQ(this->scroller->verticalScrollSpeed, 0.03f);
    this->frames(10);
    // Makes sure enough time has passed for the offset to be clearly away from zero; otherwise a
    // scroller that did nothing could pass the comparisons.
    ASSERT_GT(this->now(), 0.3);
    EXPECT_NEAR(this->offset().x, this->offsetAt(this->now()).x, 1e-5f);
    EXPECT_NEAR(this->offset().y, this->offsetAt(this->now()).y, 1e-5f);
    EXPECT_EQ(this->untouched->textureOffset, glm::vec3(0.0f));
}

TYPED_TEST(ScrollingTexturesTest, TimeScaleZeroHoldsTheOffsetAndItGoesOnFromThere) {
    this->frames(5);
    // Holding must be exact, as the offset depends on game time and that stands still at scale
    // zero.
    const glm::vec2 held = this->offset();
    const double heldTime = this->now();
    this->runtime->clock().setTimeScale(0.0f);
    this->frames(20);
    EXPECT_EQ(this->offset(), held);
    this->runtime->clock().setTimeScale(1.0f);
    this->frames(1);
    // One frame's worth further, not the 20 frames of real time that passed.
    EXPECT_NEAR(this->now(), heldTime + 0.04, 1e-6);
    EXPECT_NEAR(this->offset().x, this->offsetAt(heldTime + 0.04).x, 1e-5f);
}

// The trigger flips the scroll flag each time. While it is off the clock runs on, so the offset
// catches up at once when scrolling resumes.
TYPED_TEST(ScrollingTexturesTest, TriggerFreezesAndThenJumpsToTheCurrentTime) {
    this->frames(5);
    this->scroller->DoActivateTrigger();
    EXPECT_FALSE(this->scroller->scroll);
    const glm::vec2 frozen = this->offset();
    this->frames(10);
    EXPECT_EQ(this->offset(), frozen);
    this->scroller->DoActivateTrigger();
    this->frames(1);
    EXPECT_NEAR(this->offset().x, this->offsetAt(this->now()).x, 1e-5f);
    // Eleven frames of 0.04 s at speed 0.5 move the offset by 0.22. Carrying on from the frozen
    // value would add just 0.02, so this tells a jump from a resume.
    EXPECT_GT(this->offset().x, frozen.x + 0.2f);
}

// ---- CAREFFECT ----

class CareffectTest : public RuntimeFixture {
protected:
    CareffectTest() {
        spot = &scene().create("POS");
        spot->transform().setPosition({3, 4, 5});
        spot->transform().setEulerAngles({0, 90, 0});
        holder = &scene().create("car effect");
        // Hidden before the component is added, so nothing can spawn until a test shows the holder
        // with its template and marker in place.
        holder->setActive(false);
        effect = &holder->add<game::CAREFFECT>();
        effect->EFFECT = std::make_shared<engine::Template>(
            "spark", [](engine::SceneObject& root) { root.add<engine::MeshRenderer>(); });
        effect->POS = spot;
    }
    // Finds copies by the template's name and skips those about to be destroyed. The scene keeps
    // ownership; the pointers are just for looking at.
    std::vector<engine::SceneObject*> copies() const {
        std::vector<engine::SceneObject*> found;
        for (const auto& o : runtime->activeScene().objects())
            if (o->name() == "spark" && !o->destroyPending()) found.push_back(o.get());
        return found;
    }
    engine::SceneObject* spot = nullptr;
    engine::SceneObject* holder = nullptr;
    game::CAREFFECT* effect = nullptr;
};

// Each switch from hidden to shown spawns once, and hiding the holder does not take earlier copies
// away, so three rounds leave three.
TEST_F(CareffectTest, EveryShowLeavesAnotherCopyAtTheMarker) {
    for (int i = 0; i < 3; ++i) {
        holder->setActive(true);
        frames(1);
        holder->setActive(false);
        frames(1);
    }
    const auto made = copies();
    ASSERT_EQ(made.size(), 3u);
    for (engine::SceneObject* copy : made) {
        expectNear(copy->transform().position(), {3, 4, 5});
        expectNear(copy->transform().forward(), spot->transform().forward());
        // Copies take the marker's place and direction but hang under no parent, so they do not
        // move or vanish with the marker or the holder.
        EXPECT_EQ(copy->transform().parent(), nullptr);
    }
}

TEST_F(CareffectTest, MissingTemplateOrMarkerSpawnsNothing) {
    effect->POS = nullptr;
    holder->setActive(true);
    frames(1);
    holder->setActive(false);
    // The marker is put back before the template is removed, so each show lacks exactly one of the
    // two and each gap is tested by itself.
    effect->POS = spot;
    effect->EFFECT = nullptr;
    holder->setActive(true);
    frames(1);
    EXPECT_TRUE(copies().empty());
}

}  // namespace
