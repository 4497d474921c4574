// The first-launch steering pick: a screen with a picture of each steering input, shown once
// the front-end's first step is done (`afterKey` set) and until the player picks one. The pick
// is stored, and can be changed later on the driving settings panel.
#pragma once

#include <functional>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace game {

class SteeringChoice : public engine::Component {
public:
    engine::Ref<engine::SceneObject> panel;
    std::string_view afterKey;  // "ProfileSetUp" in the main flow, "gameDemoCheck" in the garage's
    std::function<void(int)> setSteering;  // the scene's own steering handler, as on the panel
    std::function<void()> click;

    bool due() const;
    void chooseSteering(int control);

    void start() override { update(); }
    void update() override;

    static constexpr auto operations =
        engine::operations(engine::operation("chooseSteering", &SteeringChoice::chooseSteering));
};

}  // namespace game
