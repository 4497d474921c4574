// The four-camera intro: four views of the level in turn, then the gameplay manager sets up
// the player's car.
#pragma once

#include "platform/core/Component.h"

namespace game {

class cutsce : public engine::Behaviour<cutsce> {
public:
    using Object = engine::Ref<engine::SceneObject>;

    Object cm1;
    Object cm2;
    Object cm3;
    Object cm4;

    // Starts the show; the scene calls it when the level opens.
    void play();
    engine::Sequence wait();

    static constexpr auto operations = engine::operations(engine::operation("wait", &cutsce::wait));
};

}  // namespace game
