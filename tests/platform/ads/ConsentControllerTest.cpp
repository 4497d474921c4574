// The local consent controller: when the form is asked, what each answer allows, and what the
// consent file keeps between runs.
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "support/TempDirectory.h"

#include "platform/ads/ConsentController.h"
#include "support/RuntimeFixture.h"

namespace {

using testing_support::TempDirectory;

namespace fs = std::filesystem;
using engine::ConsentAnswer;
using engine::ConsentFailure;
using engine::ConsentStatus;
using engine::LocalConsentController;

constexpr const char* kTestDevice = "333422B3F7088CEC57E7E9C24342C760";

// What the gathering callback delivered. The count is needed because an empty error means either
// success or that no callback has come yet.
struct Gathered {
    int calls = 0;
    std::optional<std::string> error;
    std::thread::id thread;
};

// The controllers a test makes share one file in a temporary directory, so making a second one
// stands for the next run of the app.
class ConsentControllerTest : public testing_support::RuntimeFixture {
protected:
    // Uses the runtime's main-thread queue, so callbacks are delivered only when a test runs
    // frames.
    std::unique_ptr<LocalConsentController> make(LocalConsentController::Options options = {}) {
        return std::make_unique<LocalConsentController>(runtime->mainThread(), log, file,
                                                        std::move(options));
    }

    // The ad service's request: both test devices, placed in the EEA.
    static engine::ConsentRequest request() {
        // With default options this request brings up the form, so tests that need it on screen
        // have nothing else to set.
        return {.underAgeOfConsent = false,
                .testDeviceIds = {std::string(engine::kSimulatorDeviceId), kTestDevice}};
    }

    // The callback writes into got, which keeps counting across gatherings. A test that gathers
    // twice clears got in between.
    void gather(LocalConsentController& consent, engine::ConsentRequest req = request()) {
        consent.gatherConsent(req, [this](std::optional<std::string> error) {
            ++got.calls;
            got.error = std::move(error);
            got.thread = std::this_thread::get_id();
        });
    }

    // Parsing throws if the file is missing or incomplete, so a call also demands that a whole
    // document has been written.
    nlohmann::json stored() const {
        std::ifstream in(file);
        return nlohmann::json::parse(in);
    }

    // The temporary stream is closed at the end of the statement, so the contents are on disk
    // before a controller is made. Earlier contents are replaced.
    void write(const std::string& contents) const { std::ofstream(file) << contents; }

    // The level must match exactly, while the text may stand anywhere in the line.
    bool logged(engine::LogLevel level, std::string_view text) const {
        for (const auto& line : captured->lines())
            if (line.level == level && line.text.find(text) != std::string::npos) return true;
        return false;
    }

    // Must stay above file, whose initializer uses its path; members are initialized in the order
    // they are declared.
    TempDirectory dir{"skyway-consent-"};
    fs::path file = dir.path() / engine::kConsentFileName;
    Gathered got;
};

class ConsentAnswerTest : public ConsentControllerTest,
                          public ::testing::WithParamInterface<ConsentAnswer> {};

// Both answers end in the status Obtained, so the status alone does not tell whether ads are
// allowed. After a decline it reads Obtained while canRequestAds stays false.
TEST_P(ConsentAnswerTest, TheFormWaitsForAnAnswerWhichDecidesWhetherAdsMayBeRequested) {
    const bool accepted = GetParam() == ConsentAnswer::Accepted;
    auto consent = make();
    EXPECT_EQ(consent->consentStatus(), ConsentStatus::Unknown);
    gather(*consent);

    // The form stays up across frames until someone answers.
    frames(3);
    EXPECT_EQ(got.calls, 0);
    EXPECT_TRUE(consent->formShowing());
    EXPECT_EQ(consent->consentStatus(), ConsentStatus::Required);
    EXPECT_FALSE(consent->canRequestAds());

    // Answering closes the form within the call but only queues the callback. The count is
    // therefore still 0 here and reaches 1 in the next frame.
    ASSERT_TRUE(accepted ? consent->accept() : consent->decline());
    EXPECT_FALSE(consent->formShowing());
    EXPECT_EQ(got.calls, 0) << "answered inside the button press";
    EXPECT_FALSE(consent->accept()) << "a closed form takes no second answer";

    frames(1);
    EXPECT_EQ(got.calls, 1);
    EXPECT_EQ(got.error, std::nullopt);
    // The test's own thread runs the frames, so equality means the callback was delivered there.
    EXPECT_EQ(got.thread, std::this_thread::get_id());
    EXPECT_EQ(consent->consentStatus(), ConsentStatus::Obtained);
    EXPECT_EQ(consent->answer(), GetParam());
    EXPECT_EQ(consent->canRequestAds(), accepted);

    const auto json = stored();
    EXPECT_EQ(json.at("status"), "obtained");
    EXPECT_EQ(json.at("answer"), accepted ? "accepted" : "declined");
    // Saving must leave no file with ".tmp" added to its name. The suffix goes onto a copy of the
    // path, so file itself is unchanged.
    EXPECT_FALSE(fs::exists(fs::path(file) += ".tmp"));
}

INSTANTIATE_TEST_SUITE_P(BothAnswers, ConsentAnswerTest,
                         ::testing::Values(ConsentAnswer::Accepted, ConsentAnswer::Declined),
                         [](const auto& info) {
                             // The returned text becomes part of the test's name, which may hold
                             // only letters, digits and underscores.
                             return info.param == ConsentAnswer::Accepted ? "Accept" : "Decline";
                         });

// realEea is the device's actual place. A device can count as being in the EEA without it, if the
// request lists its id in testDevices.
struct PlaceCase {
    const char* name;
    std::string deviceId;
    bool realEea;
    std::vector<std::string> testDevices;
    bool formShown;
};

class ConsentPlaceTest : public ConsentControllerTest,
                         public ::testing::WithParamInterface<PlaceCase> {};

// A form on screen holds the callback back. When no form is needed, the gathering finishes within
// a frame, without an error, allows ads and stores "not required".
TEST_P(ConsentPlaceTest, OnlyDevicesInTheEeaAreAsked) {
    const auto& c = GetParam();
    auto consent = make({.deviceId = c.deviceId, .inEea = c.realEea});
    gather(*consent, {.underAgeOfConsent = false, .testDeviceIds = c.testDevices});
    frames(1);

    EXPECT_EQ(consent->formShowing(), c.formShown);
    if (c.formShown) {
        EXPECT_EQ(got.calls, 0);
        EXPECT_EQ(consent->consentStatus(), ConsentStatus::Required);
        EXPECT_FALSE(consent->canRequestAds());
    } else {
        EXPECT_EQ(got.calls, 1);
        EXPECT_EQ(got.error, std::nullopt);
        EXPECT_EQ(consent->consentStatus(), ConsentStatus::NotRequired);
        EXPECT_TRUE(consent->canRequestAds());
        EXPECT_EQ(stored().at("status"), "not required");
    }
}

// "IdsCompareExactly" is the listed id in lower case, which does not match. "NoTestDevices" shows
// that the simulator's id counts only when the request lists it, and "ReallyInTheEea" that the
// actual place is enough with an empty list.
INSTANTIATE_TEST_SUITE_P(
    Places, ConsentPlaceTest,
    ::testing::Values(
        PlaceCase{"SimulatorListed", "SIMULATOR", false, {"SIMULATOR", kTestDevice}, true},
        PlaceCase{"DeviceListed", kTestDevice, false, {"SIMULATOR", kTestDevice}, true},
        PlaceCase{"DeviceNotListed",
                  "0123456789ABCDEF0123456789ABCDEF",
                  false,
                  {"SIMULATOR", kTestDevice},
                  false},
        PlaceCase{"IdsCompareExactly",
                  "33be2250b43518ccda7de426d04ee231",
                  false,
                  {"SIMULATOR", kTestDevice},
                  false},
        PlaceCase{"NoTestDevices", "SIMULATOR", false, {}, false},
        PlaceCase{"ReallyInTheEea", "0123456789ABCDEF0123456789ABCDEF", true, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// remembered is the raw text of the consent file from an earlier run; without it there is no file,
// as on a first run.
struct FailureCase {
    const char* name;
    ConsentFailure failure;
    std::optional<std::string> remembered;
    ConsentStatus status;
    bool canRequestAds;
};

class ConsentFailureTest : public ConsentControllerTest,
                           public ::testing::WithParamInterface<FailureCase> {};

// An error does not mean that ads are barred, so a caller has to ask canRequestAds as well. With a
// stored acceptance and a failed update, the callback reports an error, the status stays Obtained
// and ads remain allowed.
TEST_P(ConsentFailureTest, AFailedGatheringReportsAnErrorAndKeepsWhatWasKnown) {
    const auto& c = GetParam();
    // Written before the controller is made, so that it starts from this state.
    if (c.remembered) write(*c.remembered);
    auto consent = make({.failure = c.failure});
    gather(*consent);
    EXPECT_EQ(got.calls, 0);
    frames(1);

    EXPECT_EQ(got.calls, 1);
    ASSERT_TRUE(got.error.has_value());
    EXPECT_FALSE(got.error->empty());
    EXPECT_FALSE(consent->formShowing());
    EXPECT_EQ(consent->consentStatus(), c.status);
    EXPECT_EQ(consent->canRequestAds(), c.canRequestAds);
}

// The two failures strike at different stages. A form that fails to load comes after consent was
// found to be needed, so the status is already Required. A failed update comes before that and
// leaves the remembered status, or Unknown if there was none.
INSTANTIATE_TEST_SUITE_P(
    Failures, ConsentFailureTest,
    ::testing::Values(
        FailureCase{"FormFailsToLoad", ConsentFailure::FormLoad, std::nullopt,
                    ConsentStatus::Required, false},
        // The ad service's case: an error, yet an earlier run's consent still allows ads.
        FailureCase{"UpdateFailsAfterConsentNotRequired", ConsentFailure::InfoUpdate,
                    R"({"status":"not required","answer":null})", ConsentStatus::NotRequired, true},
        FailureCase{"UpdateFailsAfterAcceptance", ConsentFailure::InfoUpdate,
                    R"({"status":"obtained","answer":"accepted"})", ConsentStatus::Obtained, true},
        FailureCase{"UpdateFailsOnFirstRun", ConsentFailure::InfoUpdate, std::nullopt,
                    ConsentStatus::Unknown, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsentControllerTest, AnAnswerIsRememberedByTheNextControllerOnTheSameFile) {
    {
        // The inner scope destroys the first controller, so only the file can carry its answer
        // over.
        auto first = make();
        gather(*first);
        ASSERT_TRUE(first->accept());
        frames(1);
    }
    auto second = make();
    EXPECT_EQ(second->consentStatus(), ConsentStatus::Obtained);
    EXPECT_TRUE(second->canRequestAds()) << "known before any gathering";

    // The first gathering already counted one call; clearing lets the check below count the second
    // alone.
    got = {};
    gather(*second);
    frames(1);
    EXPECT_FALSE(second->formShowing()) << "the user is not asked twice";
    EXPECT_EQ(got.calls, 1);
    EXPECT_EQ(got.error, std::nullopt);
}

TEST_F(ConsentControllerTest, ResetForgetsTheAnswerSoTheFormIsAskedAgain) {
    auto consent = make();
    gather(*consent);
    ASSERT_TRUE(consent->decline());
    frames(1);

    consent->reset();
    EXPECT_EQ(consent->consentStatus(), ConsentStatus::Unknown);
    EXPECT_EQ(consent->answer(), std::nullopt);
    EXPECT_FALSE(consent->canRequestAds());
    // A new controller reads the file afresh, which shows that the reset reached the disk and not
    // just this object's memory.
    EXPECT_EQ(make()->consentStatus(), ConsentStatus::Unknown) << "the file forgot it too";

    got = {};
    gather(*consent);
    frames(1);
    EXPECT_TRUE(consent->formShowing());
    ASSERT_TRUE(consent->accept());
    frames(1);
    EXPECT_EQ(got.calls, 1);
    EXPECT_TRUE(consent->canRequestAds());
}

// The callback of an abandoned gathering is dropped for good: it is not even called with an error.
// Code waiting for it must not count on an answer after a reset.
TEST_F(ConsentControllerTest, ResetWhileTheFormIsUpAbandonsThatGathering) {
    auto consent = make();
    gather(*consent);
    frames(1);
    consent->reset();
    EXPECT_FALSE(consent->formShowing());
    EXPECT_FALSE(consent->accept());
    frames(2);
    EXPECT_EQ(got.calls, 0);
}

// The refusal goes to the second caller's own callback. The first keeps its form and its callback,
// and accepting still completes it without an error.
TEST_F(ConsentControllerTest, ASecondGatheringWhileTheFormIsUpFailsAndTheFirstGoesOn) {
    auto consent = make();
    gather(*consent);
    std::optional<std::string> secondError;
    consent->gatherConsent(request(), [&](std::optional<std::string> e) { secondError = e; });
    frames(1);
    ASSERT_TRUE(secondError.has_value());
    EXPECT_EQ(got.calls, 0);
    ASSERT_TRUE(consent->accept());
    frames(1);
    EXPECT_EQ(got.calls, 1);
    EXPECT_EQ(got.error, std::nullopt);
}

TEST_F(ConsentControllerTest, AnAnswerQueuedWhenTheControllerIsGoneIsDropped) {
    {
        auto consent = make();
        gather(*consent);
        // The form is closed and the callback queued, but no frame runs before the controller is
        // destroyed.
        ASSERT_TRUE(consent->accept());
    }
    frames(1);
    EXPECT_EQ(got.calls, 0);
}

TEST_F(ConsentControllerTest, AMissingFileIsLoggedAndMeansUnknown) {
    auto consent = make();
    EXPECT_EQ(consent->consentStatus(), ConsentStatus::Unknown);
    // A missing file is normal on a first run, so it is logged at Debug, whereas an unreadable one
    // gives a Warning.
    EXPECT_TRUE(logged(engine::LogLevel::Debug, "not found"));
}

class ConsentCorruptFileTest : public ConsentControllerTest,
                               public ::testing::WithParamInterface<const char*> {};

TEST_P(ConsentCorruptFileTest, IsLoggedTreatedAsUnknownAndReplacedOnTheNextAnswer) {
    write(GetParam());
    auto consent = make();
    EXPECT_EQ(consent->consentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(consent->canRequestAds());
    EXPECT_TRUE(logged(engine::LogLevel::Warning, "unreadable"));

    // No frame runs from here to the last check. The form opens inside gatherConsent, and accept
    // writes the file before it returns; only the callback would wait for a frame.
    gather(*consent);
    ASSERT_TRUE(consent->formShowing());
    ASSERT_TRUE(consent->accept());
    EXPECT_EQ(stored().at("answer"), "accepted");
}

// Several of these parse as JSON and are still refused: an unknown status or answer, "obtained"
// with no answer, an answer beside "required", a number for the status. No part of such a file is
// used.
INSTANTIATE_TEST_SUITE_P(Contents, ConsentCorruptFileTest,
                         ::testing::Values("", "not json", "[]", R"({"status":"maybe"})",
                                           R"({"status":"obtained"})",
                                           R"({"status":"obtained","answer":"perhaps"})",
                                           R"({"status":"required","answer":"accepted"})",
                                           R"({"status":1})", R"({"status":"obtained","answ)"));

}  // namespace
