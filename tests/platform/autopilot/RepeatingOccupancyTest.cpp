// What the autopilot expects of a hurdle from the record of when it stood in the car's way.
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/vehicle/HurdleWatch.h"

namespace {

using engine::RepeatingOccupancy;

// A record sampled at the physics rate from `from` to `to` seconds.
std::vector<std::pair<double, bool>> record(double from, double to,
                                            const std::function<bool(double)>& inTheWay) {
    std::vector<std::pair<double, bool>> out;
    for (double t = from; t <= to + 1e-9; t += 0.02)
        out.emplace_back(t, inTheWay(t));
    return out;
}

// In the way for the first `on` seconds of every `period`.
std::function<bool(double)> pulse(double period, double on) {
    return [=](double t) { return std::fmod(t, period) < on; };
}

TEST(RepeatingOccupancyTest, PredictsTheNextClearWindowFromWhatItHasSeen) {
    struct Case {
        const char* what;
        std::function<bool(double)> inTheWay;
        double from, to;  // the passage asked about, after a record of 0..8 s
        bool clear;
    };
    // A tyre rolling out and back: through the line twice a round, 0.6 s apart, every 3 s.
    const auto tyre = [](double t) {
        const double p = std::fmod(t, 3.0);
        return p < 0.3 || (p >= 0.9 && p < 1.2);
    };
    const Case cases[] = {
        {"never in the way", [](double) { return false; }, 8.1, 9.0, true},
        {"always in the way", [](double) { return true; }, 8.1, 9.0, false},
        {"between two sweeps", pulse(2.0, 0.5), 8.9, 9.5, true},
        {"into the next sweep", pulse(2.0, 0.5), 9.5, 10.2, false},
        {"a few rounds ahead", pulse(2.0, 0.5), 14.9, 15.5, true},
        {"slack reaches the sweep", pulse(2.0, 0.5), 8.65, 9.5, false},
        {"after the tyre's second pass", tyre, 10.6, 11.6, true},
        {"between the tyre's passes", tyre, 9.4, 9.8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RepeatingOccupancy occupancy(record(0.0, 8.0, c.inTheWay));
        EXPECT_EQ(occupancy.clearDuring(c.from, c.to, 0.2), c.clear);
    }
}

TEST(RepeatingOccupancyTest, AHurdleSeenOnlyOnceIsNotTrustedToStayAway) {
    // It came into the line once and left: when it comes back is not known yet.
    const RepeatingOccupancy once(record(0.0, 4.0, [](double t) { return t > 1.0 && t < 1.5; }));
    EXPECT_FALSE(once.clearDuring(4.5, 5.0, 0.2));
    // Once it has shown to repeat, a short passage fits between two sweeps, a long one never.
    const RepeatingOccupancy slow(record(0.0, 8.0, pulse(3.0, 0.4)));
    EXPECT_TRUE(slow.clearDuring(9.6, 10.0, 0.1));
    EXPECT_FALSE(slow.clearDuring(9.6, 13.0, 0.1));
}

}  // namespace
