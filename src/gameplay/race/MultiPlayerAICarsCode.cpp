#include "gameplay/race/MultiPlayerAICarsCode.h"

#include "gameplay/GameManager.h"
#include "gameplay/PlayerCar.h"
#include "gameplay/race/RaceStandings.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/FollowCamera.h"

namespace game {

bool MultiPlayerAICarsCode::beatsThePlayer() const {
    if (!standings) return true;
    const RaceStandings::Entry* me = standings->entryOf(object());
    // A rival that is not the first over the line finds the race decided already.
    return me && me->finishPlace == 1;
}

void MultiPlayerAICarsCode::onTriggerEnter(engine::Collider& other) {
    // A rival over the line once is done: crossing it again (after a rescue) decides nothing.
    if (other.tag() != kFinishTag || crossed_) return;
    crossed_ = true;
    if (standings) standings->finish(object());
    GameManager* gm = GameManager::instance;
    // One lost race fails once: only the rival that beats the player runs the rule.
    if (!gm || !beatsThePlayer()) return;

    if (gm->playerCarfff) {
        if (auto* body = gm->playerCarfff->get<engine::RigidBody>()) body->setKinematic(true);
    }
    if (PlayerCar::instance) PlayerCar::instance->finishlinebool = true;
    gm->setFailReason(PlayerCar::kBeaten);
    GameManager::failbool = true;
    if (gm->mainCamera) {
        if (auto* follow = gm->mainCamera->get<engine::FollowCamera>()) follow->setEnabled(false);
    }
    engine::show(gm->controlbuttonspanel, false);
    if (const auto loop = engine::element(gm->allsounds, PlayerCar::kRaceLoopSound)) {
        if (auto* source = loop->get<engine::AudioSource>()) source->stop();
    }
    invoke<"showlosebar">(3.0);
    invoke<"failbooldelay">(5.0);
    log().debug("check ai for ai car");
}

void MultiPlayerAICarsCode::showlosebar() {
    if (GameManager::instance) engine::show(GameManager::instance->losebarpanel, true);
}

void MultiPlayerAICarsCode::failbooldelay() {
    // Raising the failure again here would run a second fail panel, ad and fail event for the
    // same lost race: the failure was raised when the rival crossed the line, and that is all.
}

}  // namespace game
