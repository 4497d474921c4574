// One car of the store: its carousel model, stats card, price and the paints it can wear.
// Plain data the scene fills in; the store holds ten of them.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace game {

struct Carss {
    engine::Ref<engine::SceneObject> Car;  // the model shown on the carousel
    std::string CarProperties;             // the stats card picture
    int CarPrice = 0;
    bool isPurchased = false;  // bought while the store was loaded; kept in memory only
    // The renderer wearing the body paint; its colour and alpha are the paint's four channels.
    engine::Ref<engine::MeshRenderer> Carbody;
    std::vector<glm::vec4> CarColors;  // 15 paints, index = colour number
};

}  // namespace game
