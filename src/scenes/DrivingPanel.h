// The driving settings panel and the first-launch steering screen, built the same way for both
// front-ends: each steering input as a picture tile (arrow buttons, a tilted phone, a wheel),
// and rows for sensitivity, auto-accelerate and left-handed controls.
#pragma once

#include <functional>
#include <string_view>

#include <glm/glm.hpp>

#include "menu/DriveSettingsPanel.h"
#include "menu/SteeringChoice.h"
#include "scenes/SceneBuilder.h"

namespace game {

// How a front-end hooks the panels in.
struct DrivingWiring {
    std::function<void(int)> setSteering;  // the scene's steering handler, 0 buttons .. 2 tilt
    std::function<void()> click;           // the scene's own click; empty: the builder's
    std::function<void()> changed;         // after every change on the driving panel
    std::string_view leftHandedKey = keys::LeftHanded;
    glm::vec4 shade{0.05f, 0.07f, 0.12f, 0.985f};
};

// The hidden, full-screen "drivingpanel" over everything built before it under `parent` (a
// settings panel, so that it closes with it).
DriveSettingsPanel& buildDrivingPanel(UiBuilder& ui, engine::SceneObject& parent,
                                      const DrivingWiring& wiring);
// The button on a settings panel that opens it.
engine::Button& buildDrivingButton(UiBuilder& ui, engine::SceneObject& parent,
                                   DriveSettingsPanel& driving, const DrivingWiring& wiring,
                                   glm::vec2 at, glm::vec2 size);
// The first-launch "steeringchoice" screen, shown once `afterKey` is set until a pick is made.
SteeringChoice& buildSteeringChoice(UiBuilder& ui, engine::SceneObject& canvas,
                                    const DrivingWiring& wiring, std::string_view afterKey);

}  // namespace game
