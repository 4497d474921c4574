// Picks the render pipeline by the device's memory when the scene starts: the lighter default
// up to 2500 MB, the richer override above.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/RenderPipeline.h"

namespace game {

class RenderPipelineSettings : public engine::Behaviour<RenderPipelineSettings> {
public:
    static constexpr int kMemoryThresholdMb = 2500;

    std::shared_ptr<const engine::RenderPipelineAsset> defaultRenderPipelineAsset;
    std::shared_ptr<const engine::RenderPipelineAsset> overrideRenderPipelineAsset;

    void start() override;
};

}  // namespace game
