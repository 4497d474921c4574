#include "scenes/VehicleParts.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace game {
namespace {

constexpr std::uint32_t kGlbMagic = 0x46546C67;  // "glTF"
constexpr std::uint32_t kJsonChunk = 0x4E4F534A;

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
    std::string text(word(header + 12), '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) return std::nullopt;
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    return json;
}

int countOf(const std::vector<std::string>& names, const std::string& base) {
    int count = 0;
    while (std::find(names.begin(), names.end(), base + std::to_string(count)) != names.end())
        ++count;
    return count;
}

engine::SceneObject& drawn(engine::Scene& scene, engine::SceneObject& parent,
                           const VehicleModel& model, const std::string& node, glm::vec3 colour) {
    engine::SceneObject& o = scene.create(node, &parent);
    auto& mesh = o.add<engine::MeshRenderer>();
    mesh.model = model.path;
    mesh.node = node;
    mesh.color = colour;
    return o;
}

// Parts of which one variant shows, each drawn from its own node at the vehicle's origin.
std::vector<engine::SceneObject*> variants(engine::Scene& scene, engine::SceneObject& parent,
                                           const VehicleModel& model, const std::string& base,
                                           int count, int chosen, bool every, glm::vec3 paint) {
    std::vector<engine::SceneObject*> made;
    for (int i = 0; i < count; ++i) {
        if (!every && i != chosen) continue;
        engine::SceneObject& o = drawn(scene, parent, model, base + std::to_string(i), paint);
        o.setActive(i == chosen);
        made.push_back(&o);
    }
    return made;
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
        names.push_back(nodeName);
        const auto t = node.value("translation", std::vector<float>{0, 0, 0});
        if (t.size() != 3) continue;
        const glm::vec3 at{t[0], t[1], t[2]};
        if (nodeName == "PlateMount") model.plate = at;
        if (nodeName.size() == 5 && nodeName.compare(0, 4, "Axle") == 0) {
            const int index = nodeName[4] - '0';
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

std::optional<VehicleModel> vehicleModelOf(engine::Scene& scene, std::string_view name) {
    engine::Runtime& runtime = scene.runtime();
    auto model = readVehicleModel(runtime.assets().directory(), name);
    if (!model) runtime.log().error("No vehicle model for " + std::string(name));
    return model;
}

VehicleParts buildVehicleParts(engine::Scene& scene, engine::SceneObject& parent,
                               const VehicleModel& model, const VehicleLook& look) {
    VehicleParts parts;
    parts.body = drawn(scene, parent, model, "Body", look.paint).get<engine::MeshRenderer>();
    engine::MeshRenderer* glass =
        drawn(scene, parent, model, "Glass", {0.08f, 0.11f, 0.14f}).get<engine::MeshRenderer>();
    glass->alpha = 0.6f;
    parts.glass = glass;
    parts.spoilers = variants(scene, parent, model, "Spoiler", model.spoilers, look.spoiler,
                              look.everyVariant, look.paint);
    parts.exhausts = variants(scene, parent, model, "Exhaust", model.exhausts, look.exhaust,
                              look.everyVariant, look.paint);
    drawn(scene, parent, model, "Plate", glm::vec3(1.0f));

    engine::SceneObject& plate = scene.create("NumberPlate", &parent);
    plate.transform().setLocalPosition(model.plate);
    plate.transform().setLocalScale({0.5f, 0.12f, 0.02f});
    plate.add<engine::MeshRenderer>().color = glm::vec3(1.0f);
    auto& text = plate.add<engine::Text>();
    text.fontSize = 24;
    text.color = {0.05f, 0.05f, 0.05f, 1};
    text.alignment = engine::TextAlignment::MiddleCenter;
    parts.plateText = &text;

    for (int w = 0; w < kWheelPositions; ++w) {
        const glm::vec3 axle = model.axles[static_cast<std::size_t>(w)];
        for (int style = 0; style < model.wheelStyles; ++style) {
            if (!look.everyVariant && style != look.wheels) continue;
            const std::string node = "Wheel" + std::to_string(style);
            engine::SceneObject& wheel = drawn(scene, parent, model, node, glm::vec3(1.0f));
            if (!look.everyVariant) wheel.setName("Wheel" + std::to_string(w));
            wheel.transform().setLocalPosition(axle);
            // The left wheels are the same wheel turned half round, rim out.
            if (axle.x < 0.0f) wheel.transform().setLocalEulerAngles({0, 180, 0});
            wheel.setActive(style == look.wheels);
            parts.wheels[static_cast<std::size_t>(w)].push_back(&wheel);
        }
    }
    return parts;
}

}  // namespace game
