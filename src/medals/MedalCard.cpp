#include "medals/MedalCard.h"

#include <cstddef>

#include "gameplay/DriveHud.h"

namespace game {

std::string MedalCard::nextMedalLine(const RunOutcome& outcome) {
    if (!outcome.times) return kNoMedalTimes;
    // The next medal up from the best medal held, so a slow run after a gold asks for nothing.
    const float best = outcome.best.value_or(0.0f);
    const Medal held = best > 0.0f ? medalFor(best, *outcome.times) : Medal::None;
    const auto next = game::nextMedal(held, *outcome.times);
    if (!next) return kTopMedal;
    return std::string(medalName(next->medal)) + " AT " + DriveHud::timeLine(next->seconds);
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
    object().setActive(true);
}

}  // namespace game
