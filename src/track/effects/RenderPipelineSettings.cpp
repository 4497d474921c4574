/*
 * Stores one chosen pipeline both as the graphics default and on the current quality level.
 */
#include "track/effects/RenderPipelineSettings.h"

#include "platform/core/SystemInfo.h"

namespace game {

void RenderPipelineSettings::start() {
    const int memory = engine::SystemInfo::of(runtime()).systemMemorySize;
    // The threshold itself counts as low: 2500 takes the default, 2501 the override.
    const auto& chosen =
        memory <= kMemoryThresholdMb ? defaultRenderPipelineAsset : overrideRenderPipelineAsset;
    auto& graphics = engine::GraphicsSettings::of(runtime());
    graphics.defaultRenderPipeline = chosen;
    graphics.currentQualityLevel().renderPipeline = chosen;
}

}  // namespace game
