// Plays every AudioSource of the runtime in a browser: the same VoiceMixer as the desktop's
// SdlAudio, its stereo mix queued a few blocks ahead on one streaming OpenAL source (Web Audio
// underneath). Browsers have no audio thread to lend, so the mix is made on each frame.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/audio/SoundBank.h"
#include "platform/audio/VoiceMixer.h"
#include "platform/core/Runtime.h"

namespace engine {

class Log;

class WebAudio : public RuntimeService {
public:
    static constexpr int kRate = 44100;
    static constexpr int kBlockFrames = 1024;
    // About 93 ms ahead: enough for a frame that takes three times its share.
    static constexpr int kBlocks = 4;

    WebAudio(std::filesystem::path soundDirectory, Log& log);
    ~WebAudio() override;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    bool open();  // false (logged) when the browser gives no audio
    bool isOpen() const { return context_ != nullptr; }

    void render(Runtime& runtime) override;

private:
    void fillBlock(std::uint32_t buffer);
    void close();

    Log& log_;
    SoundBank sounds_;
    VoiceMixer mixer_;
    void* device_ = nullptr;
    void* context_ = nullptr;
    std::uint32_t source_ = 0;
    std::array<std::uint32_t, kBlocks> buffers_{};
    std::vector<float> block_;
};

}  // namespace engine
