// The garage screen: a carousel of ten cars to step through, buy with cash and choose, and the
// paint shop of each car (colour 0 free, every other colour 100 cash, once per car).
#pragma once

#include <vector>

#include "garage/Carss.h"
#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace game {

// Cars are indexed from 0 in Cars, in the button and panel lists and in SeclectedCarIndex. What
// the player owns lives in the preferences; the fields here are scene references and the state of
// the screen.
class store : public engine::Behaviour<store> {
public:
    template <class T>
    using Ref = engine::Ref<T>;
    using Object = Ref<engine::SceneObject>;

    static constexpr int kCarCount = 10;
    // Colours run from 0 to 14; purchase_color refuses to charge for an index outside that range.
    static constexpr int kColourCount = 15;
    static constexpr int kColourPrice = 100;
    // Change in the strip's normalized horizontal position for one step near either end of the
    // row.
    static constexpr float kStripStep = 0.35f;
    // Seconds the arrows stay locked after a step, until leftrightcheck sets them again.
    static constexpr double kArrowDelay = 0.35;
    // Seconds a short-cash message stays up.
    static constexpr double kNoCashDelay = 1.0;

    static inline store* instance = nullptr;  // the store shown last
    static inline int color = 0;              // the colour last tapped, shared by every store

    // Carousel.
    std::vector<Carss> Cars;  // ten
    // The car on show, owned or not. update() keeps it between 0 and kCarCount - 1.
    int SeclectedCarIndex = 0;
    // Shows the stats card of the current car.
    Ref<engine::Image> CarProperty;
    Ref<engine::Text> CarsPrice;
    Ref<engine::Button> buy;
    Ref<engine::Button> select;
    Object customize;
    // Shown together with tala and buy while the current car is not owned, and hidden once it is.
    Object price;
    Object tala;
    Ref<engine::Button> leftbtn;
    Ref<engine::Button> rightbtn;
    // Entry i is shown while car i is the current one; entry i of notselected_btns is shown while
    // it is not.
    std::vector<Object> selected_btns;
    std::vector<Object> notselected_btns;
    Ref<engine::ScrollRect> scrollRect;
    Ref<engine::Text> TotalCash;
    // This and the next two repeat the TotalCash balance; showBalance() writes all four.
    Ref<engine::Text> cash_new;
    Ref<engine::Text> cash_new2;
    Ref<engine::Text> cash_new3;
    // Message for a car the player cannot afford; notenughcashcolor is the one for colours.
    // HideNoEnoughCash hides both.
    Object notEnoughCash;
    bool isCarMove = false;

    // Paint shop.
    std::vector<Object> customscolor_panels;
    std::vector<Object> colors1locks;  // swatch j of car 1; its child 0 is the lock icon
    std::vector<Object> colors2locks;
    std::vector<Object> colors3locks;
    std::vector<Object> colors4locks;
    std::vector<Object> colors5locks;
    std::vector<Object> colors6locks;
    std::vector<Object> colors7locks;
    std::vector<Object> colors8locks;
    std::vector<Object> colors9locks;
    std::vector<Object> colors10locks;
    // Shown while the last tapped colour is not owned for the current car.
    Object buy_colorbtn;
    // Shown while the current car is owned, whatever the colour.
    Object buybtn;
    Object notenughcashcolor;

    void onEnable() override;
    void update() override;
    void onDestroy() override;

    // Carousel.
    void leftButton();
    void RightButton();
    void SelectCar(int CarNumber);
    void SelectedCar();
    void PurchaseCar();
    void CarPurChaseCheck();
    void leftrightcheck();
    void HideNoEnoughCash();
    void CarMove();

    // Paint shop.
    void select_color_car1(int i);
    void color_check();
    void purchase_color();
    void back_color();
    void color_purchase_check();

    // leftrightcheck and HideNoEnoughCash are called by name through invoke in store.cpp, so a
    // renamed entry needs its invoke calls renamed too.
    static constexpr auto operations =
        engine::operations(engine::operation("leftrightcheck", &store::leftrightcheck),
                           engine::operation("HideNoEnoughCash", &store::HideNoEnoughCash),
                           engine::operation("leftButton", &store::leftButton),
                           engine::operation("RightButton", &store::RightButton),
                           engine::operation("SelectCar", &store::SelectCar),
                           engine::operation("PurchaseCar", &store::PurchaseCar),
                           engine::operation("select_color_car1", &store::select_color_car1),
                           engine::operation("purchase_color", &store::purchase_color),
                           engine::operation("back_color", &store::back_color),
                           engine::operation("color_purchase_check", &store::color_purchase_check));

private:
    // Tests against the fixed car count, while car() tests against the actual size of Cars; code
    // that reads an entry needs the second.
    static bool validCar(int index) { return index >= 0 && index < kCarCount; }
    bool owned(int index) const;
    Carss* car(int index);
    // The swatch list of car `index`, or null when validCar rejects it.
    std::vector<Object>* swatches(int index);
    void paint(int index, int colour);
    void showBalance();
};

}  // namespace game
