// Shows for each car button of a row whether that car is owned, switching pictures as it sells.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace game {

class btns_check : public engine::Behaviour<btns_check> {
public:
    static constexpr int kCars = 10;

    // One per car index, each with an engine::Image.
    std::vector<engine::Ref<engine::SceneObject>> selected_btns;
    std::vector<engine::Ref<engine::SceneObject>> not_selected_btns;
    std::vector<std::string> locked;  // picture names, one per car index
    std::vector<std::string> unlocked;

    static constexpr auto operations = engine::operations();

    void update() override;
};

}  // namespace game
