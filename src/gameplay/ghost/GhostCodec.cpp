/*
 * Packs a ghost track into bytes and base64 text, and reads both back. The bytes are the magic, a
 * version, the run time, the pose count, the poses and a CRC over all before it. Each pose is
 * three varints, the errors of a prediction made from earlier positions, and one packed rotation.
 * Encoder and decoder must keep the same field order, prediction and history, because one position
 * read wrongly shifts those after it.
 */
#include "gameplay/ghost/GhostCodec.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace game {

namespace {

// std::bit_cast, which the browser build's C++ library lacks.
template <class To, class From>
To bitsOf(const From& from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

constexpr std::string_view kMagic = "GHST";
constexpr std::uint8_t kVersion = 1;
constexpr float kUnitsPerMetre = 100.0f;
// Far beyond any level, well inside what the integers below hold.
constexpr float kFarthest = 100000.0f;
// Each of the three smaller components of a unit quaternion lies within ±1/√2.
constexpr float kQuatRange = 0.70710678f;
// Ten bits for each of three components, and two for the index of the dropped one, fill 32 bits.
constexpr std::uint32_t kQuatSteps = 1023;

// The reflected CRC-32, bit by bit. Subtracting the low bit from zero gives a mask of all ones or
// all zeros, so the polynomial is applied just when that bit is set.
std::uint32_t crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char ch : bytes) {
        crc ^= static_cast<std::uint8_t>(ch);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Lowest byte first whatever the machine's own order, as Reader::u32() expects.
void putU32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

// Seven bits a byte, lowest first, with the high bit set while more follow. Values from -64 to 63
// take one byte; 64 becomes 128 and is written as 0x80 0x01.
void putVarint(std::string& out, std::int64_t value) {
    // Zig-zag, so small steps either way take one byte.
    auto bits = (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
    while (bits >= 0x80u) {
        out.push_back(static_cast<char>((bits & 0x7Fu) | 0x80u));
        bits >>= 7;
    }
    out.push_back(static_cast<char>(bits));
}

// Drops the largest component, which the unit length gives back, and puts its index in the low two
// bits. The others follow in x, y, z, w order. For the identity, w is dropped (index 3) and each
// zero is stored as 512, since 0.5 * 1023 rounds up.
std::uint32_t packRotation(glm::quat q) {
    q = glm::normalize(q);
    const std::array<float, 4> c{q.x, q.y, q.z, q.w};
    std::uint32_t largest = 0;
    for (std::uint32_t i = 1; i < 4; ++i) {
        if (std::fabs(c[i]) > std::fabs(c[largest])) largest = i;
    }
    // q and -q are one rotation: make the dropped component positive.
    const float sign = c[largest] < 0.0f ? -1.0f : 1.0f;
    std::uint32_t packed = largest;
    int shift = 2;
    for (std::uint32_t i = 0; i < 4; ++i) {
        if (i == largest) continue;
        // The clamp keeps a rounding error at the edge of the range from spilling into the
        // neighbouring ten bits.
        const float unit = std::clamp((c[i] * sign + kQuatRange) / (2.0f * kQuatRange), 0.0f, 1.0f);
        packed |= static_cast<std::uint32_t>(std::lround(unit * kQuatSteps)) << shift;
        shift += 10;
    }
    return packed;
}

glm::quat unpackRotation(std::uint32_t packed) {
    const std::uint32_t largest = packed & 3u;
    std::array<float, 4> c{};
    float sum = 0.0f;
    int shift = 2;
    for (std::uint32_t i = 0; i < 4; ++i) {
        if (i == largest) continue;
        const float unit = static_cast<float>((packed >> shift) & kQuatSteps) / kQuatSteps;
        c[i] = unit * 2.0f * kQuatRange - kQuatRange;
        sum += c[i] * c[i];
        shift += 10;
    }
    // Three stored values near their limits can have squares that sum to more than 1, so the root
    // is held at zero and the result normalized. The glm constructor takes w first.
    c[largest] = std::sqrt(std::max(0.0f, 1.0f - sum));
    return glm::normalize(glm::quat(c[3], c[0], c[1], c[2]));
}

// Reads forward through bytes it does not own, so they must outlive it. A read that finds too few
// bytes returns nothing, and at_ never passes the end, which keeps the subtraction in u32() from
// wrapping.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool done() const { return at_ == bytes_.size(); }

    std::optional<std::uint32_t> u32() {
        if (bytes_.size() - at_ < 4) return std::nullopt;
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes_[at_++]))
                     << (8 * i);
        return value;
    }
    std::optional<std::uint8_t> u8() {
        if (at_ >= bytes_.size()) return std::nullopt;
        return static_cast<std::uint8_t>(bytes_[at_++]);
    }
    std::optional<std::int64_t> varint() {
        std::uint64_t bits = 0;
        // Positions fit in 35 bits of zig-zag: five bytes at most.
        for (int shift = 0; shift < 35; shift += 7) {
            const auto byte = u8();
            if (!byte) return std::nullopt;
            bits |= static_cast<std::uint64_t>(*byte & 0x7Fu) << shift;
            // Undoes the zig-zag: 1 gives -1, 2 gives 1, 3 gives -2.
            if ((*byte & 0x80u) == 0)
                return static_cast<std::int64_t>(bits >> 1) ^ -static_cast<std::int64_t>(bits & 1u);
        }
        return std::nullopt;
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// The next value from the two before it: a car goes on as it went.
std::int64_t predicted(const std::array<std::int64_t, 2>& last, std::size_t index) {
    if (index == 0) return 0;
    if (index == 1) return last[1];
    // After 100 and 110 it expects 120, so a real 121 is stored as 1.
    return 2 * last[1] - last[0];
}

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextet(char ch) {
    const auto at = kAlphabet.find(ch);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::string encodeGhost(const GhostTrack& track) {
    std::string out(kMagic);
    out.push_back(static_cast<char>(kVersion));
    putU32(out, bitsOf<std::uint32_t>(track.runTime));
    // A longer track is cut to its first poses, because decodeGhost() refuses a larger count.
    const std::size_t count = std::min(track.size(), kMaxGhostPoses);
    putU32(out, static_cast<std::uint32_t>(count));
    std::array<std::array<std::int64_t, 2>, 3> last{};
    for (std::size_t i = 0; i < count; ++i) {
        const GhostPose& pose = track.poses()[i];
        for (int axis = 0; axis < 3; ++axis) {
            const float metres = std::isfinite(pose.position[axis]) ? pose.position[axis] : 0.0f;
            const auto units = static_cast<std::int64_t>(
                std::lround(std::clamp(metres, -kFarthest, kFarthest) * kUnitsPerMetre));
            auto& history = last[static_cast<std::size_t>(axis)];
            putVarint(out, units - predicted(history, i));
            // The history holds the rounded units, just what the decoder will rebuild, so rounding
            // errors do not add up along the track.
            history[0] = history[1];
            history[1] = units;
        }
        putU32(out, packRotation(pose.rotation));
    }
    // The checksum is computed before putU32() appends it, so it covers everything but itself.
    putU32(out, crc32(out));
    return out;
}

std::optional<GhostTrack> decodeGhost(std::string_view bytes) {
    // The 13 bytes are version (1), run time (4), count (4) and checksum (4): the size of a ghost
    // with no poses.
    if (bytes.size() < kMagic.size() + 13 || bytes.substr(0, kMagic.size()) != kMagic)
        return std::nullopt;
    const std::string_view body = bytes.substr(0, bytes.size() - 4);
    Reader tail(bytes.substr(bytes.size() - 4));
    if (tail.u32() != crc32(body)) return std::nullopt;

    Reader in(body.substr(kMagic.size()));
    if (in.u8() != kVersion) return std::nullopt;
    const auto time = in.u32();
    const auto count = in.u32();
    // The count is checked before the loop, so it bounds how many poses can be added.
    if (!time || !count || *count > kMaxGhostPoses) return std::nullopt;
    GhostTrack track;
    track.runTime = bitsOf<float>(*time);
    // A track encoded with a run time of zero therefore does not read back.
    if (!std::isfinite(track.runTime) || track.runTime <= 0.0f) return std::nullopt;

    const auto limit = static_cast<std::int64_t>(kFarthest * kUnitsPerMetre);
    std::array<std::array<std::int64_t, 2>, 3> last{};
    for (std::size_t i = 0; i < *count; ++i) {
        GhostPose pose;
        for (int axis = 0; axis < 3; ++axis) {
            const auto step = in.varint();
            if (!step) return std::nullopt;
            auto& history = last[static_cast<std::size_t>(axis)];
            const std::int64_t units = predicted(history, i) + *step;
            // Besides refusing far positions, this keeps the next prediction small enough that its
            // sum cannot overflow.
            if (units < -limit || units > limit) return std::nullopt;
            history[0] = history[1];
            history[1] = units;
            pose.position[axis] = static_cast<float>(units) / kUnitsPerMetre;
        }
        const auto rotation = in.u32();
        if (!rotation) return std::nullopt;
        pose.rotation = unpackRotation(*rotation);
        track.add(pose);
    }
    // Bytes left after the last pose mean the count and the data disagree.
    if (!in.done()) return std::nullopt;
    return track;
}

std::string ghostToText(const GhostTrack& track) {
    const std::string bytes = encodeGhost(track);
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t group = 0;
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        for (std::size_t k = 0; k < 3; ++k) {
            const auto byte = k < n ? static_cast<std::uint8_t>(bytes[i + k]) : 0u;
            group = (group << 8) | byte;
        }
        // n bytes need n + 1 characters, and the rest is padding: one byte gives two characters
        // and "==".
        for (std::size_t k = 0; k < 4; ++k)
            text.push_back(k <= n ? kAlphabet[(group >> (18 - 6 * k)) & 63u] : '=');
    }
    return text;
}

std::optional<GhostTrack> ghostFromText(std::string_view text) {
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        std::uint32_t group = 0;
        int padding = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char ch = text[i + k];
            int value = 0;
            // Padding may stand only in the last two places of the last group, and no other
            // character may follow it, so "AB=C" is refused.
            if (ch == '=' && last && k >= 2) {
                ++padding;
            } else if (padding > 0 || (value = sextet(ch)) < 0) {
                return std::nullopt;
            }
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        // Each padding character takes one byte away: "QQ==" gives the single byte 0x41.
        for (int k = 0; k < 3 - padding; ++k)
            bytes.push_back(static_cast<char>((group >> (16 - 8 * k)) & 0xFFu));
    }
    return decodeGhost(bytes);
}

}  // namespace game
