// Scene loads at the end of the frame, survivors, templates and asset paths.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "support/RuntimeFixture.h"

namespace {

using ::testing::ElementsAre;

// These tests run a runtime that knows two small scenes and watch what a scene load, a template or
// an asset lookup leaves behind. A load request only takes hold when a frame is run, so they check
// the state both before and after that frame. Counter tallies wakes and ends in static members,
// which therefore count across all objects and must be zeroed for each test. Failed lookups are
// checked twice: by what the call returns and by what the log captured.
struct Counter : engine::Behaviour<Counter> {
    static constexpr auto operations = engine::operations();
    static inline int destroyed = 0;
    static inline int woken = 0;
    int value = 0;
    void awake() override { ++woken; }
    void onDestroy() override { ++destroyed; }
};

// MainMenu holds a single Counter, so leaving it must add exactly one to the destroyed tally;
// "camera" carries none.
engine::SceneRegistry twoScenes() {
    engine::SceneRegistry scenes;
    scenes.add("MainMenu", [](engine::Scene& s) {
        s.create("menu").add<Counter>();
        s.create("camera");
    });
    scenes.add("GamePlay", [](engine::Scene& s) { s.create("GameManager").add<Counter>(); });
    return scenes;
}

class SceneLoadTest : public testing_support::RuntimeFixture {
protected:
    // The static tallies outlive a fixture, and GoogleTest builds a new one for each test, so
    // without this reset one test's counts would leak into the next.
    SceneLoadTest() : RuntimeFixture(twoScenes()) {
        Counter::destroyed = 0;
        Counter::woken = 0;
    }
};

TEST_F(SceneLoadTest, LoadTakesEffectAtTheEndOfTheFrameAndEndsAllButTheSurvivors) {
    ASSERT_TRUE(runtime->loadSceneNow("MainMenu"));
    // Read after the immediate load, so the later comparison measures the deferred load alone.
    const int loadsBefore = runtime->scenesLoaded();
    engine::SceneObject& ads = scene().create("MainAdsManager");
    ads.add<Counter>().value = 7;
    scene().create("banner", &ads);
    // Keeping the root is enough: its child "banner" is never named here, yet must still be found
    // below it after the load.
    runtime->keepAcrossLoads(ads);
    // The Ref can be tested after its object has ended, which a plain reference could not.
    engine::Ref<engine::SceneObject> menu(scene().find("menu"));
    frames(1);

    // This only records a request. The active name and the menu object stay as they were until the
    // next frame has run.
    runtime->loadScene("GamePlay");
    EXPECT_EQ(runtime->activeSceneName(), "MainMenu");
    EXPECT_TRUE(menu);
    frames(1);
    EXPECT_EQ(runtime->activeSceneName(), "GamePlay");
    EXPECT_FALSE(menu);
    EXPECT_EQ(Counter::destroyed, 1);  // the menu's counter; the survivor's lives on
    ASSERT_NE(runtime->find("MainAdsManager"), nullptr);
    EXPECT_EQ(runtime->find("MainAdsManager")->get<Counter>()->value, 7);
    EXPECT_NE(runtime->find("MainAdsManager/banner"), nullptr);
    EXPECT_NE(scene().find("GameManager"), nullptr);
    EXPECT_EQ(runtime->scenesLoaded(), loadsBefore + 1);
}

TEST_F(SceneLoadTest, UnknownSceneIsLoggedAndNothingChanges) {
    ASSERT_TRUE(runtime->loadSceneNow("MainMenu"));
    runtime->loadScene("Gameplay");  // wrong case: scene names are exact
    // Loads wait for the end of the frame, so without this frame an unchanged scene name would
    // prove nothing.
    frames(1);
    EXPECT_EQ(runtime->activeSceneName(), "MainMenu");
    EXPECT_TRUE(captured->contains("Scene \"Gameplay\" cannot be loaded"));
}

TEST_F(SceneLoadTest, InstantiatePlacesTheTemplateAndWakesItOnceBuilt) {
    const engine::Template firework("Firework", [](engine::SceneObject& root) {
        Counter& c = root.add<Counter>();
        EXPECT_EQ(Counter::woken, 0);  // fields first, wake later
        c.value = 3;
        engine::SceneObject& spark = root.scene().create("spark", &root);
        spark.transform().setLocalPosition({0, 1, 0});
    });
    const glm::quat quarterTurn = engine::quatFromEuler({0, 90, 0});
    engine::SceneObject& made = scene().instantiate(firework, {10, 0, 0}, quarterTurn);
    EXPECT_EQ(Counter::woken, 1);
    EXPECT_EQ(made.name(), "Firework");
    EXPECT_EQ(made.get<Counter>()->value, 3);
    // The spark sits at local (0, 1, 0). A quarter turn about Y leaves that offset alone, so
    // adding the root's (10, 0, 0) gives (10, 1, 0).
    const glm::vec3 spark = made.transform().find("spark")->transform().position();
    EXPECT_NEAR(spark.x, 10.0f, 1e-5f);
    EXPECT_NEAR(spark.y, 1.0f, 1e-5f);
}

TEST_F(SceneLoadTest, AssetsByPathReturnNothingAndLogForAnUnknownPath) {
    // The null builder is never run here, as the test only compares the pointer.
    auto level = std::make_shared<engine::Template>("Level5", nullptr);
    runtime->assets().add("All Levels/New/Level5", level);
    int asked = 0;
    // A loader has three answers: nullopt for a path it does not know, a null pointer for one it
    // knows but cannot build, and otherwise the template. Only the first leads to the "not found"
    // line.
    runtime->assets().addLoader(
        [&](std::string_view path) -> std::optional<std::shared_ptr<const engine::Template>> {
            ++asked;
            if (path == "Cars/Broken") return nullptr;  // known, but cannot be built
            if (path != "Cars/Car1") return std::nullopt;
            return std::make_shared<engine::Template>("Car1", nullptr);
        });
    // This path was added directly. The later count of one call, spent on Cars/Car1, shows that
    // the loader was not asked for it.
    EXPECT_EQ(runtime->assets().load("All Levels/New/Level5"), level);
    EXPECT_NE(runtime->assets().load("Cars/Car1"), nullptr);
    EXPECT_NE(runtime->assets().load("Cars/Car1"), nullptr);
    EXPECT_EQ(asked, 1);  // loaded once, then cached
    EXPECT_EQ(runtime->assets().load("Cars/Broken"), nullptr);
    EXPECT_FALSE(captured->contains("Cars/Broken"));  // its loader has said why
    EXPECT_EQ(runtime->assets().load("All Levels/New/Level99"), nullptr);
    EXPECT_TRUE(captured->contains("Asset not found: \"All Levels/New/Level99\""));
}

TEST_F(SceneLoadTest, FindSeesShownObjectsByNamePathAndTag) {
    engine::SceneObject& canvas = scene().create("Canvas");
    engine::SceneObject& panel = scene().create("winbarpanel", &canvas);
    panel.setTag("Panel");
    scene().create("cash", &panel);
    panel.setActive(false);
    EXPECT_EQ(scene().find("winbarpanel"), nullptr);
    // Passing true includes hidden objects, which the plain search skips.
    EXPECT_EQ(scene().find("winbarpanel", true), &panel);
    // "cash" is itself switched on and is hidden only through its parent, so the path search must
    // look below a hidden object.
    EXPECT_EQ(scene().find("Canvas/winbarpanel/cash", true)->name(), "cash");
    EXPECT_EQ(scene().findWithTag("Panel"), nullptr);
    panel.setActive(true);
    EXPECT_EQ(scene().findWithTag("Panel"), &panel);
    // Tags match by exact case.
    EXPECT_EQ(scene().findWithTag("panel"), nullptr);
}

}  // namespace
