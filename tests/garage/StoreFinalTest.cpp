// The six-car store: its one-time set-up, showing and choosing a car, the arrows and their
// child buttons, buying, and the reset of the car store's paint choices.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "garage/store_final.h"
#include "platform/core/SceneObject.h"
#include "store/Keys.h"
#include "support/RuntimeFixture.h"

namespace {

using game::store_final;
namespace keys = game::keys;

// Car i costs 1000 * i and its model is named "Car" i.
class StoreFinalTest : public testing_support::RuntimeFixture {
protected:
    // The static pointer outlives a test, so it is cleared here; otherwise the check that
    // `instance` equals `st` could meet a value left by the test before.
    StoreFinalTest() { store_final::instance = nullptr; }

    // Creates the store hidden, fills in its scene data, then shows it.
    store_final& open() {
        engine::SceneObject& panel = scene().create("StoreFinal");
        // The component is added while the panel is inactive, so the set-up that comes with
        // showing it finds all six cars and every reference filled in. Adding it to an active
        // panel would let the store start on an empty `Cars` list.
        panel.setActive(false);
        st = &panel.add<store_final>();
        for (int i = 0; i < store_final::kCarCount; ++i) {
            game::Vehicle car;
            car.Car = make(panel, "Car" + std::to_string(i)).ref();
            car.CarProperties = "card" + std::to_string(i);
            car.CarPrice = 1000 * i;
            st->Cars.push_back(car);
        }
        st->CarProperty = &make(panel, "CarProperty").add<engine::Image>();
        st->CarsPrice = &make(panel, "CarsPrice").add<engine::Text>();
        st->buy = &make(panel, "buy").add<engine::Button>();
        st->select = &make(panel, "select").add<engine::Button>();
        st->leftbtn = arrow(panel, "leftbtn");
        st->rightbtn = arrow(panel, "rightbtn");
        st->price = make(panel, "price").ref();
        st->tala = make(panel, "tala").ref();
        st->TotalCash = &make(panel, "TotalCash").add<engine::Text>();
        st->notEnoughCash = make(panel, "notEnoughCash").ref();
        st->notenughcashcolor = make(panel, "notenughcashcolor").ref();
        // Hidden before the panel opens, so a later check that the message is shown can only pass
        // if a refused purchase put it up.
        st->notEnoughCash->setActive(false);
        panel.setActive(true);
        // One frame runs before any test reads the store, so expectations after `open()` see the
        // state that follows its first update.
        frames(1);
        return *st;
    }

    engine::SceneObject& make(engine::SceneObject& parent, const std::string& name) {
        return scene().create(name, &parent);
    }
    // Builds an arrow with one nested button. That button's object is the arrow's first child,
    // which is where `childUsable()` looks for it.
    engine::Button* arrow(engine::SceneObject& panel, const std::string& name) {
        engine::SceneObject& a = make(panel, name);
        make(a, name + "child").add<engine::Button>();
        return &a.add<engine::Button>();
    }
    // Takes the first child without a null check, so it may only be used on arrows made by
    // `arrow()`.
    static bool childUsable(const engine::Button* arrow) {
        return arrow->object().transform().child(0)->get<engine::Button>()->interactable;
    }
    template <class C>
    static bool shown(const engine::Ref<C>& c) {
        // An unset reference counts as not shown. `activeSelf` reads the object's own flag, so a
        // hidden parent panel does not change the answer.
        return c && c->object().activeSelf();
    }
    static bool shown(const engine::Ref<engine::SceneObject>& o) { return o && o->activeSelf(); }
    int carsShown() const {
        int count = 0;
        for (const auto& car : st->Cars)
            count += shown(car.Car) ? 1 : 0;
        return count;
    }
    // Both arrows' own and child usable flags: left, left child, right, right child.
    std::vector<bool> arrows() const {
        return {st->leftbtn->interactable, childUsable(st->leftbtn.get()),
                st->rightbtn->interactable, childUsable(st->rightbtn.get())};
    }

    // Null until `open()` sets it. The scene object holds the component, so the pointer is good
    // only while that panel lives, and a second `open()` points it at the new store.
    store_final* st = nullptr;
};

TEST_F(StoreFinalTest, FirstOpeningOwnsCarZeroAndShowsItAsPurchased) {
    open();
    EXPECT_EQ(store_final::instance, st);
    // Nothing was stored before opening, so this 1 was written by the store itself: car 0 is given
    // away, not bought.
    EXPECT_EQ(prefs.getInt(keys::PurchasedCar(0)), 1);
    EXPECT_EQ(st->SeclectedCarIndex, 0);
    EXPECT_EQ(carsShown(), 1);
    EXPECT_TRUE(shown(st->Cars[0].Car));
    EXPECT_EQ(st->CarsPrice->text, "Purchased");
    EXPECT_TRUE(shown(st->select));
    EXPECT_FALSE(shown(st->buy));
    EXPECT_FALSE(shown(st->price));
    EXPECT_FALSE(shown(st->tala));
    EXPECT_EQ(st->CarProperty->sprite, "card0");
    EXPECT_EQ(prefs.getString(keys::PlayerVehicle), "Car0");
    // Index 0 has nothing to its left, so the left arrow and its child are both off while the
    // right pair is on.
    EXPECT_EQ(arrows(), (std::vector<bool>{false, false, true, true}));
}

TEST_F(StoreFinalTest, OpensOnTheStoredCarAndPullsAnOutOfRangeOneIntoItsSix) {
    // Stored before `open()`, because the store reads the choice during its set-up and not
    // afterwards.
    prefs.setInt(keys::SelectedCar, 3);
    open();
    EXPECT_EQ(st->SeclectedCarIndex, 3);
    EXPECT_TRUE(shown(st->Cars[3].Car));
    EXPECT_EQ(st->CarsPrice->text, "3000");
    EXPECT_TRUE(shown(st->tala));
    EXPECT_TRUE(shown(st->buy));
    EXPECT_FALSE(shown(st->select));

    // The ten-car store shares "SelectedCar" and may leave a car this store does not have.
    scene().find("StoreFinal")->destroy();
    frames(1);
    prefs.setInt(keys::SelectedCar, 8);
    open();
    // The stored 8 is pulled to the last index, 6 - 1 = 5. The corrected value is also written
    // back, so the preference no longer names a car outside this store.
    EXPECT_EQ(st->SeclectedCarIndex, 5);
    EXPECT_EQ(carsShown(), 1);
    EXPECT_TRUE(shown(st->Cars[5].Car));
    EXPECT_EQ(prefs.getInt(keys::SelectedCar), 5);
}

TEST_F(StoreFinalTest, SteppingFromTwoToThreeChoosesCarThreeAndItsModelName) {
    prefs.setInt(keys::SelectedCar, 2);
    open();
    // Car 3 has not been bought, yet the step already stores its index and model name: choosing
    // here does not depend on owning.
    st->RightButton();
    EXPECT_EQ(prefs.getInt(keys::SelectedCar), 3);
    EXPECT_EQ(prefs.getString(keys::PlayerVehicle), "Car3");
    EXPECT_EQ(carsShown(), 1);
    EXPECT_TRUE(shown(st->Cars[3].Car));
    // Both arrows and their child buttons wait 0.35 s after a step.
    EXPECT_EQ(arrows(), (std::vector<bool>{false, false, false, false}));
    // The two runs bracket the 0.35 s wait: at 0.3 s all four flags are still off, and at 0.3 +
    // 0.1 = 0.4 s they are back on.
    runFor(0.3);
    EXPECT_EQ(arrows(), (std::vector<bool>{false, false, false, false}));
    runFor(0.1);
    EXPECT_EQ(arrows(), (std::vector<bool>{true, true, true, true}));
}

TEST_F(StoreFinalTest, AtTheLastCarOnlyTheLeftArrowAndItsChildWork) {
    // Starting one short of the end makes the step itself arrive at car 5. After the wait the
    // right pair must stay off, so the end of the wait may not simply switch everything on.
    prefs.setInt(keys::SelectedCar, 4);
    open();
    st->RightButton();
    runFor(0.4);
    EXPECT_EQ(st->SeclectedCarIndex, 5);
    EXPECT_EQ(arrows(), (std::vector<bool>{true, true, false, false}));
    EXPECT_TRUE(shown(st->leftbtn));

    st->leftButton();
    runFor(0.4);
    EXPECT_EQ(st->SeclectedCarIndex, 4);
    EXPECT_EQ(prefs.getString(keys::PlayerVehicle), "Car4");
    EXPECT_EQ(arrows(), (std::vector<bool>{true, true, true, true}));
}

TEST_F(StoreFinalTest, ShowingTheStoreAgainOnlyRefreshesTheArrows) {
    prefs.setInt(keys::SelectedCar, 5);
    open();
    // Changed behind the open store's back. If hiding and showing ran the set-up again, the index
    // would become 1; staying at 5 shows the set-up happens once.
    prefs.setInt(keys::SelectedCar, 1);
    engine::SceneObject& panel = st->object();
    panel.setActive(false);
    panel.setActive(true);
    frames(1);
    EXPECT_EQ(st->SeclectedCarIndex, 5);
    EXPECT_EQ(arrows(), (std::vector<bool>{true, true, false, false}));
}

TEST_F(StoreFinalTest, TheIndexIsClampedEveryFrame) {
    open();
    // The field is written directly and no store method is called, so the frame update alone must
    // bring 9 down to 5 and, below, -2 up to 0.
    st->SeclectedCarIndex = 9;
    frames(1);
    EXPECT_EQ(st->SeclectedCarIndex, 5);
    st->SeclectedCarIndex = -2;
    frames(1);
    EXPECT_EQ(st->SeclectedCarIndex, 0);
}

struct BuyCase {
    int cash;
    bool bought;
};

// The fixture already derives from the test base class, so the parameter comes in through
// `WithParamInterface` and `open()` with its helpers stays usable.
class StoreFinalBuying : public StoreFinalTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(StoreFinalBuying, BuysWithEqualCashOrShowsTheMessageForOneSecond) {
    // Car 2 costs 2000, so the cases leave 2000 - 2000 = 0 and 2500 - 2000 = 500, while 1999 is
    // one short and must change nothing.
    prefs.setInt(keys::SelectedCar, 2);
    prefs.setInt(keys::TotalCash, GetParam().cash);
    open();
    st->PurchaseCar();
    if (GetParam().bought) {
        EXPECT_EQ(prefs.getInt(keys::TotalCash), GetParam().cash - 2000);
        EXPECT_EQ(prefs.getInt(keys::PurchasedCar(2)), 1);
        EXPECT_TRUE(st->Cars[2].isPurchased);
        EXPECT_EQ(st->CarsPrice->text, "Purchased");
        EXPECT_TRUE(shown(st->select));
        EXPECT_FALSE(shown(st->buy));
        EXPECT_EQ(st->TotalCash->text, std::to_string(GetParam().cash - 2000));
        EXPECT_TRUE(captured->contains("Purchase"));
        return;
    }
    EXPECT_EQ(prefs.getInt(keys::TotalCash), GetParam().cash);
    EXPECT_EQ(prefs.getInt(keys::PurchasedCar(2)), 0);
    EXPECT_TRUE(shown(st->notEnoughCash));
    runFor(0.5);
    st->PurchaseCar();  // a second tap does not keep it up longer
    // This is 0.5 + 0.55 = 1.05 s after the first tap but only 0.55 s after the second, so a
    // message restarted by the second tap would still be up.
    runFor(0.55);
    EXPECT_FALSE(shown(st->notEnoughCash));
    EXPECT_EQ(st->CarsPrice->text, "2000");
}

INSTANTIATE_TEST_SUITE_P(Cash, StoreFinalBuying,
                         ::testing::Values(BuyCase{2000, true}, BuyCase{2500, true},
                                           BuyCase{1999, false}));

TEST_F(StoreFinalTest, CreatingTheStoreResetsEveryCarStorePaintChoice) {
    // Each key gets a non-zero value, so the zeros read below prove a reset. The keys count cars
    // from 1, and all ten are covered although this store has six cars.
    for (int n = 1; n <= 10; ++n)
        prefs.setInt(keys::selectedColorCar(n), n);
    open();
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(prefs.getInt(keys::selectedColorCar(n)), 0) << "car number " << n;
}

}  // namespace
