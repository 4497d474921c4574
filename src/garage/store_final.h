// The six-car store: the car store's buy-and-choose rules without paint shop or thumbnails.
// Choosing a car also stores the name of its model as "PlayerVehicle".
#pragma once

#include <vector>

#include "garage/Vehicle.h"
#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class store_final : public engine::Behaviour<store_final> {
public:
    template <class T>
    using Ref = engine::Ref<T>;
    using Object = Ref<engine::SceneObject>;

    static constexpr int kCarCount = 6;
    static constexpr int kPaintedCarCount = 10;  // the car store's cars, whose paint is reset
    static constexpr double kArrowDelay = 0.35;
    static constexpr double kNoCashDelay = 1.0;

    static inline store_final* instance = nullptr;

    std::vector<Vehicle> Cars;  // six
    int SeclectedCarIndex = 0;
    Ref<engine::Image> CarProperty;
    Ref<engine::Text> CarsPrice;
    Ref<engine::Button> buy;
    Ref<engine::Button> select;
    // Each arrow has a button as child 0 that is locked and unlocked with it.
    Ref<engine::Button> leftbtn;
    Ref<engine::Button> rightbtn;
    Object price;
    Object tala;
    Ref<engine::Text> TotalCash;
    Object notEnoughCash;
    Object notenughcashcolor;
    bool isCarMove = false;

    void awake() override;
    void onEnable() override;
    void update() override;
    void onDestroy() override;

    void SelectCar(int CarNumber);
    void leftButton();
    void RightButton();
    void SelectedCar();
    void PurchaseCar();
    void CarPurChaseCheck();
    void CarMove();
    void set_player_prefs_values();
    void leftrightcheck();
    void HideNoEnoughCash();

    static constexpr auto operations =
        engine::operations(engine::operation("leftrightcheck", &store_final::leftrightcheck),
                           engine::operation("HideNoEnoughCash", &store_final::HideNoEnoughCash));

private:
    static int clamped(int index);
    bool owned(int index) const;
    const Vehicle* car(int index) const;
    static void setArrowUsable(const Ref<engine::Button>& arrow, bool usable);
};

}  // namespace game
