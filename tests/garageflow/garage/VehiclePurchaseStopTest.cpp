// Buying a vehicle in the garage flow's real "Garage" scene pays and owns in one transaction: a
// game stopped between the two writes keeps the cash and owns nothing new.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "garageflow/garage/GarageFixture.h"
#include "support/StoppingPreferenceStore.h"

namespace garage_scene_test {
namespace {

using testing_support::StoppingPreferenceStore;
namespace keys = game::keys;

class VehiclePurchaseStopTest : public ::testing::Test {
protected:
    VehiclePurchaseStopTest() {
        runtime = std::make_unique<engine::Runtime>(garageFlowScenes(), prefs, log);
        // The shipped vehicle files, with their prices.
        runtime->assets().setDirectory(SKYWAY_SOURCE_DIR "/assets");
        prefs.setInt(keys::gameDemoCheck, 1);  // past the guided level
        prefs.setInt(keys::TotalEarning, kCash);
        runtime->loadSceneNow("Garage");
        runtime->run(1);
        // To the second vehicle, the cheapest one for sale.
        tap("RightFun()");
    }
    void TearDown() override { runtime.reset(); }

    void tap(const std::string& target) {
        const auto why = engine::tapButton(*runtime, target);
        ASSERT_FALSE(why.has_value()) << target << ": " << why.value_or("");
        runtime->run(1);
    }
    void buy() {
        try {
            tap("Buy()");
        } catch (const StoppingPreferenceStore::Stopped&) {
        }
    }

    static constexpr int kCash = 4000;
    static constexpr int kPrice = 1500;  // vehicle 1
    engine::Log log;
    StoppingPreferenceStore prefs;
    std::unique_ptr<engine::Runtime> runtime;
};

TEST_F(VehiclePurchaseStopTest, StoppedHalfwayKeepsTheCashAndOwnsNothing) {
    prefs.stopAfterWrites(1);
    buy();
    ASSERT_TRUE(prefs.stopped()) << "the purchase wrote fewer than two keys";
    EXPECT_EQ(prefs.getInt(keys::TotalEarning), kCash);
    EXPECT_EQ(prefs.getInt(keys::Vehicle(1)), 0);
}

TEST_F(VehiclePurchaseStopTest, CompletedPaysAndOwnsInOneTransaction) {
    const int before = prefs.transactions();
    buy();
    EXPECT_FALSE(prefs.stopped());
    EXPECT_EQ(prefs.getInt(keys::TotalEarning), kCash - kPrice);
    EXPECT_EQ(prefs.getInt(keys::Vehicle(1)), 1);
    EXPECT_EQ(prefs.transactions(), before + 1);
}

}  // namespace
}  // namespace garage_scene_test
