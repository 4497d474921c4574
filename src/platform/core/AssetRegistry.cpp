/*
 * Serves templates by path from a map, and on a miss asks the loaders in the order they were
 * added.
 */
#include "platform/core/AssetRegistry.h"

#include "platform/core/Log.h"

namespace engine {

void AssetRegistry::add(std::string path, std::shared_ptr<const Template> asset) {
    // Replaces any template already held at this path.
    assets_[std::move(path)] = std::move(asset);
}

void AssetRegistry::addLoader(Loader loader) {
    loaders_.push_back(std::move(loader));
}

std::shared_ptr<const Template> AssetRegistry::load(std::string_view path) {
    if (auto found = assets_.find(path); found != assets_.end()) return found->second;
    for (const Loader& loader : loaders_) {
        auto answer = loader(path);
        // Only nullopt passes the path on; a loader's nullptr ends the search.
        if (!answer) continue;
        // A bad file is not cached: fixing it and loading again works.
        if (*answer) assets_.emplace(std::string(path), *answer);
        return *answer;
    }
    log_.warning("Asset not found: \"" + std::string(path) + "\"");
    return nullptr;
}

}  // namespace engine
