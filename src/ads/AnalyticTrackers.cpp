#include "ads/AnalyticTrackers.h"

#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Runtime.h"

namespace game {

void AnalyticTrackers::start() {
    atAnalyticsInstance = this;
    auto* sdk = runtime().service<engine::AnalyticsSdk>();
    if (sdk == nullptr) {
        log().error("Could not resolve all analytics dependencies: no analytics SDK");
        return;
    }
    // The scene may be gone, or going at the end of this frame, by the time the answer arrives;
    // either way it is for nobody, whichever thread got there first.
    sdk->checkAndFixDependenciesAsync(
        [self = engine::Ref<AnalyticTrackers>(this)](engine::DependencyStatus status) {
            auto* tracker = self.get();
            if (tracker && !tracker->object().destroyPending())
                tracker->dependenciesChecked(status);
        });
}

void AnalyticTrackers::onDestroy() {
    if (atAnalyticsInstance == this) atAnalyticsInstance = nullptr;
}

void AnalyticTrackers::SendAnalytics(std::string eventName) {
    if (auto* sdk = runtime().service<engine::AnalyticsSdk>()) sdk->logEvent(eventName);
}

void AnalyticTrackers::dependenciesChecked(engine::DependencyStatus status) {
    dependencyStatus = status;
    if (status != engine::DependencyStatus::Available) {
        log().error("Could not resolve all analytics dependencies: " +
                    std::string(engine::toString(status)));
        return;
    }
    auto& sdk = *runtime().service<engine::AnalyticsSdk>();
    app = sdk.defaultApp();
    sdk.setAnalyticsCollectionEnabled(true);
    log().debug("Analytics ready");
}

}  // namespace game
