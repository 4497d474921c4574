/*
 * Turns a level's run history into text and back, and decides what a finished run changes.
 * addRun() reads the best time and the run list, works out the outcome in memory and then writes
 * both keys in one transaction. Text read back goes through split() and parseRun(), which drop a
 * malformed entry without losing its neighbours.
 */
#include "medals/LevelRecords.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "platform/core/DecimalParse.h"
#include "platform/prefs/PreferenceStore.h"
#include "store/Keys.h"

namespace game {
namespace {

std::string_view medalWord(Medal medal) {
    switch (medal) {
        case Medal::Gold:
            return "gold";
        case Medal::Silver:
            return "silver";
        case Medal::Bronze:
            return "bronze";
        case Medal::None:
            break;
    }
    return "";
}

// Compares against medalWord(), so reading and writing share one spelling. None is not tried, so
// an empty word is no medal.
std::optional<Medal> medalOfWord(std::string_view word) {
    for (const Medal m : {Medal::Gold, Medal::Silver, Medal::Bronze}) {
        if (word == medalWord(m)) return m;
    }
    return std::nullopt;
}

// Splits at `separator`, keeping empty pieces out.
std::vector<std::string_view> split(std::string_view text, char separator) {
    // The pieces are views into the caller's text and must not outlive it. parseRun() copies out
    // numbers and enum values, so a RunRecord does not depend on them.
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        const auto at = text.find(separator);
        const std::string_view piece = text.substr(0, at);
        if (!piece.empty()) pieces.push_back(piece);
        // npos + 1 wraps to 0, so without this break the last piece would be pushed again forever.
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + 1);
    }
    return pieces;
}

std::optional<RunRecord> parseRun(std::string_view entry) {
    const auto words = split(entry, ' ');
    if (words.size() < 2 || words.size() > 3) return std::nullopt;
    RunRecord run;
    const auto seconds = engine::parseDecimal(words[0]);
    if (!seconds) return std::nullopt;
    run.seconds = static_cast<float>(*seconds);
    // Tested after the narrowing to float, which can turn a tiny value into zero or a huge one
    // into infinity. The negated comparison also catches NaN.
    if (!(run.seconds > 0.0f) || !std::isfinite(run.seconds)) return std::nullopt;
    if (words[1] == "win") {
        run.won = true;
    } else if (words[1] != "fail") {
        return std::nullopt;
    }
    if (words.size() == 3) {
        const auto medal = medalOfWord(words[2]);
        // Only a win can carry a medal, so "31.20 fail gold" is rejected whole.
        if (!medal || !run.won) return std::nullopt;
        run.medal = *medal;
    }
    return run;
}

}  // namespace

LevelRecords::LevelRecords(engine::PreferenceStore& prefs, std::string_view stem)
    : prefs_(prefs), bestKey_(keys::BestTime(stem)), runsKey_(keys::LastRuns(stem)) {}

std::optional<float> LevelRecords::bestTime() const {
    const float best = prefs_.getFloat(bestKey_);
    // Zero, negative and NaN values all count as no win yet.
    if (!(best > 0.0f)) return std::nullopt;
    return best;
}

std::vector<RunRecord> LevelRecords::lastRuns() const {
    return parse(prefs_.getString(runsKey_));
}

RunOutcome LevelRecords::addRun(float seconds, bool won, const std::optional<MedalTimes>& times) {
    RunOutcome outcome;
    outcome.times = times;
    outcome.best = bestTime();
    // Returning here leaves outcome.run at zero seconds, which RunRecorder tests before it shows
    // the card.
    if (!(seconds > 0.0f)) return outcome;

    outcome.run = {seconds, won, won && times ? medalFor(seconds, *times) : Medal::None};
    // Strictly faster: equalling a best of 40.0 with another 40.0 is not a new best.
    outcome.newBest = won && (!outcome.best || seconds < *outcome.best);
    if (outcome.newBest) outcome.best = seconds;

    std::vector<RunRecord> runs = lastRuns();
    outcome.earlier = runs;
    // With five runs kept, the oldest is about to drop out, so earlier holds the newest four, and
    // those four plus this run make the five that are stored.
    if (outcome.earlier.size() >= kKeptRuns) outcome.earlier.resize(kKeptRuns - 1);
    runs.insert(runs.begin(), outcome.run);
    if (runs.size() > kKeptRuns) runs.resize(kKeptRuns);
    prefs_.transaction([&] {
        if (outcome.newBest) prefs_.setFloat(bestKey_, seconds);
        prefs_.setString(runsKey_, format(runs));
    });
    return outcome;
}

std::string LevelRecords::format(const std::vector<RunRecord>& runs) {
    std::string text;
    for (const RunRecord& run : runs) {
        char seconds[32];
        // Cut, not rounded, so a kept run never reads slower than it was shown.
        std::snprintf(seconds, sizeof seconds, "%.2f",
                      std::floor(static_cast<double>(run.seconds) * 100.0) / 100.0);
        if (!text.empty()) text += ';';
        text += seconds;
        text += run.won ? " win" : " fail";
        if (run.medal != Medal::None) {
            text += ' ';
            text += medalWord(run.medal);
        }
    }
    return text;
}

std::vector<RunRecord> LevelRecords::parse(std::string_view text) {
    std::vector<RunRecord> runs;
    for (const std::string_view entry : split(text, ';')) {
        if (const auto run = parseRun(entry)) runs.push_back(*run);
        // Counts only entries that parsed, so unreadable ones do not use up the five places.
        if (runs.size() == kKeptRuns) break;
    }
    return runs;
}

}  // namespace game
