/*
 * Opens the SQLite store in the data directory and returns it with its reason for not saving.
 */
#include "platform/prefs/SavedPreferences.h"

#include "platform/prefs/SqlitePreferenceStore.h"

namespace engine {

SavedPreferences openSavedPreferences(const std::filesystem::path& dataDirectory, Log& log) {
    auto store = std::make_unique<SqlitePreferenceStore>(dataDirectory / kPreferenceFileName, log);
    // Taken while the concrete type is known; the PreferenceStore interface does not offer it.
    std::string unsaved = store->unsavedReason();
    return {std::move(store), std::move(unsaved)};
}

}  // namespace engine
