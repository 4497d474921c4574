// Dips the attract cycle's blank cover in and out, so a cut reads as a fade through black:
// dark by the moment of the cut, clear again by the time the cycle hides the cover.
#pragma once

#include "platform/core/Component.h"

namespace game {

class CutFade : public engine::Behaviour<CutFade> {
public:
    float fadeIn = 1.0f;   // seconds from the cover showing to the cut
    float fadeOut = 1.5f;  // seconds from the cut to the cover hiding

    static constexpr auto operations = engine::operations();

    void onEnable() override;
    void update() override;

private:
    // The cover's opacity this long after it showed.
    float opacityAt(float seconds) const;
    void apply();

    float shownFor_ = 0.0f;
};

}  // namespace game
