// Turns the JSON files under assets/ into templates: asset path "All Levels/New/Level5" is the
// file <root>/All Levels/New/Level5.json. The format is documented in assets/README.md.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/DataTemplate.h"

namespace engine {

class Log;

class DataAssetLoader {
public:
    // A file past these is refused whole, with one log line: they keep a hostile file from
    // exhausting the stack or the memory. The shipped files stay far below them (at most 10
    // levels of nesting, 554 objects and 5 rigid bodies in one file).
    static constexpr int kMaxNesting = 64;
    static constexpr int kMaxObjects = 10000;
    static constexpr int kMaxRigidBodies = 200;

    DataAssetLoader(std::filesystem::path root, const ComponentRegistry& registry, Log& log)
        : root_(std::move(root)), registry_(registry), log_(log) {}

    // nullopt when no file has that path; nullptr (after one log line naming the file and the
    // field, the first time) when the file is there but bad. Nothing is built from a bad file;
    // a file mended meanwhile loads on the next call.
    std::optional<std::shared_ptr<const DataTemplate>> load(std::string_view path) const;
    std::optional<std::filesystem::path> fileOf(std::string_view path) const;

private:
    std::filesystem::path root_;
    const ComponentRegistry& registry_;
    Log& log_;
    mutable std::set<std::string, std::less<>> reported_;  // problems already logged
};

}  // namespace engine
