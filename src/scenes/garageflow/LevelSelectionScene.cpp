#include "scenes/garageflow/LevelSelectionScene.h"

namespace game::garageflow {

void buildLevelSelectionScene(engine::Scene& scene) {
    (void)scene;
}

}  // namespace game::garageflow
