#include "platform/core/AssetRegistry.h"

#include "platform/core/Log.h"

namespace engine {

void AssetRegistry::add(std::string path, std::shared_ptr<const Template> asset) {
    assets_[std::move(path)] = std::move(asset);
}

void AssetRegistry::addLoader(Loader loader) {
    loaders_.push_back(std::move(loader));
}

std::shared_ptr<const Template> AssetRegistry::load(std::string_view path) {
    if (auto found = assets_.find(path); found != assets_.end()) return found->second;
    for (const Loader& loader : loaders_) {
        if (auto asset = loader(path)) {
            assets_.emplace(std::string(path), asset);
            return asset;
        }
    }
    log_.warning("Asset not found: \"" + std::string(path) + "\"");
    return nullptr;
}

}  // namespace engine
