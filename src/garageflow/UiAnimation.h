// A small canned animation for UI pictures: a named state (a flash that fades out, a number
// that pops in and fades) played on its object. Starts disabled where the scene says so and
// plays from the top each time it is enabled.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace game::garageflow {

class UiAnimation : public engine::Component {
public:
    enum class Kind { Flash, Pop, Pulse };

    Kind kind = Kind::Pop;
    float length = 1.0f;       // seconds of real time for one run of the state
    float delay = 0.0f;        // seconds before it begins, after it is enabled or played
    bool unscaledTime = true;  // keeps moving while the game is frozen (a finish, a hint)
    float peakAlpha = 1.0f;    // the picture's opacity at its fullest

    // Plays a state by name from its start; the state is this animation's only one.
    void Play(const std::string& state);
    const std::string& lastState() const { return state_; }
    float progress() const;  // 0 at the start, 1 at the end

    void awake() override;
    void onEnable() override;
    void update() override;

private:
    void apply();

    glm::vec2 baseSize_{0.0f};
    int baseFont_ = 0;
    std::string state_;
    float elapsed_ = 0.0f;
};

}  // namespace game::garageflow
