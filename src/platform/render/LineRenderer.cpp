/*
 * Gives the line's points in world space, as a plain copy or each put through the object's current
 * transform.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/SceneObject.h"

namespace engine {

std::vector<glm::vec3> LineRenderer::worldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<glm::vec3> world;
    world.reserve(positions.size());
    for (const glm::vec3& p : positions)
        world.push_back(object().transform().transformPoint(p));
    return world;
}

}  // namespace engine
