/*
 * Converts the quality setting between its enum and the stored integer.
 */
#include "store/GraphicsQuality.h"

#include "store/Keys.h"

namespace game {

std::optional<engine::RenderQuality> storedGraphicsQuality(const engine::PreferenceStore& prefs) {
    // Low is stored as 0, so presence is asked for separately.
    if (!prefs.hasInt(keys::GraphicsQuality)) return std::nullopt;
    const int value = prefs.getInt(keys::GraphicsQuality);
    // The range is checked before the cast, so callers receive nothing but Low to High.
    if (value < static_cast<int>(engine::RenderQuality::Low) ||
        value > static_cast<int>(engine::RenderQuality::High))
        return std::nullopt;
    return static_cast<engine::RenderQuality>(value);
}

void storeGraphicsQuality(engine::PreferenceStore& prefs, engine::RenderQuality quality) {
    prefs.setInt(keys::GraphicsQuality, static_cast<int>(quality));
}

}  // namespace game
