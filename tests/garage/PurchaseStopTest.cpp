// A purchase in the car store and the paint shop of the menu's garage set is paid and owned
// together: a game stopped between the two writes keeps the cash and owns nothing new.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "garage/store.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Tap.h"
#include "scenes/GarageSet.h"
#include "store/Keys.h"
#include "support/StoppingPreferenceStore.h"

namespace {

using testing_support::StoppingPreferenceStore;
namespace keys = game::keys;

struct PurchaseCase {
    const char* name;
    bool customising;                 // the paint shop is open rather than the car carousel
    std::vector<std::string> before;  // taps that lead to the item
    std::string buy;
    std::string ownedKey;
    int price;

    friend void PrintTo(const PurchaseCase& c, std::ostream* os) { *os << c.name; }
};

class PurchaseStopTest : public ::testing::TestWithParam<PurchaseCase> {
protected:
    PurchaseStopTest() {
        engine::SceneRegistry scenes;
        scenes.add("Empty", [](engine::Scene&) {});
        runtime = std::make_unique<engine::Runtime>(std::move(scenes), prefs, log);
        runtime->loadSceneNow("Empty");
    }
    void TearDown() override { runtime.reset(); }

    // Opens the store as the menu does: the panel, then the 3D set.
    void open(bool customising) {
        engine::Scene& s = runtime->activeScene();
        {
            engine::Scene::BuildScope scope(s);
            game::UiBuilder ui(s);
            engine::SceneObject& canvas = ui.canvas("Canvas");
            set = game::buildGarageSet(
                s, ui, canvas,
                {.back = game::ButtonCall::sceneStep("store_back", [] {}),
                 .select = game::ButtonCall::sceneStep("after_car_selection", [] {}),
                 .customise = game::ButtonCall::sceneStep("Car_Customization", [] {})});
            set.storeAssets->setActive(false);
        }
        runtime->run(1);
        set.storePanel->setActive(true);
        set.storeAssets->setActive(true);
        if (customising) set.customizationPanel->setActive(true);
        runtime->run(2);
    }
    void tap(const std::string& target) {
        const auto why = engine::tapButton(*runtime, target);
        ASSERT_FALSE(why.has_value()) << target << ": " << why.value_or("");
        runtime->run(1);
    }
    // The purchase tap; a stopped store ends the handler as a killed game would.
    void buy(const std::string& target) {
        try {
            tap(target);
        } catch (const StoppingPreferenceStore::Stopped&) {
        }
    }

    engine::Log log;
    StoppingPreferenceStore prefs;
    std::unique_ptr<engine::Runtime> runtime;
    game::GarageSet set;
};

constexpr int kCash = 5000;

TEST_P(PurchaseStopTest, StoppedHalfwayKeepsTheCashAndOwnsNothing) {
    const PurchaseCase& c = GetParam();
    prefs.setInt(keys::TotalCash, kCash);
    open(c.customising);
    for (const std::string& step : c.before)
        ASSERT_NO_FATAL_FAILURE(tap(step));

    prefs.stopAfterWrites(1);
    buy(c.buy);
    ASSERT_TRUE(prefs.stopped()) << "the purchase wrote fewer than two keys";
    EXPECT_EQ(prefs.getInt(keys::TotalCash), kCash);
    EXPECT_EQ(prefs.getInt(c.ownedKey), 0);
}

TEST_P(PurchaseStopTest, CompletedPaysAndOwnsInOneTransaction) {
    const PurchaseCase& c = GetParam();
    prefs.setInt(keys::TotalCash, kCash);
    open(c.customising);
    for (const std::string& step : c.before)
        ASSERT_NO_FATAL_FAILURE(tap(step));

    const int before = prefs.transactions();
    buy(c.buy);
    EXPECT_FALSE(prefs.stopped());
    EXPECT_EQ(prefs.getInt(keys::TotalCash), kCash - c.price);
    EXPECT_EQ(prefs.getInt(c.ownedKey), 1);
    EXPECT_EQ(prefs.transactions(), before + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Purchases, PurchaseStopTest,
    ::testing::Values(
        PurchaseCase{"Car", false, {"RightButton()"}, "PurchaseCar()", keys::PurchasedCar(1), 1000},
        PurchaseCase{"PaintColour",
                     true,
                     {"color_purchase_check()", "select_color_car1(3)"},
                     "purchase_color()",
                     keys::PurchasedcarColor(1, 3),
                     100}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
