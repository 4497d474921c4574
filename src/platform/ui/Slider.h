// A value picked between a minimum and a maximum, such as a volume setting.
#pragma once

#include <functional>

#include "platform/core/Component.h"

namespace engine {

class Slider : public Component {
public:
    bool interactable = true;
    // Called after the value changed, never for a value that stays the same.
    std::function<void(float)> onValueChanged;
    // Called when the finger or mouse that moved the value lets go: the place to store a
    // setting once, rather than at every step of a drag.
    std::function<void(float)> onReleased;
    // True while a finger or mouse holds the slider (set by the UI events).
    bool held = false;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    float value() const { return value_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // 0 at the minimum, 1 at the maximum.
    float normalizedValue() const;

    // Clamped to the range (and rounded when whole numbers are on).
    void setValue(float value);
    // For restoring a stored setting without running the change handler.
    void setValueWithoutNotify(float value);
    void setNormalizedValue(float normalized);
    // A maximum below the minimum is raised to it. The value is refitted, which may notify.
    void setRange(float minValue, float maxValue);
    void setWholeNumbers(bool wholeNumbers);

private:
    float fit(float value) const;

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
};

}  // namespace engine
