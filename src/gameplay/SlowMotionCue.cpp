/*
 * Eases one open amount between 0 and 1 from the shotRunning callback and sizes both bars by it,
 * while a separate timer drives the caption.
 */
#include "gameplay/SlowMotionCue.h"

#include <algorithm>

#include "gameplay/PlayerCar.h"
#include "platform/core/Clock.h"

namespace game {

bool SlowMotionCue::mainFlowShot() {
    return PlayerCar::instance && PlayerCar::instance->lerpBoolf;
}

void SlowMotionCue::update() {
    const float dt = time().unscaledDeltaTime();
    const bool on = shotRunning && shotRunning();
    // A 0.05 second frame moves it by 0.2, which is 19.2 pixels of bar.
    open_ = std::clamp(open_ + (on ? dt : -dt) / kSlideSeconds, 0.0f, 1.0f);
    for (const auto& bar : {topBar, bottomBar}) {
        if (!bar) continue;
        bar->size.y = kBarHeight * open_;
        bar->object().setActive(open_ > 0.0f);
    }
    // Going back to zero lets the next shot show the caption afresh.
    captionFor_ = on ? captionFor_ + dt : 0.0f;
    if (!caption) return;
    const bool captionShown = on && captionFor_ < kCaptionSeconds;
    caption->object().setActive(captionShown);
    // Fades out over its last third.
    const float left = (kCaptionSeconds - captionFor_) / (kCaptionSeconds / 3.0f);
    caption->color.a = std::clamp(left, 0.0f, 1.0f);
}

}  // namespace game
