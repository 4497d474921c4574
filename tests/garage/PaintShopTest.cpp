// The paint shop of each car: previewing a colour, what is stored and unlocked, buying a colour
// for 100 cash, leaving the panel, and which paint panel shows.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "garage/GarageFixture.h"

namespace garage_test {
namespace {

using game::keys::PurchasedCar;
using game::keys::PurchasedcarColor;
using game::keys::SelectedCar;
using game::keys::selectedColorCar;
using game::keys::TotalCash;

// Two ways of counting cars meet here: SelectedCar and PurchasedCar take an index from 0, while
// PurchasedcarColor and selectedColorCar take a number from 1. Car index 2 therefore has its
// colours under number 3.
class PaintShopTest : public StoreFixture {
protected:
    // Opens the store on car index `car`, owned.
    void openOn(int car) {
        // Both keys are written before the panel opens, since the store shows the selected car as
        // it starts.
        prefs.setInt(SelectedCar, car);
        prefs.setInt(PurchasedCar(car), 1);
        open();
    }
};

TEST_F(PaintShopTest, ShowingACarWearsItsStoredColourAndUnlocksOwnedSwatches) {
    prefs.setInt(PurchasedcarColor(3, 6), 1);
    prefs.setInt(selectedColorCar(3), 6);
    openOn(2);

    EXPECT_EQ(body(2), colourOf(2, 6));
    EXPECT_EQ(game::store::color, 6);
    EXPECT_EQ(pref(selectedColorCar(3)), 6);
    EXPECT_FALSE(shown(st->buy_colorbtn));
    EXPECT_TRUE(shown(st->buybtn));
    // Colour 0 is unlocked without any purchase key and colour 6 through its key; the other locks
    // stay.
    for (int j = 0; j < game::store::kColourCount; ++j)
        EXPECT_EQ(shown(lock(2, j)), j != 0 && j != 6) << "colour " << j;
    // Another car's swatches are not touched.
    EXPECT_TRUE(shown(lock(3, 0)));
}

// With no colour bought, the car wears colour 0, and that swatch counts as owned: no lock and no
// buy button.
TEST_F(PaintShopTest, FreshCarStoresColourZero) {
    openOn(5);
    EXPECT_EQ(body(5), colourOf(5, 0));
    EXPECT_EQ(pref(selectedColorCar(6)), 0);
    EXPECT_FALSE(shown(st->buy_colorbtn));
    EXPECT_FALSE(shown(lock(5, 0)));
}

TEST_F(PaintShopTest, PreviewOfAColourNotOwnedPaintsButStoresNothing) {
    openOn(0);
    st->select_color_car1(4);
    EXPECT_EQ(body(0), colourOf(0, 4));
    EXPECT_EQ(game::store::color, 4);
    EXPECT_TRUE(shown(st->buy_colorbtn));
    EXPECT_TRUE(shown(lock(0, 4)));
    EXPECT_EQ(pref(selectedColorCar(1)), 0);

    // Leaving the panel repaints from the stored colour, which the preview left at 0.
    st->back_color();
    EXPECT_EQ(body(0), colourOf(0, 0));
}

TEST_F(PaintShopTest, PreviewOfAnOwnedColourBecomesTheStoredColour) {
    prefs.setInt(PurchasedcarColor(1, 9), 1);
    openOn(0);
    st->select_color_car1(9);
    EXPECT_EQ(pref(selectedColorCar(1)), 9);
    EXPECT_FALSE(shown(st->buy_colorbtn));
    // Colour 2 is not owned, so previewing it leaves 9 stored, and going back returns to 9 rather
    // than to 0.
    st->select_color_car1(2);
    st->back_color();
    EXPECT_EQ(body(0), colourOf(0, 9));
}

// bought decides every expectation on keys, lock, buy button and message; the balance is given
// separately.
struct ColourPurchaseCase {
    const char* name;
    int cash;
    bool bought;
    int balanceAfter;
};
void PrintTo(const ColourPurchaseCase& c, std::ostream* os) {
    *os << c.name;
}

class ColourPurchaseTest : public PaintShopTest,
                           public ::testing::WithParamInterface<ColourPurchaseCase> {};

TEST_P(ColourPurchaseTest, BuysThePreviewedColourForOneHundred) {
    const ColourPurchaseCase& c = GetParam();
    prefs.setInt(TotalCash, c.cash);
    openOn(7);  // car number 8
    // Despite its name, the call works on the car the store is showing, here index 7.
    st->select_color_car1(11);
    st->purchase_color();

    EXPECT_EQ(pref(TotalCash), c.balanceAfter);
    EXPECT_EQ(pref(PurchasedcarColor(8, 11)), c.bought ? 1 : 0);
    EXPECT_EQ(pref(selectedColorCar(8)), c.bought ? 11 : 0);
    EXPECT_EQ(shown(lock(7, 11)), !c.bought);
    EXPECT_EQ(shown(st->buy_colorbtn), !c.bought);
    EXPECT_EQ(shown(st->notenughcashcolor), !c.bought);
    EXPECT_EQ(body(7), colourOf(7, 11));  // the preview stays on either way
    if (c.bought) {
        EXPECT_EQ(st->TotalCash->text, std::to_string(c.balanceAfter));
        EXPECT_TRUE(captured->contains("Purchase color"));
    } else {
        // The refusal message goes away by itself. The balance is read again afterwards to show
        // that the wait charges nothing.
        runFor(1.1);
        EXPECT_FALSE(shown(st->notenughcashcolor));
        EXPECT_EQ(pref(TotalCash), c.balanceAfter);
    }
}

// The price itself is enough: 100 leaves 0 and 450 leaves 350, while 99 is refused and stays
// whole.
INSTANTIATE_TEST_SUITE_P(Cash, ColourPurchaseTest,
                         ::testing::Values(ColourPurchaseCase{"ExactlyOneHundred", 100, true, 0},
                                           ColourPurchaseCase{"MoreLeavesTheRest", 450, true, 350},
                                           ColourPurchaseCase{"NinetyNineIsRefused", 99, false,
                                                              99}),
                         [](const auto& info) { return std::string(info.param.name); });

// Cash of 500 would cover the price of 100, so the refusal can only come from the colour index.
TEST_F(PaintShopTest, ColourOutsideTheRangeIsNeverCharged) {
    prefs.setInt(TotalCash, 500);
    openOn(0);
    st->select_color_car1(15);
    st->purchase_color();
    EXPECT_EQ(pref(TotalCash), 500);
    EXPECT_EQ(pref(PurchasedcarColor(1, 15)), 0);
    EXPECT_EQ(body(0), colourOf(0, 0));  // no such paint: the body keeps its colour
}

TEST_F(PaintShopTest, PaintPanelOpensOnlyForTheCurrentOwnedCar) {
    openOn(0);
    // Every panel is switched on first, so the check has to close the others as well as leave car
    // 0's open.
    for (auto& p : st->customscolor_panels)
        p->setActive(true);
    st->color_purchase_check();
    for (int i = 0; i < game::store::kCarCount; ++i)
        EXPECT_EQ(shown(st->customscolor_panels[i]), i == 0) << "panel " << i;

    // Moving to a car that is not owned must also close the panel of car 0, which the earlier
    // check left open.
    st->SelectCar(3);  // not owned
    EXPECT_FALSE(shown(st->buybtn));
    st->color_purchase_check();
    for (int i = 0; i < game::store::kCarCount; ++i)
        EXPECT_FALSE(shown(st->customscolor_panels[i])) << "panel " << i;
}

}  // namespace
}  // namespace garage_test
