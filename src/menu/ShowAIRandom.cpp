#include "menu/ShowAIRandom.h"

#include "menu/ProfileScript.h"

namespace game {

// The loading bar changes the scene, so nothing is scheduled after the hand-over.
void ShowAIRandom::showRandomAIPlayer() {
    if (ProfileScript::instance) ProfileScript::instance->showRandomAINameAndAvatar();
}

}  // namespace game
