/*
 * Plays a list of timed poses on an object. Each update adds the frame's game time to a running
 * total, samples the pose for that moment and writes it to the object's local transform, then
 * calls onFinished the first time the last key is reached. Sampling changes no state, so a pose
 * can be asked for without moving the playback on.
 */
#include "gameplay/PathAnimator.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Clock.h"
#include "platform/core/SceneObject.h"

namespace game {

namespace {

// A Catmull-Rom curve passes through every key, so a flight bends through its way points
// instead of turning sharply at each.
glm::vec3 catmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                     const glm::vec3& p3, float u) {
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

}  // namespace

PathAnimator::Key PathAnimator::sample(float seconds) const {
    if (keys.empty()) return {};
    if (seconds <= keys.front().time) return keys.front();
    if (seconds >= keys.back().time) return keys.back();
    std::size_t i = 1;
    // Ends inside the list because the checks above leave seconds between the first and last key
    // times. With keys at 0, 2 and 6, second 3 stops at i = 2, giving u = 0.25 and eased =
    // 0.15625.
    while (keys[i].time < seconds)
        ++i;
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    const float span = b.time - a.time;
    const float u = span > 0.0f ? (seconds - a.time) / span : 1.0f;
    // The first and last stretches lack an outer neighbour, so the end key is used twice.
    const Key& before = i >= 2 ? keys[i - 2] : a;
    const Key& after = i + 1 < keys.size() ? keys[i + 1] : b;
    const float eased = u * u * (3.0f - 2.0f * u);
    Key pose;
    pose.time = seconds;
    pose.position = catmullRom(before.position, a.position, b.position, after.position, u);
    const glm::quat turned = glm::slerp(engine::quatFromEuler(a.eulerAngles),
                                        engine::quatFromEuler(b.eulerAngles), eased);
    pose.eulerAngles = engine::eulerFromQuat(turned);
    pose.scale = glm::mix(a.scale, b.scale, eased);
    return pose;
}

void PathAnimator::poseAt(float seconds) {
    const Key pose = sample(seconds);
    engine::Transform& t = object().transform();
    t.setLocalPosition(pose.position);
    t.setLocalEulerAngles(pose.eulerAngles);
    t.setLocalScale(pose.scale);
}

void PathAnimator::update() {
    if (keys.empty()) return;
    elapsed_ += time().deltaTime();
    poseAt(elapsed_);
    if (!finished_ && elapsed_ >= keys.back().time) {
        // Set before the call, so finished() already reads true inside the callback.
        finished_ = true;
        if (onFinished) onFinished();
    }
}

}  // namespace game
