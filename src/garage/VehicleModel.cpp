/*
 * Reads the JSON chunk at the front of a binary glTF file and gathers from its node list the axle
 * and plate positions and the number of variants of each part. A file that cannot be opened, is
 * cut short or does not parse gives nullopt, as does a model without its body or axle marks.
 */
#include "garage/VehicleModel.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {
namespace {

constexpr std::uint32_t kGlbMagic = 0x46546C67;  // "glTF"
constexpr std::uint32_t kJsonChunk = 0x4E4F534A;

// Puts the low byte first, as glTF stores it, whatever the machine's own byte order: 67 6C 54 46
// gives 0x46546C67.
std::uint32_t word(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// Only the file's JSON chunk: the names and marks, not the meshes the renderer loads.
std::optional<nlohmann::json> jsonChunkOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[20];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    if (word(header) != kGlbMagic || word(header + 16) != kJsonChunk) return std::nullopt;
    // The chunk's length sits at offset 12 and its type at 16, so the JSON text starts right after
    // these 20 bytes.
    std::string text(word(header + 12), '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) return std::nullopt;
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
    // turns into nullopt.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    return json;
}

// Counts up from 0 and stops at the first missing number: Spoiler0, Spoiler1 and Spoiler3 give 2.
int countOf(const std::vector<std::string>& names, const std::string& base) {
    int count = 0;
    while (std::find(names.begin(), names.end(), base + std::to_string(count)) != names.end())
        ++count;
    return count;
}

}  // namespace

std::optional<VehicleModel> readVehicleModel(const std::filesystem::path& assets,
                                             std::string_view name) {
    VehicleModel model;
    model.path = "models/vehicles/" + std::string(name) + ".glb";
    const auto json = jsonChunkOf(assets / model.path);
    if (!json || !json->contains("nodes")) return std::nullopt;
    std::vector<std::string> names;
    int axles = 0;
    for (const auto& node : (*json)["nodes"]) {
        const std::string nodeName = node.value("name", "");
        // Recorded before the translation check, so a part with a malformed translation still
        // counts.
        names.push_back(nodeName);
        const auto t = node.value("translation", std::vector<float>{0, 0, 0});
        if (t.size() != 3) continue;
        const glm::vec3 at{t[0], t[1], t[2]};
        if (nodeName == "PlateMount") model.plate = at;
        if (nodeName.size() == 5 && nodeName.compare(0, 4, "Axle") == 0) {
            const int index = nodeName[4] - '0';
            // "Axle7" gives index 7 and is skipped, which keeps the array access in range.
            if (index < 0 || index >= kWheelPositions) continue;
            model.axles[static_cast<std::size_t>(index)] = at;
            ++axles;
        }
    }
    if (axles != kWheelPositions || std::find(names.begin(), names.end(), "Body") == names.end())
        return std::nullopt;
    model.spoilers = countOf(names, "Spoiler");
    model.exhausts = countOf(names, "Exhaust");
    model.wheelStyles = countOf(names, "Wheel");
    return model;
}

}  // namespace game
