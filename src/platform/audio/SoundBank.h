// The sounds of the game's clips, read from one folder on first use and kept. A clip finds its
// file by name: lower case, spaces as underscores, ".wav" ("slow motion" -> slow_motion.wav).
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/Sound.h"

namespace engine {

class Log;

std::string soundFileName(std::string_view clipName);

class SoundBank {
public:
    SoundBank(std::filesystem::path directory, Log& log);

    // Null for a clip without a readable file; that is logged once per clip.
    std::shared_ptr<const Sound> find(std::string_view clipName);

private:
    std::filesystem::path directory_;
    Log& log_;
    std::map<std::string, std::shared_ptr<const Sound>, std::less<>> loaded_;
};

}  // namespace engine
