// The gameplay scene's world around the track: the ground and decor of each environment, the
// distant ridges, and the landmark of each career level.
#pragma once

namespace engine {
class SceneObject;
}

namespace game {

// Builds the scenery under `root` (the manager's environment objects) with the components that
// choose what stays: by environment, by level band and by career level.
void buildGamePlayScenery(engine::SceneObject& root);

}  // namespace game
