/*
 * Turns elapsed time into an opacity and a scale and writes them to the object's rect and image
 * and to the text of its direct children. awake() keeps the original sizes and apply() scales from
 * those, so the effect does not build up from frame to frame. Play() and onEnable() rewind and
 * apply at once, without waiting for the next update.
 */
#include "garageflow/UiAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace game::garageflow {

void UiAnimation::Play(const std::string& state) {
    state_ = state;
    elapsed_ = 0.0f;
    apply();
}

float UiAnimation::progress() const {
    // A length of zero or less counts as finished and avoids the division.
    if (length <= 0.0f) return 1.0f;
    // With delay 0.5 and length 2, an elapsed time of 1.5 gives 0.5; time within the delay clamps
    // to 0.
    return std::clamp((elapsed_ - delay) / length, 0.0f, 1.0f);
}

void UiAnimation::awake() {
    if (auto* rect = object().get<engine::UiRect>()) baseSize_ = rect->size;
    // One font size serves all the children: the last Text found sets it.
    for (engine::SceneObject* child : object().transform().children()) {
        if (auto* text = child->get<engine::Text>()) baseFont_ = text->fontSize;
    }
}

void UiAnimation::onEnable() {
    elapsed_ = 0.0f;
    apply();
}

void UiAnimation::update() {
    elapsed_ += unscaledTime ? time().unscaledDeltaTime() : time().deltaTime();
    apply();
}

void UiAnimation::apply() {
    const float t = progress();
    const bool waiting = elapsed_ < delay;
    float alpha = 1.0f;
    float scale = 1.0f;
    switch (kind) {
        case Kind::Flash:
            alpha = 1.0f - t;
            break;
        case Kind::Pop:
            // In big, settle, then fade: one count of a countdown.
            alpha = waiting ? 0.0f : (t < 0.7f ? 1.0f : 1.0f - (t - 0.7f) / 0.3f);
            // The scale falls from 1.6 to 1 over the first quarter: t = 0.125 gives 1 + 0.6 * 0.5
            // = 1.3. The fade covers the last 0.3, so t = 0.85 gives an alpha of about 0.5.
            scale = waiting ? 1.6f : 1.0f + 0.6f * std::max(0.0f, 1.0f - t * 4.0f);
            break;
        case Kind::Pulse:
            // Driven by elapsed_ and not by t, so the pulse goes on after length has passed.
            scale = 1.0f + 0.06f * std::sin(elapsed_ * 6.0f);
            break;
    }
    if (auto* rect = object().get<engine::UiRect>(); rect && baseSize_.x > 0.0f)
        rect->size = baseSize_ * scale;
    if (auto* image = object().get<engine::Image>()) image->color.a = alpha * peakAlpha;
    for (engine::SceneObject* child : object().transform().children()) {
        if (auto* text = child->get<engine::Text>()) {
            text->color.a = alpha;
            if (baseFont_ > 0)
                text->fontSize = static_cast<int>(static_cast<float>(baseFont_) * scale);
        }
    }
}

}  // namespace game::garageflow
