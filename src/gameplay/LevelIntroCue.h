// Opens a level with its intro: when the level starts, the intro's view takes the screen with
// only the skip button over it (the gameplay manager's extra panel), and the show begins.
#pragma once

#include <functional>

#include "platform/core/Component.h"

namespace engine {
class Scene;
}

namespace game {

class LevelIntroCue : public engine::Behaviour<LevelIntroCue> {
public:
    // What starts the show; empty for a show that starts by itself.
    std::function<void()> play;

    static constexpr auto operations = engine::operations();

    void start() override;

    // Whether the level being built opens with an intro, which then hands over the car.
    static bool opensLevel(const engine::Scene& scene);
};

}  // namespace game
