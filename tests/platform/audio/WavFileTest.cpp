// Reading WAV files: every sample layout the loader accepts comes out as the same mono samples,
// and broken files are refused with a reason instead of crashing.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/WavFile.h"
#include "support/TempDirectory.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first, the byte order of RIFF files, and drops anything above bit 15, so a
// wider value can be passed without masking it.
void put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
// Low half first, so the whole value is little-endian: 0x12345678 is stored as 78 56 34 12.
void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
// Copies exactly four characters without a terminator, so a shorter tag must be padded with
// spaces, as "fmt " is.
void putTag(Bytes& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

// Sample values as a writer of the given layout stores them.
void putSample(Bytes& b, float v, int bits, bool isFloat) {
    if (isFloat) {
        // The float's bit pattern is copied through memcpy, because reading it through a pointer
        // of another type would be undefined behaviour.
        std::uint32_t raw;
        std::memcpy(&raw, &v, sizeof raw);
        put32(b, raw);
    } else if (bits == 8) {
        // 8-bit WAV samples are unsigned with silence at 128: -1.0 becomes 0 and 0.5 becomes 192.
        // A value of 1.0 would give 256 and wrap to 0, so inputs must stay below it.
        b.push_back(static_cast<std::uint8_t>(static_cast<int>(v * 128.0f) + 128));
    } else if (bits == 16) {
        put16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(v * 32768.0f)));
    } else if (bits == 24) {
        // Going through a signed integer keeps the two's complement bits of negative values. For
        // -0.5 the integer is -4194304, or 0xFFC00000, and its low three bytes are written as 00
        // 00 C0.
        const auto s = static_cast<std::uint32_t>(static_cast<std::int32_t>(v * 8388608.0f));
        b.push_back(static_cast<std::uint8_t>(s & 0xFF));
        put16(b, (s >> 8) & 0xFFFF);
    } else {
        // The factor is a double, and the product must stay below 2^31 to fit the signed type, so
        // 1.0 itself cannot be stored.
        put32(b, static_cast<std::uint32_t>(static_cast<std::int32_t>(v * 2147483648.0)));
    }
}

// The tests fill this by position, so the order of the fields matters: a new one belongs at the
// end, with a default that leaves the existing layouts unchanged.
struct Layout {
    const char* name;
    int bits = 16;
    bool isFloat = false;
    int channels = 1;
    bool extensible = false;
    bool oddChunkFirst = false;  // an odd-sized chunk (with its pad byte) before the format
};

// A file of the layout holding `frames`, the same value on every channel.
Bytes wav(const Layout& l, const std::vector<float>& frames, int rate = 22050) {
    Bytes body;
    putTag(body, "WAVE");
    if (l.oddChunkFirst) {
        // The size field says 3 and leaves out the pad byte. A reader that skips only three bytes
        // lands on the pad and misreads the next tag.
        putTag(body, "LIST");
        put32(body, 3);
        body.insert(body.end(), {'a', 'b', 'c', 0});
    }
    putTag(body, "fmt ");
    // 40 is the 16 basic bytes, the 2-byte extension size and the 22 bytes of extension written
    // below.
    put32(body, l.extensible ? 40 : 16);
    // 1 is integer PCM and 3 is float. 0xFFFE only says that the real encoding stands in the first
    // two bytes of the format GUID.
    put16(body, l.extensible ? 0xFFFE : (l.isFloat ? 3 : 1));
    put16(body, static_cast<std::uint32_t>(l.channels));
    put32(body, static_cast<std::uint32_t>(rate));
    // Bytes in one frame, meaning one sample for every channel: 16-bit stereo gives 2 * 16 / 8 =
    // 4.
    const int block = l.channels * l.bits / 8;
    put32(body, static_cast<std::uint32_t>(rate * block));
    put16(body, static_cast<std::uint32_t>(block));
    put16(body, static_cast<std::uint32_t>(l.bits));
    if (l.extensible) {
        // The 22 bytes are 2 for the valid bits, 4 for the channel mask and 16 for the GUID,
        // itself split into the 2-byte encoding and 14 more bytes.
        put16(body, 22);
        put16(body, static_cast<std::uint32_t>(l.bits));
        put32(body, 0);
        put16(body, l.isFloat ? 3 : 1);
        body.insert(body.end(), 14, 0);  // rest of the format GUID
    }
    putTag(body, "data");
    put32(body, static_cast<std::uint32_t>(frames.size() * static_cast<std::size_t>(block)));
    for (const float f : frames) {
        for (int c = 0; c < l.channels; ++c)
            putSample(body, f, l.bits, l.isFloat);
    }
    Bytes out;
    putTag(out, "RIFF");
    // The RIFF size counts from "WAVE" onwards, without the 8 bytes of tag and size in front of
    // it. Building the body first makes that number known here.
    put32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// Multiples of a quarter are exact in every width used here. The range includes -1.0 but stops
// short of 1.0, which the integer layouts cannot hold.
const std::vector<float> kFrames{0.0f, 0.5f, -0.5f, 0.25f, -1.0f, 0.75f};

class WavLayoutTest : public testing::TestWithParam<Layout> {};

TEST_P(WavLayoutTest, DecodesToTheSameMonoSamples) {
    const Layout& layout = GetParam();
    std::string why;
    const auto sound = engine::decodeWav(wav(layout, kFrames, 44100), &why);
    ASSERT_TRUE(sound) << why;
    EXPECT_EQ(sound->sampleRate, 44100);
    ASSERT_EQ(sound->samples.size(), kFrames.size());
    // 8-bit sound gets a tolerance of one quantisation step; the finer layouts must come within
    // 1e-4.
    const float step = layout.bits == 8 ? 1.0f / 128.0f : 1e-4f;
    for (std::size_t i = 0; i < kFrames.size(); ++i)
        EXPECT_NEAR(sound->samples[i], kFrames[i], step) << "frame " << i;
    EXPECT_NEAR(sound->length(), kFrames.size() / 44100.0, 1e-9);
}

// The lambda turns each layout's name into the test's suffix, so names must be unique and made
// only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Layouts, WavLayoutTest,
                         testing::Values(Layout{"pcm8", 8}, Layout{"pcm16", 16},
                                         Layout{"pcm24", 24}, Layout{"pcm32", 32},
                                         Layout{"float32", 32, true},
                                         Layout{"stereo16", 16, false, 2},
                                         Layout{"extensible24", 24, false, 1, true},
                                         Layout{"extensibleFloat", 32, true, 2, true},
                                         Layout{"oddChunkFirst", 16, false, 1, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WavFileTest, StereoIsMixedDownToTheAverage) {
    Bytes bytes = wav({"stereo", 16, false, 2}, {0.0f, 0.0f});
    // Overwrite the two frames' samples: (0.5, -0.25) and (1.0 - 2^-15, 0.5).
    const std::size_t data = bytes.size() - 8;
    // The data chunk comes last, so these four 16-bit values fill the final 8 bytes. They are
    // copied in the machine's own byte order, which must be little-endian to match the file.
    const std::int16_t values[] = {16384, -8192, 32767, 16384};
    std::memcpy(bytes.data() + data, values, sizeof values);
    const auto sound = engine::decodeWav(bytes);
    ASSERT_TRUE(sound);
    ASSERT_EQ(sound->samples.size(), 2u);
    EXPECT_NEAR(sound->samples[0], 0.125f, 1e-4f);
    // 32767 + 16384 is 49151, more than 16 bits can hold with a sign, so a sum kept in that type
    // would overflow before it was halved.
    EXPECT_NEAR(sound->samples[1], 0.75f, 1e-4f);
}

TEST(WavFileTest, AnUnfinishedDataChunkKeepsTheWholeFramesThereAre) {
    Bytes bytes = wav({"pcm16", 16}, kFrames);
    // One and a half frames lost; erased rather than resized, which g++ 12 at -O2 takes for
    // a fill of a huge size.
    bytes.erase(bytes.end() - 3, bytes.end());
    const auto sound = engine::decodeWav(bytes);
    ASSERT_TRUE(sound);
    // The header still promises 12 bytes of samples but 9 are left: four whole frames and a stray
    // byte, which must not become a fifth.
    EXPECT_EQ(sound->samples.size(), kFrames.size() - 2);
}

struct Broken {
    const char* name;
    Bytes bytes;
};

// Replaces two bytes, low one first. That is enough to zero the 32-bit rate too, since 22050 fits
// in its lower half and the upper half is already 0.
Bytes patched(std::size_t at, std::uint16_t value) {
    Bytes b = wav({"pcm16", 16}, kFrames);
    b[at] = static_cast<std::uint8_t>(value & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>(value >> 8);
    return b;
}

// Offsets in a plain file: 20 encoding, 22 channels, 24 rate, 32 block size, 34 bits.
std::vector<Broken> brokenFiles() {
    Bytes noData = wav({"pcm16", 16}, kFrames);
    // 36 bytes are the 12-byte RIFF header, the 8-byte chunk header and the 16-byte format, so the
    // file ends just before its data chunk.
    noData.resize(36);
    const Bytes headerOnly(noData.begin(), noData.begin() + 12);
    Bytes dataFirst;
    putTag(dataFirst, "RIFF");
    // 4 bytes of "WAVE", 8 of chunk header and 4 of samples: the sizes are right, and only the
    // missing format in front of the data is wrong.
    put32(dataFirst, 16);
    putTag(dataFirst, "WAVE");
    putTag(dataFirst, "data");
    put32(dataFirst, 4);
    put32(dataFirst, 0);
    Bytes shortFormat = wav({"pcm16", 16}, kFrames);
    // The format body starts at offset 20, so 8 of its promised 16 bytes remain.
    shortFormat.resize(28);
    Bytes notWave = wav({"pcm16", 16}, kFrames);
    std::memcpy(notWave.data() + 8, "AVI ", 4);
    Bytes notRiff = wav({"pcm16", 16}, kFrames);
    notRiff[0] = 'X';
    return {
        {"empty", {}},
        {"notRiff", notRiff},
        {"notWave", notWave},
        {"noFormatOrData", headerOnly},
        {"formatCut", shortFormat},
        {"noData", noData},
        {"dataBeforeFormat", dataFirst},
        {"compressed", patched(20, 2)},
        {"zeroChannels", patched(22, 0)},
        {"zeroRate", patched(24, 0)},
        {"badBlockSize", patched(32, 3)},
        {"twelveBits", patched(34, 12)},
        {"float16",
         [] {
             // The block size is lowered together with the bits, so the two agree and the refusal
             // has to come from the float width alone.
             Bytes b = wav({"float32", 32, true}, kFrames);
             b[34] = 16;
             b[32] = 2;
             return b;
         }()},
    };
}

class BrokenWavTest : public testing::TestWithParam<Broken> {};

TEST_P(BrokenWavTest, IsRefusedWithAReason) {
    std::string why;
    EXPECT_FALSE(engine::decodeWav(GetParam().bytes, &why));
    EXPECT_FALSE(why.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenWavTest, testing::ValuesIn(brokenFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WavFileTest, LoadsFromDiskAndRefusesAMissingFile) {
    testing_support::TempDirectory dir;
    const Bytes bytes = wav({"pcm16", 16}, kFrames);
    {
        // Binary mode keeps the bytes free of newline translation. The enclosing block closes the
        // stream, so everything is flushed before the file is loaded.
        std::ofstream out(dir.path() / "tone.wav", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    const auto sound = engine::loadWav(dir.path() / "tone.wav");
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->samples.size(), kFrames.size());

    std::string why;
    EXPECT_FALSE(engine::loadWav(dir.path() / "missing.wav", &why));
    EXPECT_NE(why.find("missing.wav"), std::string::npos);
}

}  // namespace
