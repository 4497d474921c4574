// The scene component that readies the analytics SDK when it starts and can send an event.
#pragma once

#include <optional>
#include <string>

#include "platform/analytics/AnalyticsSdk.h"
#include "platform/core/Component.h"

namespace game {

class AnalyticTrackers : public engine::Behaviour<AnalyticTrackers> {
public:
    static inline AnalyticTrackers* atAnalyticsInstance = nullptr;
    // Set once the SDK's dependencies are available.
    std::optional<engine::AppHandle> app;
    engine::DependencyStatus dependencyStatus = engine::DependencyStatus::UnavailableOther;

    static constexpr auto operations = engine::operations();

    void start() override;
    void onDestroy() override;

    // One event without parameters; nothing in the game calls it, the gameplay manager logs
    // through the SDK itself.
    void SendAnalytics(std::string eventName);

private:
    void dependenciesChecked(engine::DependencyStatus status);
};

}  // namespace game
