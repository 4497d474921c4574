// Where the game reads its levels, cars and sounds when no --assets is given.
#pragma once

#include <filesystem>

namespace app {

// The installed layout puts the assets at `relativeToBinary` from the binary's folder; a binary
// run from its build tree has none there and reads the source tree's `buildTreeAssets`.
std::filesystem::path findAssetDirectory(const std::filesystem::path& executable,
                                         const std::filesystem::path& relativeToBinary,
                                         const std::filesystem::path& buildTreeAssets);

// findAssetDirectory for this process, found through /proc/self/exe.
std::filesystem::path defaultAssetDirectory();

}  // namespace app
