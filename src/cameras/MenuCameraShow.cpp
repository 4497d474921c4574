#include "cameras/MenuCameraShow.h"

#include "cameras/CameraGlide.h"
#include "cameras/Camera_system.h"
#include "cameras/camera_transitions.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace game {

void MenuCameraShow::update() {
    if (customisationPanel && customisationPanel->activeInHierarchy()) customised_ = true;
    const bool shown = menuPanel && menuPanel->activeInHierarchy();
    // Watched rather than bound to each button: every way into and out of the main menu
    // (buttons, the back key, a new player's profile) passes here.
    if (shown && !menuWasShown_) menuOpened();
    if (!shown && menuWasShown_) menuLeft();
    menuWasShown_ = shown;
}

void MenuCameraShow::lateUpdate() {
    // After the cameras' own moves, so this is what the frame shows.
    if (const engine::Camera* view = engine::Camera::main(runtime())) {
        const engine::Transform& t = view->object().transform();
        onScreen_ = CameraPose{t.position(), t.rotation()};
    }
}

void MenuCameraShow::menuOpened() {
    auto* cycle = object().get<camera_transitions>();
    if (!cycle) return;
    if (menuLeftOnce_) flyToRest();
    if (customised_) {
        cycle->camera_transitions_after_customization_back();
    } else {
        cycle->camera_transitions_start();
    }
    customised_ = false;
}

void MenuCameraShow::menuLeft() {
    menuLeftOnce_ = true;
    auto* cycle = object().get<camera_transitions>();
    if (!cycle) return;
    cycle->cancel_allinvoke();
    // A cancel mid-cut would leave the cover up over the next screen.
    cycle->banks_screen(0);
    flyToRest();
}

void MenuCameraShow::flyToRest() {
    const auto* cycle = object().get<camera_transitions>();
    const auto* rig = object().get<Camera_system>();
    if (!cycle || !rig || !cycle->Main_camera || rig->camera_rotations.empty()) return;
    engine::SceneObject& camera = *cycle->Main_camera;
    auto* glide = camera.get<CameraGlide>();
    const auto& rest = rig->camera_rotations[0];
    if (!glide || !rest) return;
    // From the view the player had (a showcase camera, or this camera before a reset), so the
    // switch itself shows nothing.
    if (onScreen_)
        camera.transform().setPositionAndRotation(onScreen_->position, onScreen_->rotation);
    glide->glideTo({rest->transform().position(), rest->transform().rotation()},
                   static_cast<float>(Camera_system::kRotationStartDelay));
}

}  // namespace game
