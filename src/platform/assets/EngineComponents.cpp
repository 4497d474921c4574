#include "platform/assets/EngineComponents.h"

#include "platform/render/MeshRenderer.h"

namespace engine {

void registerEngineComponents(ComponentRegistry& registry) {
    registry.add<MeshRenderer>("Mesh")
        .field("shape", &MeshRenderer::shape)
        .field("color", &MeshRenderer::color)
        .field("texture", &MeshRenderer::texture)
        .field("textureOffset", &MeshRenderer::textureOffset)
        .field("alpha", &MeshRenderer::alpha);
}

}  // namespace engine
