// Tells the player a slow-motion shot is on: letterbox bars slide in over the top and bottom of
// the view and "SLOW MOTION" shows for a moment while the slow-motion camera has the view, and
// both go when it hands back to the follow camera. Runs on real time, as the shot slows the game.
#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace game {

class SlowMotionCue : public engine::Component {
public:
    static constexpr float kBarHeight = 96.0f;     // reference canvas pixels
    static constexpr float kSlideSeconds = 0.25f;  // bars in or out
    static constexpr float kCaptionSeconds = 1.4f;

    engine::Ref<engine::UiRect> topBar;
    engine::Ref<engine::UiRect> bottomBar;
    engine::Ref<engine::Text> caption;

    // The slow-motion camera has the view: each front-end's car rules say so.
    std::function<bool()> shotRunning;

    // The main flow's: the player car's camera flies to a slow-motion pose.
    static bool mainFlowShot();
    void update() override;

private:
    float open_ = 0.0f;  // 0 no bars .. 1 full bars
    float captionFor_ = 0.0f;
};

}  // namespace game
