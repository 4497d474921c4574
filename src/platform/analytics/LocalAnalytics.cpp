#include "platform/analytics/LocalAnalytics.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"

namespace engine {

namespace {

// Seconds since the Unix epoch with exactly three decimals. Written by hand: a double through
// the JSON writer would come out as 1700000000.0069999.
std::string epochSeconds(std::chrono::system_clock::time_point when) {
    const auto ms = std::max<long long>(
        0, std::chrono::floor<std::chrono::milliseconds>(when.time_since_epoch()).count());
    std::string fraction = std::to_string(ms % 1000);
    fraction.insert(0, 3 - fraction.size(), '0');
    return std::to_string(ms / 1000) + "." + fraction;
}

std::string jsonString(std::string_view text) {
    return nlohmann::json(std::string(text))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

LocalAnalytics::LocalAnalytics(MainThreadQueue& mainThread, Log& log,
                               std::optional<std::filesystem::path> file, Options options)
    : mainThread_(mainThread), log_(log), options_(std::move(options)), path_(std::move(file)) {
    if (!path_) return;
    file_.open(*path_, std::ios::out | std::ios::app);
    if (!file_.is_open()) fileProblem("could not be opened");
}

LocalAnalytics::~LocalAnalytics() {
    if (worker_.joinable()) worker_.join();
}

void LocalAnalytics::checkAndFixDependenciesAsync(
    std::function<void(DependencyStatus)> continuation) {
    // A new start of the tracker checks again; the previous worker only had a post left to do.
    waitForCheck();
#ifdef __EMSCRIPTEN__
    // The browser build has no threads: the answer is posted at once, still for the next frame.
    mainThread_.post([alive = std::weak_ptr<const int>(alive_), self = this,
                      status = options_.reportedStatus, then = std::move(continuation)] {
        if (!alive.expired()) self->deliver(status, then);
    });
#else
    worker_ = std::thread([&queue = mainThread_, status = options_.reportedStatus,
                           alive = std::weak_ptr<const int>(alive_), self = this,
                           then = std::move(continuation)]() mutable {
        queue.post([alive = std::move(alive), self, status, then = std::move(then)] {
            if (!alive.expired()) self->deliver(status, then);
        });
    });
#endif
}

void LocalAnalytics::waitForCheck() {
    if (worker_.joinable()) worker_.join();
}

void LocalAnalytics::deliver(DependencyStatus status,
                             const std::function<void(DependencyStatus)>& then) {
    status_ = status;
    if (then) then(status);
}

std::optional<AppHandle> LocalAnalytics::defaultApp() const {
    if (status_ != DependencyStatus::Available) return std::nullopt;
    return AppHandle{std::string(kAppName)};
}

void LocalAnalytics::logEvent(std::string_view name) {
    // Whether collection is on or the check has finished, the event is written and counted:
    // what to do with early events is the SDK's call, and ours keeps them all, unmarked.
    events_.emplace_back(name);
    if (!file_.is_open()) return;
    file_ << "{\"name\":" << jsonString(name) << ",\"time\":" << epochSeconds(options_.now())
          << "}\n"
          << std::flush;
    if (!file_) fileProblem("could not be written");
}

int LocalAnalytics::count(std::string_view name) const {
    return static_cast<int>(std::count(events_.begin(), events_.end(), name));
}

void LocalAnalytics::fileProblem(std::string_view what) {
    file_.close();
    if (fileProblemLogged_) return;
    fileProblemLogged_ = true;
    const std::string where = path_ ? path_->string() : std::string();
    log_.error("Analytics file " + where + " " + std::string(what) +
               "; events are kept in memory only");
}

}  // namespace engine
