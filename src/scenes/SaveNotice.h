// The banner that tells the player, once per run, that progress cannot be saved and why. It
// lives in the persistent scene, so it stays over whichever screen comes first until dismissed.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Runtime.h"

namespace game {

inline constexpr std::string_view kSaveNoticeName = "savenotice";
inline constexpr std::string_view kSaveNoticeOkButton = "savenotice.ok";

void showSaveNotice(engine::Runtime& runtime, const std::string& why);

}  // namespace game
