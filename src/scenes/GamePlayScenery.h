// The gameplay scene's world around the track: the ground and scenery of each environment (kept
// off the route of the level being played), the distant ridges, and each career level's landmark.
#pragma once

namespace engine {
class SceneObject;
}

namespace game {

// Builds the scenery under `root` (the manager's environment objects) with the components that
// choose what stays: by environment, by level band and by career level.
void buildGamePlayScenery(engine::SceneObject& root);

}  // namespace game
