// A rope drawn from its own object to another one, kept between them every frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/LineRenderer.h"

namespace game {

class Liner : public engine::Behaviour<Liner> {
public:
    engine::Ref<engine::SceneObject> OtherObject;
    engine::Ref<engine::LineRenderer> line;
    float RopeWidth = 0.5f;

    void start() override;
    void update() override;
};

}  // namespace game
