// Puts the on-screen pedals on the side the player chose ("sidecontrol" 1 mirrors the layout),
// at once when the choice changes.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiRect.h"

namespace game::garageflow {

class ControlsLayout : public engine::Component {
public:
    // The controls to mirror, at their places for pedals on the right.
    void add(engine::UiRect& rect) {
        parts_.push_back({engine::Ref<engine::UiRect>(&rect), rect.position});
    }

    // Laid out before they show, so the first frame of the pedals is on the right side.
    void onEnable() override { update(); }
    void update() override;

private:
    struct Part {
        engine::Ref<engine::UiRect> rect;
        glm::vec2 rightHanded;
    };
    std::vector<Part> parts_;
};

}  // namespace game::garageflow
