/*
 * Runs the six-car store on the same preference keys as the ten-car one. SelectCar is the centre:
 * it clamps the index, stores the choice with the model's name, shows that car and refreshes the
 * price and buttons. The arrows go through it and then lock until its delayed leftrightcheck runs.
 * Buying pays through payForCar and redraws from the stored ownership.
 */
#include "garage/store_final.h"

#include <algorithm>
#include <string>

#include "garage/CarShop.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "store/Keys.h"

namespace game {
namespace {

using engine::show;
using engine::showObjectOf;

}  // namespace

void store_final::awake() {
    instance = this;
    // Must come before SelectCar, which reads whether car 0 is owned.
    set_player_prefs_values();
    SelectCar(prefs().getInt(keys::SelectedCar));
}

void store_final::onEnable() {
    leftrightcheck();
}

void store_final::update() {
    if (TotalCash) TotalCash->text = std::to_string(prefs().getInt(keys::TotalCash));
    // Keeps the index in range even if it was set from outside SelectCar.
    SeclectedCarIndex = clamped(SeclectedCarIndex);
}

void store_final::onDestroy() {
    if (instance == this) instance = nullptr;
}

void store_final::SelectCar(int CarNumber) {
    isCarMove = true;
    // "SelectedCar" is shared with the ten-car store, so it may name a car this store lacks.
    SeclectedCarIndex = clamped(CarNumber);
    SelectedCar();
    for (int i = 0; i < static_cast<int>(Cars.size()); ++i)
        show(Cars[static_cast<std::size_t>(i)].Car, i == SeclectedCarIndex);
    // Sets the arrows again after kArrowDelay seconds; until then the step buttons hold them
    // locked.
    invoke<"leftrightcheck">(kArrowDelay);
    CarPurChaseCheck();
}

void store_final::leftButton() {
    SelectCar(SeclectedCarIndex - 1);
    SelectedCar();
    // Locked after SelectCar has scheduled the check that sets them again, so one tap moves one
    // car.
    setArrowUsable(leftbtn, false);
    setArrowUsable(rightbtn, false);
}

void store_final::RightButton() {
    SelectCar(SeclectedCarIndex + 1);
    SelectedCar();
    setArrowUsable(leftbtn, false);
    setArrowUsable(rightbtn, false);
}

void store_final::SelectedCar() {
    prefs().setInt(keys::SelectedCar, SeclectedCarIndex);
    // A car without a model leaves the previous "PlayerVehicle" name in place, although the index
    // has been stored.
    if (const Vehicle* shown = car(SeclectedCarIndex); shown && shown->Car)
        prefs().setString(keys::PlayerVehicle, shown->Car->name());
}

void store_final::PurchaseCar() {
    const int k = SeclectedCarIndex;
    const Vehicle* shown = car(k);
    if (!shown) return;
    // A false result leaves the car unbought and shows the message for kNoCashDelay seconds.
    if (!payForCar(prefs(), k, shown->CarPrice)) {
        show(notEnoughCash, true);
        invoke<"HideNoEnoughCash">(kNoCashDelay);
        return;
    }
    log().debug("Purchase");
    // car() hands out a const pointer, so the change goes through Cars; that call has already
    // checked k against its size.
    Cars[static_cast<std::size_t>(k)].isPurchased = true;
    if (TotalCash) TotalCash->text = std::to_string(prefs().getInt(keys::TotalCash));
    CarPurChaseCheck();
}

void store_final::CarPurChaseCheck() {
    const int k = SeclectedCarIndex;
    // Read from the preferences, so cars bought in earlier sessions count although isPurchased
    // starts false.
    const bool isOwned = owned(k);
    showObjectOf(select, isOwned);
    showObjectOf(buy, !isOwned);
    show(price, !isOwned);
    show(tala, !isOwned);
    const Vehicle* shown = car(k);
    if (!shown) return;
    if (CarProperty) CarProperty->sprite = shown->CarProperties;
    if (CarsPrice)
        CarsPrice->text = isOwned ? std::string("Purchased") : std::to_string(shown->CarPrice);
}

void store_final::CarMove() {
    isCarMove = true;
}

// Makes car 0 owned and puts a car's paint back to colour 0 while its totalcolors value is 0. The
// loop covers ten cars, numbered from 1, because the colour keys are shared with the larger store.
void store_final::set_player_prefs_values() {
    prefs().setInt(keys::PurchasedCar(0), 1);
    for (int n = 1; n <= kPaintedCarCount; ++n) {
        if (prefs().getInt(keys::totalcolors(n)) == 0) prefs().setInt(keys::selectedColorCar(n), 0);
    }
}

void store_final::leftrightcheck() {
    checkRowArrows(leftbtn, rightbtn, SeclectedCarIndex, kCarCount, &store_final::setArrowUsable);
}

void store_final::HideNoEnoughCash() {
    show(notEnoughCash, false);
    show(notenughcashcolor, false);
    // One hide per short-cash message: taps during that second do not keep it up longer.
    cancelInvoke<"HideNoEnoughCash">();
}

// Maps an index outside 0 to 5 to the nearer end.
int store_final::clamped(int index) {
    return std::clamp(index, 0, kCarCount - 1);
}

bool store_final::owned(int index) const {
    return prefs().getInt(keys::PurchasedCar(index)) == 1;
}

// Checks the real size of Cars, which may differ from kCarCount; callers must handle null.
const Vehicle* store_final::car(int index) const {
    if (index < 0 || index >= static_cast<int>(Cars.size())) return nullptr;
    return &Cars[static_cast<std::size_t>(index)];
}

// Sets the arrow and the button on its first child together, so that neither still takes taps
// while the other is locked.
void store_final::setArrowUsable(const Ref<engine::Button>& arrow, bool usable) {
    if (!arrow) return;
    arrow->interactable = usable;
    if (engine::SceneObject* child = arrow->object().transform().child(0)) {
        if (auto* button = child->get<engine::Button>()) button->interactable = usable;
    }
}

}  // namespace game
