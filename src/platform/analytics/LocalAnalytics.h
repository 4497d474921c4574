// The analytics SDK the game ships with: a dependency check on a worker thread and named events
// appended as JSON lines to a file in the data directory, also kept in memory for play scripts.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/analytics/AnalyticsSdk.h"

namespace engine {

class Log;
class MainThreadQueue;

inline constexpr std::string_view kAnalyticsFileName = "analytics.jsonl";

struct LocalAnalyticsOptions {
    // What the dependency check reports; another status plays an SDK that is not ready.
    DependencyStatus reportedStatus = DependencyStatus::Available;
    // Stamps the events; tests pin it to get exact lines.
    std::function<std::chrono::system_clock::time_point()> now = [] {
        return std::chrono::system_clock::now();
    };
};

class LocalAnalytics : public AnalyticsSdk {
public:
    using Options = LocalAnalyticsOptions;

    static constexpr std::string_view kAppName = "skyway";

    // Without a file the events are only kept in memory.
    LocalAnalytics(MainThreadQueue& mainThread, Log& log,
                   std::optional<std::filesystem::path> file = std::nullopt, Options options = {});
    LocalAnalytics(const LocalAnalytics&) = delete;
    LocalAnalytics& operator=(const LocalAnalytics&) = delete;
    ~LocalAnalytics() override;

    void checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) override;
    std::optional<AppHandle> defaultApp() const override;
    void setAnalyticsCollectionEnabled(bool enabled) override { collectionEnabled_ = enabled; }
    void logEvent(std::string_view name) override;

    // Blocks until the running check has handed its result to the main-thread queue, so a
    // headless run or a test knows the next frame delivers it.
    void waitForCheck();

    bool collectionEnabled() const { return collectionEnabled_; }
    // The events logged in this run, in order.
    const std::vector<std::string>& events() const { return events_; }
    int count(std::string_view name) const;

private:
    void deliver(DependencyStatus status, const std::function<void(DependencyStatus)>& then);
    void fileProblem(std::string_view what);

    MainThreadQueue& mainThread_;
    Log& log_;
    Options options_;
    std::optional<std::filesystem::path> path_;
    std::ofstream file_;
    bool fileProblemLogged_ = false;

    // Main-thread state; the worker only posts to the queue.
    std::optional<DependencyStatus> status_;
    bool collectionEnabled_ = false;
    std::vector<std::string> events_;

    // Results still queued when this is destroyed see the token expired and are dropped.
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
    std::thread worker_;
};

}  // namespace engine
