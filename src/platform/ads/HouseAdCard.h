// The game's own promotional cards, served by the house-ads SDK in place of paid ads.
#pragma once

#include <string>
#include <vector>

#include "platform/ads/AdValues.h"

namespace engine {

struct HouseAdCard {
    std::string name;
    std::string tagline;
};

// The card one load was answered with, and how that answer is described to the caller.
struct HouseAdFill {
    HouseAdCard card;
    ResponseInfo info;
};

std::vector<HouseAdCard> defaultHouseAdCards();

}  // namespace engine
