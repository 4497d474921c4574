/*
 * Carries a finished run from its level numbers to the stored records and, for a win, on to the
 * card. The medal table is read afresh for each timed run.
 */
#include "medals/RunRecorder.h"

#include "medals/LevelRecords.h"
#include "medals/MedalTable.h"
#include "medals/TimedLevel.h"
#include "platform/core/AssetRegistry.h"

namespace game {

void RunRecorder::record(int mode, int levelNumber, float seconds, bool won) {
    const auto level = garageFlow ? garageFlowTimedLevel(mode, levelNumber)
                                  : mainFlowTimedLevel(mode, levelNumber);
    if (!level) return;
    const MedalTable table = MedalTable::read(assets().directory(), log());
    const RunOutcome outcome =
        LevelRecords(prefs(), level->stem).addRun(seconds, won, table.timesOf(level->path));
    // A win that addRun() did not keep has zero seconds, so the card stays as it was.
    if (won && card && outcome.run.seconds > 0.0f) card->show(outcome);
}

}  // namespace game
