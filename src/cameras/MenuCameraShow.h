// How the menu's camera rig follows the player through the menu: the attract cycle runs while
// the main menu is up, and every change of view flies the main camera from what was on screen
// to the rig's rest view instead of cutting.
#pragma once

#include <optional>

#include "cameras/OrbitMath.h"
#include "platform/core/Component.h"

namespace game {

class MenuCameraShow : public engine::Behaviour<MenuCameraShow> {
public:
    using Object = engine::Ref<engine::SceneObject>;

    Object menuPanel;           // the main menu: the cycle runs behind it
    Object customisationPanel;  // after it, the cycle comes back with a delay

    static constexpr auto operations = engine::operations();

    void update() override;
    void lateUpdate() override;

private:
    void menuOpened();
    void menuLeft();
    void flyToRest();

    bool menuWasShown_ = false;
    bool menuLeftOnce_ = false;
    bool customised_ = false;
    std::optional<CameraPose> onScreen_;  // the view last drawn, whichever camera drew it
};

}  // namespace game
