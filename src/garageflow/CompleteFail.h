// On the player's car in "FinalScene": turns the track volumes it drives into (crash, finish,
// checkpoint, slow-motion zones, a hint switch) into the manager's results, and flies the camera
// out and back for a slow-motion zone.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Collider;
class FollowCamera;
}  // namespace engine

namespace game::garageflow {

class GamePlayManager;

class CompleteFail : public engine::Behaviour<CompleteFail> {
public:
    static inline CompleteFail* instance = nullptr;
    static inline bool lerpBoolf = false;       // an ordinary slow-motion approach runs
    static inline bool lerpBoolfinish = false;  // a finish-zone approach runs
    static inline bool resetlerpBoolf = false;  // the camera is flying back

    engine::Ref<GamePlayManager> career;
    engine::Ref<engine::SceneObject> cameraPos;
    engine::Ref<engine::SceneObject> cameraPosStart;
    engine::Ref<engine::SceneObject> cameraitself;

    static constexpr double kCrashDelay = 1.5;
    // The finish freezes the game, so its pause before the panel runs on the real clock.
    static constexpr double kFinishRealDelay = 0.6;
    static constexpr double kApproachSeconds = 1.8;
    static constexpr double kReturnSeconds = 0.15;

    void start() override;
    void update() override;
    void onDestroy() override;
    void onTriggerEnter(engine::Collider& other) override;

    void stageClear();
    void stageUnclear();
    void enableCamCode();
    void enableCamCodef();

    static constexpr auto operations =
        engine::operations(engine::operation("stageClear", &CompleteFail::stageClear),
                           engine::operation("stageUnclear", &CompleteFail::stageUnclear),
                           engine::operation("enableCamCode", &CompleteFail::enableCamCode),
                           engine::operation("enableCamCodef", &CompleteFail::enableCamCodef));

private:
    engine::FollowCamera* followOn(const engine::Ref<engine::SceneObject>& camera) const;
    void flyToward(const engine::Ref<engine::SceneObject>& target);
};

}  // namespace game::garageflow
