// Templates by asset path ("All Levels/New/Level5"); loaders turn data files into templates.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Template.h"

namespace engine {

class Log;

class AssetRegistry {
public:
    // A loader answers nullopt for a path it does not know. For a path it knows but cannot
    // build it logs why and answers nullptr.
    using Loader =
        std::function<std::optional<std::shared_ptr<const Template>>(std::string_view path)>;

    explicit AssetRegistry(Log& log) : log_(log) {}

    void add(std::string path, std::shared_ptr<const Template> asset);
    void addLoader(Loader loader);
    // The template at `path`, or nullptr and a log line.
    std::shared_ptr<const Template> load(std::string_view path);

    // Where the shipped data files live, for the few that are read directly (ad settings).
    const std::filesystem::path& directory() const { return directory_; }
    void setDirectory(std::filesystem::path directory) { directory_ = std::move(directory); }

private:
    Log& log_;
    std::filesystem::path directory_;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> assets_;
    std::vector<Loader> loaders_;
};

}  // namespace engine
