#include "garageflow/VehicleCatalog.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/assets/TextFile.h"
#include "platform/core/Log.h"

namespace game::garageflow {
namespace {

using nlohmann::json;

// Reads the fields of one file; the first one missing or of the wrong kind ends the read with
// its name, so the log says what to mend.
class Fields {
public:
    // The string is held by reference and must outlive this object. Text already in it would block
    // every read, which is why parse() clears it first.
    explicit Fields(std::string& error) : error_(error) {}

    // The gate for the typed readers: null once an error is set or when the key is absent,
    // otherwise a pointer into parent, valid only as long as the parsed tree.
    const json* at(const json& parent, const char* key) {
        if (!error_.empty()) return nullptr;
        if (!parent.is_object() || !parent.contains(key)) {
            error_ = std::string("no \"") + key + "\"";
            return nullptr;
        }
        return &parent[key];
    }

    void number(const json& parent, const char* key, float& out) {
        const json* value = at(parent, key);
        if (!value) return;
        if (!value->is_number()) return fail(key, "a number");
        out = value->get<float>();
    }

    void bar(const json& parent, const char* key, float& out) {
        number(parent, key, out);
        // Tested only without an error, so that the message from number() is not replaced by this
        // one. 0 and 1 themselves pass.
        if (error_.empty() && !(out >= 0.0f && out <= 1.0f)) fail(key, "a bar from 0 to 1");
    }

    void whole(const json& parent, const char* key, int& out) {
        const json* value = at(parent, key);
        if (!value) return;
        // The JSON library holds 3.0 as a floating-point value, so it is refused here although it
        // is whole.
        if (!value->is_number_integer()) return fail(key, "a whole number");
        out = value->get<int>();
    }

    void text(const json& parent, const char* key, std::string& out) {
        const json* value = at(parent, key);
        if (!value) return;
        // An empty string is refused like a wrong type, so a loaded name or model has at least one
        // character.
        if (!value->is_string() || value->get<std::string>().empty()) return fail(key, "a text");
        out = value->get<std::string>();
    }

    void vector(const json& parent, const char* key, glm::vec3& out) {
        const json* value = at(parent, key);
        if (!value) return;
        // Size and element types are checked before the get calls below, which throw on a value
        // that is not a number.
        if (!value->is_array() || value->size() != 3 ||
            !std::all_of(value->begin(), value->end(), [](const json& v) { return v.is_number(); }))
            return fail(key, "[x, y, z]");
        out = {(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>()};
    }

    // A mass, a size or a scale of zero or less would build a car that cannot drive.
    void positive(const json& parent, const char* key, float& out) {
        number(parent, key, out);
        if (error_.empty() && !(out > 0.0f)) fail(key, "above 0");
    }

    // Replaces whatever error_ holds, so callers first make sure that no earlier error is there.
    void fail(const char* key, const char* expected) {
        error_ = std::string("\"") + key + "\": expected " + expected;
    }

private:
    std::string& error_;
};

}  // namespace

std::filesystem::path VehicleCatalog::fileOf(const std::filesystem::path& assetDirectory,
                                             int index) {
    // Files count from 1 and slots from 0: index 0 is Vehicle1.json, index 14 is Vehicle15.json.
    return assetDirectory / kFolder / ("Vehicle" + std::to_string(index + 1) + ".json");
}

std::optional<VehicleEntry> VehicleCatalog::parse(std::string_view text, std::string& error) {
    error.clear();
    // The false turns exceptions off, so bad text comes back as a discarded value.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    // The struct's defaults do not stand in for missing fields: each field is read below, and one
    // gap fails the whole file.
    VehicleEntry v;
    Fields f(error);
    f.text(root, "name", v.name);
    f.whole(root, "price", v.price);
    if (error.empty() && v.price < 0) f.fail("price", "0 or more");
    if (const json* bars = f.at(root, "bars")) {
        f.bar(*bars, "speed", v.speed);
        f.bar(*bars, "acceleration", v.acceleration);
        f.bar(*bars, "handling", v.handling);
        f.bar(*bars, "grip", v.grip);
    }
    if (const json* look = f.at(root, "look")) {
        f.text(*look, "model", v.model);
        f.vector(*look, "paint", v.paint);
        f.vector(*look, "size", v.size);
        f.whole(*look, "spoiler", v.spoiler);
        f.whole(*look, "wheels", v.wheels);
    }
    if (const json* t = f.at(root, "tuning")) {
        VehicleTuning& tuning = v.tuning;
        f.positive(*t, "mass", tuning.mass);
        f.number(*t, "drag", tuning.drag);
        f.number(*t, "angularDrag", tuning.angularDrag);
        f.vector(*t, "colliderSize", tuning.colliderSize);
        f.vector(*t, "colliderCenter", tuning.colliderCenter);
        f.positive(*t, "wheelBase", tuning.wheelBase);
        f.positive(*t, "trackWidth", tuning.trackWidth);
        f.positive(*t, "wheelRadius", tuning.wheelRadius);
        f.positive(*t, "powerScale", tuning.powerScale);
        f.positive(*t, "topSpeedScale", tuning.topSpeedScale);
        f.positive(*t, "handlingScale", tuning.handlingScale);
        f.positive(*t, "gripScale", tuning.gripScale);
    }
    if (!error.empty()) return std::nullopt;
    return v;
}

VehicleCatalog VehicleCatalog::read(const std::filesystem::path& assetDirectory, engine::Log& log) {
    VehicleCatalog catalog;
    for (int i = 0; i < kVehicleCount; ++i) {
        const std::filesystem::path file = fileOf(assetDirectory, i);
        const engine::TextFile read = engine::readTextFile(file);
        std::string error = read.error;
        std::optional<VehicleEntry> entry;
        // Without text, the error from reading the file stays for the warning; with text, parse()
        // replaces it by its own.
        if (read.text) entry = parse(*read.text, error);
        if (entry) {
            catalog.entries_[static_cast<std::size_t>(i)] = std::move(*entry);
            catalog.loaded_[static_cast<std::size_t>(i)] = true;
            continue;
        }
        log.warning("garage vehicles: " + file.string() + ": " + error);
    }
    for (int i = 0; i < kVehicleCount; ++i) {
        if (catalog.loaded(i)) continue;
        int stand = -1;
        for (int j = i - 1; j >= 0 && stand < 0; --j)
            if (catalog.loaded(j)) stand = j;
        for (int j = i + 1; j < kVehicleCount && stand < 0; ++j)
            if (catalog.loaded(j)) stand = j;
        // True only when no file loaded at all. The entry then keeps its defaults and needs just a
        // name, which would be empty otherwise.
        if (stand < 0) {
            catalog.entries_[static_cast<std::size_t>(i)].name = "Vehicle " + std::to_string(i + 1);
            continue;
        }
        catalog.entries_[static_cast<std::size_t>(i)] = catalog[stand];
        log.warning("garage vehicles: vehicle " + std::to_string(i + 1) + " stands in as " +
                    catalog[stand].name);
    }
    return catalog;
}

const VehicleEntry& VehicleCatalog::operator[](int index) const {
    // Index -3 gives vehicle 0 and index 20 gives vehicle 14.
    return entries_[static_cast<std::size_t>(std::clamp(index, 0, kVehicleCount - 1))];
}

bool VehicleCatalog::loaded(int index) const {
    // An index outside the table is not clamped here but answers false, and the range tests come
    // first to keep the array read in bounds.
    return index >= 0 && index < kVehicleCount && loaded_[static_cast<std::size_t>(index)];
}

}  // namespace game::garageflow
