/*
 * Picks the view to draw through in one pass over the enabled cameras of the active scene, then
 * the persistent one, keeping the best so far.
 */
#include "platform/render/Camera.h"

#include "platform/core/Runtime.h"

namespace engine {

Camera* Camera::main(Runtime& runtime) {
    Camera* best = nullptr;
    bool bestTagged = false;
    for (Scene* scene : {&runtime.activeScene(), &runtime.persistentScene()}) {
        for (Camera* camera : scene->findComponents<Camera>()) {
            if (!camera->enabled()) continue;
            const bool tagged = camera->object().compareTag("MainCamera");
            // Depth outranks the tag: an untagged camera at 2 replaces a tagged one at 1.
            const bool better = !best || camera->depth > best->depth ||
                                (camera->depth == best->depth && tagged && !bestTagged);
            if (!better) continue;
            best = camera;
            bestTagged = tagged;
        }
    }
    return best;
}

}  // namespace engine
