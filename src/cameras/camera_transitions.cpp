/*
 * Drives the camera cuts as a chain of delayed calls. A cover step shows the blank screen and
 * queues both the camera switch and the uncovering; the switch then queues the next cover step.
 * The fourth switch queues the first cover step again, so the cycle runs until cancelInvoke()
 * breaks the chain. Cuts into and out of the custom view use the same cover but queue nothing
 * beyond it, so the cycle has to be started again by a separate call.
 */
#include "cameras/camera_transitions.h"

#include "platform/core/SceneObject.h"

namespace game {

namespace {

using engine::showOnly;

using Object = camera_transitions::Object;

// Each cut happens behind the blank screen, which stays up a little after it.
constexpr double kCutDelay = 1.0;
// Counted from the same moment as kCutDelay, so the cover stays up for 1.5 after the cut.
constexpr double kUncoverDelay = 2.5;
constexpr double kBackToCycleDelay = 10.0;

void hideAll(const std::vector<Object>& list) {
    for (const Object& object : list)
        engine::show(object, false);
}

}  // namespace

// Brings the rig to a known state but does not begin the cycle, and leaves Main_camera as it is.
void camera_transitions::start() {
    cam_number = 0;
    instance = this;
    hideAll(custom_cameras);
    hideAll(cameras);
    showBlank(false);
}

void camera_transitions::onDisable() {
    // Put away or destroyed mid-cycle (a level starting), the rig must not leave the scene
    // without a camera, nor its cover over whatever comes next.
    cancelInvoke();
    // During teardown these objects may already be marked for destruction, so only those that will
    // stay are switched.
    if (Main_camera && !Main_camera->destroyPending()) engine::show(Main_camera, true);
    if (blank_screen && !blank_screen->destroyPending()) showBlank(false);
}

// The check keeps the registration of another rig that has started in the meantime.
void camera_transitions::onDestroy() {
    if (instance == this) instance = nullptr;
}

void camera_transitions::showShowcase(std::size_t index) {
    showOnly(cameras, index);
}

void camera_transitions::showBlank(bool shown) {
    engine::show(blank_screen, shown);
}

// Entry and loop point of the cycle. From a call at 0 the cuts fall at 1, 12, 21 and 32, and the
// fourth step calls this again at 42.
void camera_transitions::camera_transitions_start() {
    showBlank(true);
    invoke<"active_first_cam">(kCutDelay);
    invoke<"hid_blankscreen">(kUncoverDelay);
}

// Main_camera goes off in this step alone, as the later cuts go from one showcase camera to the
// next.
void camera_transitions::active_first_cam() {
    engine::show(Main_camera, false);
    showShowcase(0);
    invoke<"blank_2">(10.0);
}

void camera_transitions::blank_2() {
    showBlank(true);
    invoke<"active_2nd_cam">(kCutDelay);
    invoke<"hid_blankscreen">(kUncoverDelay);
}

void camera_transitions::active_2nd_cam() {
    showShowcase(1);
    invoke<"blank_3">(8.0);
}

void camera_transitions::blank_3() {
    showBlank(true);
    invoke<"active_3rd_cam">(kCutDelay);
    invoke<"hid_blankscreen">(kUncoverDelay);
}

void camera_transitions::active_3rd_cam() {
    showShowcase(2);
    invoke<"blank_4">(10.0);
}

void camera_transitions::blank_4() {
    showBlank(true);
    invoke<"active_4th_cam">(kCutDelay);
    invoke<"hid_blankscreen">(kUncoverDelay);
}

void camera_transitions::active_4th_cam() {
    showShowcase(3);
    invoke<"camera_transitions_start">(10.0);
}

void camera_transitions::camera_transitions_after_customization_back() {
    invoke<"camera_transitions_start">(kBackToCycleDelay);
}

// Both switches are due at the same moment under the cover. Queued cycle steps are not dropped
// here, so cancel them first or one will later cut away from the custom view.
void camera_transitions::camera_custom_transition() {
    showBlank(true);
    invoke<"hide_main_cam">(kCutDelay);
    invoke<"avtive_custom_cams">(kCutDelay);
    invoke<"hid_blankscreen">(kUncoverDelay);
}

void camera_transitions::back_camera_custom_transition() {
    showBlank(true);
    invoke<"show_main_cam">(kCutDelay);
    invoke<"disavtive_custom_cams">(kCutDelay);
    invoke<"hid_blankscreen">(kUncoverDelay);
}

// Only stores the choice. A new number shows when avtive_custom_cams() next runs, so set it before
// that queued step is due.
void camera_transitions::custom_cam(std::int32_t cam) {
    cam_number = cam;
}

// A queued hid_blankscreen is dropped with the rest, and the blank screen keeps the state it has;
// banks_screen(0) takes it down.
void camera_transitions::cancel_allinvoke() {
    cancelInvoke();
    engine::show(Main_camera, true);
    hideAll(cameras);
}

void camera_transitions::cancel_allinvoke_for_custom() {
    cancelInvoke();
}

void camera_transitions::stop_transtions() {
    cancelInvoke();
}

void camera_transitions::banks_screen(std::int32_t active) {
    showBlank(active != 0);
}

void camera_transitions::hide_main_cam() {
    engine::show(Main_camera, false);
}

void camera_transitions::show_main_cam() {
    engine::show(Main_camera, true);
}

void camera_transitions::hid_blankscreen() {
    showBlank(false);
}

void camera_transitions::avtive_custom_cams() {
    hideAll(cameras);
    // A negative number matches no entry, so every custom camera is hidden.
    const auto index =
        cam_number < 0 ? custom_cameras.size() : static_cast<std::size_t>(cam_number);
    showOnly(custom_cameras, index);
}

void camera_transitions::disavtive_custom_cams() {
    hideAll(custom_cameras);
}

}  // namespace game
