// Puts the on-screen pedals and steering on the sides the player chose, at once when the choice
// changes: laid out for pedals on the right, mirrored left to right while the layout key reads 1
// ("LeftHanded" in the main flow, "sidecontrol" in the garage flow).
#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiRect.h"

namespace game {

class ControlsLayout : public engine::Component {
public:
    std::string_view sideKey;

    // A control to mirror, at its place for pedals on the right.
    void add(engine::UiRect& rect) { parts_.push_back({&rect, rect.position, mirror(rect)}); }
    // Two controls that keep their order when mirrored (the < and > buttons): each takes the
    // mirror of the other's place.
    void addPair(engine::UiRect& left, engine::UiRect& right) {
        parts_.push_back({&left, left.position, {mirror(right).x, left.position.y}});
        parts_.push_back({&right, right.position, {mirror(left).x, right.position.y}});
    }
    bool mirrored() const;

    // Laid out before they show, so the first frame of the pedals is on the right side.
    void onEnable() override { update(); }
    void update() override;

private:
    struct Part {
        engine::Ref<engine::UiRect> rect;
        glm::vec2 rightHanded;
        glm::vec2 leftHanded;
    };
    static glm::vec2 mirror(const engine::UiRect& rect) {
        return {-rect.position.x, rect.position.y};
    }
    std::vector<Part> parts_;
};

}  // namespace game
