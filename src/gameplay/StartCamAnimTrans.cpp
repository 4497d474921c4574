#include "gameplay/StartCamAnimTrans.h"

namespace game {

void StartCamAnimTrans::start() {
    instance = this;
}

void StartCamAnimTrans::onDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace game
