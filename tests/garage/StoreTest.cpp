// The car store's carousel: what the first opening owns and shows, buying with cash, the
// not-enough-cash message, stepping with the arrows and the thumbnail strip.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "garage/GarageFixture.h"

namespace garage_test {
namespace {

using game::keys::PurchasedCar;
using game::keys::PurchasedcarColor;
using game::keys::SelectedCar;
using game::keys::TotalCash;

class StoreTest : public StoreFixture {
protected:
    // The exact opposite of `expectForSaleLook()` for every button and label, so a car caught
    // between the two states fails both. The trace puts the car's index into each failure message.
    void expectOwnedLook(int car) {
        SCOPED_TRACE("car " + std::to_string(car));
        EXPECT_TRUE(shown(st->select));
        EXPECT_FALSE(shown(st->buy));
        EXPECT_TRUE(shown(st->customize));
        EXPECT_FALSE(shown(st->price));
        EXPECT_FALSE(shown(st->tala));
        EXPECT_EQ(st->CarsPrice->text, "Owned");
        EXPECT_EQ(st->CarProperty->sprite, "card" + std::to_string(car));
    }
    // The card picture is checked here too, because it follows the shown car whether or not that
    // car is owned.
    void expectForSaleLook(int car) {
        SCOPED_TRACE("car " + std::to_string(car));
        EXPECT_FALSE(shown(st->select));
        EXPECT_TRUE(shown(st->buy));
        EXPECT_FALSE(shown(st->customize));
        EXPECT_TRUE(shown(st->price));
        EXPECT_TRUE(shown(st->tala));
        EXPECT_EQ(st->CarsPrice->text, std::to_string(priceOf(car)));
        EXPECT_EQ(st->CarProperty->sprite, "card" + std::to_string(car));
    }
    // Checks the models and the thumbnail strip together. Every thumbnail has a selected and an
    // unselected variant, and exactly one of the two may be on: for car 4, `selected_btns[4]` and
    // the other nine `notselected_btns`.
    void expectOnlyShown(int car) {
        EXPECT_EQ(carsShown(), 1);
        EXPECT_TRUE(shown(st->Cars[car].Car));
        for (int i = 0; i < game::store::kCarCount; ++i) {
            EXPECT_EQ(shown(st->selected_btns[i]), i == car) << "thumbnail " << i;
            EXPECT_EQ(shown(st->notselected_btns[i]), i != car) << "thumbnail " << i;
        }
    }
};

TEST_F(StoreTest, FirstOpeningOwnsCarZeroAndColourZeroOfEveryCar) {
    open();
    EXPECT_EQ(game::store::instance, st);
    EXPECT_EQ(pref(PurchasedCar(0)), 1);
    for (int car = 1; car < game::store::kCarCount; ++car)
        EXPECT_EQ(pref(PurchasedCar(car)), 0) << "car " << car;
    // Colour keys count cars from 1 while `PurchasedCar` counts from 0, so n = 1 here belongs to
    // car 0. Starting this loop at 0 would check the wrong keys.
    for (int n = 1; n <= game::store::kCarCount; ++n)
        EXPECT_EQ(pref(PurchasedcarColor(n, 0)), 1) << "car number " << n;
    EXPECT_EQ(st->SeclectedCarIndex, 0);
    expectOnlyShown(0);
    expectOwnedLook(0);
    // The first car: no way further left.
    EXPECT_FALSE(st->leftbtn->interactable);
    EXPECT_TRUE(st->rightbtn->interactable);
}

TEST_F(StoreTest, EveryOtherCarShowsItsPriceLockAndBuyButton) {
    open();
    // Car 0 is left out because the first opening already owns it. Nothing is bought in the loop,
    // so each later car must keep its for-sale look.
    for (int car = 1; car < game::store::kCarCount; ++car) {
        st->SelectCar(car);
        expectOnlyShown(car);
        expectForSaleLook(car);
    }
}

TEST_F(StoreTest, OpensOnTheStoredCarAndWritesItBack) {
    prefs.setInt(SelectedCar, 4);
    // Ownership has to be stored as well as the choice; with `SelectedCar` alone, car 4 would open
    // with its price and buy button.
    prefs.setInt(PurchasedCar(4), 1);
    open();
    EXPECT_EQ(st->SeclectedCarIndex, 4);
    EXPECT_EQ(pref(SelectedCar), 4);
    expectOnlyShown(4);
    expectOwnedLook(4);
}

TEST_F(StoreTest, BalanceShowsOnEveryCashTextEachFrame) {
    open();
    // The balance changes after opening and no store method is called, so the new text can only
    // come from the frame update.
    prefs.setInt(TotalCash, 2750);
    frames(1);
    for (const auto* text : {&st->TotalCash, &st->cash_new, &st->cash_new2, &st->cash_new3})
        EXPECT_EQ((*text)->text, "2750");
}

TEST_F(StoreTest, FrameClampsTheCarouselIndex) {
    open();
    // Two values lie outside 0 to 9 and are pulled to the nearest end; 9 and 5 are valid and must
    // come through unchanged, so a clamp that is off by one at the top is caught.
    const struct {
        int set;
        int clamped;
    } cases[] = {{-3, 0}, {12, 9}, {9, 9}, {5, 5}};
    for (const auto& c : cases) {
        st->SeclectedCarIndex = c.set;
        frames(1);
        EXPECT_EQ(st->SeclectedCarIndex, c.clamped) << "set " << c.set;
    }
}

struct PurchaseCase {
    const char* name;
    int cash;
    int car;  // car 1 costs 1000, car 3 costs 3000
    bool bought;
    int balanceAfter;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// struct. Without it a failing case is printed as raw bytes.
void PrintTo(const PurchaseCase& c, std::ostream* os) {
    *os << c.name;
}

class StorePurchaseTest : public StoreTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(StorePurchaseTest, BuysOnlyWhenTheBalanceCoversThePrice) {
    const PurchaseCase& c = GetParam();
    prefs.setInt(TotalCash, c.cash);
    open();
    // Selecting comes first because `PurchaseCar()` takes no argument and buys the car the
    // carousel stands on.
    st->SelectCar(c.car);
    st->PurchaseCar();

    EXPECT_EQ(pref(TotalCash), c.balanceAfter);
    EXPECT_EQ(pref(PurchasedCar(c.car)), c.bought ? 1 : 0);
    EXPECT_EQ(st->Cars[c.car].isPurchased, c.bought);
    EXPECT_EQ(shown(st->notEnoughCash), !c.bought);
    EXPECT_EQ(captured->contains("Purchase"), c.bought);
    if (c.bought) {
        // No frame has run since the purchase, so `PurchaseCar()` must refresh the cash text
        // itself and not leave it to the next update.
        EXPECT_EQ(st->TotalCash->text, std::to_string(c.balanceAfter));
        expectOwnedLook(c.car);
    } else {
        expectForSaleLook(c.car);
    }
}

// The cases sit on both sides of the limit: 1000 against 1000 buys and leaves 0, 999 against 1000
// is refused, and 5000 - 3000 leaves 2000. The names become part of the test names, so they may
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cash, StorePurchaseTest,
                         ::testing::Values(PurchaseCase{"EqualCashIsEnough", 1000, 1, true, 0},
                                           PurchaseCase{"MoreCashLeavesTheRest", 5000, 3, true,
                                                        2000},
                                           PurchaseCase{"OneShortIsRefused", 999, 1, false, 999},
                                           PurchaseCase{"NoCash", 0, 3, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, ShortCashMessageHidesAfterOneSecond) {
    prefs.setInt(TotalCash, 999);
    open();
    st->SelectCar(1);
    st->PurchaseCar();
    // The message is checked on either side of its one second, at 0.9 s and at 0.9 + 0.2 = 1.1 s.
    runFor(0.9);
    EXPECT_TRUE(shown(st->notEnoughCash));
    runFor(0.2);
    EXPECT_FALSE(shown(st->notEnoughCash));
    EXPECT_EQ(pref(TotalCash), 999);
}

TEST_F(StoreTest, TapsWithinTheSecondDoNotLeaveAHideBehind) {
    prefs.setInt(TotalCash, 999);
    open();
    st->SelectCar(1);
    st->PurchaseCar();
    runFor(0.5);
    st->PurchaseCar();  // its hide would fall at 1.5 s
    runFor(0.6);
    // An assertion and not an expectation: if the message were still up here, the rest could not
    // tell a new showing from the old one.
    ASSERT_FALSE(shown(st->notEnoughCash));

    // A new tap at 1.1 s gets its full second: the hide of the second tap was cancelled.
    st->PurchaseCar();
    // Now at 1.1 + 0.6 = 1.7 s, past the 1.5 s at which a leftover hide from the second tap would
    // have struck. The third tap's own hide falls at 2.1 s, before the last check at 2.2 s.
    runFor(0.6);
    EXPECT_TRUE(shown(st->notEnoughCash));
    runFor(0.5);
    EXPECT_FALSE(shown(st->notEnoughCash));
}

struct StepCase {
    const char* name;
    int from;
    bool right;
    int to;
    float stripMove;
};
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class StoreStepTest : public StoreTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StoreStepTest, StepsChooseTheCarAndScrollTheStripNearTheEnds) {
    const StepCase& c = GetParam();
    open();
    st->SelectCar(c.from);
    // Set after `SelectCar()`, so whatever that call did to the strip is overwritten. From the
    // middle, a move of 0.35 ends at 0.85 or 0.15, inside the 0 to 1 range, so no limit can hide a
    // wrong distance.
    st->scrollRect->setHorizontalNormalizedPosition(0.5f);
    c.right ? st->RightButton() : st->leftButton();

    EXPECT_EQ(st->SeclectedCarIndex, c.to);
    EXPECT_EQ(pref(SelectedCar), c.to);  // written even though the car is not owned
    EXPECT_EQ(pref(PurchasedCar(c.to)), 0);
    expectOnlyShown(c.to);
    expectForSaleLook(c.to);
    EXPECT_NEAR(strip(), 0.5f + c.stripMove, 1e-5f);

    // Both arrows wait for the carousel to settle.
    EXPECT_FALSE(st->leftbtn->interactable);
    EXPECT_FALSE(st->rightbtn->interactable);
    // 0.4 s is enough for the arrows to come back. Both are expected on, which holds only because
    // no case ends on car 0 or car 9.
    runFor(0.4);
    EXPECT_TRUE(st->leftbtn->interactable);
    EXPECT_TRUE(st->rightbtn->interactable);
}

// Stepping right scrolls on reaching 7 but not 6, and stepping left scrolls on reaching 3 or 1 but
// not 4. No case may end on car 0: it is owned, so the for-sale checks would fail.
INSTANTIATE_TEST_SUITE_P(Carousel, StoreStepTest,
                         ::testing::Values(StepCase{"RightToSevenScrolls", 6, true, 7, 0.35f},
                                           StepCase{"RightToSixStays", 5, true, 6, 0.0f},
                                           StepCase{"LeftToThreeScrolls", 4, false, 3, -0.35f},
                                           StepCase{"LeftToFourStays", 5, false, 4, 0.0f},
                                           StepCase{"LeftToOneScrolls", 2, false, 1, -0.35f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, ArrowsAtTheEndsOfTheCarousel) {
    open();
    const struct {
        int car;
        bool left;
        bool right;
    } cases[] = {{0, false, true}, {9, true, false}, {4, true, true}};
    for (const auto& c : cases) {
        // Both arrows are hidden by hand first, so finding one shown afterwards proves that
        // choosing the car turned it on again.
        st->leftbtn->object().setActive(false);
        st->rightbtn->object().setActive(false);
        st->SelectCar(c.car);
        runFor(0.4);
        SCOPED_TRACE("car " + std::to_string(c.car));
        EXPECT_EQ(st->leftbtn->interactable, c.left);
        EXPECT_EQ(st->rightbtn->interactable, c.right);
        // At an end the arrow that still leads somewhere is shown again.
        if (!c.left) {
            EXPECT_TRUE(shown(st->rightbtn));
        }
        if (!c.right) {
            EXPECT_TRUE(shown(st->leftbtn));
        }
    }
}

}  // namespace
}  // namespace garage_test
