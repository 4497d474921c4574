// The helicopter intro: four cameras in turn while a helicopter carries the show car in on a
// rope, cuts it loose under a balloon and lets it land on the start point. The landing itself
// belongs to the car's rules, which then replace the show car with the player's.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace game {

class StartCamAnimTrans : public engine::Behaviour<StartCamAnimTrans> {
public:
    using Object = engine::Ref<engine::SceneObject>;

    static inline StartCamAnimTrans* instance = nullptr;
    static constexpr float kDropMass = 100.0f;

    Object heliAnim;
    Object carAnim;
    Object firstCamTrans;
    Object secondCamTrans;
    Object thirdCamTrans;
    Object fourthCamTrans;
    Object lineRendererObj;  // the rope
    Object balloonObj;
    Object groundCracks;
    std::vector<Object> allcarscutscene;  // one show-car model per car index, all hidden
    // How much the balloon holds the dropped car back: its body's drag.
    float balloonDrag = 0.0f;

    void start() override;
    void onDestroy() override;

    void camAnimChange();
    engine::Sequence addSomeDelay();
    // Ends the show at once: its cameras give way to the main one, and the helicopter, the
    // rope, the balloon and the show car go. The ground cracks stay where the car landed.
    void endIntro();

    static constexpr auto operations =
        engine::operations(engine::operation("addSomeDelay", &StartCamAnimTrans::addSomeDelay));
};

}  // namespace game
