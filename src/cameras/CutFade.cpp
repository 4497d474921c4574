#include "cameras/CutFade.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

namespace game {

void CutFade::onEnable() {
    shownFor_ = 0.0f;
    apply();
}

void CutFade::update() {
    // Game time, like the cycle's own waits: a paused game holds the fade where it is.
    shownFor_ += time().deltaTime();
    apply();
}

float CutFade::opacityAt(float seconds) const {
    if (seconds < fadeIn) return fadeIn > 0.0f ? seconds / fadeIn : 1.0f;
    if (fadeOut <= 0.0f) return 1.0f;
    return std::clamp(1.0f - (seconds - fadeIn) / fadeOut, 0.0f, 1.0f);
}

void CutFade::apply() {
    if (auto* image = object().get<engine::Image>()) image->color.a = opacityAt(shownFor_);
}

}  // namespace game
