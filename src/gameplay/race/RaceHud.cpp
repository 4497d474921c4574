/*
 * Copies the player's place and gap from the race standings into two texts every frame. Without a
 * manager, standings or a player entry the texts stay as they were.
 */
#include "gameplay/race/RaceHud.h"

#include <cmath>

#include "gameplay/GameManager.h"
#include "gameplay/race/RaceStandings.h"

namespace game {

std::string RaceHud::positionLine(int position, int cars) {
    return RaceStandings::ordinal(position) + " / " + std::to_string(cars);
}

std::string RaceHud::gapLine(int position, float gap) {
    // The gap is negative while the player leads, so the sign is dropped and the word gives the
    // direction: -12.4 at position 1 reads AHEAD 12 m.
    const int metres = static_cast<int>(std::lround(std::abs(gap)));
    return std::string(position == 1 ? "AHEAD " : "BEHIND ") + std::to_string(metres) + " m";
}

void RaceHud::update() {
    const GameManager* gm = GameManager::instance;
    const RaceStandings* standings = gm ? gm->raceStandings.get() : nullptr;
    if (!standings || !standings->player()) return;
    const int position = standings->playerPosition();
    if (positionText)
        positionText->text = positionLine(position, static_cast<int>(standings->entries().size()));
    if (gapText) gapText->text = gapLine(position, standings->playerGap());
}

}  // namespace game
