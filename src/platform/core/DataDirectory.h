// Where the game keeps its files between runs (the preference store), and making sure it exists.
#pragma once

#include "platform/core/Log.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// Reads one environment variable; injectable so tests do not touch the real environment.
using EnvLookup = std::function<std::optional<std::string>(const char*)>;

std::optional<std::string> environmentVariable(const char* name);

// `override` (from --data-dir) wins, then $XDG_DATA_HOME/skyway, then $HOME/.local/share/skyway.
std::filesystem::path dataDirectory(std::optional<std::filesystem::path> override,
                                    const EnvLookup& env = environmentVariable);

// Creates the directory and its parents; logs and returns false when that is not possible.
bool ensureDirectory(const std::filesystem::path& path, Log& log);

// The lock file that tells one running copy of the game per data directory.
inline constexpr const char* kDataLockFileName = "skyway.lock";

// An advisory lock (flock) on the data directory's lock file, held while this lives. The kernel
// drops it when the process ends in any way, a kill included, so a stale file never blocks.
class DataDirectoryLock {
public:
    enum class State {
        Held,           // this copy owns the folder
        HeldByAnother,  // another running copy does
        Unavailable,    // no lock file can be opened (a folder that cannot be written)
    };

    explicit DataDirectoryLock(const std::filesystem::path& directory);
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

    State state() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};

}  // namespace engine
