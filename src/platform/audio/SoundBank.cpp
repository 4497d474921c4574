/*
 * Turns a clip name into shared decoded samples: find looks in the map first and, on a miss,
 * derives the file name, decodes the file with loadWav and stores the outcome.
 */
#include "platform/audio/SoundBank.h"

#include <cctype>

#include "platform/audio/WavFile.h"
#include "platform/core/Log.h"

namespace engine {

std::string soundFileName(std::string_view clipName) {
    std::string file;
    file.reserve(clipName.size() + 4);
    // tolower is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char.
    for (const char c : clipName)
        file += c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return file + ".wav";
}

SoundBank::SoundBank(std::filesystem::path directory, Log& log)
    : directory_(std::move(directory)), log_(log) {}

std::shared_ptr<const Sound> SoundBank::find(std::string_view clipName) {
    if (auto it = loaded_.find(clipName); it != loaded_.end()) return it->second;
    const std::filesystem::path file = directory_ / soundFileName(clipName);
    std::string whyNot;
    std::shared_ptr<const Sound> sound;
    if (auto decoded = loadWav(file, &whyNot)) {
        sound = std::make_shared<const Sound>(std::move(*decoded));
    } else {
        log_.warning("audio: clip '" + std::string(clipName) + "' stays silent: " + whyNot);
    }
    // A null is stored too, so a clip that failed is neither read nor logged again.
    loaded_.emplace(std::string(clipName), sound);
    return sound;
}

}  // namespace engine
