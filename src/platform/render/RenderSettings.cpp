#include "platform/render/RenderSettings.h"

#include <memory>

namespace engine {

RenderSettings& RenderSettings::of(Runtime& runtime) {
    if (RenderSettings* settings = runtime.service<RenderSettings>()) return *settings;
    return runtime.addService(std::make_unique<RenderSettings>());
}

}  // namespace engine
