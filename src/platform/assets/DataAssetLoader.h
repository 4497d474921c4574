// Turns the JSON files under assets/ into templates: asset path "All Levels/New/Level5" is the
// file <root>/All Levels/New/Level5.json. The format is documented in assets/README.md.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/DataTemplate.h"

namespace engine {

class Log;

class DataAssetLoader {
public:
    DataAssetLoader(std::filesystem::path root, const ComponentRegistry& registry, Log& log)
        : root_(std::move(root)), registry_(registry), log_(log) {}

    // nullopt when no file has that path; nullptr (after one log line naming the file and the
    // field) when the file is there but bad. Nothing is built from a bad file.
    std::optional<std::shared_ptr<const DataTemplate>> load(std::string_view path) const;
    std::optional<std::filesystem::path> fileOf(std::string_view path) const;

private:
    std::filesystem::path root_;
    const ComponentRegistry& registry_;
    Log& log_;
};

}  // namespace engine
