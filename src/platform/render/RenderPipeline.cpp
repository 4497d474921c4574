/*
 * Picks the render pipeline asset in force: the current quality level's own asset wins, and the
 * global default stands in when that is null.
 */
#include "platform/render/RenderPipeline.h"

namespace engine {

GraphicsSettings& GraphicsSettings::of(Runtime& runtime) {
    if (GraphicsSettings* settings = runtime.service<GraphicsSettings>()) return *settings;
    return runtime.addService(std::make_unique<GraphicsSettings>());
}

GraphicsSettings::QualityLevel& GraphicsSettings::currentQualityLevel() {
    if (qualityLevels.empty()) qualityLevels.push_back({"Default", nullptr});
    // With two levels, an index of -1 or 2 gives the first; the line above keeps front() valid.
    if (qualityLevel < 0 || qualityLevel >= static_cast<int>(qualityLevels.size()))
        return qualityLevels.front();
    return qualityLevels[static_cast<std::size_t>(qualityLevel)];
}

std::shared_ptr<const RenderPipelineAsset> GraphicsSettings::activeRenderPipeline() {
    if (auto own = currentQualityLevel().renderPipeline) return own;
    return defaultRenderPipeline;
}

}  // namespace engine
