#include "gameplay/ghost/GhostCar.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <glm/gtc/constants.hpp>

#include "platform/core/Clock.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/CarController.h"

namespace game {

namespace {

bool hasLook(const engine::SceneObject& object) {
    if (!object.activeSelf()) return false;
    if (object.get<engine::MeshRenderer>()) return true;
    const auto& children = object.transform().children();
    return std::any_of(children.begin(), children.end(),
                       [](const engine::SceneObject* child) { return hasLook(*child); });
}

bool isWheel(std::string_view name) {
    return name.starts_with("Wheel");
}

}  // namespace

void GhostCar::drive(GhostTrack track, engine::SceneObject& car) {
    track_ = std::move(track);
    source_ = &car;
    if (const auto* controller = car.get<engine::CarController>())
        wheelRadius_ = std::max(controller->wheelRadius, 0.05f);
    time_ = 0.0f;
    steps_ = 0;
    roll_ = 0.0f;
    place();
}

void GhostCar::fixedUpdate() {
    const glm::vec3 before = object().transform().position();
    // Where the recorded car was after this step, which the player's car is about to take; counted,
    // not summed, so the ghost stays on the recorder's steps for a whole level.
    time_ = static_cast<float>(++steps_) * engine::Clock::kFixedDeltaTime;
    place();
    const engine::Transform& t = object().transform();
    // The wheels turn by the way the ghost went, as a driven car's do.
    roll_ += glm::dot(t.position() - before, t.forward()) / wheelRadius_;
    roll_ = std::fmod(roll_, glm::two_pi<float>());
    for (const Wheel& wheel : wheels_) {
        if (wheel.object)
            wheel.object->transform().setLocalRotation(
                glm::angleAxis(roll_, glm::vec3(1.0f, 0.0f, 0.0f)) * wheel.rest);
    }
    // Past the end of its run it has finished the level, and leaves the track to the player.
    if (time_ > track_.duration() + GhostTrack::kInterval) object().setActive(false);
}

void GhostCar::update() {
    if (dressed_) return;
    dressed_ = true;
    if (const engine::SceneObject* car = source_.get()) copyLook(*car, object());
}

void GhostCar::place() {
    const GhostPose pose = track_.at(time_);
    object().transform().setPositionAndRotation(pose.position, pose.rotation);
}

// Only what shows: the car's meshes in its chosen parts, none of its body, colliders or rules.
void GhostCar::copyLook(const engine::SceneObject& from, engine::SceneObject& into) {
    for (const engine::SceneObject* child : from.transform().children()) {
        if (!hasLook(*child)) continue;
        engine::SceneObject& copy = scene().create(child->name(), &into);
        const engine::Transform& t = child->transform();
        copy.transform().setLocalPosition(t.localPosition());
        copy.transform().setLocalRotation(t.localRotation());
        copy.transform().setLocalScale(t.localScale());
        if (const auto* mesh = child->get<engine::MeshRenderer>()) {
            auto& look = copy.add<engine::MeshRenderer>();
            look.shape = mesh->shape;
            look.model = mesh->model;
            look.node = mesh->node;
            // One pale colour all over, paint and liveries alike: it reads as a ghost at once.
            look.color = kTint;
            look.alpha = mesh->alpha;
            look.opacity = kOpacity;
        }
        if (&from == source_.get() && isWheel(child->name()))
            wheels_.push_back({&copy, t.localRotation()});
        copyLook(*child, copy);
    }
}

}  // namespace game
