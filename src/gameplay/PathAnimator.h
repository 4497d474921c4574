// An animator for the level intros: plays a keyed move of its object (its pose against its
// parent) while enabled, in game time, so a pause holds it. The helicopter's flight, the show
// car's ride on the rope, the balloon filling and the cameras' dollies are such moves.
#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace game {

class PathAnimator : public engine::Behaviour<PathAnimator> {
public:
    struct Key {
        float time = 0.0f;  // seconds from the start of the move
        glm::vec3 position{0.0f};
        glm::vec3 eulerAngles{0.0f};  // degrees
        glm::vec3 scale{1.0f};
    };

    std::vector<Key> keys;  // in time order
    // Runs once when the move reaches its last key, as an animation event would.
    std::function<void()> onFinished;

    static constexpr auto operations = engine::operations();

    void update() override;

    // The pose `seconds` into the move: a smooth curve through the key positions, turns and
    // sizes eased between keys, held at the ends.
    Key sample(float seconds) const;
    // Puts the object at the pose `seconds` into the move.
    void poseAt(float seconds);
    float elapsed() const { return elapsed_; }
    bool finished() const { return finished_; }

private:
    float elapsed_ = 0.0f;
    bool finished_ = false;
};

}  // namespace game
