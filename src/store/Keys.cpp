/*
 * Builds the numbered and per-level preference keys by plain concatenation. Numbers are used
 * exactly as passed, with no range check and no shift between zero-based and one-based counting,
 * so the caller must supply the right kind.
 */
#include "store/Keys.h"

namespace game::keys {

std::string family(std::string_view prefix, int number) {
    std::string key(prefix);
    key += std::to_string(number);
    return key;
}

// Extends the single-number form: "Purchasedcar", 2, "Color", 5 becomes "Purchasedcar2Color5".
std::string family(std::string_view prefix, int number, std::string_view middle, int second) {
    std::string key = family(prefix, number);
    key += middle;
    key += std::to_string(second);
    return key;
}

// The stem is appended unchanged, so "Mode2Level5" gives "BestTimeMode2Level5".
std::string BestTime(std::string_view levelStem) {
    return "BestTime" + std::string(levelStem);
}
std::string LastRuns(std::string_view levelStem) {
    return "LastRuns" + std::string(levelStem);
}

std::string PurchasedCar(int carIndex) {
    return family("PurchasedCar", carIndex);
}
// The lower-case "car" is part of the key and differs from PurchasedCar above.
std::string PurchasedcarColor(int carNumber, int colour) {
    return family("Purchasedcar", carNumber, "Color", colour);
}
std::string selectedColorCar(int carNumber) {
    return family("selectedColorCar", carNumber);
}
std::string totalcolors(int carNumber) {
    return family("totalcolors", carNumber);
}
std::string SelectedColor(int carIndex) {
    return family("SelectedColor", carIndex);
}
std::string WhatIsUse(int carNumber) {
    return family("WhatIsUse", carNumber);
}
std::string selectedSpoilerCar(int carNumber) {
    return family("selectedSpoilerCar", carNumber);
}
std::string selectedWheelCar(int carNumber) {
    return family("selectedWheelCar", carNumber);
}
// The spelling is stored text; changing it would leave values saved under the old key unread.
std::string selectedExhastCar(int carNumber) {
    return family("selectedExhastCar", carNumber);
}
std::string selectedNPlateCar(int carNumber) {
    return family("selectedNPlateCar", carNumber);
}
std::string selectedCamoCar(int carNumber) {
    return family("selectedCamoCar", carNumber);
}
std::string selectedWindowCar(int carNumber) {
    return family("selectedWindowCar", carNumber);
}
std::string selectedColorFulVenyleCar(int carNumber) {
    return family("selectedColorFulVenyleCar", carNumber);
}
// Vehicle(0) is "Vehicle0", distinct from the bare "Vehicle" of VehicleChosen.
std::string Vehicle(int vehicleIndex) {
    return family("Vehicle", vehicleIndex);
}

}  // namespace game::keys
