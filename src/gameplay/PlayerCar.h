// The rules of the player's car: what each tagged object it touches does, the camera flights
// of slow-motion shots and the finish, the lives counter, and the win and fail signals.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace game {

class GameManager;

class PlayerCar : public engine::Behaviour<PlayerCar> {
public:
    using Object = engine::Ref<engine::SceneObject>;

    static inline PlayerCar* instance = nullptr;
    static constexpr int kStartLives = 100;
    // Why a level failed, as the fail panel tells the player.
    static constexpr std::string_view kCrashed = "You crashed";
    static constexpr std::string_view kFellOff = "You fell off the track";
    static constexpr std::string_view kNoLivesLeft = "No lives left";
    static constexpr std::string_view kBeaten = "A rival finished first";
    // Lives left in this run.
    static inline int counterCheck = 0;

    // Indices of the gameplay manager's sound list.
    enum Sound {
        kCheckpointSound = 0,
        kClickSound = 1,
        kFinishSound = 3,
        kFinishLoopSound = 4,
        kNitroSound = 5,
        kSlowMotionSound = 6,
        kCoinSound = 7,
        kCrashSound = 8,
        kParkedSound = 9,
        kRaceLoopSound = 10,
        kPropSound = 11,
    };

    bool lerpBoolf = false;
    bool resetlerpBoolf = false;
    bool finishlinebool = false;
    std::vector<Object> allposchange;  // camera poses; 0 the finish view, 3 the firework spot
    Object startposafterchange;
    int allposchangeint = 0;
    Object saveWinParticle;
    bool showobjectiveonce = false;

    void start() override;
    void update() override;
    void onDestroy() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& collision) override;

    void enableCamCode();
    void enableCamCodef();
    void hidecameraflash();
    void showobjectivepanel();
    void hideobjectivepanel();
    void showobjectivepanelforGM();
    void showwinbar();
    void showlosebar();
    void winbooldelay();
    void failbooldelay();
    engine::Sequence loadLevelNumber();

    static constexpr auto operations =
        engine::operations(engine::operation("enableCamCode", &PlayerCar::enableCamCode),
                           engine::operation("enableCamCodef", &PlayerCar::enableCamCodef),
                           engine::operation("hidecameraflash", &PlayerCar::hidecameraflash),
                           engine::operation("showobjectivepanel", &PlayerCar::showobjectivepanel),
                           engine::operation("hideobjectivepanel", &PlayerCar::hideobjectivepanel),
                           engine::operation("showwinbar", &PlayerCar::showwinbar),
                           engine::operation("showlosebar", &PlayerCar::showlosebar),
                           engine::operation("winbooldelay", &PlayerCar::winbooldelay),
                           engine::operation("failbooldelay", &PlayerCar::failbooldelay),
                           engine::operation("loadLevelNumber", &PlayerCar::loadLevelNumber));

private:
    void flyCameraTowards(const Object& pose);
    void fellOff(GameManager& gm);
    // A fall that no checkpoint catches: the level fails, saying why.
    void fellForGood(GameManager& gm, std::string_view reason);
    void reachedCheckpoint(GameManager& gm, engine::SceneObject& checkpoint);
    void landedOnStartPoint(GameManager& gm, engine::SceneObject& startPoint);
    void winSignal();
    void loseSignal();
    void setTimeScale(float scale);
};

}  // namespace game
