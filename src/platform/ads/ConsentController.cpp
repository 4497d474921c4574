/*
 * Keeps one consent state in memory and on disk, and puts up the form when that state calls for an
 * answer. The constructor loads the stored state, gatherConsent runs its checks in a fixed order
 * and reports through the main thread queue, and canRequestAds reads the result. A callback
 * without an error means only that gathering finished, since a declined answer ends that way too,
 * so canRequestAds must be asked before requesting ads. Gathering, answering and reset save their
 * state changes at once.
 */
#include "platform/ads/ConsentController.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/assets/TextFile.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"

namespace engine {

namespace {

constexpr std::string_view kAccepted = "accepted";
constexpr std::string_view kDeclined = "declined";

std::string_view toString(ConsentAnswer answer) {
    return answer == ConsentAnswer::Accepted ? kAccepted : kDeclined;
}

}  // namespace

std::string_view toString(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            return "unknown";
        case ConsentStatus::Required:
            return "required";
        case ConsentStatus::NotRequired:
            return "not required";
        case ConsentStatus::Obtained:
            return "obtained";
    }
    return "unknown";
}

// Matching against toString keeps reading and writing on the same words: "not required" gives
// NotRequired. A new status must join this list too, or a file holding it loads as unreadable.
std::optional<ConsentStatus> consentStatusFromString(std::string_view text) {
    for (auto status : {ConsentStatus::Unknown, ConsentStatus::Required, ConsentStatus::NotRequired,
                        ConsentStatus::Obtained}) {
        if (toString(status) == text) return status;
    }
    return std::nullopt;
}

LocalConsentController::LocalConsentController(MainThreadQueue& mainThread, Log& log,
                                               std::filesystem::path file, Options options)
    : mainThread_(mainThread), log_(log), path_(std::move(file)), options_(std::move(options)) {
    load();
}

void LocalConsentController::gatherConsent(const ConsentRequest& request, GatherCallback done) {
    if (form_.showing()) {
        deliver(std::move(done), "Consent gathering is already in progress.");
        return;
    }
    // What an earlier run remembered still decides whether ads may be requested.
    if (options_.failure == ConsentFailure::InfoUpdate) {
        deliver(std::move(done), "Consent information could not be updated.");
        return;
    }
    const auto& ids = request.testDeviceIds;
    // A device named among the request's test ids counts as inside the EEA even when the option
    // says otherwise.
    const bool inEea =
        options_.inEea || std::find(ids.begin(), ids.end(), options_.deviceId) != ids.end();
    if (!inEea) {
        status_ = ConsentStatus::NotRequired;
        save();
        deliver(std::move(done), std::nullopt);
        return;
    }
    // A stored decline stops here as well: the form is not shown again until reset clears the
    // choice.
    if (status_ == ConsentStatus::Obtained) {
        deliver(std::move(done), std::nullopt);
        return;
    }
    // Saved before the form appears, so a run that ends with the form still open is loaded as
    // required, which keeps ads off until an answer is given.
    status_ = ConsentStatus::Required;
    save();
    if (options_.failure == ConsentFailure::FormLoad) {
        deliver(std::move(done), "Consent form could not be loaded.");
        return;
    }
    form_.show([this, done = std::move(done)](ConsentAnswer given) mutable {
        answered(given, std::move(done));
    });
}

bool LocalConsentController::canRequestAds() const {
    return status_ == ConsentStatus::NotRequired ||
           (status_ == ConsentStatus::Obtained && answer_ == ConsentAnswer::Accepted);
}

void LocalConsentController::reset() {
    // A gathering still waiting on the form is abandoned; its callback never runs.
    form_.dismiss();
    status_ = ConsentStatus::Unknown;
    answer_.reset();
    save();
}

void LocalConsentController::answered(ConsentAnswer given, GatherCallback done) {
    // Either answer is a recorded choice; only an accepted one lets ads be requested.
    status_ = ConsentStatus::Obtained;
    answer_ = given;
    save();
    deliver(std::move(done), std::nullopt);
}

// Every outcome goes through the queue, immediate errors included. The queued task holds only a
// weak reference to alive_, so once the controller is gone the callback is dropped; an empty
// callback is skipped.
void LocalConsentController::deliver(GatherCallback done, std::optional<std::string> error) {
    mainThread_.post([alive = std::weak_ptr<const int>(alive_), done = std::move(done),
                      error = std::move(error)] {
        if (!alive.expired() && done) done(error);
    });
}

void LocalConsentController::load() {
    const std::string where = "consent: " + path_.string();
    const TextFile read = readTextFile(path_);
    if (!read.text) {
        // No file is the first run; anything else is worth a warning.
        const std::string line = where + " " + read.error + "; consent is unknown";
        if (std::filesystem::exists(path_))
            log_.warning(line);
        else
            log_.debug(line);
        return;
    }
    // With exceptions turned off, broken text parses to a discarded value, which is not an object
    // and so fails the first check below.
    const auto json = nlohmann::json::parse(*read.text, nullptr, false);
    // Locals collect the result, so a file that fails a later check leaves both members as they
    // were.
    std::optional<ConsentStatus> status;
    std::optional<ConsentAnswer> answer;
    bool good = json.is_object() && json.contains("status") && json["status"].is_string();
    if (good) status = consentStatusFromString(json["status"].get<std::string>());
    good = good && status.has_value();
    if (good && json.contains("answer") && !json["answer"].is_null()) {
        const std::string text =
            json["answer"].is_string() ? json["answer"].get<std::string>() : "";
        if (text == kAccepted)
            answer = ConsentAnswer::Accepted;
        else if (text == kDeclined)
            answer = ConsentAnswer::Declined;
        else
            good = false;
    }
    // A choice needs an answer, and an answer needs a choice.
    good = good && (*status == ConsentStatus::Obtained) == answer.has_value();
    if (!good) {
        log_.warning(where + " is unreadable; consent is unknown");
        return;
    }
    status_ = *status;
    answer_ = answer;
}

void LocalConsentController::save() {
    nlohmann::json json = {{"status", std::string(toString(status_))}, {"answer", nullptr}};
    if (answer_) json["answer"] = std::string(toString(*answer_));

    // Written beside the file and renamed over it, so a crash never leaves half a file.
    std::filesystem::path temp = path_;
    temp += ".tmp";
    std::error_code ec;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    {
        std::ofstream out(temp, std::ios::out | std::ios::trunc);
        out << json.dump(2) << '\n';
        // Closing flushes the buffer, so the test below also catches a write that fails late, such
        // as on a full disk, before the old file is touched.
        out.close();
        if (!out) {
            log_.warning("consent: " + temp.string() + " could not be written");
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    std::filesystem::rename(temp, path_, ec);
    if (ec) {
        // Logged before the removal, because remove overwrites ec.
        log_.warning("consent: " + path_.string() + " could not be replaced: " + ec.message());
        std::filesystem::remove(temp, ec);
    }
}

}  // namespace engine
