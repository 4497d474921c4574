// The pointer as game code reads it: named movement axes, the primary button and the touches.
// The platform input layer writes it each frame; headless runs and tests set it directly.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Runtime.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    glm::vec2 position{0.0f};       // window pixels, origin bottom-left, +y up
    glm::vec2 deltaPosition{0.0f};  // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
    int id = 0;  // stays the same while the finger is down
};

class PointerState : public RuntimeService {
public:
    // The runtime's pointer state, created on first use.
    static PointerState& of(Runtime& runtime);

    // Movement of this frame on a named axis ("Mouse X", "Mouse Y"); 0 for an axis never set.
    float axis(std::string_view name) const;
    void setAxis(std::string_view name, float value);

    bool buttonHeld() const { return held_; }
    // True in the frame the button went up: it was held when the last frame ended.
    bool buttonReleased() const { return heldLastFrame_ && !held_; }
    void setButtonHeld(bool held) { held_ = held; }

    std::vector<Touch> touches;
    int touchCount() const { return static_cast<int>(touches.size()); }

    // Called once the frame is over, so the release edge lasts exactly one frame.
    void render(Runtime& runtime) override;

private:
    std::map<std::string, float, std::less<>> axes_;
    bool held_ = false;
    bool heldLastFrame_ = false;
};

}  // namespace engine
