/*
 * Switches between the rig's cameras and leaves the follow-up work to delayed calls by name: the
 * orbit's start and the reset of a camera to its rest pose. The orbit speed lives on camera 0's
 * own component, where zero stops the circling. The delayed reset reads cam_number when it runs,
 * not when it is scheduled.
 */
#include "cameras/Camera_system.h"

#include "cameras/MyCamera.h"
#include "platform/core/SceneObject.h"

namespace game {

namespace {

using Object = Camera_system::Object;

constexpr double kRestReturnDelay = 1.1;
constexpr float kOrbitSpeed = 4.0f;

// An index past the end gives an empty reference instead of reading out of bounds; orbitCamera()
// and returnToRest() test for it.
Object at(const std::vector<Object>& list, std::size_t index) {
    return index < list.size() ? list[index] : Object{};
}

}  // namespace

Camera_system::Camera_system() {
    instance = this;
}

Camera_system::~Camera_system() {
    // A rig built later may have taken over the pointer, and its entry must survive this one's
    // end.
    if (instance == this) instance = nullptr;
}

MyCamera* Camera_system::orbitCamera() const {
    const Object rigCamera = at(cameras, 0);
    return rigCamera ? rigCamera->get<MyCamera>() : nullptr;
}

void Camera_system::setOrbitSpeed(float speed) const {
    if (MyCamera* orbit = orbitCamera()) orbit->speed = speed;
}

void Camera_system::returnToRest(std::size_t camera) const {
    const Object moved = at(cameras, camera);
    const Object rest = at(camera_rotations, camera);
    if (!moved || !rest) return;
    auto& transform = moved->transform();
    transform.setRotation(rest->transform().rotation());
    transform.setPosition(rest->transform().position());
}

void Camera_system::start() {
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        engine::show(cameras[i], i == 0);
        if (i != 0) continue;
        setOrbitSpeed(0.0f);  // still until the play button
        engine::show(at(centers_points, 0), true);
    }
}

void Camera_system::play_button() {
    invoke<"rotation_start">(kRotationStartDelay);
}

void Camera_system::rotation_start() {
    setOrbitSpeed(kOrbitSpeed);
}

void Camera_system::store_back() {
    // With the speed at zero, circling can't carry the camera off the rest pose it gets next.
    setOrbitSpeed(0.0f);
    returnToRest(0);
}

void Camera_system::all_camera_transitions(std::int32_t cam) {
    // A number that matches no entry hides every camera in the list.
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        engine::show(cameras[i], static_cast<std::int32_t>(i) == cam);
    }
    if (cam == 1) {
        engine::show(at(centers_points, 0), false);
        engine::show(at(centers_points, 1), true);
        setOrbitSpeed(0.0f);
    } else if (cam == 0) {
        engine::show(at(centers_points, 0), true);
        engine::show(at(centers_points, 1), false);
        invoke<"rotation_start">(kRotationStartDelay);
    } else {
        engine::show(at(centers_points, 1), false);
        engine::show(at(centers_points, 2), true);
    }
    cam_number = cam;
    invoke<"rotation_changings">(kRestReturnDelay);
}

void Camera_system::rotation_changings() {
    // Camera 0 is reset only when camera 1 took over; every other switch leaves camera 1.
    returnToRest(cam_number == 1 ? 0 : 1);
}

}  // namespace game
