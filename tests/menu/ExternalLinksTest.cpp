/*
 * Checks which addresses the link opener passes to its launcher and which outcome and log line
 * each call gives. The fixture builds openers around a launcher that only appends its argument
 * list to a vector and returns a preset answer, so most cases start no process. The last case uses
 * the built-in launcher instead, with a small script found first on PATH. Log lines go to a
 * capture sink that the cases read beside the returned outcome.
 */
#include "platform/links/ExternalLinks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"

namespace {

using engine::ExternalLinks;
using Outcome = engine::ExternalLinks::Outcome;

const std::string kPolicy = "https://skyway.example/privacy";
const std::string kOtherGame = "http://games.example/store?id=skyway.bike";

class ExternalLinksTest : public ::testing::Test {
protected:
    // The body runs after the member initializers, so captured already holds its sink although it
    // is declared after log.
    ExternalLinksTest() { log.addSink(captured); }

    // The launcher keeps a pointer to the fixture, so an opener must not outlive the test. It
    // records the arguments even when `launches` is false, which plays a launcher that could not
    // start.
    ExternalLinks links(std::vector<std::string> allowed, bool headless = false,
                        bool launches = true) {
        return ExternalLinks(std::move(allowed), log, headless,
                             [this, launches](const std::vector<std::string>& argv) {
                                 launched.push_back(argv);
                                 return launches;
                             });
    }

    engine::Log log;
    std::shared_ptr<engine::CaptureSink> captured = std::make_shared<engine::CaptureSink>();
    std::vector<std::vector<std::string>> launched;
};

TEST_F(ExternalLinksTest, ListedWebAddressesOpenWithXdgOpen) {
    ExternalLinks opener = links({kPolicy, kOtherGame});
    EXPECT_EQ(opener.open(kPolicy), Outcome::Opened);
    EXPECT_EQ(opener.open(kOtherGame), Outcome::Opened);
    // The whole list is compared, so an extra launch, a swapped order or an added argument fails
    // too.
    const std::vector<std::vector<std::string>> expected{{"xdg-open", kPolicy},
                                                         {"xdg-open", kOtherGame}};
    EXPECT_EQ(launched, expected);
}

TEST_F(ExternalLinksTest, AnythingElseIsRefusedWithALogLine) {
    // Each hostile entry is also configured, so it is refused for what it is, not for being
    // missing from the list.
    const std::vector<std::string> hostile{
        "file:///etc/passwd",
        "javascript:alert(1)",
        "https://skyway.example/x;rm -rf ~",
        "https://skyway.example/$(reboot)",
        "https://skyway.example/`id`",
        "https://skyway.example/a|b",
        "https://skyway.example/a&b",
        "https://skyway.example/a'b",
        "https://skyway.example/a\nb",
        "-https://skyway.example/",
        "HTTPS://skyway.example/privacy",
        "https://",
        "",
    };
    std::vector<std::string> configured = hostile;
    configured.push_back(kPolicy);
    ExternalLinks opener = links(configured);
    // Of the fourteen configured entries only the policy address survives, so the list is already
    // filtered before any open() call.
    EXPECT_EQ(opener.allowed(), std::vector<std::string>{kPolicy});

    std::vector<std::string> refused = hostile;
    refused.push_back("https://elsewhere.example/");  // well formed, not listed
    // Matching is exact: one added slash makes a different, unlisted address.
    refused.push_back(kPolicy + "/");
    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        // Without clearing, the count would add up over the loop and the second address would
        // already find two lines.
        captured->clear();
        EXPECT_EQ(opener.open(url), Outcome::Refused);
        EXPECT_EQ(captured->count("external link refused"), 1);
    }
    EXPECT_TRUE(launched.empty());
}

TEST_F(ExternalLinksTest, HeadlessRunsOnlyLogTheLink) {
    ExternalLinks opener = links({kPolicy}, true);
    EXPECT_EQ(opener.open(kPolicy), Outcome::Logged);
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(captured->contains(kPolicy));
    // Headless mode does not skip the check: an address off the list is still refused rather than
    // logged as a link.
    EXPECT_EQ(opener.open("javascript:alert(1)"), Outcome::Refused);
}

TEST_F(ExternalLinksTest, LauncherThatCannotStartIsReported) {
    // The address is listed and the launcher is tried, so its false answer must give Failed and
    // not Refused.
    ExternalLinks opener = links({kPolicy}, false, false);
    EXPECT_EQ(opener.open(kPolicy), Outcome::Failed);
    EXPECT_TRUE(captured->contains("could not be opened"));
}

// The real launcher: a stand-in xdg-open first on PATH records the arguments it was given, so
// an address with '?' and '=' must arrive as one argument, untouched by any shell.
TEST_F(ExternalLinksTest, RealLauncherPassesTheAddressAsOneArgument) {
    // The process id keeps test processes running at the same time out of each other's directory.
    const auto dir =
        std::filesystem::temp_directory_path() / ("skyway-links-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto out = dir / "args.txt";
    // The script writes here and then renames the file to args.txt in the same directory, so once
    // args.txt exists its content is complete.
    const auto partial = dir / "args.tmp";
    {
        // The block closes the stream, so the script is fully written before anything runs it.
        std::ofstream script(dir / "xdg-open");
        script << "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > '" << partial.string()
               << "'\nmv '" << partial.string() << "' '" << out.string() << "'\n";
    }
    // A newly written file has no execute permission, and without it the PATH search would not run
    // the script.
    std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
    // Copied into a string because the setenv call below may invalidate the pointer that getenv
    // returned.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

    {
        ExternalLinks opener({kOtherGame}, log, false);
        EXPECT_EQ(opener.open(kOtherGame), Outcome::Opened);
        ::setenv("PATH", oldPath.c_str(), 1);
        // The script may still be running when open() returns, so this polls for up to 500 x 10
        // ms, or five seconds. If the file never comes, the comparison below fails on empty text.
        for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream recorded(out);
    const std::string all((std::istreambuf_iterator<char>(recorded)),
                          std::istreambuf_iterator<char>());
    // The script prints one bracketed line per argument, so an address split in two would show as
    // two lines.
    EXPECT_EQ(all, "[" + kOtherGame + "]\n");
    std::filesystem::remove_all(dir);
}

}  // namespace
