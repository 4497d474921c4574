/*
 * Puts a RunOutcome into words and colours on the win panel. The medal shown is this run's own,
 * while the line about the next medal goes by the level's best time, so the two can differ.
 * Widgets that are not set are skipped.
 */
#include "medals/MedalCard.h"

#include <cstddef>

#include "gameplay/DriveHud.h"

namespace game {

// With gold 30, silver 40 and bronze 50, a best time of 45 holds bronze, so the line asks for
// silver at 40.
std::string MedalCard::nextMedalLine(const RunOutcome& outcome) {
    if (!outcome.times) return kNoMedalTimes;
    // The next medal up from the best medal held, so a slow run after a gold asks for nothing.
    const float best = outcome.best.value_or(0.0f);
    const Medal held = best > 0.0f ? medalFor(best, *outcome.times) : Medal::None;
    // Qualified because the text field nextMedal hides the free function of that name inside this
    // class.
    const auto next = game::nextMedal(held, *outcome.times);
    if (!next) return kTopMedal;
    return std::string(medalName(next->medal)) + " AT " + DriveHud::timeLine(next->seconds);
}

std::string MedalCard::earlierRunsLine(const RunOutcome& outcome) {
    if (outcome.earlier.empty()) return {};
    std::string line = "BEFORE:";
    for (std::size_t i = 0; i < outcome.earlier.size(); ++i) {
        const RunRecord& run = outcome.earlier[i];
        line += i == 0 ? " " : " \u00b7 ";
        line += run.won ? DriveHud::timeLine(run.seconds) : std::string("FAILED");
    }
    return line;
}

void MedalCard::show(const RunOutcome& outcome) {
    const Medal medal = outcome.run.medal;
    if (runTime) runTime->text = DriveHud::timeLine(outcome.run.seconds);
    if (medalDisc) medalDisc->color = colours[static_cast<std::size_t>(medal)];
    if (medalText) {
        medalText->text = medal == Medal::None ? "NO MEDAL" : std::string(medalName(medal));
    }
    if (bestTime) bestTime->text = outcome.best ? DriveHud::timeLine(*outcome.best) : "-";
    engine::show(newBest, outcome.newBest);
    if (nextMedal) nextMedal->text = nextMedalLine(outcome);
    if (earlierRuns) earlierRuns->text = earlierRunsLine(outcome);
    object().setActive(true);
}

}  // namespace game
