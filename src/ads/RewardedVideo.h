// Rewarded videos offered by buttons: the grant the player picked runs only once the video has
// been watched to the end.
#pragma once

#include <functional>

#include "platform/core/Component.h"

namespace game {

// Shows a rewarded video (or the second network's, when none is ready); `grant` runs if the
// player earns the reward while `owner` still exists. A skipped or failed video, or a game
// without an ad service, grants nothing.
void playRewardedVideo(engine::Component& owner, std::function<void()> grant);

}  // namespace game
