// A light's flare that shrinks away while something stands between it and the camera, and
// grows back once the view is clear.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Curve.h"
#include "platform/physics/Collision.h"

namespace game {

class lightFlareEffect : public engine::Behaviour<lightFlareEffect> {
public:
    engine::Curve curve_;
    engine::RaycastHit hit;
    float rate = 0.0f;
    float time_ = 0.2f;
    bool goneZero = false;
    bool inTransition = false;

    void update() override;
    void onDisable() override;

    engine::Sequence ChangeScale_(glm::vec3 Sc, float time__, engine::Curve curve);

    static constexpr auto operations =
        engine::operations(engine::operation("ChangeScale_", &lightFlareEffect::ChangeScale_));

private:
    // The engine's by-name start takes no arguments, so the name is checked against the table
    // here and the arguments go straight into the coroutine.
    template <engine::FixedString Name, class... Args>
    void startSequenceWith(Args&&... args) {
        constexpr auto fn = engine::operationOf<lightFlareEffect, Name>();
        Component::startSequence(std::string(Name.view()),
                                 (this->*fn)(std::forward<Args>(args)...));
    }

    bool blocked();
};

}  // namespace game
