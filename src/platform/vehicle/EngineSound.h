// The car's engine note: a looping clip whose pitch and volume follow the CarController on the
// same object (revs and throttle, within the car's engine sound ranges).
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class CarController;

class EngineSound : public Component {
public:
    static constexpr const char* kClipName = "engine";
    static constexpr double kClipLength = 1.0;  // seconds; the loop in assets/sounds

    // Left empty, a looping source for the engine clip is added to the car when it wakes.
    Ref<AudioSource> source;

    void awake() override;
    void lateUpdate() override;

private:
    Ref<CarController> car_;
    int seenReinitializations_ = 0;
};

}  // namespace engine
