/*
 * Decodes WAV bytes into mono float samples. loadWav reads the whole file into memory and hands it
 * to decodeWav, which walks the chunks with a Reader, remembers the format chunk and finishes at
 * the first data chunk. Every header field that the sample loop relies on is checked before that
 * loop runs, so sampleAt itself checks nothing. Each refusal goes through fail, which carries the
 * reason back to the caller.
 */
#include "platform/audio/WavFile.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

namespace engine {
namespace {

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
// Not an encoding itself: the real one is stored further on in the format chunk.
constexpr std::uint16_t kExtensible = 0xFFFE;

// Little-endian reads over a byte span that never step past its end.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::size_t left() const { return bytes_.size() - at_; }
    // Moves on only when the tag matches; `expected` must hold at least four characters.
    bool tag(std::string_view expected) {
        if (left() < 4 || std::memcmp(bytes_.data() + at_, expected.data(), 4) != 0) return false;
        at_ += 4;
        return true;
    }
    // Unlike the matching overload, this one and the number reads do not check the length, so
    // callers test left() first.
    std::string tag() {
        std::string t(reinterpret_cast<const char*>(bytes_.data() + at_), 4);
        at_ += 4;
        return t;
    }
    std::uint32_t u32() { return static_cast<std::uint32_t>(read(4)); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(read(2)); }
    // `n` must not exceed left(); the span points into the caller's bytes and copies nothing.
    std::span<const std::uint8_t> take(std::size_t n) {
        auto part = bytes_.subspan(at_, n);
        at_ += n;
        return part;
    }
    // Clamped, so an oversized chunk length just ends the chunk loop.
    void skip(std::size_t n) { at_ += std::min(n, left()); }

private:
    // The first byte is the lowest: 44 AC 00 00 (hex) gives 0xAC44, which is 44100.
    std::uint64_t read(int n) {
        std::uint64_t v = 0;
        for (int i = 0; i < n; ++i)
            v |= static_cast<std::uint64_t>(bytes_[at_ + static_cast<std::size_t>(i)]) << (8 * i);
        at_ += static_cast<std::size_t>(n);
        return v;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

struct Format {
    std::uint16_t encoding = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    int blockAlign = 0;
};

// Reads one channel's sample at `p`, scaled so that integer full scale maps to -1 up to just under
// 1. For 16 bits, -32768 gives -1 and 16384 gives 0.5.
float sampleAt(const std::uint8_t* p, const Format& f) {
    switch (f.bits) {
        case 8:
            return (static_cast<float>(p[0]) - 128.0f) / 128.0f;  // 8-bit WAV is unsigned
        case 16: {
            const auto v = static_cast<std::int16_t>(p[0] | (p[1] << 8));
            return static_cast<float>(v) / 32768.0f;
        }
        case 24: {
            std::int32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
            // Extends the sign from bit 23: 0xFFFFFF becomes -1 and 0x800000 becomes -8388608.
            if (v & 0x800000) v -= 0x1000000;
            return static_cast<float>(v) / 8388608.0f;
        }
        // Only 32-bit samples get here, as decodeWav refuses other sizes.
        default: {
            std::uint32_t raw = static_cast<std::uint32_t>(p[0]) | (p[1] << 8) | (p[2] << 16) |
                                (static_cast<std::uint32_t>(p[3]) << 24);
            if (f.encoding == kFloat) {
                float v;
                // Copies the bit pattern; a cast would convert the integer's value instead.
                std::memcpy(&v, &raw, sizeof v);
                return v;
            }
            return static_cast<float>(static_cast<std::int32_t>(raw)) / 2147483648.0f;
        }
    }
}

std::optional<Sound> fail(std::string* whyNot, std::string reason) {
    if (whyNot) *whyNot = std::move(reason);
    return std::nullopt;
}

}  // namespace

std::optional<Sound> decodeWav(std::span<const std::uint8_t> bytes, std::string* whyNot) {
    Reader in(bytes);
    // Twelve bytes cover the RIFF tag, the size and the WAVE tag, so the reads up to the chunk
    // loop need no further check.
    if (in.left() < 12 || !in.tag("RIFF")) return fail(whyNot, "not a RIFF file");
    in.u32();  // writers disagree on this size; the chunks themselves are trusted instead
    if (!in.tag("WAVE")) return fail(whyNot, "not a WAVE file");

    std::optional<Format> format;
    // A chunk header is a four-byte id and a four-byte size; fewer bytes left over at the end are
    // ignored.
    while (in.left() >= 8) {
        const std::string id = in.tag();
        const std::uint32_t size = in.u32();
        if (id == "fmt ") {
            if (size < 16 || in.left() < 16) return fail(whyNot, "format chunk too short");
            Format f;
            f.encoding = in.u16();
            f.channels = in.u16();
            f.sampleRate = static_cast<int>(in.u32());
            in.u32();  // bytes per second: derived, not needed
            f.blockAlign = in.u16();
            f.bits = in.u16();
            std::size_t rest = size - 16;
            if (f.encoding == kExtensible && rest >= 10 && in.left() >= 10) {
                in.skip(8);  // extension size, valid bits, channel mask
                // The sub-format identifier starts here, and its first two bytes hold the real
                // encoding.
                f.encoding = in.u16();
                rest -= 10;
            }
            // Chunks are padded to an even length and the size leaves out the pad byte. For an
            // extensible chunk of 40 bytes, 16 + 10 are read and 14 skipped.
            in.skip(rest + (size & 1));
            format = f;
        } else if (id == "data") {
            if (!format) return fail(whyNot, "data before format");
            const Format& f = *format;
            if (f.encoding != kPcm && f.encoding != kFloat)
                return fail(whyNot, "unsupported encoding " + std::to_string(f.encoding));
            const bool bitsOk = f.encoding == kFloat
                                    ? f.bits == 32
                                    : (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
            if (!bitsOk) return fail(whyNot, "unsupported sample size " + std::to_string(f.bits));
            if (f.channels < 1 || f.channels > 8)
                return fail(whyNot, "bad channel count " + std::to_string(f.channels));
            if (f.sampleRate < 1000 || f.sampleRate > 384000)
                return fail(whyNot, "bad sample rate " + std::to_string(f.sampleRate));
            // Makes a frame exactly its channels side by side (16-bit stereo: 2 * 16 / 8 = 4),
            // which keeps the sample reads inside the frame and the divisor below above zero.
            if (f.blockAlign != f.channels * f.bits / 8) return fail(whyNot, "bad block size");

            // A data size past the end of the file (an unfinished recording) keeps what is there.
            const auto data = in.take(std::min<std::size_t>(size, in.left()));
            // Rounds down, so a cut-off last frame is dropped: 10 bytes in blocks of 4 give 2
            // frames.
            const std::size_t frames = data.size() / static_cast<std::size_t>(f.blockAlign);
            const std::size_t width = static_cast<std::size_t>(f.bits / 8);
            Sound sound;
            sound.sampleRate = f.sampleRate;
            sound.samples.resize(frames);
            for (std::size_t i = 0; i < frames; ++i) {
                const std::uint8_t* frame =
                    data.data() + i * static_cast<std::size_t>(f.blockAlign);
                float sum = 0.0f;
                for (int c = 0; c < f.channels; ++c)
                    sum += sampleAt(frame + static_cast<std::size_t>(c) * width, f);
                // The average, not the sum, so that several loud channels stay within full scale.
                sound.samples[i] = sum / static_cast<float>(f.channels);
            }
            return sound;
        } else {
            in.skip(static_cast<std::size_t>(size) + (size & 1));
        }
    }
    return fail(whyNot, format ? "no data chunk" : "no format chunk");
}

std::optional<Sound> loadWav(const std::filesystem::path& file, std::string* whyNot) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail(whyNot, "cannot open " + file.string());
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    return decodeWav(bytes, whyNot);
}

}  // namespace engine
