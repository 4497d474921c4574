// The shape both showroom orbit cameras share: follow a pivot from behind at a fixed distance
// and height. Each named camera is its own instantiation, so their static flags stay apart.
#pragma once

#include <glm/glm.hpp>

#include "cameras/CameraGlide.h"
#include "cameras/OrbitMath.h"
#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Hundredths.h"
#include "platform/core/SceneObject.h"

namespace game {

// The default speed is in whole hundredths (engine::kHundredths).
template <class Self, int DefaultSpeedHundredths>
class OrbitCamera : public engine::Behaviour<Self> {
public:
    static inline Self* instance = nullptr;
    static inline bool isDrag = false;  // a drag of this camera's set is turning the pivot

    float speed = engine::kHundredths<DefaultSpeedHundredths>;
    glm::vec3 point{0.0f};  // where the pivot stood when the camera was last shown
    engine::Ref<engine::SceneObject> target;
    float distance = 10.0f;
    float height = 5.0f;
    float rotationDamping = 0.0f;
    float heightDamping = 0.0f;

    static constexpr auto operations = engine::operations();

    void awake() override {
        instance = static_cast<Self*>(this);
        isDrag = false;
    }

    void onEnable() override {
        if (!target) return;
        point = target->transform().position();
        this->object().transform().lookAt(point);
    }

    // Where this camera settles behind its pivot; the pivot's own pose without a target.
    CameraPose restingPose() const {
        if (!target) return {};
        return game::restingPose(target->transform(),
                                 {distance, height, rotationDamping, heightDamping});
    }

    void lateUpdate() override {
        if (!target || gliding()) return;
        followStep(this->object().transform(), target->transform(),
                   {distance, height, rotationDamping, heightDamping}, this->time().deltaTime());
    }

    void onDestroy() override {
        if (instance == this) instance = nullptr;
    }

protected:
    // A glide owns the camera while it flies; taking it back mid-flight would snap the view.
    bool gliding() const {
        const auto* glide = this->object().template get<CameraGlide>();
        return glide && glide->gliding();
    }
};

}  // namespace game
