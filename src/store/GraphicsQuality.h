// The player's graphics quality as the store keeps it, for the settings panels and the window.
#pragma once

#include <optional>

#include "platform/prefs/PreferenceStore.h"
#include "platform/render/RenderQuality.h"

namespace game {

// Nothing until a quality was chosen (on the first launch, or by the player), and nothing for
// a value no build wrote.
std::optional<engine::RenderQuality> storedGraphicsQuality(const engine::PreferenceStore& prefs);
void storeGraphicsQuality(engine::PreferenceStore& prefs, engine::RenderQuality quality);

}  // namespace game
