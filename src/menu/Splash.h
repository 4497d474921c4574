// The loading bar of the splash, menu and gameplay scenes: it fills at each scene's own pace
// and, in the menu, loads the gameplay scene when full.
#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace game {

class Splash : public engine::Behaviour<Splash> {
public:
    engine::Ref<engine::Image> loadingbar;

    static constexpr float kStep = 0.01f;

    // Each time the bar is shown it starts again from empty.
    void onEnable() override;
    void onDisable() override;

    void loadingnum();
    void loadscene();

    static constexpr auto operations =
        engine::operations(engine::operation("loadingnum", &Splash::loadingnum),
                           engine::operation("loadscene", &Splash::loadscene));

private:
    float num = 0.0f;
    int load = 1;
};

}  // namespace game
