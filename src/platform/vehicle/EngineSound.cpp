/*
 * Copies the car's pitch and volume to an audio source in each late update, and restarts the clip
 * when the car's reinitialization count has changed.
 */
#include "platform/vehicle/EngineSound.h"

#include "platform/core/SceneObject.h"
#include "platform/vehicle/CarController.h"

namespace engine {

void EngineSound::awake() {
    car_ = object().get<CarController>();
    // Counting earlier reinitializations as seen keeps them from restarting the clip at the first
    // update.
    if (car_) seenReinitializations_ = car_->soundReinitializations();
    if (source) return;
    AudioSource& own = object().add<AudioSource>();
    own.clip = AudioClip::make(kClipName, kClipLength);
    own.loop = true;
    if (car_) {
        own.pitch = car_->engineSoundPitch();
        own.volume = car_->engineSoundVolume();
    }
    source = own;
}

// After the frame's driving input, so the note answers the throttle of this frame.
void EngineSound::lateUpdate() {
    if (!car_ || !source) return;
    source->pitch = car_->engineSoundPitch();
    source->volume = car_->engineSoundVolume();
    // Several reinitializations between two updates bring a single restart.
    if (car_->soundReinitializations() != seenReinitializations_) {
        seenReinitializations_ = car_->soundReinitializations();
        source->play();
    }
}

}  // namespace engine
