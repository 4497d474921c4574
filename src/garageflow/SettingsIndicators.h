// Marks the chosen steering input, pedal side and music track on the settings panel, from
// the store, so the panel always shows what is in force.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game::garageflow {

class GamePlayManager;

class SettingsIndicators : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> controlButtons;  // "carcontrols" 0, 1, 2
    std::vector<engine::Ref<engine::Image>> sideButtons;     // "sidecontrol" 0, 1
    engine::Ref<engine::Text> trackName;
    engine::Ref<GamePlayManager> manager;
    glm::vec4 chosen{0.15f, 0.7f, 0.3f, 1.0f};
    glm::vec4 other{0.16f, 0.45f, 0.95f, 1.0f};

    void update() override;
};

}  // namespace game::garageflow
