// A view into the scene. The renderer draws through the main camera.
#pragma once

#include "platform/core/Component.h"

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float depth = 0.0f;  // among several cameras the deepest one is the main view
    // Extra buffers it renders for effects, as bits: 1 depth, 2 depth and normals, 4 motion.
    unsigned depthTextureMode = 0;

    // The enabled camera on a shown object with the highest depth, in the active scene or
    // among the survivors; at equal depth one tagged "MainCamera" wins, then the first created.
    static Camera* main(Runtime& runtime);
};

}  // namespace engine
