// Escape, the phone's back key and pad B on a garage-flow screen: each press steps back once,
// as the shown screen's own back button does.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game::garageflow {

class BackKey : public engine::Component {
public:
    struct Step {
        engine::Ref<engine::SceneObject> whileShown;
        std::function<void()> back;  // empty: back does nothing on that screen
    };
    // Topmost screen first; the first one shown takes the press.
    std::vector<Step> steps;

    void add(engine::SceneObject& screen, std::function<void()> back) {
        steps.push_back({engine::Ref<engine::SceneObject>(&screen), std::move(back)});
    }

    void update() override;
};

}  // namespace game::garageflow
