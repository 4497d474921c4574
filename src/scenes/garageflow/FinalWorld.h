// The garage flow's world around its levels: the ground, the far ridges (the weather
// re-textures them), and pines, rocks and city blocks beside the level being played, all
// dressed for the weather the run rolls (day, evening lights, wet rain, white snow).
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game::garageflow {

// How the world looks for the sky the run ended up with.
enum class WorldLook { Day, Evening, Rain, Snow };

// Re-dresses the world once, in the first frame, after the gameplay manager has rolled the
// weather and placed the level.
class WorldWeather : public engine::Behaviour<WorldWeather> {
public:
    // A piece that turns white in snow: its day node and its snowy node of the same model.
    struct Snowable {
        engine::Ref<engine::SceneObject> piece;
        std::string dayNode, snowNode;
    };

    engine::Ref<engine::SceneObject> ground;
    std::vector<Snowable> snowable;
    std::vector<engine::Ref<engine::SceneObject>> lights;    // on in the evening, in rain, at night
    std::vector<engine::Ref<engine::SceneObject>> greenery;  // buried under snow

    WorldLook look() const { return look_; }

    static constexpr auto operations = engine::operations();

    void update() override;

private:
    void dress(WorldLook look, bool night);
    WorldLook look_ = WorldLook::Day;
};

void buildFinalWorld(engine::Scene& scene);

}  // namespace game::garageflow
