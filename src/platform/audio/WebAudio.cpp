/*
 * Feeds the voice mix to a single streaming OpenAL source. open creates the device, context,
 * source and buffers, fills the whole queue and starts playback. From then on render syncs the
 * mixer with the game each frame and refills just the buffers that have been played. close undoes
 * whatever part of open was reached.
 */
#include "platform/audio/WebAudio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <span>

#include "platform/core/Log.h"

namespace engine {
namespace {

constexpr ALenum kStereoFloat32 = 0x10011;  // AL_EXT_float32, which emscripten's OpenAL has

}  // namespace

WebAudio::WebAudio(std::filesystem::path soundDirectory, Log& log)
    : log_(log), sounds_(std::move(soundDirectory), log), block_(kBlockFrames * 2, 0.0f) {}

WebAudio::~WebAudio() {
    close();
}

bool WebAudio::open() {
    if (isOpen()) return true;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        log_.warning("audio: no sound, the browser gave no audio device");
        return false;
    }
    device_ = device;
    const ALCint attributes[] = {ALC_FREQUENCY, kRate, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        log_.warning("audio: no sound, no audio context");
        // context_ is not set yet, so close would not destroy this context; it only closes the
        // device.
        if (context) alcDestroyContext(context);
        close();
        return false;
    }
    context_ = context;
    alGenSources(1, &source_);
    alGenBuffers(kBlocks, buffers_.data());
    // No voices are synced yet, so these blocks are silence that gives the source a full queue to
    // start on.
    for (const ALuint buffer : buffers_)
        fillBlock(buffer);
    alSourceQueueBuffers(source_, kBlocks, buffers_.data());
    alSourcePlay(source_);
    log_.debug("audio: OpenAL (Web Audio) at " + std::to_string(kRate) + " Hz");
    return true;
}

// The source goes before its buffers, since OpenAL refuses to delete buffers that are still
// queued, and both need the context to be current.
void WebAudio::close() {
    if (source_ != 0) {
        alSourceStop(source_);
        alDeleteSources(1, &source_);
        alDeleteBuffers(kBlocks, buffers_.data());
        source_ = 0;
    }
    if (context_) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(context_));
        context_ = nullptr;
    }
    if (device_) alcCloseDevice(static_cast<ALCdevice*>(device_));
    device_ = nullptr;
}

void WebAudio::fillBlock(std::uint32_t buffer) {
    mixer_.mix(std::span<float>(block_), kRate);
    // OpenAL copies the data, so the one block_ can serve all buffers in turn.
    alBufferData(buffer, kStereoFloat32, block_.data(),
                 static_cast<ALsizei>(block_.size() * sizeof(float)), kRate);
}

void WebAudio::render(Runtime& runtime) {
    if (!isOpen()) return;
    // Comes before the refills, so that new blocks already contain this frame's changes.
    mixer_.sync(snapshotVoices(runtime, sounds_));
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        fillBlock(buffer);
        alSourceQueueBuffers(source_, 1, &buffer);
    }
    // A stall longer than the queue (a hidden tab) stops the source; start it again.
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) alSourcePlay(source_);
}

}  // namespace engine
