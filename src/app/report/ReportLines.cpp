/*
 * Builds the text of each event and does no output itself. Every function returns complete lines
 * ending in a newline, so the reporter can write them as they are and callers must not add
 * another. Most go through one helper that joins key and value.
 */
#include "app/report/ReportLines.h"

#include <iomanip>
#include <sstream>

#include "gameplay/DriveHud.h"

namespace app::report {
namespace {

std::string line(const std::string& key, const std::string& value) {
    return key + ": " + value + '\n';
}

const char* nameOf(Outcome outcome) {
    return outcome == Outcome::Win ? "win" : "fail";
}

}  // namespace

std::string sceneLine(const std::string& scene) {
    return line("scene", scene);
}

std::string bannersLine(const std::string& banners) {
    // Does not use line(), because each banner size brings its own leading space: " small
    // rectangle" gives "banners shown: small rectangle", and line() would put two spaces there.
    return "banners shown:" + (banners.empty() ? std::string(" none") : banners) + '\n';
}

std::string adLine(const std::string& what) {
    return line("ad shown", what);
}

std::string analyticsLine(const std::string& event) {
    return line("analytics", event);
}

std::string startLine(int mode, int level, const std::string& car) {
    // An empty name drops the whole car part, comma included.
    return line("start", "mode " + std::to_string(mode) + ", level " + std::to_string(level) +
                             (car.empty() ? "" : ", car " + car));
}

std::string guidedStartLine(const std::string& car) {
    return line("start", "the guided first level" + (car.empty() ? "" : ", car " + car));
}

std::string autopilotLine(std::size_t routePoints) {
    return line("autopilot", "driving " + std::to_string(routePoints) + " route points");
}

std::string checkpointLine(const std::string& name) {
    return line("checkpoint", name);
}

std::string fallLine(int livesLeft) {
    return line("fall", std::to_string(livesLeft) + " lives left");
}

std::string lostCarLine() {
    return line("fall", "no lives left, the camera lets the car go");
}

std::string signalLine(Outcome outcome) {
    return line("signal", nameOf(outcome));
}

std::string raceLine(const std::string& what) {
    return line("race", what);
}

std::string resultLines(Outcome outcome, std::optional<int> reward, int cash,
                        std::optional<float> seconds) {
    std::string out = line("result", nameOf(outcome));
    // Tests whether a reward was given and not its value, so a win worth 0 still prints "reward:
    // 0".
    if (reward) out += line("reward", std::to_string(*reward));
    out += line("cash", std::to_string(cash));
    if (seconds) {
        std::ostringstream clock;
        clock << std::fixed << std::setprecision(2) << game::DriveHud::timeLine(*seconds) << " ("
              << *seconds << " s)";
        out += line("time", clock.str());
    }
    return out;
}

std::string noResultLine(double realSeconds) {
    std::ostringstream after;
    // Uses the stream's default format, unlike the clock above: 30.0 prints as "30" and 12.345678
    // as "12.3457".
    after << "none after " << realSeconds << " s";
    // Shares its key with a real result, so whoever reads the "result" line finds one in both
    // cases.
    return line("result", after.str());
}

}  // namespace app::report
