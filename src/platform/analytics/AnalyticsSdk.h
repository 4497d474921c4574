// What the game needs of an analytics SDK: a dependency check answered on the main thread, the
// default app, a collection switch and named events. The local stand-in or a real SDK sits behind
// it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Runtime.h"

namespace engine {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};

// The enumerator's own name, e.g. "UnavailableOther"; log lines and scripts match on it.
std::string_view toString(DependencyStatus status);

// Names the app the SDK reports for; there is one until the dependencies are available.
struct AppHandle {
    std::string name;

    bool operator==(const AppHandle&) const = default;
};

class AnalyticsSdk : public RuntimeService {
public:
    // Returns at once; `continuation` runs later on the main thread (never during this call).
    virtual void checkAndFixDependenciesAsync(
        std::function<void(DependencyStatus)> continuation) = 0;
    virtual std::optional<AppHandle> defaultApp() const = 0;
    virtual void setAnalyticsCollectionEnabled(bool enabled) = 0;
    // An event without parameters. Main thread only.
    virtual void logEvent(std::string_view name) = 0;
};

}  // namespace engine
