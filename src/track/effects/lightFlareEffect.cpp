#include "track/effects/lightFlareEffect.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace game {
namespace {

const glm::vec3 kZero{0.0f};
const glm::vec3 kOne{1.0f};

bool sameScale(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

}  // namespace

// Looks along the flare's own forward as far as the camera is away; only solid things count,
// so trigger volumes (checkpoints, slow-motion zones) never hide a flare.
bool lightFlareEffect::blocked() {
    engine::Camera* camera = engine::Camera::main(runtime());
    auto* world = scene().findSystem<engine::PhysicsWorld>();
    if (!camera || !world) return false;
    const engine::Transform& own = object().transform();
    const float reach = glm::length(camera->object().transform().position() - own.position());
    const auto found = world->raycast(own.position(), own.forward(), reach);
    if (found) hit = *found;
    return found.has_value();
}

void lightFlareEffect::update() {
    const glm::vec3 scale = object().transform().localScale();
    if (blocked()) {
        goneZero = true;
        if (!inTransition && !sameScale(scale, kZero))
            startSequenceWith<"ChangeScale_">(kZero, time_, curve_);
    } else if ((goneZero || sameScale(scale, kZero)) && !inTransition) {
        startSequenceWith<"ChangeScale_">(kOne, time_, curve_);
        goneZero = false;
    }
}

// Hiding the flare stops its scale change; without this it would ignore the view for good.
void lightFlareEffect::onDisable() {
    inTransition = false;
}

engine::Sequence lightFlareEffect::ChangeScale_(glm::vec3 Sc, float time__, engine::Curve curve) {
    inTransition = true;
    float progress = 0.0f;
    rate = 1.0f / time__;
    engine::Transform& transform = object().transform();
    while (!sameScale(transform.localScale(), Sc)) {
        // A zero duration jumps at once instead of dividing by nothing.
        progress = time__ > 0.0f ? progress + rate * time().deltaTime() : 1.0f;
        const float fraction = std::clamp(curve.evaluate(progress), 0.0f, 1.0f);
        transform.setLocalScale(glm::mix(transform.localScale(), Sc, fraction));
        co_await engine::nextFrame();
    }
    transform.setLocalScale(Sc);
    inTransition = false;
}

}  // namespace game
