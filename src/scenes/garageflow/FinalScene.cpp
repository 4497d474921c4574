#include "scenes/garageflow/FinalScene.h"

namespace game::garageflow {

void buildFinalScene(engine::Scene& scene) {
    (void)scene;
}

}  // namespace game::garageflow
