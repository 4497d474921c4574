// Bakes the listed navigation surfaces as the scene is created, before anything starts.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/navigation/NavMeshSurface.h"

namespace game {

class NavMeshBaker : public engine::Behaviour<NavMeshBaker> {
public:
    std::vector<engine::Ref<engine::NavMeshSurface>> navMeshSurfaces;

    void awake() override;
};

}  // namespace game
