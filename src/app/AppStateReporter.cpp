/*
 * Builds a focus callback that remembers whether focus was ever lost.
 */
#include "app/AppStateReporter.h"

#include "ads/MainAdsManager.h"

namespace app {

std::function<void(bool focused)> appStateReporter(engine::Runtime& runtime) {
    // wasAway is never reset, so only gains before the first loss are dropped; runtime must
    // outlive the callback.
    return [&runtime, wasAway = false](bool focused) mutable {
        if (!focused) wasAway = true;
        if (focused && !wasAway) return;
        if (auto* ads = game::MainAdsManager::findInstance(runtime))
            ads->OnAppStateChanged(focused ? game::AppState::Foreground
                                           : game::AppState::Background);
    };
}

}  // namespace app
