// The driving settings of both front-ends: the steering input (with its pictures), steering
// sensitivity, auto-accelerate and left-handed controls. Sits on its own panel, opened from a
// settings panel and closed with its back button; shows what is stored every frame.
#pragma once

#include <array>
#include <functional>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "store/Keys.h"

namespace game {

class DriveSettingsPanel : public engine::Component {
public:
    // An on/off row: its button's face and label.
    struct Toggle {
        engine::Ref<engine::Image> face;
        engine::Ref<engine::Text> label;
    };

    engine::Ref<engine::Text> sensitivityValue;  // "100%"
    Toggle autoAccelerate;
    Toggle leftHanded;
    std::array<engine::Ref<engine::SceneObject>, 3> steeringHighlights;  // buttons, wheel, tilt
    // The key the left-handed row shows: the garage flow's pedal side is its own key.
    std::string_view leftHandedKey = keys::LeftHanded;
    // The scene's own steering handler (it stores "carcontrols" and puts the mode in force);
    // without one the choice is stored directly.
    std::function<void(int)> setSteering;
    // The scene's click, for a front-end whose click obeys its own sound switch.
    std::function<void()> click;
    // Run after every change, for marks elsewhere that show the same settings.
    std::function<void()> changed;
    glm::vec4 onColour{0.15f, 0.7f, 0.3f, 1.0f};
    glm::vec4 offColour{0.35f, 0.37f, 0.42f, 1.0f};

    void open();
    void close();
    // What the DRIVING button and the panel's BACK run: a click, then open or close.
    void openDriving();
    void closeDriving();
    void pickSteering(int control);
    void steerSensitivityStep(int direction);
    void toggleAutoAccelerate();
    void toggleLeftHanded();

    void onEnable() override { update(); }
    void update() override;

    static constexpr auto operations = engine::operations(
        engine::operation("openDriving", &DriveSettingsPanel::openDriving),
        engine::operation("closeDriving", &DriveSettingsPanel::closeDriving),
        engine::operation("pickSteering", &DriveSettingsPanel::pickSteering),
        engine::operation("steerSensitivityStep", &DriveSettingsPanel::steerSensitivityStep),
        engine::operation("toggleAutoAccelerate", &DriveSettingsPanel::toggleAutoAccelerate),
        engine::operation("toggleLeftHanded", &DriveSettingsPanel::toggleLeftHanded));

private:
    void clicked() const;
    void announce() const;
    void show(const Toggle& toggle, bool on) const;
};

}  // namespace game
