/*
 * Runs the ten-car garage screen on top of the preference store, which holds the cash, the owned
 * cars and colours and the current choices. Stepping or selecting goes through SelectCar, which
 * shows one car, repaints it in its stored colour and refreshes the buy and select controls.
 * Purchases write to the preferences first and then call the matching check method, which redraws
 * from what is stored. Car keys for ownership count from 0, while the colour keys count cars from
 * 1.
 */
#include "garage/store.h"

#include <array>
#include <string>
#include <vector>

#include "garage/CarShop.h"
#include "garage/DrivenCar.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "store/Keys.h"

namespace game {
namespace {

using engine::setText;
using engine::setUsable;
using engine::show;
using engine::showObjectOf;

}  // namespace

// Grants car 0 and colour 0 of all ten cars before selecting, because the ownership and colour
// checks that SelectCar triggers read these keys.
void store::onEnable() {
    instance = this;
    prefs().transaction([this] {
        prefs().setInt(keys::PurchasedCar(0), 1);
        for (int n = 1; n <= kCarCount; ++n)
            prefs().setInt(keys::PurchasedcarColor(n, 0), 1);
    });
    // A stored car that is no car of the store opens on the car a level would give.
    const int stored = prefs().getInt(keys::SelectedCar);
    SelectCar(validCar(stored) ? stored : ensureDrivableCar(prefs()));
    // SelectCar only schedules this check for later; calling it here sets the arrows at once when
    // the screen opens.
    leftrightcheck();
}

// Redraws the balance from the preferences each frame and pulls the index back into 0 to 9.
void store::update() {
    showBalance();
    if (SeclectedCarIndex < 0) SeclectedCarIndex = 0;
    if (SeclectedCarIndex > kCarCount - 1) SeclectedCarIndex = kCarCount - 1;
}

void store::onDestroy() {
    if (instance == this) instance = nullptr;
}

void store::leftButton() {
    --SeclectedCarIndex;
    SelectCar(SeclectedCarIndex);
    SelectedCar();
    // Both arrows stay locked until the leftrightcheck that SelectCar scheduled runs, kArrowDelay
    // seconds later, so a step finishes before the next one.
    setUsable(leftbtn, false);
    setUsable(rightbtn, false);
    // Tested after the decrement: stepping from car 4 to 3 moves the thumbnail strip back,
    // stepping from 5 to 4 does not.
    if (SeclectedCarIndex <= 3 && scrollRect)
        scrollRect->setHorizontalNormalizedPosition(scrollRect->normalizedPosition().x -
                                                    kStripStep);
}

void store::RightButton() {
    ++SeclectedCarIndex;
    SelectCar(SeclectedCarIndex);
    SelectedCar();
    setUsable(leftbtn, false);
    setUsable(rightbtn, false);
    // The mirror case: stepping from car 6 to 7 moves the strip on, stepping from 5 to 6 does not.
    if (SeclectedCarIndex >= 7 && scrollRect)
        scrollRect->setHorizontalNormalizedPosition(scrollRect->normalizedPosition().x +
                                                    kStripStep);
}

void store::SelectCar(int CarNumber) {
    isCarMove = true;
    // Must be set before the loop below, since select_color_car1 and CarPurChaseCheck act on this
    // index and take no car argument.
    SeclectedCarIndex = CarNumber;
    prefs().setInt(keys::SelectedCar, CarNumber);

    for (int i = 0; i < static_cast<int>(Cars.size()); ++i) {
        show(Cars[i].Car, i == CarNumber);
        if (i != CarNumber || !validCar(i)) continue;
        // Cars are numbered from 1 in the colour keys, so index 0 reads selectedColorCar(1).
        const int stored = prefs().getInt(keys::selectedColorCar(i + 1));
        if (i == 0) log().debug("car1color" + std::to_string(stored));
        select_color_car1(stored);
    }
    for (int i = 0; i < static_cast<int>(selected_btns.size()); ++i)
        show(selected_btns[i], i == CarNumber);
    for (int i = 0; i < static_cast<int>(notselected_btns.size()); ++i)
        show(notselected_btns[i], i != CarNumber);

    invoke<"leftrightcheck">(kArrowDelay);
    CarPurChaseCheck();
}

void store::SelectedCar() {
    prefs().setInt(keys::SelectedCar, SeclectedCarIndex);
}

void store::PurchaseCar() {
    const int k = SeclectedCarIndex;
    Carss* shown = car(k);
    if (!shown) return;
    // On a false result nothing is marked as bought, and the message stays up for kNoCashDelay
    // seconds.
    if (!payForCar(prefs(), k, shown->CarPrice)) {
        show(notEnoughCash, true);
        invoke<"HideNoEnoughCash">(kNoCashDelay);
        return;
    }
    log().debug("Purchase");
    shown->isPurchased = true;
    setText(TotalCash, std::to_string(prefs().getInt(keys::TotalCash)));
    CarPurChaseCheck();
}

// Ownership comes from the preferences, not from isPurchased, so it also holds for cars bought in
// an earlier session. The controls switch even when Cars has no entry for the index; only the card
// and price text need one.
void store::CarPurChaseCheck() {
    const int k = SeclectedCarIndex;
    const bool isOwned = owned(k);
    showObjectOf(select, isOwned);
    showObjectOf(buy, !isOwned);
    show(customize, isOwned);
    show(price, !isOwned);
    show(tala, !isOwned);
    const Carss* shown = car(k);
    if (!shown) return;
    if (CarProperty) CarProperty->sprite = shown->CarProperties;
    setText(CarsPrice, isOwned ? std::string("Owned") : std::to_string(shown->CarPrice));
}

void store::leftrightcheck() {
    checkRowArrows(leftbtn, rightbtn, SeclectedCarIndex, kCarCount, engine::setUsable);
}

void store::HideNoEnoughCash() {
    show(notEnoughCash, false);
    show(notenughcashcolor, false);
    // One hide per short-cash message: taps during that second do not keep it up longer.
    cancelInvoke<"HideNoEnoughCash">();
}

void store::CarMove() {
    isCarMove = true;
}

// Paints the car before asking whether the colour is owned, so a tap on an unbought colour works
// as a preview. back_color undoes it.
void store::select_color_car1(int i) {
    color = i;
    paint(SeclectedCarIndex, i);
    color_check();
}

void store::color_check() {
    const int k = SeclectedCarIndex;
    show(buybtn, owned(k));
    if (!validCar(k)) return;
    const int n = k + 1;

    std::string line = "car" + std::to_string(n) + "color";
    if (n <= 2) line += std::to_string(color);
    log().debug(line);

    // Only an owned colour is stored as the car's choice; otherwise the buy button appears and the
    // stored choice stays as it was.
    if (prefs().getInt(keys::PurchasedcarColor(n, color)) == 1) {
        prefs().setInt(keys::selectedColorCar(n), color);
        show(buy_colorbtn, false);
    } else {
        show(buy_colorbtn, true);
    }

    const std::vector<Object>* locks = swatches(k);
    // Bounded by both the colour count and the list, so a car with fewer swatches in the scene is
    // handled.
    for (int j = 0; j < kColourCount && j < static_cast<int>(locks->size()); ++j) {
        const Object& swatch = (*locks)[j];
        if (!swatch || prefs().getInt(keys::PurchasedcarColor(n, j)) != 1) continue;
        // Locks are only ever hidden here; a swatch whose colour is not owned is left as the scene
        // has it.
        if (engine::SceneObject* lock = swatch->transform().child(0)) lock->setActive(false);
    }
}

void store::purchase_color() {
    const int cash = prefs().getInt(keys::TotalCash);
    // Exactly kColourPrice is enough: 100 cash buys a colour and leaves 0, while 99 shows the
    // message.
    if (cash < kColourPrice) {
        show(notenughcashcolor, true);
        invoke<"HideNoEnoughCash">(kNoCashDelay);
        return;
    }
    log().debug("Purchase color");
    const int k = SeclectedCarIndex;
    if (validCar(k) && color >= 0 && color < kColourCount) {
        // Charge and unlock belong in one transaction, so that the payment and the colour it buys
        // are written together.
        prefs().transaction([&] {
            prefs().setInt(keys::TotalCash, cash - kColourPrice);
            prefs().setInt(keys::PurchasedcarColor(k + 1, color), 1);
        });
    }
    setText(TotalCash, std::to_string(prefs().getInt(keys::TotalCash)));
    // The colour now counts as owned, so this stores it as the car's choice, hides the buy button
    // and removes its lock.
    color_check();
}

// Drops a preview by repainting the stored colour; color itself keeps the last tapped value.
void store::back_color() {
    const int k = SeclectedCarIndex;
    if (!validCar(k)) return;
    paint(k, prefs().getInt(keys::selectedColorCar(k + 1)));
}

// Shows the paint panel of the current car only if that car is owned, and hides the others.
void store::color_purchase_check() {
    for (int i = 0; i < static_cast<int>(customscolor_panels.size()); ++i)
        show(customscolor_panels[i], i == SeclectedCarIndex && owned(i));
}

bool store::owned(int index) const {
    return prefs().getInt(keys::PurchasedCar(index)) == 1;
}

Carss* store::car(int index) {
    if (index < 0 || index >= static_cast<int>(Cars.size())) return nullptr;
    return &Cars[index];
}

// The array order ties each list to its car index, and its size to kCarCount; a new car needs an
// entry here. An invalid index gives null, so callers check validCar first.
std::vector<store::Object>* store::swatches(int index) {
    const std::array<std::vector<Object>*, kCarCount> all{
        &colors1locks, &colors2locks, &colors3locks, &colors4locks, &colors5locks,
        &colors6locks, &colors7locks, &colors8locks, &colors9locks, &colors10locks};
    return validCar(index) ? all[index] : nullptr;
}

// Does nothing for a car without a body or a colour outside its own CarColors, which may be
// shorter than kColourCount.
void store::paint(int index, int colour) {
    const Carss* target = car(index);
    if (!target || !target->Carbody) return;
    if (colour < 0 || colour >= static_cast<int>(target->CarColors.size())) return;
    const glm::vec4 rgba = target->CarColors[colour];
    target->Carbody->color = glm::vec3(rgba);
    target->Carbody->alpha = rgba.a;
}

void store::showBalance() {
    const std::string balance = std::to_string(prefs().getInt(keys::TotalCash));
    setText(TotalCash, balance);
    setText(cash_new, balance);
    setText(cash_new2, balance);
    setText(cash_new3, balance);
}

}  // namespace game
