// A timed level's records in the preference store: the best winning time and the last few runs
// (time, won or failed, medal), under the keys "BestTime" + stem and "LastRuns" + stem.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "medals/MedalTable.h"

namespace engine {
class PreferenceStore;
}

namespace game {

struct RunRecord {
    float seconds = 0.0f;
    bool won = false;
    Medal medal = Medal::None;
    bool operator==(const RunRecord&) const = default;
};

// What a finished run did to the records, for the win panel.
struct RunOutcome {
    RunRecord run;
    std::optional<float> best;  // after this run
    bool newBest = false;
    std::optional<MedalTimes> times;  // nothing for a level the medal table lacks
    std::vector<RunRecord> earlier;   // the kept runs before this one, newest first
};

class LevelRecords {
public:
    static constexpr std::size_t kKeptRuns = 5;

    LevelRecords(engine::PreferenceStore& prefs, std::string_view stem);

    std::optional<float> bestTime() const;
    // Newest first, at most kKeptRuns.
    std::vector<RunRecord> lastRuns() const;

    // Keeps the run, dropping the oldest past kKeptRuns, and makes a win faster than the best
    // (or the first win) the best; a failed run never does. Written together. A run without a
    // time (its clock never ran) is not a result and changes nothing.
    RunOutcome addRun(float seconds, bool won, const std::optional<MedalTimes>& times);

    // The text form of the run list: "42.37 win gold;51.10 fail", newest first. Entries the
    // parser cannot read are left out.
    static std::string format(const std::vector<RunRecord>& runs);
    static std::vector<RunRecord> parse(std::string_view text);

private:
    engine::PreferenceStore& prefs_;
    std::string bestKey_;
    std::string runsKey_;
};

}  // namespace game
