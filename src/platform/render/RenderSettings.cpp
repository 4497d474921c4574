/*
 * Both lookups end at a scene's own system, so scenes never share these settings.
 */
#include "platform/render/RenderSettings.h"

namespace engine {

RenderSettings& RenderSettings::of(Runtime& runtime) {
    return of(runtime.activeScene());
}

RenderSettings& RenderSettings::of(Scene& scene) {
    return scene.system<RenderSettings>();
}

}  // namespace engine
