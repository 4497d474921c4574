/*
 * Each setter passes the value through fit(), which clamps and then rounds, and all but
 * setValueWithoutNotify() report a change.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::fit(float value) const {
    const float clamped = std::clamp(value, minValue_, maxValue_);
    return wholeNumbers_ ? std::round(clamped) : clamped;
}

float Slider::normalizedValue() const {
    const float span = maxValue_ - minValue_;
    return span > 0.0f ? (value_ - minValue_) / span : 0.0f;
}

void Slider::setValue(float value) {
    const float fitted = fit(value);
    if (fitted == value_) return;
    value_ = fitted;
    if (onValueChanged) onValueChanged(value_);
}

void Slider::setValueWithoutNotify(float value) {
    value_ = fit(value);
}

void Slider::setNormalizedValue(float normalized) {
    // With a range of 10..20, 0.25 gives 12.5, which whole numbers round to 13.
    setValue(minValue_ + std::clamp(normalized, 0.0f, 1.0f) * (maxValue_ - minValue_));
}

void Slider::setRange(float minValue, float maxValue) {
    minValue_ = minValue;
    // std::clamp in fit() needs a low bound no greater than the high one.
    maxValue_ = std::max(minValue, maxValue);
    setValue(value_);
}

void Slider::setWholeNumbers(bool wholeNumbers) {
    wholeNumbers_ = wholeNumbers;
    setValue(value_);
}

}  // namespace engine
