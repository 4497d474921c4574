// Opens the store the player's progress is kept in on this platform: an SQLite file in the data
// directory on the desktop, the page's local storage in a browser.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/prefs/PreferenceStore.h"

namespace engine {

class Log;

struct SavedPreferences {
    std::unique_ptr<PreferenceStore> store;
    // Why progress cannot be kept this run, for the player; empty when it can.
    std::string unsavedReason;
};

SavedPreferences openSavedPreferences(const std::filesystem::path& dataDirectory, Log& log);

}  // namespace engine
