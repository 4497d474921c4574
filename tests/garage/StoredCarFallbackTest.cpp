// A stored car choice that names no car (left by an older game, or edited by hand) still gives
// the level a car: the first one, written back, and the autopilot drives it to the result.
#include <fstream>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "support/Skyway.h"
#include "support/TempDirectory.h"

namespace {

struct BadCarCase {
    const char* name;
    const char* level;  // how skyway opens the level
    const char* key;
    int stored;

    friend void PrintTo(const BadCarCase& c, std::ostream* os) { *os << c.name; }
};

constexpr const char* kMainFlow = "--mode 2 --level 1";
constexpr const char* kGarageFlow = "--flow garage --mode 1 --level 1";

// Each flow's way from the level start to its result panel.
std::string driveToTheEnd(const BadCarCase& c) {
    if (std::string(c.level) == kMainFlow)
        return "drive autopilot\nuntil 120 shown gamePlayPanels[4]\n";
    return "until 5 shown GamePlayManager\nuntil 25 shown vehicleControlsCanvas\n"
           "drive autopilot\nuntil 90 shown LevelCompletePanel\n";
}

class StoredCarFallbackTest : public ::testing::TestWithParam<BadCarCase> {};

TEST_P(StoredCarFallbackTest, TheLevelDrivesTheFirstCarToItsResult) {
    const BadCarCase& c = GetParam();
    testing_support::TempDirectory dir;
    const auto script = dir.path() / "play.skw";
    std::ofstream(script) << "set pref int " << c.key << ' ' << c.stored << '\n'
                          << driveToTheEnd(c) << "expect pref int " << c.key << " 0\n";

    const auto run =
        testing_support::skyway(std::string("--headless ") + c.level + " --script " +
                                script.string() + " --data-dir " + (dir.path() / "data").string());
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out.find("FAIL"), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    BadChoices, StoredCarFallbackTest,
    ::testing::Values(BadCarCase{"MainPastTheLastCar", kMainFlow, "SelectedCar", 10},
                      BadCarCase{"MainFarOut", kMainFlow, "SelectedCar", 999},
                      BadCarCase{"MainNegative", kMainFlow, "SelectedCar", -1},
                      BadCarCase{"GaragePastTheLastVehicle", kGarageFlow, "SelectedVehicleIndex",
                                 15},
                      BadCarCase{"GarageFarOut", kGarageFlow, "SelectedVehicleIndex", 999},
                      BadCarCase{"GarageNegative", kGarageFlow, "SelectedVehicleIndex", -1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
