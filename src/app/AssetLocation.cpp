/*
 * Probes the installed layout beside the binary first, then falls back to the build tree's path,
 * which is returned unchecked.
 */
#include "app/AssetLocation.h"

#include <system_error>

namespace app {

std::filesystem::path findAssetDirectory(const std::filesystem::path& executable,
                                         const std::filesystem::path& relativeToBinary,
                                         const std::filesystem::path& buildTreeAssets) {
    if (!executable.empty()) {
        // For /opt/g/bin/game and ../share/g this gives /opt/g/share/g, folding the dots as text
        // only.
        const std::filesystem::path installed =
            (executable.parent_path() / relativeToBinary).lexically_normal();
        std::error_code error;
        // With the error_code overload a failed probe counts as false instead of throwing.
        if (std::filesystem::is_directory(installed, error)) return installed;
    }
    return buildTreeAssets;
}

std::filesystem::path defaultAssetDirectory() {
    std::error_code error;
    // The link names the binary itself, whatever folder or symlink it was started from.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // A failed link read becomes an empty path, which skips the installed probe.
    return findAssetDirectory(error ? std::filesystem::path{} : executable,
                              SKYWAY_INSTALLED_ASSET_DIR, SKYWAY_BUILD_TREE_ASSET_DIR);
}

}  // namespace app
