// Delayed and repeating calls of a component's named operations.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "support/RuntimeFixture.h"

namespace {

using ::testing::ElementsAre;

// Each operation only notes its name and the game time, so the tests can check both the order and
// the moment of the calls.
class Caller : public engine::Behaviour<Caller> {
public:
    std::vector<std::pair<std::string, double>> calls;  // operation and game time of the call

    void showwinbar() { note("showwinbar"); }
    void winbooldelay() { note("winbooldelay"); }
    void tick() { note("tick"); }

    // Ties each name to its method. The tests schedule by these names as template arguments, as in
    // invoke<"tick">, so a new operation needs an entry here.
    static constexpr auto operations =
        engine::operations(engine::operation("showwinbar", &Caller::showwinbar),
                           engine::operation("winbooldelay", &Caller::winbooldelay),
                           engine::operation("tick", &Caller::tick));

    // The tests schedule from outside; the component itself would call these in a handler.
    using Behaviour::cancelInvoke;
    using Behaviour::invoke;
    using Behaviour::invokeRealtime;
    using Behaviour::invokeRepeating;
    using Behaviour::isInvoking;

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            out.push_back(c.first);
        return out;
    }

private:
    void note(const char* name) { calls.emplace_back(name, time().time()); }
};

class DelayedCallTest : public testing_support::RuntimeFixture {
protected:
    // The test framework builds a new fixture for each test, so every test begins with an empty
    // list of calls.
    Caller& caller = scene().create("car").add<Caller>();
};

TEST_F(DelayedCallTest, CallsRunInDueOrderOnceTheirGameTimeHasPassed) {
    // Scheduled in the opposite order to their due times, so running them in order of scheduling
    // would fail the test.
    caller.invoke<"winbooldelay">(3.0);
    caller.invoke<"showwinbar">(1.0);
    runFor(0.99);
    EXPECT_TRUE(caller.calls.empty());
    runFor(3.0);
    ASSERT_THAT(caller.names(), ElementsAre("showwinbar", "winbooldelay"));
    EXPECT_NEAR(caller.calls[0].second, 1.0, 1.0 / 60);
    EXPECT_NEAR(caller.calls[1].second, 3.0, 1.0 / 60);
}

TEST_F(DelayedCallTest, GameTimeCallsWaitWhileTimeIsAlmostStoppedButRealTimeCallsDoNot) {
    // Five real seconds now advance game time by only 0.0005 s, far from the 1.0 s that the first
    // call waits for.
    runtime->clock().setTimeScale(0.0001f);
    caller.invoke<"showwinbar">(1.0);
    caller.invokeRealtime<"winbooldelay">(1.0);
    runFor(5.0);
    EXPECT_THAT(caller.names(), ElementsAre("winbooldelay"));
    runtime->clock().setTimeScale(1.0f);
    // Another second at full speed brings game time to about 1.0005 s, just past the due time.
    runFor(1.0);
    EXPECT_THAT(caller.names(), ElementsAre("winbooldelay", "showwinbar"));
}

TEST_F(DelayedCallTest, SchedulingTheSameNameTwiceKeepsBothCalls) {
    caller.invoke<"showwinbar">(0.5);
    caller.invoke<"showwinbar">(1.0);
    runFor(1.5);
    EXPECT_THAT(caller.names(), ElementsAre("showwinbar", "showwinbar"));
}

TEST_F(DelayedCallTest, CancelByNameLeavesOtherNamesWhileCancelAllClearsEverything) {
    caller.invoke<"showwinbar">(1.0);
    caller.invoke<"showwinbar">(2.0);
    caller.invoke<"winbooldelay">(1.0);
    caller.cancelInvoke<"showwinbar">();
    EXPECT_FALSE(caller.isInvoking<"showwinbar">());
    EXPECT_TRUE(caller.isInvoking<"winbooldelay">());
    runFor(3.0);
    EXPECT_THAT(caller.names(), ElementsAre("winbooldelay"));

    caller.calls.clear();
    caller.invoke<"showwinbar">(1.0);
    // This call is due at once, but no frame runs before the cancel below, so not even its first
    // round may be recorded.
    caller.invokeRepeating<"tick">(0.0, 0.1);
    caller.cancelInvoke();
    runFor(3.0);
    EXPECT_TRUE(caller.calls.empty());
}

TEST_F(DelayedCallTest, RepeatingCallKeepsFirstDelayAndInterval) {
    caller.invokeRepeating<"tick">(0.5, 0.25);
    // Just past the fifth due time at 1.5 s and well short of the sixth at 1.75 s.
    runFor(1.51);
    ASSERT_EQ(caller.calls.size(), 5u);  // 0.5, 0.75, 1.0, 1.25, 1.5
    for (std::size_t i = 0; i < caller.calls.size(); ++i) {
        // Each time is measured from the first delay, not from the previous call, so frame
        // rounding that added up from round to round would show.
        EXPECT_NEAR(caller.calls[i].second, 0.5 + 0.25 * static_cast<double>(i), 1.0 / 60);
    }
}

TEST_F(DelayedCallTest, CallsDieWithTheirComponent) {
    caller.invoke<"showwinbar">(1.0);
    caller.invokeRepeating<"tick">(0.0, 0.1);
    // The repeating call counts as one entry, however many rounds are still to come.
    EXPECT_EQ(runtime->scheduler().size(), 2u);
    caller.object().destroy();
    // An object is destroyed at the end of a frame, so one has to pass before its calls are gone
    // from the scheduler.
    frames(1);
    EXPECT_EQ(runtime->scheduler().size(), 0u);
    runFor(2.0);  // would touch freed memory under the sanitizer if a call survived
}

class Chain : public engine::Behaviour<Chain> {
public:
    std::vector<std::int64_t> frames;
    void again() {
        frames.push_back(time().frameCount());
        // Reschedules itself from inside its own call and stops after the third entry, which keeps
        // the chain finite.
        if (frames.size() < 3) invoke<"again">(0.0);
    }
    static constexpr auto operations =
        engine::operations(engine::operation("again", &Chain::again));
    void start() override { invoke<"again">(0.0); }
};

TEST_F(DelayedCallTest, ACallScheduledWithNoDelayFromACallRunsNextFrame) {
    Chain& chain = scene().create("chain").add<Chain>();
    frames(5);
    // Three different frame numbers show that a zero delay still waits for the next frame. If it
    // ran in the same pass, one number would appear three times. Five frames are more than the
    // chain needs, so an extra call would show too.
    EXPECT_THAT(chain.frames, ElementsAre(1, 2, 3));
}

}  // namespace
