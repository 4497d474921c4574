// The medal views both front-ends share, built one way: the win panel's card of the run's time
// and medal, and the medal disc and best time on a level grid's button.
#pragma once

#include <glm/glm.hpp>

#include "medals/LevelMedalMarks.h"
#include "medals/MedalCard.h"
#include "medals/RunRecorder.h"
#include "medals/TimedLevel.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiRect.h"
#include "scenes/SceneBuilder.h"

namespace game {

// A card of kMedalCardSize centred at `at` on `parent`, hidden until a run fills it.
inline constexpr glm::vec2 kMedalCardSize{720, 340};
MedalCard& buildMedalCard(UiBuilder& ui, engine::SceneObject& parent, glm::vec2 at);

// Keeps the runs `manager` reports (a GameManager or GamePlayManager, whose `runEnded` it
// takes) in the level records, and fills `card` from a win.
template <class Manager>
void recordRuns(Manager& manager, MedalCard& card, bool garageFlow) {
    auto& recorder = manager.object().template add<RunRecorder>();
    recorder.garageFlow = garageFlow;
    recorder.card = &card;
    manager.runEnded = [to = engine::Ref<RunRecorder>(&recorder)](int mode, int level,
                                                                  float seconds, bool won) {
        if (to) to->record(mode, level, seconds, won);
    };
}

// The grid's marks, on its panel: they refresh each time the panel shows.
LevelMedalMarks& addLevelMedalMarks(engine::SceneObject& gridPanel);
// A disc in the button's top left corner and the best time along its bottom, with `number`
// (the button's label) lifted over it once the level is won; the button is `size` on the
// canvas. The objects are named after the button with ".medal" and ".best".
void addLevelMedalMark(UiBuilder& ui, LevelMedalMarks& marks, engine::SceneObject& button,
                       engine::UiRect& number, glm::vec2 size, TimedLevel level);

}  // namespace game
