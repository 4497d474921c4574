#include "scenes/garageflow/MenuScene.h"

namespace game::garageflow {

void buildMenuScene(engine::Scene& scene) {
    (void)scene;
}

}  // namespace game::garageflow
