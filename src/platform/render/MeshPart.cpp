/*
 * Creates the child in the parent's own scene, poses it with local values so that it moves with
 * the parent, and copies the look onto a new renderer.
 */
#include "platform/render/MeshPart.h"

#include <utility>

#include "platform/core/Scene.h"

namespace engine {

MeshRenderer& addMeshPart(SceneObject& parent, std::string name, const MeshPart& part) {
    SceneObject& o = parent.scene().create(std::move(name), &parent);
    o.transform().setLocalPosition(part.position);
    o.transform().setLocalEulerAngles(part.euler);
    o.transform().setLocalScale(part.scale);
    auto& mesh = o.add<MeshRenderer>();
    mesh.shape = part.shape;
    mesh.color = part.colour;
    mesh.alpha = part.alpha;
    return mesh;
}

}  // namespace engine
