// The medal times of every timed level, as tools/make_medals.py writes them to
// assets/medals.json from the autopilot's own runs, and the medal a run's time earns.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Log;
}

namespace game {

enum class Medal { None, Bronze, Silver, Gold };

// "GOLD", "SILVER", "BRONZE", or "" for none.
std::string_view medalName(Medal medal);

// The slowest time, in seconds, that still earns each medal: bronze > silver > gold > 0.
struct MedalTimes {
    float gold = 0.0f;
    float silver = 0.0f;
    float bronze = 0.0f;
};

// Times are judged in the tenths the player reads ("0:42.3"), so a run shown at the gold time
// earns gold even when its hundredths are over it.
Medal medalFor(float seconds, const MedalTimes& times);
// The next medal up from `won` and the time it needs; nothing once gold is won.
struct NextMedal {
    Medal medal;
    float seconds;
};
std::optional<NextMedal> nextMedal(Medal won, const MedalTimes& times);

class MedalTable {
public:
    static constexpr std::string_view kFileName = "medals.json";

    // A table that cannot be read, or a row out of order, leaves those levels without medals:
    // the game plays on and says why in the log.
    static MedalTable parse(std::string_view json, engine::Log& log);
    static MedalTable read(const std::filesystem::path& assetDirectory, engine::Log& log);

    // By the level's asset path ("All Levels/New/Level5").
    std::optional<MedalTimes> timesOf(std::string_view levelPath) const;
    std::size_t size() const { return levels_.size(); }

private:
    std::map<std::string, MedalTimes, std::less<>> levels_;
};

}  // namespace game
