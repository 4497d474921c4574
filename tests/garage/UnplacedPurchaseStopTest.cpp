// The six-car store and the colour customiser, which no shipped scene places yet, pay and own in
// one transaction too: stopped between the two writes, the cash stays and nothing is gained.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "garage/CustomizationScript.h"
#include "garage/store.h"
#include "garage/store_final.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "store/Keys.h"
#include "support/StoppingPreferenceStore.h"

namespace {

using testing_support::StoppingPreferenceStore;
namespace keys = game::keys;

// Enough for either purchase, 2000 for the car or 1000 for the colour, so a balance that stays at
// 5000 means the purchase was stopped and not refused.
constexpr int kCash = 5000;

// The parameter is true when the purchase is to be stopped after its first write and false when it
// may finish.
class UnplacedPurchaseStopTest : public ::testing::TestWithParam<bool> {
protected:
    UnplacedPurchaseStopTest() {
        game::store::instance = nullptr;
        game::store_final::instance = nullptr;
        engine::SceneRegistry scenes;
        // The registered scene places nothing, so each test builds just the objects its purchase
        // needs.
        scenes.add("Empty", [](engine::Scene&) {});
        runtime = std::make_unique<engine::Runtime>(std::move(scenes), prefs, log);
        runtime->loadSceneNow("Empty");
        prefs.setInt(keys::TotalCash, kCash);
    }
    void TearDown() override { runtime.reset(); }

    bool stopping() const { return GetParam(); }
    engine::Scene& scene() { return runtime->activeScene(); }
    // Runs a purchase, stopped after its first write when the case says so.
    template <class Purchase>
    void buy(Purchase purchase) {
        // Armed only now, so the writes made while opening the shop and setting the cash do not
        // count towards the one that is let through.
        if (stopping()) prefs.stopAfterWrites(1);
        try {
            purchase();
        } catch (const StoppingPreferenceStore::Stopped&) {
        }
        // Guards against an empty pass: a purchase that wrote at most once would never be stopped,
        // and the unchanged cash would then prove nothing. Only `Stopped` is caught above, so any
        // other exception still fails the test.
        EXPECT_EQ(prefs.stopped(), stopping());
    }

    // The runtime is built on the log and the preferences, so they are declared before it and
    // outlive it.
    engine::Log log;
    StoppingPreferenceStore prefs;
    std::unique_ptr<engine::Runtime> runtime;
};

TEST_P(UnplacedPurchaseStopTest, SixCarStoreCar) {
    engine::SceneObject& panel = scene().create("StoreFinal");
    panel.setActive(false);
    auto& shop = panel.add<game::store_final>();
    for (int i = 0; i < game::store_final::kCarCount; ++i) {
        game::Vehicle car;
        car.Car = scene().create("Car" + std::to_string(i), &panel).ref();
        car.CarPrice = 1000 * i;
        shop.Cars.push_back(car);
    }
    panel.setActive(true);
    runtime->run(1);
    // Car 2 costs 2000, so a finished purchase leaves 3000. Selecting it stays outside `buy()` to
    // keep its writes out of the count.
    shop.SelectCar(2);

    buy([&] { shop.PurchaseCar(); });
    EXPECT_EQ(prefs.getInt(keys::TotalCash), stopping() ? kCash : kCash - 2000);
    EXPECT_EQ(prefs.getInt(keys::PurchasedCar(2)), stopping() ? 0 : 1);
}

TEST_P(UnplacedPurchaseStopTest, CustomiserColour) {
    engine::SceneObject& shopObject = scene().create("store");
    shopObject.add<game::store>();
    engine::SceneObject& holder = scene().create("Customization");
    auto& customiser = holder.add<game::CustomizationScript>();
    // Three swatches make index 2, used below, the last valid one. Their red parts are 0, 0.3 and
    // 0.6, so no two colours are alike.
    for (int j = 0; j < 3; ++j) {
        engine::SceneObject& swatch = scene().create("ColorBtns" + std::to_string(j), &holder);
        swatch.add<engine::Image>().color = {0.3f * static_cast<float>(j), 0.2f, 0.1f, 1.0f};
        customiser.ColorBtns.emplace_back(&swatch.add<engine::Button>());
    }
    customiser.CarsMeshRenderer.emplace_back(
        &scene().create("body0", &holder).add<engine::MeshRenderer>());
    runtime->run(1);

    buy([&] { customiser.ColorChange(2); });
    // The colour costs 1000: 5000 becomes 4000 and the choice 2 is stored. When stopped, both must
    // read as they did before, though one write had gone through.
    EXPECT_EQ(prefs.getInt(keys::TotalCash), stopping() ? kCash : kCash - 1000);
    EXPECT_EQ(prefs.getInt(keys::SelectedColor(0)), stopping() ? 0 : 2);
}

INSTANTIATE_TEST_SUITE_P(StoppedOrNot, UnplacedPurchaseStopTest, ::testing::Bool(),
                         [](const auto& info) {
                             return std::string(info.param ? "StoppedHalfway" : "Completed");
                         });

}  // namespace
