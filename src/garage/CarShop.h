// The rules both car stores share: a car is paid for and owned in one step, and the arrows of a
// row of cars stop at its ends.
#pragma once

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

namespace engine {
class PreferenceStore;
}

namespace game {

// Takes `price` from the cash and marks car `index` owned, in one transaction, so a game stopped
// halfway never takes the cash and gives no car. False, with nothing changed, when the cash is
// short.
bool payForCar(engine::PreferenceStore& prefs, int index, int price);

// Which arrows take taps with car `index` of `count` shown. At an end the other arrow is the way
// back into the row, so the store also shows it again.
struct RowArrows {
    bool left = false;
    bool right = false;
};
RowArrows rowArrowsAt(int index, int count);

// Sets the row's two arrow buttons for car `index` through `setUsable`, which may lock more than
// the button itself.
template <class SetUsable>
void checkRowArrows(const engine::Ref<engine::Button>& left,
                    const engine::Ref<engine::Button>& right, int index, int count,
                    SetUsable setUsable) {
    const RowArrows arrows = rowArrowsAt(index, count);
    setUsable(left, arrows.left);
    setUsable(right, arrows.right);
    if (!arrows.right) engine::showObjectOf(left, true);
    if (!arrows.left) engine::showObjectOf(right, true);
}

}  // namespace game
