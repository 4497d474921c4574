// The rules of the player's car: what each tagged object it touches does.
#pragma once

#include "platform/core/Component.h"

namespace game {

class PlayerCar : public engine::Behaviour<PlayerCar> {
public:
    static inline PlayerCar* instance = nullptr;
    static constexpr int kStartLives = 100;
    // Lives left in this run.
    static inline int counterCheck = 0;

    static constexpr auto operations = engine::operations();

    void start() override;
    void onDestroy() override;
};

}  // namespace game
