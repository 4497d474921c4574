/*
 * Connects the game's sources to an SDL device that pulls samples on its own thread. Each frame
 * render() hands the mixer a fresh snapshot of the voices, and fill() mixes from it whenever the
 * device wants data; the mutex keeps the two apart.
 */
#include "platform/audio/SdlAudio.h"

#include <SDL.h>

#include <span>
#include <string>

#include "platform/core/Log.h"

namespace engine {

SdlAudio::SdlAudio(std::filesystem::path soundDirectory, Log& log)
    : log_(log), sounds_(std::move(soundDirectory), log) {}

SdlAudio::~SdlAudio() {
    // Closing the device ends the callbacks, which must happen before the mutex and mixer they use
    // are destroyed.
    close();
}

bool SdlAudio::open() {
    if (isOpen()) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_.warning(std::string("audio: no sound, SDL audio did not start: ") + SDL_GetError());
        return false;
    }
    subsystemStarted_ = true;

    SDL_AudioSpec want{};
    want.freq = kPreferredRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &SdlAudio::fill;
    want.userdata = this;
    SDL_AudioSpec got{};
    // SDL converts format and channels for us; a different rate is taken and mixed for.
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        log_.warning(std::string("audio: no sound, no audio device: ") + SDL_GetError());
        // No device is open yet, so this only gives back the audio subsystem started above.
        close();
        return false;
    }
    device_ = device;
    outputRate_ = got.freq;
    log_.debug(std::string("audio: ") + SDL_GetCurrentAudioDriver() + " at " +
               std::to_string(outputRate_) + " Hz");
    // SDL opens devices paused, so fill() first runs after outputRate_ has been set.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::close() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted_ = false;
}

void SdlAudio::render(Runtime& runtime) {
    if (!isOpen()) return;
    // Taken before the lock, so the device thread waits only for the short sync.
    std::vector<VoiceSnapshot> voices = snapshotVoices(runtime, sounds_);
    const std::lock_guard lock(mutex_);
    mixer_.sync(std::move(voices));
}

void SdlAudio::fill(void* self, std::uint8_t* stream, int bytes) {
    auto& audio = *static_cast<SdlAudio*>(self);
    // The size arrives in bytes: 1024 stereo frames are 8192 bytes, or 2048 floats.
    const std::span<float> out(reinterpret_cast<float*>(stream),
                               static_cast<std::size_t>(bytes) / sizeof(float));
    const std::lock_guard lock(audio.mutex_);
    audio.mixer_.mix(out, audio.outputRate_);
}

}  // namespace engine
