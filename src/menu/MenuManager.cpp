#include "menu/MenuManager.h"

namespace game {

void MenuManager::awake() {
    instance = this;
    singleModeIntValue = 0;
}

void MenuManager::onDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace game
