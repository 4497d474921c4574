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

}  // namespace engine
