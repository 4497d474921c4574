// Timed sequences: waits in game time, real time and one frame; stopping by name and by hiding.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "support/RuntimeFixture.h"

namespace {

using ::testing::ElementsAre;

// These tests start coroutine sequences on components and step the runtime frame by frame to see
// when each resumes or ends. Show writes a line to its step list after a wait, so one comparison
// checks both order and timing. Sequences are started by a name from the operations table, or by a
// name given at run time along with a sequence already made. Stopping is tried by name, by hiding,
// by destroying and from inside the sequence itself, with the runtime's sequence count showing
// that nothing is left over.
class Show : public engine::Behaviour<Show> {
public:
    std::vector<std::string> steps;

    engine::Sequence LoadScene() {
        steps.push_back("begin@" + std::to_string(time().frameCount()));
        co_await engine::afterRealtime(1.0);
        steps.push_back("real@" + std::to_string(time().frameCount()));
        co_await engine::nextFrame();
        steps.push_back("frame@" + std::to_string(time().frameCount()));
    }
    engine::Sequence FailProfile() {
        co_await engine::after(3.0);
        steps.push_back("hidden the failure message");
    }
    engine::Sequence stopsItself() {
        co_await engine::nextFrame();
        // Stopping from inside does not unwind the coroutine on the spot. The code runs on to the
        // next co_await and is never resumed from there, so the line below is still recorded and
        // "never" is not.
        stopSequence<"stopsItself">();
        steps.push_back("ran on after stopping itself");
        co_await engine::after(1.0);
        steps.push_back("never");
    }

    // This must stay below the methods, since an in-class static initialiser sees only the members
    // declared above it.
    static constexpr auto operations =
        engine::operations(engine::operation("LoadScene", &Show::LoadScene),
                           engine::operation("FailProfile", &Show::FailProfile),
                           engine::operation("stopsItself", &Show::stopsItself));

    using Behaviour::isSequenceRunning;
    using Behaviour::startSequence;
    using Behaviour::stopSequence;
};

class SequenceTest : public testing_support::RuntimeFixture {
protected:
    Show& show = scene().create("splash").add<Show>();
};

TEST_F(SequenceTest, RunsAtOnceUpToItsFirstWaitThenResumesWhenEachWaitIsOver) {
    // One frame first makes the frame count 1, the figure that "begin@1" expects.
    frames(1);
    runtime->clock().setTimeScale(0.0001f);  // real-time waits ignore the time scale
    show.startSequence<"LoadScene">();
    // No frame has run since the start, so the first stretch ran inside startSequence itself.
    EXPECT_THAT(show.steps, ElementsAre("begin@1"));
    // The one-second wait ends on the sixtieth frame after the start: 1 + 60 = 61.
    frames(60);
    EXPECT_THAT(show.steps, ElementsAre("begin@1", "real@61"));
    frames(1);
    EXPECT_THAT(show.steps, ElementsAre("begin@1", "real@61", "frame@62"));
    EXPECT_FALSE(show.isSequenceRunning<"LoadScene">());
}

TEST_F(SequenceTest, GameTimeWaitStallsWhileTimeIsAlmostStopped) {
    show.startSequence<"FailProfile">();
    runtime->clock().setTimeScale(0.0001f);
    // Ten seconds at a scale of 0.0001 move game time on by about 0.001 s, far short of the three
    // the sequence waits for.
    runFor(10.0);
    EXPECT_TRUE(show.steps.empty());
    runtime->clock().setTimeScale(1.0f);
    runFor(3.0);
    EXPECT_THAT(show.steps, ElementsAre("hidden the failure message"));
}

class Waiter : public engine::Behaviour<Waiter> {
public:
    // The count lives outside the component because one case destroys the component before the
    // count is read. It must be set before the wait ends, as it is dereferenced unchecked.
    int* fired = nullptr;
    engine::Sequence FailProfile() {
        co_await engine::after(3.0);
        ++*fired;
    }
    static constexpr auto operations =
        engine::operations(engine::operation("FailProfile", &Waiter::FailProfile));
    using Behaviour::startSequence;
    using Behaviour::stopSequence;
};

TEST_F(SequenceTest, StoppedByNameByHidingAndByDestroying) {
    struct Case {
        const char* how;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*stop)(Waiter&);
    };
    const Case cases[] = {
        {"by name", [](Waiter& w) { w.stopSequence<"FailProfile">(); }},
        {"by hiding a parent",
         [](Waiter& w) { w.object().transform().parent()->setActive(false); }},
        {"by destroying", [](Waiter& w) { w.object().destroy(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        int fired = 0;
        engine::SceneObject& parent = scene().create("panel");
        Waiter& w = scene().create("profile", &parent).add<Waiter>();
        w.fired = &fired;
        w.startSequence<"FailProfile">();
        frames(1);
        EXPECT_EQ(runtime->sequences().size(), 1u);
        c.stop(w);
        frames(1);
        EXPECT_EQ(runtime->sequences().size(), 0u);
        parent.setActive(true);  // showing again does not bring the sequence back
        // Four seconds outlast the three-second wait, so a sequence that had survived would have
        // fired by now.
        runFor(4.0);
        EXPECT_EQ(fired, 0);
        // Clears the objects before the next round, which expects exactly one sequence, and before
        // fired goes out of scope.
        parent.destroy();
        frames(1);
    }
}

TEST_F(SequenceTest, ASequenceThatStopsItselfEndsAtItsNextWait) {
    show.startSequence<"stopsItself">();
    // Two seconds cover both the one-frame wait and the one-second wait, so "never" would have
    // shown up.
    runFor(2.0);
    EXPECT_THAT(show.steps, ElementsAre("ran on after stopping itself"));
    EXPECT_EQ(runtime->sequences().size(), 0u);
}

TEST_F(SequenceTest, ASequenceOnAHiddenObjectDoesNotStart) {
    show.object().setActive(false);
    show.startSequence<"LoadScene">();
    EXPECT_TRUE(show.steps.empty());
    EXPECT_TRUE(captured->contains("couldn't be started because the object 'splash' is inactive"));
}

struct Flare : engine::Behaviour<Flare> {
    float scale = 1.0f;
    // The arguments are taken by value: a coroutine copies its parameters into its own frame, so
    // they are still there when it resumes after begin() has returned.
    engine::Sequence ChangeScale_(float target, double seconds) {
        co_await engine::after(seconds);
        scale = target;
    }
    using Behaviour::isSequenceRunning;
    // Calling the method makes the sequence with its arguments. The string is the name
    // isSequenceRunning is later asked about.
    void begin() { startSequence("ChangeScale_", ChangeScale_(3.0f, 0.5)); }
};

TEST_F(SequenceTest, SequencesWithArgumentsStartUnderAName) {
    Flare& flare = scene().create("flare").add<Flare>();
    flare.begin();
    EXPECT_TRUE(flare.isSequenceRunning("ChangeScale_"));
    runFor(0.6);
    EXPECT_FLOAT_EQ(flare.scale, 3.0f);
}

}  // namespace
