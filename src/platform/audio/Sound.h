// Decoded samples of one sound, mono, at the rate its file was made; shared by every voice
// that plays it.
#pragma once

#include <vector>

namespace engine {

struct Sound {
    int sampleRate = 0;
    std::vector<float> samples;  // -1..1

    double length() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }
};

}  // namespace engine
