// The menu's attract cycle: endless cuts between four showcase cameras, each hidden behind a
// blank screen, and the same kind of cut into and out of a custom view.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace game {

// A scheduled step is a public method that is also listed in `operations`, because the steps queue
// each other by name. The rig holds no record of the current step: its place in the cycle is
// simply whichever calls are still queued.
class camera_transitions : public engine::Behaviour<camera_transitions> {
public:
    using Object = engine::Ref<engine::SceneObject>;

    // Set by start() and cleared by onDestroy() if it still points to this rig, so it is null
    // until a rig has started.
    static inline camera_transitions* instance = nullptr;

    // The cycle uses entries 0 to 3. Later entries are hidden by start() and get no turn.
    std::vector<Object> cameras;  // showcase cameras in cycle order
    // The view outside the cycle: hidden by the first cut, and shown again by cancel_allinvoke(),
    // show_main_cam() or onDisable().
    Object Main_camera;
    Object blank_screen;
    std::vector<Object> custom_cameras;
    // Reset to 0 by start(); a negative number shows no custom camera.
    std::int32_t cam_number = 0;  // which custom camera the custom view shows

    void start() override;
    void onDisable() override;
    void onDestroy() override;

    void camera_transitions_start();
    // Starts the same cycle, with its first cover 10.0 after the call.
    void camera_transitions_after_customization_back();
    void camera_custom_transition();
    void back_camera_custom_transition();
    void custom_cam(std::int32_t cam);
    // Besides dropping the queued steps, this brings Main_camera back and hides the showcase
    // cameras; the next two methods only drop the steps.
    void cancel_allinvoke();
    void cancel_allinvoke_for_custom();
    void stop_transtions();
    void banks_screen(std::int32_t active);
    void hide_main_cam();
    void show_main_cam();
    void hid_blankscreen();
    // Hides the showcase cameras too, so a cut from the middle of the cycle leaves none of them
    // on.
    void avtive_custom_cams();
    void disavtive_custom_cams();

    // The attract cycle's steps, in order.
    void active_first_cam();
    // Each blank step queues the matching camera step and the uncovering together; each camera
    // step queues the next blank step.
    void blank_2();
    void active_2nd_cam();
    void blank_3();
    void active_3rd_cam();
    void blank_4();
    void active_4th_cam();

    using T = camera_transitions;
    // The names given to invoke<> are looked up here, so renaming or adding a step means changing
    // this list as well. The two public methods that take an argument, custom_cam and
    // banks_screen, are not in it.
    static constexpr auto operations = engine::operations(
        engine::operation("camera_transitions_start", &T::camera_transitions_start),
        engine::operation("camera_transitions_after_customization_back",
                          &T::camera_transitions_after_customization_back),
        engine::operation("camera_custom_transition", &T::camera_custom_transition),
        engine::operation("back_camera_custom_transition", &T::back_camera_custom_transition),
        engine::operation("cancel_allinvoke", &T::cancel_allinvoke),
        engine::operation("cancel_allinvoke_for_custom", &T::cancel_allinvoke_for_custom),
        engine::operation("stop_transtions", &T::stop_transtions),
        engine::operation("hide_main_cam", &T::hide_main_cam),
        engine::operation("show_main_cam", &T::show_main_cam),
        engine::operation("hid_blankscreen", &T::hid_blankscreen),
        engine::operation("avtive_custom_cams", &T::avtive_custom_cams),
        engine::operation("disavtive_custom_cams", &T::disavtive_custom_cams),
        engine::operation("active_first_cam", &T::active_first_cam),
        engine::operation("blank_2", &T::blank_2),
        engine::operation("active_2nd_cam", &T::active_2nd_cam),
        engine::operation("blank_3", &T::blank_3),
        engine::operation("active_3rd_cam", &T::active_3rd_cam),
        engine::operation("blank_4", &T::blank_4),
        engine::operation("active_4th_cam", &T::active_4th_cam));

private:
    void showShowcase(std::size_t index);
    void showBlank(bool shown);
};

}  // namespace game
