// The order in which the runtime calls component hooks, within a frame and across frames.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "support/RuntimeFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Journal = std::vector<std::string>;

// Writes "label:hook" for each hook it receives. Recorders that share one journal produce a single
// sequence, which shows the order between objects as well as within one.
class Recorder : public engine::Behaviour<Recorder> {
public:
    Recorder(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixed"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

private:
    void note(const char* hook) { journal_.push_back(label_ + ":" + hook); }
    Journal& journal_;
    std::string label_;
};

class LifecycleTest : public testing_support::RuntimeFixture {
protected:
    // The journal without physics steps, for tests about the other hooks.
    Journal framesOnly() const {
        // Physics steps come at 0.02 s of game time while frames last 1/60 s, so how many fall
        // into a frame varies. Dropping them keeps the expected lists independent of that.
        Journal out;
        for (const auto& line : journal) {
            if (!line.ends_with(":fixed")) out.push_back(line);
        }
        return out;
    }
    Journal journal;
};

TEST_F(LifecycleTest, FirstFrameRunsHooksInFrameOrder) {
    engine::SceneObject& o = scene().create("car");
    o.add<Recorder>(journal, "a");
    // Adding to a visible object wakes and enables the component immediately, while start waits
    // for the first frame.
    EXPECT_THAT(journal, ElementsAre("a:awake", "a:enable"));
    journal.clear();

    // 1/60 s frames: the first physics step (0.02 s) is due on the second frame.
    frames(1);
    EXPECT_THAT(journal, ElementsAre("a:start", "a:update", "a:late"));
    journal.clear();
    frames(1);
    EXPECT_THAT(journal, ElementsAre("a:fixed", "a:update", "a:late"));
}

TEST_F(LifecycleTest, BuildScopeWakesComponentsAfterTheBuilderSetTheirFields) {
    {
        // While the scope is open, added components stay asleep. Leaving the block wakes them, the
        // parent's before the child's, and each one is enabled before the next wakes.
        engine::Scene::BuildScope scope(scene());
        engine::SceneObject& o = scene().create("panel");
        o.add<Recorder>(journal, "a");
        scene().create("child", &o).add<Recorder>(journal, "b");
        EXPECT_THAT(journal, IsEmpty());
    }
    EXPECT_THAT(journal, ElementsAre("a:awake", "a:enable", "b:awake", "b:enable"));
}

TEST_F(LifecycleTest, HiddenObjectWakesOnlyWhenFirstShown) {
    engine::SceneObject& parent = scene().create("parent");
    parent.setActive(false);
    engine::SceneObject& child = scene().create("child", &parent);
    child.add<Recorder>(journal, "c");
    frames(3);
    EXPECT_THAT(journal, IsEmpty());
    // The child's own flag is untouched by hiding the parent. Only the combined state, which takes
    // the parents into account, is false.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.setActive(true);
    EXPECT_THAT(journal, ElementsAre("c:awake", "c:enable"));
    journal.clear();
    frames(1);
    EXPECT_THAT(journal, ElementsAre("c:start", "c:update", "c:late"));
}

TEST_F(LifecycleTest, HidingAndDisablingStopFrameHooksWithoutRestarting) {
    engine::SceneObject& o = scene().create("o");
    Recorder& r = o.add<Recorder>(journal, "a");
    // Lets start and the first updates pass, so that a second start further down would stand out
    // in the cleared journal.
    frames(2);
    journal.clear();

    o.setActive(false);
    frames(2);
    o.setActive(true);
    r.setEnabled(false);
    frames(1);
    r.setEnabled(true);
    frames(1);
    // Hiding and showing the object give the first pair, switching the component off and on the
    // second. Only the last frame finds it active, so there is one update and one late update, and
    // no second start.
    EXPECT_THAT(framesOnly(), ElementsAre("a:disable", "a:enable", "a:disable", "a:enable",
                                          "a:update", "a:late"));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    class Destroyer : public engine::Behaviour<Destroyer> {
    public:
        engine::SceneObject* victim = nullptr;
        Journal* journal = nullptr;
        void update() override {
            victim->destroy();
            // Records the state right after the request: the object must still exist and be marked
            // as pending, not already be gone.
            journal->push_back(victim->destroyPending() ? "pending" : "gone");
        }
    };
    engine::SceneObject& victim = scene().create("victim");
    victim.add<Recorder>(journal, "v");
    // The child in between has no recorder. The "g" lines therefore show that destruction reaches
    // through it to the grandchild.
    scene().create("grandchild", &scene().create("child", &victim)).add<Recorder>(journal, "g");
    engine::Ref<engine::SceneObject> ref(victim);
    frames(1);
    journal.clear();

    // The destroyer sits after the victim, so the victim still runs this frame.
    Destroyer& d = scene().create("destroyer").add<Destroyer>();
    // The fields can be set after the component is added, because its first update only comes with
    // the next frame.
    d.victim = &victim;
    d.journal = &journal;
    frames(1);
    // Both recorders still get their late update after the request. Teardown then goes from parent
    // to descendant, and each component is disabled before it is destroyed.
    EXPECT_THAT(framesOnly(), ElementsAre("v:update", "g:update", "pending", "v:late", "g:late",
                                          "v:disable", "v:destroy", "g:disable", "g:destroy"));
    // The reference does not keep the object alive: it turns empty once the object is destroyed,
    // where a plain pointer would dangle.
    EXPECT_FALSE(ref);
    EXPECT_EQ(scene().find("grandchild", true), nullptr);
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    class Spawner : public engine::Behaviour<Spawner> {
    public:
        Journal* journal = nullptr;
        // Limits the spawner to one object. Without it, the second frame would spawn another and
        // add its lines to the journal.
        bool spawned = false;
        void update() override {
            if (spawned) return;
            spawned = true;
            scene().create("spawned").add<Recorder>(*journal, "s");
        }
    };
    scene().create("spawner").add<Spawner>().journal = &journal;
    frames(1);
    // The new component wakes inside the running update but takes no further part in that frame,
    // not even in its late update.
    EXPECT_THAT(journal, ElementsAre("s:awake", "s:enable"));
    journal.clear();
    frames(1);
    EXPECT_THAT(journal, ElementsAre("s:start", "s:update", "s:late"));
}

TEST_F(LifecycleTest, ThrowingHookIsLoggedAndTheFrameGoesOn) {
    class Faulty : public engine::Behaviour<Faulty> {
    public:
        void update() override { throw std::runtime_error("boom"); }
    };
    // Created before the recorder's object, so the exception comes first and would cost the
    // recorder its update if it ended the loop.
    scene().create("faulty").add<Faulty>();
    scene().create("after").add<Recorder>(journal, "a");
    frames(1);
    EXPECT_THAT(journal, ElementsAre("a:awake", "a:enable", "a:start", "a:update", "a:late"));
    // The log line has to name the hook, the object and the exception's own text, so that a
    // failure can be traced to its source.
    EXPECT_TRUE(captured->contains("Exception in update of \"faulty\": boom"));
}

TEST_F(LifecycleTest, TimeScaleSlowsPhysicsStepsAndGameTimeButNotRealTime) {
    engine::SceneObject& o = scene().create("o");
    o.add<Recorder>(journal, "a");
    runtime->clock().setTimeScale(0.5f);
    // 60 frames of 1/60 s make one real second, which at half speed is 0.5 s of game time. At full
    // speed the same frames would bring about 50 physics steps: the step length stays the same and
    // only their number drops.
    frames(60);
    const auto fixedSteps = std::count(journal.begin(), journal.end(), "a:fixed");
    EXPECT_EQ(fixedSteps, 25);  // 0.5 s of game time in 0.02 s steps
    EXPECT_NEAR(runtime->clock().time(), 0.5, 1e-4);
    EXPECT_NEAR(runtime->clock().realtimeSinceStartup(), 1.0, 1e-4);
}

}  // namespace
