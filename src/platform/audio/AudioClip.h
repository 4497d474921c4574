// A sound, known by name and length; shared between the sources that play it. The audio
// backend finds its samples by name (a WAV in the assets, or one synthesised at start).
#pragma once

#include <memory>
#include <string>

namespace engine {

struct AudioClip {
    std::string name;
    double length = 0.0;  // seconds at pitch 1

    static std::shared_ptr<const AudioClip> make(std::string name, double length) {
        return std::make_shared<const AudioClip>(AudioClip{std::move(name), length});
    }
};

}  // namespace engine
