// Moves a camera smoothly from where it is to a pose over a set time, so that a change of view
// reads as one camera move instead of a cut.
#pragma once

#include "cameras/OrbitMath.h"
#include "platform/core/Component.h"

namespace game {

class CameraGlide : public engine::Behaviour<CameraGlide> {
public:
    static constexpr auto operations = engine::operations();

    // Starts from the object's current pose; a new glide replaces one in progress.
    void glideTo(const CameraPose& to, float seconds);
    bool gliding() const { return active_; }

    void update() override;

private:
    CameraPose from_;
    CameraPose to_;
    float elapsed_ = 0.0f;
    float duration_ = 0.0f;
    bool active_ = false;
};

}  // namespace game
