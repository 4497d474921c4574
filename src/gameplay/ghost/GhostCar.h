// The see-through copy of the player's car that drives the stored best run of a level: the same
// model, faded and tinted, with no body or collider, so nothing in the level ever meets it.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "gameplay/ghost/GhostTrack.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class GhostCar : public engine::Component {
public:
    static constexpr float kOpacity = 0.4f;
    static constexpr glm::vec3 kTint{0.55f, 0.85f, 1.0f};

    // Starts the ghost on `track`, dressed as `car` (copied on its first frame, when the car's
    // own parts have been chosen).
    void drive(GhostTrack track, engine::SceneObject& car);
    const GhostTrack& track() const { return track_; }
    // The time in the recorded run of the pose shown now. It goes on a physics step at a time
    // from the moment the player got the car, as the car itself moves.
    float time() const { return time_; }

    void fixedUpdate() override;
    void update() override;

private:
    struct Wheel {
        engine::Ref<engine::SceneObject> object;
        glm::quat rest;
    };
    void copyLook(const engine::SceneObject& from, engine::SceneObject& into);
    void place();

    GhostTrack track_;
    engine::Ref<engine::SceneObject> source_;
    std::vector<Wheel> wheels_;
    float wheelRadius_ = 0.35f;
    float roll_ = 0.0f;
    float time_ = 0.0f;
    long steps_ = 0;
    bool dressed_ = false;
};

}  // namespace game
