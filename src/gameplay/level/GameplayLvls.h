// A level switcher for test scenes: shows one level object and puts the car on its start.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace game {

class GameplayLvls : public engine::Behaviour<GameplayLvls> {
public:
    std::vector<engine::Ref<engine::SceneObject>> levelsD;
    engine::Ref<engine::SceneObject> carTrans;  // only its pose is read
    engine::Ref<engine::SceneObject> CarMain;

    static constexpr auto operations = engine::operations();

    void activeLvlOnce(int lvl);
    void restartScene();
};

}  // namespace game
