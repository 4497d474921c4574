// Opens the web pages the game links to (privacy policy, other games) in the desktop's browser.
// Only http(s) addresses from the configured list are opened, and never through a shell.
#pragma once

#include <sys/types.h>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Runtime.h"

namespace engine {

class Log;

class ExternalLinks : public RuntimeService {
public:
    // Starts a program from an argument vector (argv[0] is looked up on PATH); false when it
    // could not be started. Tests pass one that records the vector.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    enum class Outcome { Opened, Logged, Refused, Failed };

    ExternalLinks(std::vector<std::string> allowed, Log& log, bool headless,
                  Launcher launcher = {});
    ExternalLinks(const ExternalLinks&) = delete;
    ExternalLinks& operator=(const ExternalLinks&) = delete;
    ~ExternalLinks() override;

    // Opens `url` with xdg-open when allowed; headless runs only log it. Anything else is
    // refused with a log line.
    Outcome open(std::string_view url);
    bool isAllowed(std::string_view url) const;
    const std::vector<std::string>& allowed() const { return allowed_; }

    // The configured list, {"links": ["https://…", …]}; a missing, unreadable or bad file logs
    // one error and opens nothing.
    static std::vector<std::string> readList(const std::filesystem::path& file, Log& log);

    // A well-formed http:// or https:// address with no spaces, quotes or control characters.
    static bool isWebAddress(std::string_view url);

private:
    bool spawn(const std::vector<std::string>& argv);
    void reapChildren();

    std::vector<std::string> allowed_;
    Log& log_;
    bool headless_;
    Launcher launcher_;
    std::vector<pid_t> children_;  // started browsers' openers, reaped once they exit
};

}  // namespace engine
