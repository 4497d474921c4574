// The medal and best time on each played level's button of a level grid, read from the store
// whenever the grid shows. A level missing from the medal table shows its best time alone.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "medals/MedalTable.h"
#include "medals/TimedLevel.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace game {

class LevelMedalMarks : public engine::Behaviour<LevelMedalMarks> {
public:
    struct Mark {
        TimedLevel level;
        engine::Ref<engine::SceneObject> medal;  // hidden until the best time earns a medal
        engine::Ref<engine::Image> disc;         // the medal's colour
        engine::Ref<engine::Text> best;          // hidden until the level is won
        engine::Ref<engine::UiRect> number;      // the level's number, lifted over the time
        glm::vec2 numberLifted{0.0f};
    };
    std::vector<Mark> marks;
    // The disc's colour by medal: none, bronze, silver, gold.
    std::array<glm::vec4, 4> colours{};

    void start() override { refresh(); }
    void onEnable() override {
        if (started()) refresh();
    }
    void refresh();

    // The medal the level's best time holds; None for a level not won or without medal times.
    Medal bestMedal(const Mark& mark);

    static constexpr auto operations = engine::operations();

private:
    const MedalTable& table();
    std::optional<MedalTable> table_;
};

}  // namespace game
