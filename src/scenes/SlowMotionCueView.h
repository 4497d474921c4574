// The slow-motion cue's letterbox bars and caption, built on a gameplay canvas of either
// front-end. Built first on the canvas, it lies under the panels and never hides a button.
#pragma once

#include <functional>

#include "platform/core/SceneObject.h"
#include "scenes/SceneBuilder.h"

namespace game {

void addSlowMotionCue(UiBuilder& ui, engine::SceneObject& canvas,
                      std::function<bool()> shotRunning);

}  // namespace game
