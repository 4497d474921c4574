// The house-ad network: when its answers arrive, how fill and showing go, and who hears them.
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ads/SecondNetworkHouseAds.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::SecondNetworkCompletionState;
using engine::SecondNetworkHouseAds;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes every callback as one line, and checks each arrives on the test's (main) thread.
class RecordingListener : public engine::SecondNetworkInitListener,
                          public engine::SecondNetworkLoadListener,
                          public engine::SecondNetworkShowListener {
public:
    // Each callback becomes a fixed text, so a test can compare kind, placement, error and order
    // in a single ElementsAre.
    void onInitializationComplete() override { add("init complete"); }
    void onInitializationFailed(engine::SecondNetworkInitError error,
                                const std::string& message) override {
        // An empty message adds " ?" to the line. The tests expect lines without it, so an error
        // that arrives with no explanation fails the comparison.
        add("init failed " + std::string(toString(error)) + (message.empty() ? " ?" : ""));
    }
    void onAdLoaded(const std::string& placement) override { add("loaded " + placement); }
    void onFailedToLoad(const std::string& placement, engine::SecondNetworkLoadError error,
                        const std::string& message) override {
        add("load failed " + placement + " " + std::string(toString(error)) +
            (message.empty() ? " ?" : ""));
    }
    void onShowFailure(const std::string& placement, engine::SecondNetworkShowError error,
                       const std::string& message) override {
        add("show failed " + placement + " " + std::string(toString(error)) +
            (message.empty() ? " ?" : ""));
    }
    void onShowStart(const std::string& placement) override { add("start " + placement); }
    void onShowClick(const std::string& placement) override { add("click " + placement); }
    void onShowComplete(const std::string& placement, SecondNetworkCompletionState state) override {
        // Written as a number so that the numeric values of the states are tested too, not just
        // their names.
        add("complete " + placement + " " + std::to_string(static_cast<int>(state)));
    }

    // Hands over the lines and leaves the list empty, so each check sees what arrived since the
    // previous take. A test that skips a take finds older lines mixed into its next check.
    std::vector<std::string> take() { return std::exchange(lines_, {}); }

private:
    void add(std::string line) {
        // All callbacks pass through here, so this one check covers the thread of every one of
        // them.
        EXPECT_EQ(std::this_thread::get_id(), main_) << line;
        lines_.push_back(std::move(line));
    }

    // Set when the listener is built, which for a fixture member happens on the thread that runs
    // the test.
    std::thread::id main_ = std::this_thread::get_id();
    std::vector<std::string> lines_;
};

// Networks made through add() are owned by the runtime and stepped by its frames. Answers come in
// two stages, ready in one frame and handed over in the next, which is why the waits in these
// tests are one frame longer than the latency.
class SecondNetworkHouseAdsTest : public testing_support::RuntimeFixture {
protected:
    static constexpr int kLatency = 5;

    // Passing options replaces the whole default, so a test that changes the fill rate has to
    // repeat the latency as well.
    SecondNetworkHouseAds& add(SecondNetworkHouseAds::Options options = {
                                   .fillRate = 1.0, .loadLatencyFrames = kLatency}) {
        return runtime->addService(
            std::make_unique<SecondNetworkHouseAds>(runtime->mainThread(), options));
    }

    // Initialised, with the start-up callbacks already heard.
    SecondNetworkHouseAds& ready(SecondNetworkHouseAds::Options options = {
                                     .fillRate = 1.0, .loadLatencyFrames = kLatency}) {
        auto& network = add(options);
        network.initialize("5012345", true, listener);
        // One frame makes the start-up answer ready and the second hands it over.
        frames(2);
        // Also empties the listener, so tests that begin with ready() see none of the start-up
        // lines.
        EXPECT_THAT(listener.take(), ElementsAre("init complete"));
        return network;
    }

    void loadAndWait(SecondNetworkHouseAds& network, const std::string& placement) {
        // The result line stays in the listener: a caller takes it, either to check it or to clear
        // it before the next step.
        network.load(placement, listener);
        frames(kLatency + 1);
    }

    // Serves as init, load and show listener at once, so the order between the different kinds of
    // callback is visible in one list.
    RecordingListener listener;
};

TEST_F(SecondNetworkHouseAdsTest, InitialisationCompletesInALaterFrame) {
    auto& network = add();
    network.initialize("5012345", true, listener);
    // The call itself changes nothing yet; the network counts as initialised once the answer is
    // in.
    EXPECT_FALSE(network.isInitialized());
    EXPECT_THAT(listener.take(), IsEmpty());

    // The answer is ready after one frame and handed over at the start of the next.
    frames(1);
    EXPECT_THAT(listener.take(), IsEmpty());
    frames(1);
    EXPECT_THAT(listener.take(), ElementsAre("init complete"));
    EXPECT_TRUE(network.isInitialized());
    EXPECT_TRUE(network.testMode());
    EXPECT_EQ(network.gameId(), "5012345");
}

TEST_F(SecondNetworkHouseAdsTest, AnEmptyGameIdFailsAndLeavesTheNetworkUninitialised) {
    auto& network = add();
    network.initialize("", false, listener);
    // More than the two frames a normal start needs, so a late or repeated answer would show up as
    // well.
    frames(5);
    EXPECT_THAT(listener.take(), ElementsAre("init failed InvalidArgument"));
    EXPECT_FALSE(network.isInitialized());

    // A load on a network whose start failed is still answered through the listener, with
    // NotInitialized, instead of being silently lost.
    loadAndWait(network, "Rewarded_Android");
    EXPECT_THAT(listener.take(), ElementsAre("load failed Rewarded_Android NotInitialized"));
}

TEST_F(SecondNetworkHouseAdsTest, ALoadAnswersOnlyAfterTheLatency) {
    auto& network = ready();
    network.load("Rewarded_Android", listener);
    EXPECT_THAT(listener.take(), IsEmpty());
    EXPECT_FALSE(network.isLoaded("Rewarded_Android"));

    // After five frames the answer is ready but not handed over; the sixth delivers it.
    frames(kLatency);
    EXPECT_THAT(listener.take(), IsEmpty());
    frames(1);
    EXPECT_THAT(listener.take(), ElementsAre("loaded Rewarded_Android"));
    EXPECT_TRUE(network.isLoaded("Rewarded_Android"));
    // Being loaded is kept per placement, so filling one says nothing about another.
    EXPECT_FALSE(network.isLoaded("Interstitial_Android"));
}

TEST_F(SecondNetworkHouseAdsTest, ALoadMadeDuringStartUpSucceedsOnceStartUpIsDone) {
    auto& network = add();
    network.initialize("5012345", false, listener);
    // Asked for before start-up has finished. It must not be refused with NotInitialized: start-up
    // completes within two frames, well before this answer is handed over in the sixth.
    network.load("Interstitial_Android", listener);
    frames(kLatency + 1);
    EXPECT_THAT(listener.take(), ElementsAre("init complete", "loaded Interstitial_Android"));
}

TEST_F(SecondNetworkHouseAdsTest, ZeroFillNeverLoads) {
    auto& network = ready({.fillRate = 0.0, .loadLatencyFrames = kLatency});
    // Repeated so that a fill which slips through on a later attempt is caught too.
    for (int i = 0; i < 3; ++i) {
        loadAndWait(network, "Interstitial_Android");
        EXPECT_THAT(listener.take(), ElementsAre("load failed Interstitial_Android NoFill"));
    }
    EXPECT_FALSE(network.isLoaded("Interstitial_Android"));
}

TEST_F(SecondNetworkHouseAdsTest, TheSameSeedFillsTheSameWay) {
    auto outcomes = [this](std::uint32_t seed) {
        // Built on the stack and not added to the runtime, so frames() does not step it. Each call
        // gets a new network, which restarts the sequence from the seed.
        SecondNetworkHouseAds network(runtime->mainThread(),
                                      {.fillRate = 0.5, .loadLatencyFrames = 1, .seed = seed});
        network.initialize("5012345", false, listener);
        std::string pattern;
        for (int i = 0; i < 32; ++i) {
            network.load("Rewarded_Android", listener);
            // Steps the network by hand first, which uses up the one-frame latency; the runtime
            // frame after it drains the queue and delivers the answer. The other way round, the
            // answer would arrive one round late.
            network.beginFrame(*runtime);
            frames(1);
            const auto lines = listener.take();
            // The start-up line turns up among the loads and is left out. rfind at position 0 is a
            // prefix test: "loaded Rewarded_Android" gives 1, while "load failed Rewarded_Android
            // NoFill" gives 0.
            for (const auto& line : lines)
                if (line != "init complete") pattern += line.rfind("loaded", 0) == 0 ? '1' : '0';
        }
        return pattern;
    };
    const std::string first = outcomes(7);
    // One character per load, so 32 also proves that no load went unanswered.
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(outcomes(7), first);
    // Half the loads fill, roughly: neither all nor none.
    EXPECT_NE(first.find('1'), std::string::npos);
    EXPECT_NE(first.find('0'), std::string::npos);
}

TEST_F(SecondNetworkHouseAdsTest, ShowingWhatIsNotLoadedFails) {
    // This network is added but not initialised, and show must say so instead of reporting a
    // missing ad.
    auto& idle = add();
    idle.show("Rewarded_Android", listener);
    frames(2);
    EXPECT_THAT(listener.take(), ElementsAre("show failed Rewarded_Android NotInitialized"));

    // A second network in the same runtime; the first stays idle beside it.
    auto& network = ready();
    loadAndWait(network, "Rewarded_Android");
    listener.take();
    // Just the rewarded placement is loaded, so this asks for one that has no ad.
    network.show("Interstitial_Android", listener);
    EXPECT_THAT(listener.take(), IsEmpty());
    frames(2);
    EXPECT_THAT(listener.take(), ElementsAre("show failed Interstitial_Android NotReady"));
    EXPECT_EQ(network.shownPlacement(), std::nullopt);
    EXPECT_TRUE(network.isLoaded("Rewarded_Android")) << "another placement is untouched";
}

class SecondNetworkCompletionTest
    : public SecondNetworkHouseAdsTest,
      public ::testing::WithParamInterface<std::pair<SecondNetworkCompletionState, int>> {};

TEST_P(SecondNetworkCompletionTest, AShownAdRunsUntilTheUiFinishesIt) {
    const auto [state, value] = GetParam();
    auto& network = ready();
    loadAndWait(network, "Rewarded_Android");
    listener.take();

    network.show("Rewarded_Android", listener);
    // The placement is set inside show itself, while the start callback waits for a frame.
    EXPECT_EQ(network.shownPlacement(), "Rewarded_Android");
    EXPECT_FALSE(network.isLoaded("Rewarded_Android")) << "a shown ad is used up";
    // Ten frames without a completion line: the ad does not end by itself and waits for
    // finishShownAd.
    frames(10);
    EXPECT_THAT(listener.take(), ElementsAre("start Rewarded_Android"));

    EXPECT_TRUE(network.clickShownAd());
    // Frees the slot at once, but the click and completion callbacks are queued and reach the
    // listener in the order they were caused.
    EXPECT_TRUE(network.finishShownAd(state));
    EXPECT_EQ(network.shownPlacement(), std::nullopt);
    EXPECT_THAT(listener.take(), IsEmpty());
    frames(2);
    EXPECT_THAT(listener.take(), ElementsAre("click Rewarded_Android",
                                             "complete Rewarded_Android " + std::to_string(value)));

    // Nothing is on screen any more, so there is nothing to finish. The show after it fails with
    // NotReady because the one loaded ad was used up and no new load was made.
    EXPECT_FALSE(network.finishShownAd(state));
    network.show("Rewarded_Android", listener);
    frames(2);
    EXPECT_THAT(listener.take(), ElementsAre("show failed Rewarded_Android NotReady"));
}

// The numbers are spelled out next to the states, so reordering the enum breaks these tests.
INSTANTIATE_TEST_SUITE_P(EveryState, SecondNetworkCompletionTest,
                         ::testing::Values(std::pair{SecondNetworkCompletionState::Skipped, 0},
                                           std::pair{SecondNetworkCompletionState::Completed, 1},
                                           std::pair{SecondNetworkCompletionState::Unknown, 2}),
                         [](const auto& info) {
                             // GoogleTest accepts letters, digits and underscores in these names
                             // and needs them to be unique, which the state names satisfy.
                             return std::string(engine::toString(info.param.first));
                         });

TEST_F(SecondNetworkHouseAdsTest, OneAdIsShownAtATime) {
    auto& network = ready();
    network.load("Rewarded_Android", listener);
    network.load("Interstitial_Android", listener);
    frames(kLatency + 1);
    listener.take();

    network.show("Interstitial_Android", listener);
    // Asked for in the same frame as the first show, so the slot must already count as taken
    // before the start callback has run.
    network.show("Rewarded_Android", listener);
    frames(2);
    EXPECT_THAT(listener.take(), ElementsAre("start Interstitial_Android",
                                             "show failed Rewarded_Android AlreadyShowing"));
    // A refused show does not use up the ad.
    EXPECT_TRUE(network.isLoaded("Rewarded_Android"));
}

// A card asked for in one scene must not turn up over the next one, nor keep a later show out.
TEST_F(SecondNetworkHouseAdsTest, AShownCardEndsWithTheSceneThatAskedForIt) {
    auto& network = ready();
    loadAndWait(network, "Interstitial_Android");
    listener.take();

    network.show("Interstitial_Android", listener);
    frames(30);  // it stays up while its scene runs
    EXPECT_EQ(network.shownPlacement(), "Interstitial_Android");
    EXPECT_THAT(listener.take(), ElementsAre("start Interstitial_Android"));

    runtime->loadScene("Empty");
    frames(1);  // the load ends that frame; the card goes at the start of the next
    EXPECT_EQ(network.shownPlacement(), "Interstitial_Android");
    frames(1);
    EXPECT_EQ(network.shownPlacement(), std::nullopt);
    frames(3);
    // 2 is Unknown, which tells the listener that the ad was neither skipped nor completed. That
    // matters for a rewarded ad, where Completed is a separate value.
    EXPECT_THAT(listener.take(), ElementsAre("complete Interstitial_Android 2"));

    // A show asked for in the frame that loads a scene belongs to the scene that asked.
    loadAndWait(network, "Interstitial_Android");
    listener.take();
    network.show("Interstitial_Android", listener);
    // The show is still in its first frame here, with its start callback not yet delivered.
    runtime->loadScene("Empty");
    frames(5);
    EXPECT_EQ(network.shownPlacement(), std::nullopt);
    // The start is still reported before the completion, even though the scene changed in the
    // frame of the show.
    EXPECT_THAT(listener.take(),
                ElementsAre("start Interstitial_Android", "complete Interstitial_Android 2"));
}

TEST_F(SecondNetworkHouseAdsTest, AForgottenListenerHearsNothingMore) {
    auto& network = ready();
    network.load("Rewarded_Android", listener);
    frames(kLatency);  // answered, not yet handed over
    // Called between the answer being queued and being handed over, so forgetting has to reach
    // answers already under way and not just later ones.
    network.forget(&listener);
    frames(2);
    EXPECT_THAT(listener.take(), IsEmpty());
    EXPECT_TRUE(network.isLoaded("Rewarded_Android")) << "the ad itself stays loaded";

    // Calling again registers afresh.
    network.show("Rewarded_Android", listener);
    frames(2);
    EXPECT_THAT(listener.take(), ElementsAre("start Rewarded_Android"));
}

}  // namespace
