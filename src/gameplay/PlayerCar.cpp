#include "gameplay/PlayerCar.h"

namespace game {

void PlayerCar::start() {
    instance = this;
    counterCheck = kStartLives;
}

void PlayerCar::onDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace game
