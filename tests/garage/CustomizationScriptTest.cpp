// The colour customiser: the stored swatch painted at start, previews, the 1001 threshold, the
// 1000 charge per stored swatch and the unlocked look; and the scroll panel mover.
#include <string>

#include <gtest/gtest.h>

#include "garage/CustomizationScript.h"
#include "garage/scroll.h"
#include "garage/store.h"
#include "platform/core/IndexedName.h"
#include "platform/core/SceneObject.h"
#include "store/Keys.h"
#include "support/RuntimeFixture.h"

namespace {

using game::CustomizationScript;
namespace keys = game::keys;

// Swatches 0 to 4 exist, so passing kSwatches itself asks for the first one past the end.
constexpr int kSwatches = 5;
// Bodies exist for cars 0 to 2; kCars serves as the index of a car without one.
constexpr int kCars = 3;

// Red, blue and alpha all change with j, so a painted body tells which swatch it came from.
glm::vec4 swatchColour(int j) {
    return {0.1f * static_cast<float>(j), 0.2f, 1.0f - 0.1f * static_cast<float>(j),
            1.0f - 0.05f * static_cast<float>(j)};
}

// Tests write the cash and stored swatches to prefs, then call open(), which builds the scene and
// runs the first frame. The helpers below read through cs and are valid only after that.
class CustomizationScriptTest : public testing_support::RuntimeFixture {
protected:
    // The instance pointer is static and outlives a test's scene, so it is cleared before a new
    // store is made.
    CustomizationScriptTest() { game::store::instance = nullptr; }

    // A car store standing on car `car`, and a customiser with its swatches, bodies, locks
    // and price labels.
    CustomizationScript& open(int car) {
        engine::SceneObject& shop = scene().create("store");
        // The store stays inactive until SelectedCar is written, so it comes up on the requested
        // car.
        shop.setActive(false);
        store_ = &shop.add<game::store>();
        prefs.setInt(keys::SelectedCar, car);
        shop.setActive(true);

        engine::SceneObject& holder = scene().create("Customization");
        cs = &holder.add<CustomizationScript>();
        for (int j = 0; j < kSwatches; ++j) {
            engine::SceneObject& swatch = make(holder, engine::indexedName("ColorBtns", j));
            swatch.add<engine::Image>().color = swatchColour(j);
            cs->ColorBtns.emplace_back(&swatch.add<engine::Button>());
            // Swatch 0 has neither lock nor price label. The two lists therefore hold four entries
            // for five swatches, and entry j - 1 belongs to swatch j.
            if (j == 0) continue;
            cs->LockImages.emplace_back(
                &make(swatch, engine::indexedName("LockImages", j - 1)).add<engine::Image>());
            cs->colorPrice.emplace_back(
                &make(swatch, engine::indexedName("colorPrice", j - 1)).add<engine::Text>());
        }
        for (int k = 0; k < kCars; ++k)
            cs->CarsMeshRenderer.emplace_back(
                &make(holder, "body" + std::to_string(k)).add<engine::MeshRenderer>());
        cs->TotalCash = &make(holder, "TotalCash").add<engine::Text>();
        cs->HexadecimalColor = &make(holder, "HexadecimalColor").add<engine::Text>();
        // Runs the customiser's start, which paints the stored swatch and fills the cash text.
        frames(1);
        return *cs;
    }
    engine::SceneObject& make(engine::SceneObject& parent, const std::string& name) {
        return scene().create(name, &parent);
    }
    glm::vec4 body(int car) const {
        const auto& r = *cs->CarsMeshRenderer[static_cast<std::size_t>(car)];
        // Joins the renderer's separate colour and alpha so that one comparison with
        // swatchColour() covers both.
        return {r.color, r.alpha};
    }
    // Takes a swatch from 1 upwards. Swatch 0 would turn into index -1, which wraps to a huge
    // value.
    bool locked(int swatch) const {
        return cs->LockImages[static_cast<std::size_t>(swatch - 1)]->object().activeSelf();
    }
    bool priced(int swatch) const {
        return cs->colorPrice[static_cast<std::size_t>(swatch - 1)]->object().activeSelf();
    }

    CustomizationScript* cs = nullptr;

private:
    game::store* store_ = nullptr;
};

// SelectedColor takes the car index as it is, counting from 0, so key 2 belongs to body 2.
TEST_F(CustomizationScriptTest, StartPaintsTheStoresCarWithItsStoredSwatch) {
    prefs.setInt(keys::SelectedColor(2), 4);
    prefs.setInt(keys::TotalCash, 321);
    open(2);
    EXPECT_EQ(body(2), swatchColour(4));
    EXPECT_EQ(body(0), glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));  // untouched
    EXPECT_EQ(cs->TotalCash->text, "321");
}

// With no key written the stored swatch reads as 0, which is itself a valid swatch.
TEST_F(CustomizationScriptTest, ANeverStoredCarStartsOnSwatchZero) {
    open(1);
    EXPECT_EQ(body(1), swatchColour(0));
}

// stored tells whether the tap is kept as the car's colour; the preview is expected in either
// case.
struct ChangeCase {
    const char* name;
    int cash;
    int swatch;
    bool stored;
    int cashAfter;
};

class CustomizationCharging : public CustomizationScriptTest,
                              public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(CustomizationCharging, EveryTapPreviewsAndOnlyMoreThanAThousandStores) {
    const ChangeCase& c = GetParam();
    // The car starts on swatch 2, which no case taps, so a refused tap can be told from a stored
    // one.
    prefs.setInt(keys::SelectedColor(1), 2);
    prefs.setInt(keys::TotalCash, c.cash);
    open(1);
    cs->ColorChange(c.swatch);
    EXPECT_EQ(cs->ColorNo, c.swatch);
    EXPECT_EQ(body(1), swatchColour(c.swatch));
    EXPECT_EQ(prefs.getInt(keys::SelectedColor(1)), c.stored ? c.swatch : 2);
    EXPECT_EQ(prefs.getInt(keys::TotalCash), c.cashAfter);
    // Swatch 0 is left out because it has no lock or price label to look up.
    if (c.swatch >= 1) {
        EXPECT_EQ(locked(c.swatch), !c.stored);
        EXPECT_EQ(priced(c.swatch), !c.stored);
    }
    // The cash text is compared a frame after the tap, whereas prefs are checked straight away.
    frames(1);
    EXPECT_EQ(cs->TotalCash->text, std::to_string(c.cashAfter));
}

// The limit is strict: 1000 is refused, while 1001 passes and leaves 1. Swatch 0 costs nothing,
// yet 500 cash is still too little to store it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CustomizationCharging,
    ::testing::Values(ChangeCase{"AThousandOnlyPreviews", 1000, 3, false, 1000},
                      ChangeCase{"OneMoreStoresAndCharges", 1001, 3, true, 1},
                      ChangeCase{"SwatchZeroIsFree", 1500, 0, true, 1500},
                      ChangeCase{"SwatchZeroNeedsTheThresholdToo", 500, 0, false, 500}),
    [](const auto& info) { return std::string(info.param.name); });

// Owning a swatch gives no discount: 2500 drops to 1500 and then to 500, although the second tap
// changes nothing visible.
TEST_F(CustomizationScriptTest, StoringTheSameSwatchAgainChargesAgain) {
    prefs.setInt(keys::TotalCash, 2500);
    open(0);
    cs->ColorChange(3);
    cs->ColorChange(3);
    EXPECT_EQ(prefs.getInt(keys::TotalCash), 500);
    EXPECT_EQ(prefs.getInt(keys::SelectedColor(0)), 3);
    cs->ColorChange(4);  // 500 left: a preview only
    EXPECT_EQ(prefs.getInt(keys::SelectedColor(0)), 3);
    EXPECT_TRUE(locked(4));
    EXPECT_EQ(body(0), swatchColour(4));
}

TEST_F(CustomizationScriptTest, TheHexTextNamesThePreviewedPaint) {
    open(0);
    cs->ColorChange(2);
    // Swatch 2 is (0.2, 0.2, 0.8): 0.2 * 255 is 51, or 33 in hex, and 0.8 * 255 is 204, or CC. Its
    // alpha of 0.9 does not appear in the text.
    EXPECT_EQ(cs->HexadecimalColor->text, "#3333CC");
}

TEST_F(CustomizationScriptTest, ASwatchOrCarOutsideTheSceneDataChangesNothing) {
    prefs.setInt(keys::TotalCash, 5000);
    open(0);
    cs->ColorChange(kSwatches);  // no such swatch: nothing to paint, so nothing to pay for
    EXPECT_EQ(prefs.getInt(keys::TotalCash), 5000);
    EXPECT_EQ(prefs.getInt(keys::SelectedColor(0)), 0);
    EXPECT_EQ(body(0), swatchColour(0));

    prefs.setInt(keys::SelectedCar, kCars);  // the store stands on a car without a body here
    // The running store's index is moved along with the stored key, so both name the car without a
    // body. The 5000 cash would cover the charge, so only the missing body can stop it.
    game::store::instance->SeclectedCarIndex = kCars;
    cs->ColorChange(3);
    EXPECT_EQ(prefs.getInt(keys::TotalCash), 5000);
    EXPECT_EQ(prefs.getInt(keys::SelectedColor(kCars)), 0);
    EXPECT_TRUE(locked(3));
}

class ScrollTest : public testing_support::RuntimeFixture {};

TEST_F(ScrollTest, MovesAlongWorldXAndGoesHomeAtSevenEightySix) {
    engine::SceneObject& parent = scene().create("viewport");
    // The parent is offset by 100 so that world and local positions differ and a mix-up of the two
    // would show.
    parent.transform().setPosition({100, 0, 0});
    engine::SceneObject& content = scene().create("content", &parent);
    content.transform().setPosition({200, 40, 3});
    auto& mover = content.add<game::scroll>();
    frames(1);
    EXPECT_EQ(game::scroll::instance, &mover);

    // Moves add up from the current position: 200 - 150 is 50, then 50 + 25.5 is 75.5. Y and z
    // stay as they were.
    mover.MoveContentPane(-150.0f);
    EXPECT_EQ(content.transform().position(), glm::vec3(50, 40, 3));
    mover.MoveContentPane(25.5f);
    EXPECT_EQ(content.transform().position(), glm::vec3(75.5f, 40, 3));
    mover.MoveContentPanel();
    EXPECT_EQ(content.transform().position(), glm::vec3(786, 40, 3));
    // The home position is a world x of 786, which is 686 inside a parent standing at 100.
    EXPECT_EQ(content.transform().localPosition(), glm::vec3(686, 40, 3));
}

}  // namespace
