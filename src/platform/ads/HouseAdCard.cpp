/*
 * Supplies the built-in promotional cards, which an SDK takes when its options name no cards of
 * their own.
 */
#include "platform/ads/HouseAdCard.h"

namespace engine {

std::vector<HouseAdCard> defaultHouseAdCards() {
    return {
        {"Skyway Stunts: Bus Mania", "Drive a city bus over the rooftops."},
        {"Skyway Stunts: Monster Trucks", "Bigger wheels, higher ramps."},
        {"Skyway Stunts: Night Rally", "Race the skyway after dark."},
    };
}

}  // namespace engine
