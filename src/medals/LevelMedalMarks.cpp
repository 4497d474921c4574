/*
 * Redraws each mark of a level grid from the store: the best time is found by the level's stem,
 * its medal times by the level's path.
 */
#include "medals/LevelMedalMarks.h"

#include <cstddef>

#include "gameplay/DriveHud.h"
#include "medals/LevelRecords.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace game {

// Read on the first call and then kept, so later refreshes do not touch the file again.
const MedalTable& LevelMedalMarks::table() {
    if (!table_) table_ = MedalTable::read(assets().directory(), log());
    return *table_;
}

Medal LevelMedalMarks::bestMedal(const Mark& mark) {
    const auto best = LevelRecords(prefs(), mark.level.stem).bestTime();
    const auto times = table().timesOf(mark.level.path);
    return best && times ? medalFor(*best, *times) : Medal::None;
}

void LevelMedalMarks::refresh() {
    for (const Mark& mark : marks) {
        const auto best = LevelRecords(prefs(), mark.level.stem).bestTime();
        const Medal medal = bestMedal(mark);
        if (mark.disc) mark.disc->color = colours[static_cast<std::size_t>(medal)];
        engine::show(mark.medal, medal != Medal::None);
        if (mark.best) {
            mark.best->text = best ? DriveHud::timeLine(*best) : "";
            mark.best->object().setActive(best.has_value());
        }
        // Set on both branches, so a mark whose best time has gone drops its number back to zero.
        if (mark.number) mark.number->position = best ? mark.numberLifted : glm::vec2{0.0f};
    }
}

}  // namespace game
