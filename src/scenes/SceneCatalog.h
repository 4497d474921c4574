// Which scenes each front-end has, and where it starts.
#pragma once

#include <string_view>

#include "platform/core/SceneRegistry.h"

namespace game {

enum class FrontEnd { Main, Garage };

engine::SceneRegistry scenesOf(FrontEnd frontEnd);
std::string_view firstSceneOf(FrontEnd frontEnd);

}  // namespace game
