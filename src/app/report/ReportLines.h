// The lines a headless run prints, one per event, both front-ends alike: "KEY: VALUE", the key
// naming the event. Tools and tests read these lines, so their shape lives here only.
#pragma once

#include <optional>
#include <string>

namespace app::report {

enum class Outcome { Win, Fail };

std::string sceneLine(const std::string& scene);
// " small rectangle" style list of the banners on screen; empty: none.
std::string bannersLine(const std::string& banners);
std::string adLine(const std::string& what);
std::string analyticsLine(const std::string& event);

// "start: mode 2, level 5, car Car1final"; the garage flow's first ride has no mode or level.
std::string startLine(int mode, int level, const std::string& car);
std::string guidedStartLine(const std::string& car);
std::string autopilotLine(std::size_t routePoints);
std::string checkpointLine(const std::string& name);
std::string fallLine(int livesLeft);
std::string lostCarLine();
std::string signalLine(Outcome outcome);
// A race's own lines: finishes, rivals' falls and rescues, the winner.
std::string raceLine(const std::string& what);

// The end of a level: "result: win|fail", then the reward of a win, the cash balance after it
// and the level's clock ("time: 0:27.6 (27.67 s)") when it had one.
std::string resultLines(Outcome outcome, std::optional<int> reward, int cash,
                        std::optional<float> seconds);
// A run that stopped before its level ended.
std::string noResultLine(double realSeconds);

}  // namespace app::report
