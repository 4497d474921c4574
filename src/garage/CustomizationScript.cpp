/*
 * Previews and sells body paints in the store. ColorChange() has paint() copy the swatch image's
 * colour to the body of the car on show; storing, charging and hiding the lock follow only if that
 * worked and the cash is enough. start() uses the same paint() for the stored colour, and update()
 * refreshes the cash label from the stored balance.
 */
#include "garage/CustomizationScript.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "garage/store.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "store/Keys.h"

namespace game {
namespace {

// Each channel is clamped to 0..1 and rounded, so {1, 0.5, 0} gives "#FF8000". The 8 chars hold
// the hash, six digits and the closing zero.
std::string hexOf(glm::vec3 colour) {
    std::array<char, 8> text{};
    const auto channel = [](float c) {
        return static_cast<unsigned>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
    };
    std::snprintf(text.data(), text.size(), "#%02X%02X%02X", channel(colour.r), channel(colour.g),
                  channel(colour.b));
    return text.data();
}

}  // namespace

void CustomizationScript::start() {
    const int k = carIndex();
    if (k >= 0) paint(k, prefs().getInt(keys::SelectedColor(k)));
}

void CustomizationScript::update() {
    if (TotalCash) TotalCash->text = std::to_string(prefs().getInt(keys::TotalCash));
}

void CustomizationScript::ColorChange(int NoOfColor) {
    ColorNo = NoOfColor;
    const int k = carIndex();
    // A swatch or body the scene lacks cannot be shown, so it is neither stored nor charged.
    if (!paint(k, ColorNo)) return;

    const int cash = prefs().getInt(keys::TotalCash);
    // With exactly 1000 the car keeps the preview but nothing is stored; 1001 buys a swatch and
    // leaves 1.
    if (cash < kLeastCashToStore) return;
    // The colour and its price are kept together.
    prefs().transaction([&] {
        prefs().setInt(keys::SelectedColor(k), ColorNo);
        if (ColorNo >= 1) prefs().setInt(keys::TotalCash, cash - kColourPrice);
    });
    if (ColorNo < 1) return;
    if (auto lock = engine::element(LockImages, ColorNo - 1)) lock->object().setActive(false);
    if (auto label = engine::element(colorPrice, ColorNo - 1)) label->object().setActive(false);
}

int CustomizationScript::carIndex() {
    return store::instance ? store::instance->SeclectedCarIndex : -1;
}

bool CustomizationScript::paint(int car, int swatch) {
    // The lookups all come before the first write, so a false return leaves the body and the hex
    // label untouched.
    const auto body = engine::element(CarsMeshRenderer, car);
    const auto button = engine::element(ColorBtns, swatch);
    if (!body || !button) return false;
    const auto* image = button->object().get<engine::Image>();
    if (!image) return false;
    body->color = glm::vec3(image->color);
    body->alpha = image->color.a;
    if (HexadecimalColor) HexadecimalColor->text = hexOf(glm::vec3(image->color));
    return true;
}

}  // namespace game
