// Each store write is a synced commit on disk, so no shipped scene may write while it merely
// runs: writes belong to the player's actions and the game's events, not to every frame.
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "gameplay/GameManager.h"
#include "menu/MenuManager.h"
#include "platform/assets/DataAssetLoader.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputState.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Tap.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiRect.h"
#include "platform/vehicle/ControllerSettings.h"
#include "scenes/ComponentTypes.h"
#include "scenes/SceneCatalog.h"
#include "store/Progress.h"

namespace {

using namespace game;

// Counts every write by key on its way to an in-memory store.
class CountingStore final : public engine::PreferenceStore {
public:
    // Reads pass straight through uncounted, so a scene may poll its settings every frame without
    // changing the totals.
    std::int32_t getInt(std::string_view key) const override { return values_.getInt(key); }
    void setInt(std::string_view key, std::int32_t value) override {
        // The tally is taken before the inner store sees the call, so writing a value that is
        // already stored still counts as a write.
        count(key);
        values_.setInt(key, value);
    }
    float getFloat(std::string_view key) const override { return values_.getFloat(key); }
    void setFloat(std::string_view key, float value) override {
        count(key);
        values_.setFloat(key, value);
    }
    std::string getString(std::string_view key) const override { return values_.getString(key); }
    bool hasInt(std::string_view key) const override { return values_.hasInt(key); }
    void setString(std::string_view key, std::string_view value) override {
        count(key);
        values_.setString(key, value);
    }

    // Sums the writes of all keys since the last reset; 0 when nothing was written.
    int total() const {
        int n = 0;
        for (const auto& [key, writes] : writes_)
            n += writes;
        return n;
    }
    // Each entry starts with a space, such as " a=1 b=3", and the printed messages rely on that to
    // separate it from the text before it. Keys come in map order, and the text is empty when
    // nothing was written.
    std::string byKey() const {
        std::string text;
        for (const auto& [key, writes] : writes_)
            text += " " + key + "=" + std::to_string(writes);
        return text;
    }
    // Clears only the tallies. The stored values stay, so a running scene keeps its settings while
    // a new measurement begins.
    void reset() { writes_.clear(); }

private:
    void count(std::string_view key) { ++writes_[std::string(key)]; }

    engine::MemoryPreferenceStore values_;
    std::map<std::string, int> writes_;
};

// One scene to run. The name becomes the test's name, so it must be unique and hold only
// characters a test name allows. A mode of 0 marks a scene that is not driven; any other value is
// selected before loading and makes the test hold the gas.
struct SceneWalk {
    const char* name;
    FrontEnd flow;
    const char* scene;
    int mode = 0;
};

// A scene name may repeat, since the mode or the flow tells the rows apart: GamePlay is run once
// for each of the modes 2 to 6, and MainMenu in both flows.
const SceneWalk kWalks[] = {
    {"Splash", FrontEnd::Main, "Splash"},
    {"MainMenu", FrontEnd::Main, "MainMenu"},
    {"GamePlayCareer", FrontEnd::Main, "GamePlay", 2},
    {"GamePlayChallenge", FrontEnd::Main, "GamePlay", 3},
    {"GamePlayBusStunt", FrontEnd::Main, "GamePlay", 4},
    {"GamePlayParking", FrontEnd::Main, "GamePlay", 5},
    {"GamePlayAiRace", FrontEnd::Main, "GamePlay", 6},
    {"GarageFlowMainMenu", FrontEnd::Garage, "MainMenu"},
    {"GarageFlowGarage", FrontEnd::Garage, "Garage"},
    {"GarageFlowLevelSelection", FrontEnd::Garage, "LevelSelection"},
    {"GarageFlowFinalScene", FrontEnd::Garage, "FinalScene"},
};

class StoreWritesPerFrameTest : public ::testing::TestWithParam<SceneWalk> {
protected:
    // The component types are registered before any template is loaded through the loader, which
    // holds the same registry. The runtime ends up in a scene that does nothing, so the test
    // decides when the real one starts.
    void SetUp() override {
        registerComponentTypes(types_);
        engine::SceneRegistry scenes = scenesOf(GetParam().flow);
        scenes.add("Empty", [](engine::Scene&) {});
        runtime = std::make_unique<engine::Runtime>(std::move(scenes), prefs, log_);
        runtime->assets().setDirectory(SKYWAY_SOURCE_DIR "/assets");
        // The lambda reaches the loader through the fixture, so the runtime must not load anything
        // after the fixture is gone.
        runtime->assets().addLoader([this](std::string_view path) {
            return std::optional<std::shared_ptr<const engine::Template>>(loader_.load(path));
        });
        runtime->loadSceneNow("Empty");
        // These settings and flags are shared by the whole process, so without the reset a result
        // left by one test would be seen by the next.
        engine::ControllerSettings::Instance().reset();
        GameManager::winbool = GameManager::failbool = false;
    }
    void TearDown() override { runtime.reset(); }

    engine::Log log_;
    engine::ComponentRegistry types_;
    // Built from the type registry and the log, which therefore have to be declared above it.
    engine::DataAssetLoader loader_{SKYWAY_SOURCE_DIR "/assets", types_, log_};

public:
    CountingStore prefs;
    std::unique_ptr<engine::Runtime> runtime;  // last: scenes end before the store
};

// Start-up and steady running are measured apart: the scene loads and settles, the tally is set
// aside and cleared, and only the frames after that are judged.
TEST_P(StoreWritesPerFrameTest, ARunningSceneDoesNotWriteEveryFrame) {
    constexpr int kFrames = 300;  // five seconds at 60 frames a second
    const SceneWalk& walk = GetParam();
    if (walk.mode != 0) {
        MenuManager::singleModeIntValue = walk.mode;
        // Modes without a level key are skipped, and the others start from index 0. This write
        // falls into the start-up tally and not the judged one.
        if (const auto key = currentLevelKey(walk.mode); !key.empty()) prefs.setInt(key, 0);
    }
    ASSERT_TRUE(runtime->loadSceneNow(walk.scene));
    runtime->run(30);  // the scene's start-up writes (first-run markers) are allowed
    // Both are copied now because the reset below wipes the tally and the summary line still
    // prints them.
    const int startWrites = prefs.total();
    const std::string startKeys = prefs.byKey();
    prefs.reset();
    // On a level the player drives: gas held down the whole time.
    auto& input = engine::InputState::of(*runtime);
    if (walk.mode != 0) input.setKeyHeld(engine::Key::Up, true);
    // The limit checked at the end is 300 / 10 = 30, so 29 writes pass and 30 fail; even a write
    // every tenth frame is too many.
    runtime->run(kFrames);
    input.setKeyHeld(engine::Key::Up, false);
    std::cout << walk.name << ": " << startWrites << " writes while starting," << startKeys
              << "; then " << prefs.total() << " in " << kFrames << " frames"
              << (prefs.total() ? "," + prefs.byKey() : std::string()) << '\n';
    // A few writes may come from the scene's own timed events; one a frame is a fault.
    EXPECT_LT(prefs.total(), kFrames / 10) << prefs.byKey();
}

INSTANTIATE_TEST_SUITE_P(ShippedScenes, StoreWritesPerFrameTest, ::testing::ValuesIn(kWalks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A suite of its own, so the drag runs only for its own parameter and not for each row of the
// scene table.
class SliderDragWritesTest : public StoreWritesPerFrameTest {};

// A finger dragging a volume slider for a second (the first run opens the settings): the setting is
// stored, but not once a frame.
TEST_P(SliderDragWritesTest, DraggingAVolumeSliderDoesNotWriteEveryFrame) {
    constexpr int kFrames = 60;
    ASSERT_TRUE(runtime->loadSceneNow("MainMenu"));
    runtime->run(30);
    // The tap returns nothing when it lands and otherwise the reason it did not. The reason is
    // read only when the assertion fails, which is when there is one.
    const auto why = engine::tapButton(*runtime, "VeryStartPlay()");
    ASSERT_FALSE(why.has_value()) << *why;
    runtime->run(30);
    engine::SceneObject* slider = runtime->find("soundslider");
    ASSERT_NE(slider, nullptr);
    const engine::Rect track = engine::rectOnCanvas(*slider);
    const float y = track.y + track.height / 2;
    auto& events = engine::UiEvents::of(*runtime);
    // Cleared before the press, so a write made by the press itself counts towards the limit of 60
    // / 10 = 6.
    prefs.reset();
    events.pointerDown(1, {track.x + 2, y});
    // Moves in equal steps from 2 units inside the left edge to 2 inside the right. On a track 204
    // wide, step 30 is 2 + 200 * 30 / 60 = 102, the middle, and step 60 is 202, where the pointer
    // is released.
    for (int i = 1; i <= kFrames; ++i) {
        runtime->frame();
        events.pointerMove(1, {track.x + 2 + (track.width - 4) * i / kFrames, y});
    }
    events.pointerUp(1, {track.x + track.width - 2, y});
    // The stored value is compared only after these two frames, and whatever they write is counted
    // too.
    runtime->run(2);
    std::cout << "sound slider dragged over " << kFrames << " frames: " << prefs.total()
              << " writes," << prefs.byKey() << '\n';
    const float chosen = slider->get<engine::Slider>()->value();
    EXPECT_GT(chosen, 0.9f) << "the drag did not move the slider";
    EXPECT_FLOAT_EQ(prefs.getFloat("soundset"), chosen) << "the dragged value was not stored";
    EXPECT_FLOAT_EQ(prefs.getFloat("soundsetstart"), 1.0f);
    EXPECT_LT(prefs.total(), kFrames / 10) << prefs.byKey();
}

INSTANTIATE_TEST_SUITE_P(GarageFlowMenu, SliderDragWritesTest,
                         ::testing::Values(SceneWalk{"GarageFlowMainMenu", FrontEnd::Garage,
                                                     "MainMenu"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
