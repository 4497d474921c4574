// A bar that fills over a set time each time its panel is shown, then moves on: it loads a scene
// (the loading panel before a level) or shows an object (the end of a rewarded video).
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game::garageflow {

class FillingBar : public engine::Behaviour<FillingBar> {
public:
    engine::Ref<engine::Image> bar;
    engine::Ref<engine::Text> percent;  // optional "42%" beside the bar
    double seconds = 1.5;
    std::string sceneToLoad;  // empty: load nothing
    engine::Ref<engine::SceneObject> whenFull;

    void onEnable() override;
    void update() override;

    float progress() const { return progress_; }

    static constexpr auto operations = engine::operations();

private:
    void draw();

    float progress_ = 0.0f;
    bool done_ = false;
};

}  // namespace game::garageflow
