// The colour customiser: paints the car the store shows from a row of swatches. Every tap
// previews; with more than 1000 cash the choice is stored, and a swatch other than 0 costs 1000.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class CustomizationScript : public engine::Behaviour<CustomizationScript> {
public:
    template <class T>
    using Ref = engine::Ref<T>;

    static constexpr int kColourPrice = 1000;
    // The balance must exceed the price by at least one before anything is stored.
    static constexpr int kLeastCashToStore = 1001;

    std::vector<Ref<engine::Button>> ColorBtns;  // the swatch image's colour is the paint
    std::vector<Ref<engine::MeshRenderer>> CarsMeshRenderer;  // by the store's car index
    std::vector<Ref<engine::Image>> LockImages;               // entry j - 1 locks swatch j
    std::vector<Ref<engine::Text>> colorPrice;                // entry j - 1 prices swatch j
    Ref<engine::Text> TotalCash;
    Ref<engine::Text> HexadecimalColor;  // the previewed paint as #RRGGBB
    int ColorNo = 0;

    void start() override;
    void update() override;

    void ColorChange(int NoOfColor);

    static constexpr auto operations = engine::operations();

private:
    // The store's car index, or -1 with no store on show.
    static int carIndex();
    // False when the scene has no such body or swatch.
    bool paint(int car, int swatch);
};

}  // namespace game
