// The menu's camera rig: shows one rig camera at a time, moves the centre-point markers with it
// and puts the camera just left back to its rest pose, so it starts from there the next time.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace game {

class MyCamera;

class Camera_system : public engine::Behaviour<Camera_system> {
public:
    using Object = engine::Ref<engine::SceneObject>;

    static inline Camera_system* instance = nullptr;
    // The wait between the play button and the orbit's start: the menu's flight to the
    // garage lasts as long, so the orbit starts as the camera lands.
    static constexpr double kRotationStartDelay = 0.35;

    std::vector<Object> cameras;           // entry 0 carries the rig's orbit camera
    std::vector<Object> centers_points;    // camera 0, camera 1, every other camera
    std::vector<Object> camera_rotations;  // rest poses of cameras 0 and 1
    std::int32_t cam_number = 0;

    Camera_system();
    ~Camera_system() override;

    void start() override;

    void play_button();
    void rotation_start();
    void store_back();
    void all_camera_transitions(std::int32_t cam);
    void rotation_changings();

    static constexpr auto operations = engine::operations(
        engine::operation("play_button", &Camera_system::play_button),
        engine::operation("rotation_start", &Camera_system::rotation_start),
        engine::operation("store_back", &Camera_system::store_back),
        engine::operation("rotation_changings", &Camera_system::rotation_changings));

private:
    MyCamera* orbitCamera() const;
    void setOrbitSpeed(float speed) const;
    void returnToRest(std::size_t camera) const;
};

}  // namespace game
