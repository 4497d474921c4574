// Ad consent: what the ad service asks of a consent SDK, and the local one the game ships with,
// which asks through a form the game draws and remembers the answer in the data directory.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ConsentForm.h"
#include "platform/core/Runtime.h"

namespace engine {

class Log;
class MainThreadQueue;

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };

// "unknown", "required", "not required", "obtained"; also the stored form.
std::string_view toString(ConsentStatus status);
std::optional<ConsentStatus> consentStatusFromString(std::string_view text);

struct ConsentRequest {
    bool underAgeOfConsent = false;
    // Devices treated as inside the European Economic Area, whatever their real place.
    std::vector<std::string> testDeviceIds;
};

class ConsentController : public RuntimeService {
public:
    // Receives an error text, or none when consent is gathered (or not needed).
    using GatherCallback = std::function<void(std::optional<std::string> error)>;

    // Returns at once; `done` runs later on the main thread, never during this call.
    virtual void gatherConsent(const ConsentRequest& request, GatherCallback done) = 0;
    virtual bool canRequestAds() const = 0;
    // Forgets the remembered consent, so the next gathering asks again.
    virtual void reset() = 0;
    virtual ConsentStatus consentStatus() const = 0;
};

inline constexpr std::string_view kConsentFileName = "consent.json";
// The id the desktop build reports for itself, as a simulator would.
inline constexpr std::string_view kSimulatorDeviceId = "SIMULATOR";

// Where a gathering can break, so callers' error paths can be played.
enum class ConsentFailure { None, InfoUpdate, FormLoad };

struct LocalConsentOptions {
    std::string deviceId = std::string(kSimulatorDeviceId);
    // The device's real place; test devices of the request are in the EEA regardless.
    bool inEea = false;
    ConsentFailure failure = ConsentFailure::None;
};

class LocalConsentController : public ConsentController {
public:
    using Options = LocalConsentOptions;

    // Reads what an earlier run remembered in `file`; missing or unreadable means unknown.
    LocalConsentController(MainThreadQueue& mainThread, Log& log, std::filesystem::path file,
                           Options options = {});
    LocalConsentController(const LocalConsentController&) = delete;
    LocalConsentController& operator=(const LocalConsentController&) = delete;

    void gatherConsent(const ConsentRequest& request, GatherCallback done) override;
    // Allowed when consent is not needed, or when the user accepted.
    bool canRequestAds() const override;
    void reset() override;
    ConsentStatus consentStatus() const override { return status_; }

    // What the scene draws and answers.
    ConsentForm& form() { return form_; }
    bool formShowing() const { return form_.showing(); }
    bool accept() { return form_.accept(); }
    bool decline() { return form_.decline(); }

    std::optional<ConsentAnswer> answer() const { return answer_; }
    Options& options() { return options_; }

private:
    void answered(ConsentAnswer given, GatherCallback done);
    void deliver(GatherCallback done, std::optional<std::string> error);
    void load();
    void save();

    MainThreadQueue& mainThread_;
    Log& log_;
    std::filesystem::path path_;
    Options options_;
    ConsentForm form_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    std::optional<ConsentAnswer> answer_;
    // Answers still queued when this is destroyed see the token expired and are dropped.
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace engine
