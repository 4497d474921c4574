// Shows a random AI opponent on the multiplayer loading panel by handing over to the profile.
#pragma once

#include "platform/core/Component.h"

namespace game {

class ShowAIRandom : public engine::Behaviour<ShowAIRandom> {
public:
    void showRandomAIPlayer();

    static constexpr auto operations = engine::operations(
        engine::operation("showRandomAIPlayer", &ShowAIRandom::showRandomAIPlayer));
};

}  // namespace game
