/*
 * Loads medal times from JSON and judges run times against them. read() fetches the file and hands
 * its text to parse(), which keeps only rows whose three times are in order. A failure ends in a
 * log warning and a missing entry, so callers see it as timesOf() returning nothing.
 */
#include "medals/MedalTable.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/assets/TextFile.h"
#include "platform/core/Log.h"

namespace game {
namespace {

// Cuts to the tenth, so 42.37 becomes 423.
long tenths(float seconds) {
    return static_cast<long>(std::floor(seconds * 10.0f));
}

// Thresholds are written in tenths; rounding keeps 42.3 from reading as 42.29999.
long thresholdTenths(float seconds) {
    return std::lround(seconds * 10.0f);
}

}  // namespace

std::string_view medalName(Medal medal) {
    switch (medal) {
        case Medal::Gold:
            return "GOLD";
        case Medal::Silver:
            return "SILVER";
        case Medal::Bronze:
            return "BRONZE";
        case Medal::None:
            break;
    }
    return "";
}

// Run and threshold are compared as whole tenths. With gold at 42.3 the limit is 423: a run of
// 42.37 gives 423 and earns gold, while 42.41 gives 424 and misses it.
Medal medalFor(float seconds, const MedalTimes& times) {
    if (!(seconds > 0.0f)) return Medal::None;
    const long run = tenths(seconds);
    // Fastest first, because a gold time also passes the silver and bronze limits.
    if (run <= thresholdTenths(times.gold)) return Medal::Gold;
    if (run <= thresholdTenths(times.silver)) return Medal::Silver;
    if (run <= thresholdTenths(times.bronze)) return Medal::Bronze;
    return Medal::None;
}

std::optional<NextMedal> nextMedal(Medal won, const MedalTimes& times) {
    switch (won) {
        case Medal::None:
            return NextMedal{Medal::Bronze, times.bronze};
        case Medal::Bronze:
            return NextMedal{Medal::Silver, times.silver};
        case Medal::Silver:
            return NextMedal{Medal::Gold, times.gold};
        case Medal::Gold:
            break;
    }
    return std::nullopt;
}

MedalTable MedalTable::parse(std::string_view json, engine::Log& log) {
    MedalTable table;
    // The final false turns parse exceptions off, so malformed text comes back as a discarded
    // value.
    const auto root = nlohmann::json::parse(json, nullptr, false);
    // The order matters: root is const, so indexing it may be done only once the key is known to
    // exist.
    if (root.is_discarded() || !root.is_object() || !root.contains("levels") ||
        !root["levels"].is_object()) {
        log.warning("medals: the medal table is not a JSON object with \"levels\"; no medals");
        return table;
    }
    for (const auto& [path, row] : root["levels"].items()) {
        const auto& cells = row;  // a structured binding cannot be captured before C++20 clangs
        // A row that is not an object, a missing key or a non-number reads as 0, which the order
        // check below rejects.
        const auto number = [&cells](const char* key) {
            return cells.is_object() && cells.contains(key) && cells[key].is_number()
                       ? cells[key].get<float>()
                       : 0.0f;
        };
        const MedalTimes times{number("gold"), number("silver"), number("bronze")};
        // Equal times fail as well, so gold 30 with silver 30 drops the row. The other rows are
        // still read.
        if (!(times.gold > 0.0f && times.silver > times.gold && times.bronze > times.silver)) {
            log.warning("medals: " + path + " needs bronze > silver > gold > 0; no medals for it");
            continue;
        }
        table.levels_.emplace(path, times);
    }
    return table;
}

MedalTable MedalTable::read(const std::filesystem::path& assetDirectory, engine::Log& log) {
    const engine::TextFile file = engine::readTextFile(assetDirectory / kFileName);
    if (!file.text) {
        log.warning("medals: " + std::string(kFileName) + " " + file.error + "; no medals");
        return {};
    }
    return parse(*file.text, log);
}

std::optional<MedalTimes> MedalTable::timesOf(std::string_view levelPath) const {
    const auto it = levels_.find(levelPath);
    if (it == levels_.end()) return std::nullopt;
    return it->second;
}

}  // namespace game
