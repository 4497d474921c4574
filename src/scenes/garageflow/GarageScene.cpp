#include "scenes/garageflow/GarageScene.h"

namespace game::garageflow {

void buildGarageScene(engine::Scene& scene) {
    (void)scene;
}

}  // namespace game::garageflow
