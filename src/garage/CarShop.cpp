/*
 * Settles a car purchase against the stored cash and works out which arrows of a car row respond.
 */
#include "garage/CarShop.h"

#include "platform/prefs/PreferenceStore.h"
#include "store/Keys.h"

namespace game {

bool payForCar(engine::PreferenceStore& prefs, int index, int price) {
    const int cash = prefs.getInt(keys::TotalCash);
    if (cash < price) return false;
    prefs.transaction([&] {
        prefs.setInt(keys::TotalCash, cash - price);
        prefs.setInt(keys::PurchasedCar(index), 1);
    });
    return true;
}

RowArrows rowArrowsAt(int index, int count) {
    // Of 10 cars, index 9 leaves only the left arrow and index 0 only the right.
    if (index >= count - 1) return {true, false};
    if (index <= 0) return {false, true};
    return {true, true};
}

}  // namespace game
