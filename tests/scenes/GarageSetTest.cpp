// The garage set gives the store ten complete cars and every control it drives, named and bound
// as scripts find them, and the store works on it: buying, stepping and painting.
#include <set>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "garage/Car_Manager.h"
#include "garage/store.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragArea.h"
#include "platform/ui/Image.h"
#include "platform/ui/Tap.h"
#include "platform/ui/UiQuery.h"
#include "scenes/GarageSet.h"
#include "store/Keys.h"
#include "support/RuntimeFixture.h"

namespace {

using game::store;

// Tests build the set with build() or open(), act on it through press(), and read the outcome from
// the store's fields, from prefs and from the two counters. The counters take the place of the
// menu's handlers, so a test can tell that a tap got through to its handler and not just that a
// button took it. Prefs that the store should start from have to be written before open(), because
// the store starts inside it.
class GarageSetTest : public testing_support::RuntimeFixture {
protected:
    void build() {
        // Fetched anew on every build, because some tests load another scene between two builds.
        engine::Scene& s = scene();
        {
            // Everything up to the closing brace is built under this scope, including the
            // switching off of the 3D set.
            engine::Scene::BuildScope scope(s);
            game::UiBuilder ui(s);
            engine::SceneObject& canvas = ui.canvas("Canvas");
            // The menu's own handlers, as steps the test counts.
            set = game::buildGarageSet(
                s, ui, canvas,
                {.back = game::ButtonCall::sceneStep("store_back", [this] { ++backs; }),
                 .select =
                     game::ButtonCall::sceneStep("after_car_selection", [this] { ++selects; }),
                 .customise = game::ButtonCall::sceneStep("Car_Customization", [] {})});
            // As the menu does on start: the 3D set waits for the store.
            set.storeAssets->setActive(false);
        }
        // The build scope has closed, so this first frame runs on a finished set whose 3D part is
        // already inactive.
        frames(1);
    }
    // Opens the store as the menu does (panel, then the 3D set) and lets the shown model start.
    store& open() {
        // Two steps bring the store up: build() leaves panel and 3D set hidden, then both are
        // shown and two frames pass before a caller looks at the result.
        build();
        set.storePanel->setActive(true);
        set.storeAssets->setActive(true);
        frames(2);
        store* shop = set.storePanel->getInChildren<store>();
        // An ASSERT_ macro returns void on failure, which cannot compile in a function that
        // returns a reference, hence EXPECT_.
        EXPECT_NE(shop, nullptr);
        return *shop;
    }
    // A finger's tap: it lands only on a shown, usable button that nothing covers.
    bool press(const std::string& target) {
        // The target is the button's call as text, arguments included, such as
        // select_color_car1(3). The answer is empty when the tap landed and holds a reason when it
        // did not, so the result is inverted on return.
        const auto why = engine::tapButton(*runtime, target);
        // A tap that lands clears the text, so the reason never stems from an earlier press.
        lastRefusal = why.value_or("");
        return !why;
    }
    // Joins the renderer's separate colour and alpha into one vec4, so it can be compared in one
    // go with an entry of CarColors.
    static glm::vec4 bodyColour(const game::Carss& car) {
        return {car.Carbody->color, car.Carbody->alpha};
    }

    // Filled by build() and tied to the scene it was built in; after loading another scene it must
    // be built again before use.
    game::GarageSet set;
    // Raised by the handlers given in build(), which does not reset them; a test that builds
    // several times has to clear them itself.
    int backs = 0;
    int selects = 0;
    std::string lastRefusal;  // why the last press did not land
};

// Walks the store's car table once, comparing each car with the one before it and gathering the
// property cards in a set to find duplicates at the end.
TEST_F(GarageSetTest, TenCarsRisingInPriceWithFifteenDistinctColours) {
    const store& shop = open();
    ASSERT_EQ(shop.Cars.size(), 10u);
    EXPECT_EQ(shop.Cars[0].CarPrice, 0);
    std::set<std::string> cards;
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE("car " + std::to_string(i));
        const game::Carss& car = shop.Cars[i];
        // Car 0 has no predecessor. For the others the price must rise strictly, so two cars at
        // the same price fail.
        if (i > 0) {
            EXPECT_GT(car.CarPrice, shop.Cars[i - 1].CarPrice);
        }
        // Holds even for car 0, which a fresh store counts as owned: that ownership is read from
        // prefs, not from this flag.
        EXPECT_FALSE(car.isPurchased);
        cards.insert(car.CarProperties);
        ASSERT_TRUE(car.Car);
        ASSERT_TRUE(car.Carbody);
        // The body must be a direct child of its own car, so a body wired to another car's model
        // is caught.
        EXPECT_EQ(car.Carbody->object().transform().parent(), car.Car.get());
        ASSERT_EQ(car.CarColors.size(), 15u);
        // glm::vec4 has no ordering, so each colour goes in as a tuple. Two equal colours would
        // collapse into one entry and leave fewer than 15.
        std::set<std::tuple<float, float, float, float>> distinct;
        for (const glm::vec4& c : car.CarColors)
            distinct.insert({c.r, c.g, c.b, c.a});
        EXPECT_EQ(distinct.size(), 15u);
        // The dressing paints the renderer the paint shop recolours.
        const auto* dressing = car.Car->get<game::Car_Manager>();
        ASSERT_NE(dressing, nullptr);
        EXPECT_EQ(dressing->bodyMesh, car.Carbody);
    }
    // Ten entries are left only if no two cars share the same card.
    EXPECT_EQ(cards.size(), 10u);
}

TEST_F(GarageSetTest, EveryStoreFieldIsFilledAndNamedAfterIt) {
    const store& shop = open();
    // The fields are handles of different types, so each is turned into a bool to fit into one
    // list.
    for (const bool filled :
         {bool(shop.CarProperty), bool(shop.CarsPrice), bool(shop.buy), bool(shop.select),
          bool(shop.customize), bool(shop.price), bool(shop.tala), bool(shop.leftbtn),
          bool(shop.rightbtn), bool(shop.scrollRect), bool(shop.TotalCash), bool(shop.cash_new),
          bool(shop.cash_new2), bool(shop.cash_new3), bool(shop.notEnoughCash),
          bool(shop.buy_colorbtn), bool(shop.buybtn), bool(shop.notenughcashcolor)})
        EXPECT_TRUE(filled);
    EXPECT_TRUE(shop.scrollRect->content);
    // The position in this array is the car's index: colors1locks belongs to Cars[0],
    // colors10locks to Cars[9]. Each list has 15 swatches, one for each of the car's colours.
    const std::vector<store::Object>* swatches[] = {
        &shop.colors1locks, &shop.colors2locks, &shop.colors3locks, &shop.colors4locks,
        &shop.colors5locks, &shop.colors6locks, &shop.colors7locks, &shop.colors8locks,
        &shop.colors9locks, &shop.colors10locks};
    for (const auto* list :
         {&shop.selected_btns, &shop.notselected_btns, &shop.customscolor_panels}) {
        ASSERT_EQ(list->size(), 10u);
        for (const auto& o : *list)
            EXPECT_TRUE(o);
    }
    for (const auto* list : swatches) {
        ASSERT_EQ(list->size(), 15u);
        for (const auto& swatch : *list) {
            ASSERT_TRUE(swatch);
            // The lock has to be the swatch's first child; the stored colour test below reads the
            // same child to tell owned colours from locked ones.
            const engine::SceneObject* lock = swatch->transform().child(0);
            ASSERT_NE(lock, nullptr);
            EXPECT_NE(lock->get<engine::Image>(), nullptr);
        }
    }

    struct Named {
        const char* name;
        const engine::SceneObject* object;
    };
    // Samples from the start, middle and end of the numbered lists, so names counted from 1
    // instead of 0 would show up.
    for (const Named& n :
         {Named{"selected_btns[4]", shop.selected_btns[4].get()},
          Named{"notselected_btns[9]", shop.notselected_btns[9].get()},
          Named{"colors3locks[14]", shop.colors3locks[14].get()},
          Named{"colors10locks[0]", shop.colors10locks[0].get()},
          Named{"customscolor_panels[2]", shop.customscolor_panels[2].get()},
          Named{"notEnoughCash", shop.notEnoughCash.get()},
          Named{"buy_colorbtn", shop.buy_colorbtn.get()}, Named{"Store", set.storePanel},
          Named{"store_assets", set.storeAssets}, Named{"custom_btn", set.customButton},
          Named{"costomization_panel", set.customizationPanel},
          Named{"Center_point", set.centerPoint}, Named{"drag", set.dragArea}}) {
        SCOPED_TRACE(n.name);
        ASSERT_NE(n.object, nullptr);
        // The customisation panel and the drag area start inactive, so the lookup has to reach
        // inactive objects too. Comparing addresses also catches another object of the same name
        // being found first.
        EXPECT_EQ(scene().find(n.name, true), n.object);
    }
    EXPECT_EQ(set.cashTexts.size(), 4u);
    EXPECT_NE(set.dragArea->get<engine::DragArea>(), nullptr);
    // The menu wires the customise button; the set only names its call.
    const auto* custom = set.customButton->get<engine::Button>();
    ASSERT_NE(custom, nullptr);
    // build() passed only the bare name Car_Customization; the binding carries it with
    // parentheses, the form in which press() names its targets.
    EXPECT_EQ(custom->binding, "Car_Customization()");
    // Hanging below the store's customize object, the button disappears whenever that object is
    // hidden.
    EXPECT_EQ(set.customButton->transform().parent(), shop.customize.get());
}

// Uses build() instead of open(), so that the hidden state can be checked before the store is
// shown, and then takes the same steps as open().
TEST_F(GarageSetTest, StoreStartsHiddenAndFreshStoreShowsCarZeroOwned) {
    build();
    EXPECT_FALSE(set.storePanel->activeSelf());
    EXPECT_FALSE(set.customizationPanel->activeSelf());
    EXPECT_FALSE(set.dragArea->activeSelf());
    // The store registers itself only once its panel has been shown. The pointer is static, so
    // this also needs nothing left over from an earlier test.
    EXPECT_EQ(store::instance, nullptr);

    set.storePanel->setActive(true);
    set.storeAssets->setActive(true);
    frames(2);
    ASSERT_NE(store::instance, nullptr);
    const store& shop = *store::instance;
    // The test writes no prefs of its own, so this checks that car 0 is owned without having been
    // bought.
    EXPECT_EQ(prefs.getInt(game::keys::PurchasedCar(0)), 1);
    // Each car has two thumbnails, one for the selected state and one for the other, and exactly
    // one of the pair shows.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(shop.Cars[i].Car->activeSelf(), i == 0) << "car " << i;
        EXPECT_EQ(shop.selected_btns[i]->activeSelf(), i == 0) << "thumbnail " << i;
        EXPECT_EQ(shop.notselected_btns[i]->activeSelf(), i != 0) << "thumbnail " << i;
    }
    EXPECT_EQ(shop.CarsPrice->text, "Owned");
    EXPECT_TRUE(shop.select->object().activeSelf());
    EXPECT_FALSE(shop.buy->object().activeSelf());
    EXPECT_FALSE(shop.tala->activeSelf());
    // The menu hides the orbit centre outside customisation; the shown car must stay up.
    set.centerPoint->setActive(false);
    // The car's own flag would stay true even below a hidden parent. Looking at the whole
    // hierarchy fails if the car was hung under the orbit centre.
    EXPECT_TRUE(shop.Cars[0].Car->activeInHierarchy());

    ASSERT_TRUE(press("store_back()")) << lastRefusal;
    EXPECT_EQ(backs, 1);
    ASSERT_TRUE(press("after_car_selection()")) << lastRefusal;
    EXPECT_EQ(selects, 1);
}

// Steps from car 0 to car 1, priced 1000, and tries to buy it with different balances, following
// the purchase through prefs, texts and buttons.
TEST_F(GarageSetTest, StepRightAndBuyTheNextCar) {
    struct Case {
        int cash;
        bool bought;
        int balanceAfter;
    };
    // With 5000 the purchase leaves 4000. Exactly 1000 is still enough and leaves 0. With 999 it
    // is refused and the balance stays untouched.
    for (const Case c : {Case{5000, true, 4000}, Case{1000, true, 0}, Case{999, false, 999}}) {
        SCOPED_TRACE("cash " + std::to_string(c.cash));
        // Leaves the previous case's scene before the prefs change, so that the next store starts
        // on the new values.
        runtime->loadSceneNow("Empty");
        prefs.setInt(game::keys::SelectedCar, 0);
        prefs.setInt(game::keys::PurchasedCar(1), 0);
        prefs.setInt(game::keys::TotalCash, c.cash);
        store& shop = open();

        ASSERT_TRUE(press("RightButton()")) << lastRefusal;
        EXPECT_EQ(prefs.getInt(game::keys::SelectedCar), 1);
        // A car not owned cannot be taken on: SELECT is not there to tap.
        EXPECT_FALSE(press("after_car_selection()"));
        // The reason is checked too, so a refusal with some other cause, such as a covered button,
        // does not pass for a hidden one.
        EXPECT_NE(lastRefusal.find("hidden"), std::string::npos) << lastRefusal;
        EXPECT_TRUE(shop.Cars[1].Car->activeSelf());
        EXPECT_FALSE(shop.Cars[0].Car->activeSelf());
        EXPECT_EQ(shop.CarsPrice->text, "1000");
        EXPECT_TRUE(shop.tala->activeSelf());

        ASSERT_TRUE(press("PurchaseCar()")) << lastRefusal;
        EXPECT_EQ(prefs.getInt(game::keys::PurchasedCar(1)), c.bought ? 1 : 0);
        // Bought, it can be taken on at once; short of cash, still not.
        frames(1);
        EXPECT_EQ(press("after_car_selection()"), c.bought) << lastRefusal;
        EXPECT_EQ(selects, c.bought ? 1 : 0);
        // The fixture lives through all three cases, so the count has to start again from zero.
        selects = 0;
        EXPECT_EQ(prefs.getInt(game::keys::TotalCash), c.balanceAfter);
        EXPECT_EQ(shop.CarsPrice->text, c.bought ? "Owned" : "1000");
        EXPECT_EQ(shop.notEnoughCash->activeSelf(), !c.bought);
        frames(1);
        EXPECT_EQ(shop.TotalCash->text, std::to_string(c.balanceAfter));
    }
}

TEST_F(GarageSetTest, SwatchPreviewsItsColourOnTheShownModel) {
    store& shop = open();
    // Shown by hand, since the Car_Customization handler given in build() does nothing.
    set.customizationPanel->setActive(true);
    ASSERT_TRUE(press("color_purchase_check()")) << lastRefusal;
    ASSERT_TRUE(shop.customscolor_panels[0]->activeSelf());

    ASSERT_TRUE(press("select_color_car1(3)")) << lastRefusal;
    frames(1);
    EXPECT_EQ(bodyColour(shop.Cars[0]), shop.Cars[0].CarColors[3]);
    EXPECT_TRUE(shop.buy_colorbtn->activeSelf());
    // The colour keys count cars from 1 while Cars counts from 0, so key 1 belongs to Cars[0]. A
    // preview must leave the stored choice at 0.
    EXPECT_EQ(prefs.getInt(game::keys::selectedColorCar(1)), 0);

    ASSERT_TRUE(press("back_color()")) << lastRefusal;
    // Nothing was bought, so leaving the panel brings back colour 0, the stored choice.
    EXPECT_EQ(bodyColour(shop.Cars[0]), shop.Cars[0].CarColors[0]);
    EXPECT_FALSE(shop.customscolor_panels[0]->activeSelf());
}

// Car_Manager and the store's paint shop share one body renderer, so the stored colour has to be
// what remains after both have started.
TEST_F(GarageSetTest, StoredColourSurvivesTheModelsOwnDressing) {
    prefs.setInt(game::keys::SelectedCar, 2);
    prefs.setInt(game::keys::PurchasedCar(2), 1);
    // Index 2 becomes 3 here: PurchasedCar counts cars from 0, the colour keys from 1. The colour
    // itself, 5, counts from 0 in both.
    prefs.setInt(game::keys::PurchasedcarColor(3, 5), 1);
    prefs.setInt(game::keys::selectedColorCar(3), 5);
    const store& shop = open();
    ASSERT_TRUE(shop.Cars[2].Car->activeInHierarchy());
    EXPECT_EQ(bodyColour(shop.Cars[2]), shop.Cars[2].CarColors[5]);
    // Colour 5 is owned, so its lock is hidden; its neighbour 6 is not and keeps the lock.
    EXPECT_FALSE(shop.colors3locks[5]->transform().child(0)->activeSelf());
    EXPECT_TRUE(shop.colors3locks[6]->transform().child(0)->activeSelf());
}

// The shown car wears its stored choices, each a part of that car's own model: the chosen
// spoiler, exhaust and wheel style at all four wheels, the chosen plate with the player's name,
// window tint and body finish.
TEST_F(GarageSetTest, DressingShowsTheChosenVariantsOfTheCarsModel) {
    struct Case {
        int car;
        int spoiler, exhaust, wheel, plate, window, finish, pattern;
        const char* glass;  // the window's picture
        const char* body;   // the body's picture
    };
    // The first case is all zeros. The second pairs finish 2 with pattern 1 for the striped vinyl,
    // the third finish 1 with pattern 2 for the urban camouflage.
    for (const Case c : {Case{0, 0, 0, 0, 0, 0, 0, 0, "", ""},
                         Case{3, 2, 1, 1, 1, 2, 2, 1, "mirror_glass", "vinyl_stripes"},
                         Case{8, 1, 2, 2, 0, 1, 1, 2, "", "camo_urban"}}) {
        SCOPED_TRACE("car " + std::to_string(c.car));
        runtime->loadSceneNow("Empty");
        // The dressing keys and the model files count cars from 1, so car 3 uses keys for 4 and
        // the model Car4.glb.
        const int n = c.car + 1;
        prefs.setString(game::keys::Name, "Rider");
        prefs.setInt(game::keys::SelectedCar, c.car);
        prefs.setInt(game::keys::PurchasedCar(c.car), 1);
        prefs.setInt(game::keys::selectedSpoilerCar(n), c.spoiler);
        prefs.setInt(game::keys::selectedExhastCar(n), c.exhaust);
        prefs.setInt(game::keys::selectedWheelCar(n), c.wheel);
        prefs.setInt(game::keys::selectedNPlateCar(n), c.plate);
        prefs.setInt(game::keys::selectedWindowCar(n), c.window);
        prefs.setInt(game::keys::WhatIsUse(n), c.finish);
        // The same pattern number goes under both the camouflage and the vinyl key, so only the
        // finish stored above can decide which of the two the body wears.
        prefs.setInt(game::keys::selectedCamoCar(n), c.pattern);
        prefs.setInt(game::keys::selectedColorFulVenyleCar(n), c.pattern);
        const store& shop = open();
        const engine::SceneObject& car = *shop.Cars[c.car].Car;
        ASSERT_TRUE(car.activeInHierarchy());
        const auto* dressing = car.get<game::Car_Manager>();
        ASSERT_NE(dressing, nullptr);
        const std::string model = "models/vehicles/Car" + std::to_string(n) + ".glb";

        // Every variant is the model's node of that number; only the chosen one shows.
        const auto onlyChosen = [&](const std::vector<game::Car_Manager::Object>& list,
                                    const std::string& node, int chosen) {
            // An ASSERT_ inside a lambda leaves only the lambda, so the checks after this call
            // still run.
            ASSERT_EQ(list.size(), 3u) << node;
            for (int i = 0; i < 3; ++i) {
                const auto* mesh = list[i]->get<engine::MeshRenderer>();
                ASSERT_NE(mesh, nullptr);
                EXPECT_EQ(mesh->model, model);
                EXPECT_EQ(mesh->node, node + std::to_string(i));
                EXPECT_EQ(list[i]->activeSelf(), i == chosen) << node << i;
            }
        };
        onlyChosen(dressing->spoilers, "Spoiler", c.spoiler);
        onlyChosen(dressing->exhaust, "Exhaust", c.exhaust);
        for (const auto* wheels :
             {&dressing->wheels_1, &dressing->wheels_2, &dressing->wheels_3, &dressing->wheels_4})
            onlyChosen(*wheels, "Wheel", c.wheel);
        // The four wheels stand apart, at the model's axles.
        EXPECT_NE(dressing->wheels_1[0]->transform().localPosition(),
                  dressing->wheels_4[0]->transform().localPosition());

        ASSERT_EQ(dressing->nameplate_text.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            // Both plates carry the name, even the hidden one; the choice only decides which is
            // shown.
            EXPECT_EQ(dressing->nameplate_text[i]->text, "Rider");
            EXPECT_EQ(dressing->nameplate_text[i]->object().activeSelf(), i == c.plate);
        }
        EXPECT_EQ(dressing->window->model, model);
        EXPECT_EQ(dressing->window->node, "Glass");
        EXPECT_EQ(dressing->window->texture, c.glass);
        EXPECT_EQ(dressing->bodyMesh->node, "Body");
        EXPECT_EQ(dressing->bodyMesh->texture, c.body);
    }
}

}  // namespace
