#include "gameplay/GameManager.h"

namespace game {

void GameManager::start() {
    instance = this;
    winbool = false;
    failbool = false;
    cash_double = false;
    skiplevel = false;
}

void GameManager::onDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace game
