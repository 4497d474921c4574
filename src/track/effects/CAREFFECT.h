// Spawns a copy of an effect at a marker each time its object is shown; the copies stay.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace game {

class CAREFFECT : public engine::Behaviour<CAREFFECT> {
public:
    std::shared_ptr<const engine::Template> EFFECT;
    engine::Ref<engine::SceneObject> POS;

    void onEnable() override;
};

}  // namespace game
