// Render pipeline assets and the two places the renderer takes one from: the global default
// and the current quality level's (which wins when set).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"

namespace engine {

// How much the renderer spends on a frame.
struct RenderPipelineAsset {
    std::string name;
    float renderScale = 1.0f;  // fraction of the window's pixels drawn in 3D
    int msaaSamples = 1;
    bool shadows = true;
};

class GraphicsSettings : public RuntimeService {
public:
    struct QualityLevel {
        std::string name;
        std::shared_ptr<const RenderPipelineAsset> renderPipeline;
    };

    // The runtime's settings, created on first use with one quality level.
    static GraphicsSettings& of(Runtime& runtime);

    std::shared_ptr<const RenderPipelineAsset> defaultRenderPipeline;
    std::vector<QualityLevel> qualityLevels{{"Default", nullptr}};
    int qualityLevel = 0;

    // The level in use; the first one when the index is out of range.
    QualityLevel& currentQualityLevel();
    // What the renderer follows: the quality level's asset, else the global one, else nothing.
    std::shared_ptr<const RenderPipelineAsset> activeRenderPipeline();
};

}  // namespace engine
