// The graphics quality row of a settings panel (both front-ends): low, medium and high, the one
// in force highlighted. The window applies a new choice from the next frame.
#pragma once

#include <array>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderQuality.h"

namespace game {

class QualityPicker : public engine::Component {
public:
    // By quality: low, medium, high.
    std::array<engine::Ref<engine::SceneObject>, 3> highlights;
    engine::Ref<engine::AudioSource> click;  // the panel's click, if it has one

    void setGraphicsQuality(engine::RenderQuality quality);
    void update() override;

    static constexpr auto operations = engine::operations(
        engine::operation("setGraphicsQuality", &QualityPicker::setGraphicsQuality));
};

}  // namespace game
