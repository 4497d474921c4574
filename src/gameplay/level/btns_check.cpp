/*
 * Polls the saved purchase flags every frame and writes the matching picture name into both button
 * rows, the selected and the unselected one.
 */
#include "gameplay/level/btns_check.h"

#include <cstddef>

#include "platform/core/SceneObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "store/Keys.h"

namespace game {

namespace {

// Null past the end, so the lists may differ in length and a car without an entry is skipped.
template <class T>
const T* at(const std::vector<T>& items, std::size_t i) {
    return i < items.size() ? &items[i] : nullptr;
}

void setPicture(const std::vector<engine::Ref<engine::SceneObject>>& buttons, std::size_t i,
                const std::string& picture) {
    const auto* button = at(buttons, i);
    if (!button || !*button) return;
    if (auto* image = (*button)->get<engine::Image>()) image->sprite = picture;
}

}  // namespace

void btns_check::update() {
    // Every frame, so a car bought in the store shows as owned without a reload.
    for (int car = 0; car < kCars; ++car) {
        const auto i = static_cast<std::size_t>(car);
        const bool owned = prefs().getInt(keys::PurchasedCar(car)) == 1;
        const std::string* picture = at(owned ? unlocked : locked, i);
        // With no picture name for this state, the buttons keep the one they show.
        if (!picture) continue;
        setPicture(selected_btns, i, *picture);
        setPicture(not_selected_btns, i, *picture);
    }
}

}  // namespace game
