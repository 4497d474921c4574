// Turns the window's focus changes into the app going to the background and coming back, as
// the ad service hears them.
#pragma once

#include <functional>

namespace engine {
class Runtime;
}

namespace app {

// The focus the window gets when it first opens is no return from anywhere, so only a focus
// gained after one lost counts.
std::function<void(bool focused)> appStateReporter(engine::Runtime& runtime);

}  // namespace app
