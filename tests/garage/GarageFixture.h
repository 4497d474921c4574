// A headless runtime with a ten-car store panel (carousel, thumbnails, paint swatches with lock
// icons) built from plain scene objects, for the car store and paint shop tests.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "garage/store.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "store/Keys.h"
#include "support/RuntimeFixture.h"

namespace garage_test {

using Object = engine::Ref<engine::SceneObject>;

// Car i costs 1000 * i; colour j of car i is a colour no other entry shares.
inline int priceOf(int car) {
    // Car 0 comes out free and car 3 costs 3000.
    return 1000 * car;
}
inline glm::vec4 colourOf(int car, int colour) {
    // Red carries the car, green and alpha the colour: colour 6 of car 2 is (0.1, 0.3, 0.5) with
    // alpha 0.94.
    return {0.05f * static_cast<float>(car), 0.05f * static_cast<float>(colour), 0.5f,
            1.0f - 0.01f * static_cast<float>(colour)};
}

// The constructor leaves a fully wired but inactive panel. Tests write their prefs next and then
// call open(), so the store starts with both in place.
class StoreFixture : public testing_support::RuntimeFixture {
protected:
    StoreFixture() {
        // Both statics survive from one test to the next, so a store or previewed colour left
        // behind must not reach this one.
        game::store::instance = nullptr;
        game::store::color = 0;
        panel = &scene().create("StorePanel");
        // Must come before the store is added, or it could start before build() has filled its
        // lists.
        panel->setActive(false);
        st = &panel->add<game::store>();
        build();
    }

    // Shows the store panel and runs a frame, as the menu does when the garage opens.
    void open() {
        panel->setActive(true);
        frames(1);
    }

    // A null reference counts as not shown. Only the object's own flag is read, so an object under
    // an inactive parent can still count as shown.
    bool shown(const Object& o) const { return o && o->activeSelf(); }
    template <class C>
    bool shown(const engine::Ref<C>& c) const {
        return c && c->object().activeSelf();
    }
    int pref(std::string_view key) const { return prefs.getInt(key); }
    float strip() const { return st->scrollRect->normalizedPosition().x; }
    glm::vec4 body(int car) const {
        const auto& r = *st->Cars[car].Carbody;
        // Colour and alpha together, in the form colourOf() returns.
        return {r.color, r.alpha};
    }
    Object lock(int car, int colour) const {
        // The lock is the swatch's first child, as build() makes it. The colour is range checked
        // by at(), but the car must be a valid index.
        return swatchArrays()[car]->at(colour)->transform().child(0)->ref();
    }
    int carsShown() const {
        int count = 0;
        for (const auto& c : st->Cars)
            count += shown(c.Car) ? 1 : 0;
        return count;
    }

    engine::SceneObject* panel = nullptr;
    game::store* st = nullptr;

private:
    // Everything hangs under the panel, so open() brings the whole store up at once.
    engine::SceneObject& make(const std::string& name) { return scene().create(name, panel); }
    Object object(const std::string& name) { return make(name).ref(); }
    template <class C>
    engine::Ref<C> with(const std::string& name) {
        return engine::Ref<C>(&make(name).add<C>());
    }

    std::vector<std::vector<Object>*> swatchArrays() const {
        // The store has a separate member per car, numbered from 1; here position 0 is
        // colors1locks, the list of car 0. Pointers are returned so that build() fills the store's
        // own lists.
        return {&st->colors1locks, &st->colors2locks, &st->colors3locks, &st->colors4locks,
                &st->colors5locks, &st->colors6locks, &st->colors7locks, &st->colors8locks,
                &st->colors9locks, &st->colors10locks};
    }

    void build() {
        // All per-car lists grow in the same pass, so index i means car i in each of them.
        for (int i = 0; i < game::store::kCarCount; ++i) {
            const std::string n = std::to_string(i);
            game::Carss car;
            engine::SceneObject& model = make("Car" + n);
            car.Car = model.ref();
            car.Carbody = engine::Ref<engine::MeshRenderer>(&model.add<engine::MeshRenderer>());
            car.CarProperties = "card" + n;
            car.CarPrice = priceOf(i);
            for (int j = 0; j < game::store::kColourCount; ++j)
                car.CarColors.push_back(colourOf(i, j));
            st->Cars.push_back(car);
            st->selected_btns.push_back(object("Selected" + n));
            st->notselected_btns.push_back(object("Plain" + n));
            st->customscolor_panels.push_back(object("PaintPanel" + n));
            std::vector<Object>& swatches = *swatchArrays()[i];
            for (int j = 0; j < game::store::kColourCount; ++j) {
                engine::SceneObject& swatch = make("Swatch" + n + "_" + std::to_string(j));
                scene().create("Lock", &swatch);
                // The list receives the swatch itself, not its lock. The lock is reached as child
                // 0, so nothing may be added to the swatch ahead of it.
                swatches.push_back(swatch.ref());
            }
        }
        st->CarProperty = with<engine::Image>("CarProperty");
        st->CarsPrice = with<engine::Text>("CarsPrice");
        st->buy = with<engine::Button>("Buy");
        st->select = with<engine::Button>("Select");
        st->customize = object("Customize");
        st->price = object("Price");
        st->tala = object("Lock");
        st->leftbtn = with<engine::Button>("Left");
        st->rightbtn = with<engine::Button>("Right");
        st->scrollRect = with<engine::ScrollRect>("Strip");
        st->TotalCash = with<engine::Text>("TotalCash");
        st->cash_new = with<engine::Text>("CashNew");
        st->cash_new2 = with<engine::Text>("CashNew2");
        st->cash_new3 = with<engine::Text>("CashNew3");
        st->notEnoughCash = object("NotEnoughCash");
        st->buy_colorbtn = object("BuyColour");
        st->buybtn = object("PaintButton");
        st->notenughcashcolor = object("NotEnoughCashColour");
        // Both messages start hidden, so one that shows later comes from a refused purchase.
        st->notEnoughCash->setActive(false);
        st->notenughcashcolor->setActive(false);
    }
};

}  // namespace garage_test
