// Debug buttons for checking ads on a device: show the banner and an interstitial, or ask for
// consent again.
#pragma once

#include "platform/core/Component.h"

namespace game {

class TestAds : public engine::Behaviour<TestAds> {
public:
    void showad();
    void Reset();

    static constexpr auto operations = engine::operations();
};

}  // namespace game
