// Plays every AudioSource of the runtime through the SDL audio device. Only the windowed game
// makes one; headless runs keep the sources' clocks without ever touching SDL audio.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>

#include "platform/audio/SoundBank.h"
#include "platform/audio/VoiceMixer.h"
#include "platform/core/Runtime.h"

namespace engine {

class Log;

class SdlAudio : public RuntimeService {
public:
    static constexpr int kPreferredRate = 44100;
    static constexpr int kBufferFrames = 1024;

    SdlAudio(std::filesystem::path soundDirectory, Log& log);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool open();  // false (logged) when there is no audio device
    bool isOpen() const { return device_ != 0; }
    int outputRate() const { return outputRate_; }

    void render(Runtime& runtime) override;  // syncs sources to the mixing thread each frame

private:
    static void fill(void* self, std::uint8_t* stream, int bytes);
    void close();

    Log& log_;
    SoundBank sounds_;  // game thread only
    std::mutex mutex_;
    VoiceMixer mixer_;  // shared with the device thread, under mutex_
    std::uint32_t device_ = 0;
    int outputRate_ = kPreferredRate;
    bool subsystemStarted_ = false;
};

}  // namespace engine
