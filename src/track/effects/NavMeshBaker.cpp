/*
 * Builds the listed navigation surfaces in order, skipping unset references.
 */
#include "track/effects/NavMeshBaker.h"

namespace game {

void NavMeshBaker::awake() {
    for (const auto& surface : navMeshSurfaces) {
        if (surface) surface->BuildNavMesh();
    }
}

}  // namespace game
