/*
 * Filters addresses against a configured list and hands the permitted ones to a launcher.
 * readList() takes the list from a JSON file, the constructor keeps the entries that pass
 * isWebAddress(), and open() accepts exact matches with those. A headless run stops at the log;
 * otherwise the injected launcher runs, or spawn() when there is none.
 */
#include "platform/links/ExternalLinks.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

#include "platform/assets/TextFile.h"
#include "platform/core/Log.h"

extern char** environ;

namespace engine {
namespace {

// substr() shortens the prefix length to fit, so a text shorter than the prefix simply compares
// unequal.
bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Untrusted text goes into the log with its control characters defused.
std::string printable(std::string_view text) {
    // Counted in bytes: a text of 250 shows its first 200 and then "...".
    constexpr std::size_t kMaxShown = 200;
    std::string shown;
    for (const char c : text.substr(0, kMaxShown)) {
        const auto byte = static_cast<unsigned char>(c);
        shown += (byte < 0x20 || byte == 0x7f) ? '?' : c;
    }
    if (text.size() > kMaxShown) shown += "...";
    return shown;
}

}  // namespace

ExternalLinks::ExternalLinks(std::vector<std::string> allowed, Log& log, bool headless,
                             Launcher launcher)
    : log_(log), headless_(headless), launcher_(std::move(launcher)) {
    for (auto& url : allowed) {
        if (isWebAddress(url)) {
            allowed_.push_back(std::move(url));
        } else {
            log_.warning("external links: ignoring configured entry '" + printable(url) +
                         "' (not an http(s) address)");
        }
    }
}

ExternalLinks::~ExternalLinks() {
    // Collects openers that have already exited.
    reapChildren();
}

std::vector<std::string> ExternalLinks::readList(const std::filesystem::path& file, Log& log) {
    std::vector<std::string> links;
    const TextFile read = readTextFile(file);
    // With exceptions turned off, bad JSON gives a discarded value. An unreadable file is given
    // the same value, so the one check below covers both.
    const auto doc = read.text ? nlohmann::json::parse(*read.text, nullptr, false)
                               : nlohmann::json(nlohmann::json::value_t::discarded);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("links") ||
        !doc["links"].is_array()) {
        log.error("No external links: cannot read " + file.string() +
                  (read.text ? "" : " (" + read.error + ")"));
        return links;
    }
    for (const auto& link : doc["links"]) {
        // Entries that are not strings are skipped without a log line.
        if (link.is_string()) links.push_back(link.get<std::string>());
    }
    return links;
}

bool ExternalLinks::isWebAddress(std::string_view url) {
    std::string_view rest;
    if (startsWith(url, "https://")) {
        rest = url.substr(8);
    } else if (startsWith(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    // A host must follow the scheme.
    if (rest.empty() || rest.front() == '/') return false;
    // No shell ever sees the address, but one that carries shell syntax is not a link the game
    // ships, so it is refused rather than passed on.
    constexpr std::string_view kForbidden = "\"'`$;&|<>()*!\\^{}[]";
    // Bytes outside printable ASCII are refused, so such characters must be percent-encoded. The
    // forbidden "&" also rules out a query with two parameters, such as "?a=1&b=2".
    return std::none_of(url.begin(), url.end(), [&](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte >= 0x7f || kForbidden.find(c) != std::string_view::npos;
    });
}

bool ExternalLinks::isAllowed(std::string_view url) const {
    // Compares whole strings: an address that differs from its entry by a trailing slash is
    // refused.
    return isWebAddress(url) && std::find(allowed_.begin(), allowed_.end(), url) != allowed_.end();
}

ExternalLinks::Outcome ExternalLinks::open(std::string_view url) {
    if (!isAllowed(url)) {
        log_.warning("external link refused: '" + printable(url) + "'");
        return Outcome::Refused;
    }
    const std::string address(url);
    if (headless_) {
        log_.debug("external link (headless, not opened): " + address);
        return Outcome::Logged;
    }
    // The address is an argument of its own and, having passed isAllowed(), begins with "http", so
    // it cannot be read as an option.
    const std::vector<std::string> argv{"xdg-open", address};
    const bool started = launcher_ ? launcher_(argv) : spawn(argv);
    if (!started) {
        log_.error("external link could not be opened: " + address);
        return Outcome::Failed;
    }
    log_.debug("external link opened: " + address);
    // Opened means that the launcher reported a start, not that a page was displayed.
    return Outcome::Opened;
}

}  // namespace engine
