// Checks of how buttons lie on a screen, shared by the layout tests: which shown buttons a tap
// takes all over their face, and that no two of them overlap.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiQuery.h"
#include "platform/ui/UiRect.h"

namespace testing_support {

// The clickable buttons, in draw order, that take a tap at their centre and at each corner
// (just inside it). A button that takes the tap at some of those points but not all is partly
// covered: that fails the test, and the button is left out.
inline std::vector<engine::Button*> wholeTappableButtons(engine::Runtime& runtime) {
    std::vector<engine::Button*> whole;
    for (engine::SceneObject* o : engine::uiDrawOrder(runtime)) {
        auto* b = o->get<engine::Button>();
        if (!b || !b->clickable()) continue;
        const engine::Rect r = engine::rectOnCanvas(*o);
        const glm::vec2 in{1.0f, 1.0f};
        const glm::vec2 probes[] = {r.center(),
                                    r.min() + in,
                                    r.max() - in,
                                    {r.x + in.x, r.y + r.height - in.y},
                                    {r.x + r.width - in.x, r.y + in.y}};
        int taken = 0;
        for (const glm::vec2 p : probes)
            taken += engine::buttonAt(runtime, p) == b ? 1 : 0;
        EXPECT_TRUE(taken == 0 || taken == 5)
            << o->name() << " is partly covered (" << taken << " of 5 points take the tap)";
        if (taken == 5) whole.push_back(b);
    }
    return whole;
}

// No two of the buttons share any area (edges may touch).
inline void expectApart(const std::vector<engine::Button*>& buttons) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const engine::Rect r = engine::rectOnCanvas(buttons[i]->object());
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            const engine::Rect q = engine::rectOnCanvas(buttons[j]->object());
            const bool apart = r.x + r.width <= q.x || q.x + q.width <= r.x ||
                               r.y + r.height <= q.y || q.y + q.height <= r.y;
            EXPECT_TRUE(apart) << buttons[i]->object().name() << " overlaps "
                               << buttons[j]->object().name();
        }
    }
}

}  // namespace testing_support
