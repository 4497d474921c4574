/*
 * Turns the tags of the volumes the car enters into level results, and runs the camera flight of
 * the slow-motion zones. Crash and finish call the manager after a delay, through stageUnclear and
 * stageClear. A zone sets a flag that update() follows: the camera flies to cameraPos,
 * enableCamCode turns it round, and enableCamCodef gives it back to the follow camera at normal
 * speed. The flags are static, so start() clears them.
 */
#include "garageflow/CompleteFail.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "gameplay/level/Checkpoint.h"
#include "garageflow/GamePlayManager.h"
#include "garageflow/UiAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/FollowCamera.h"

namespace game::garageflow {
namespace {

constexpr float kCrashShake = 0.4f;  // metres the camera jolts on a crash

// Straight-line blend of two rotations, renormalised, along the shorter way round.
glm::quat blend(const glm::quat& from, glm::quat to, float t) {
    // A quaternion and its negative are the same rotation; flipping one when the dot product is
    // negative avoids blending the long way round.
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::normalize(from * (1.0f - t) + to * t);
}

}  // namespace

void CompleteFail::start() {
    instance = this;
    lerpBoolf = false;
    lerpBoolfinish = false;
    resetlerpBoolf = false;
}

void CompleteFail::onDestroy() {
    if (instance == this) instance = nullptr;
}

// Acts on the volume's tag alone; a tag not listed here has no effect. The volume's first child,
// if it has one, serves as the finish object or the respawn point.
void CompleteFail::onTriggerEnter(engine::Collider& other) {
    engine::SceneObject& volume = other.object();
    const std::string& tag = volume.tag();
    engine::SceneObject* firstChild =
        volume.transform().childCount() > 0 ? volume.transform().child(0) : nullptr;

    if (tag == "Crash" && !GamePlayManager::isLevelFailed) {
        log().debug("when crash triggered...");
        if (career) {
            if (career->respawnButton) career->respawnButton->object().setActive(false);
            career->hideHints();
            if (auto* follow = followOn(career->_camera)) {
                // The camera lets go of the car and jolts, while the failure result waits
                // kCrashDelay seconds so the crash can be seen.
                follow->dropTarget();
                follow->shake(kCrashShake);
            }
        }
        invoke<"stageUnclear">(kCrashDelay);
    } else if (tag == "Finish" && !GamePlayManager::isLevelComplete) {
        // Time almost stops here, so a delay on game time would take far too long to end; the
        // result is scheduled on the real clock instead.
        runtime().clock().setTimeScale(0.000001f);
        log().debug("when finish triggered...");
        if (firstChild) firstChild->setActive(true);
        invokeRealtime<"stageClear">(kFinishRealDelay);
    } else if (tag == "Savepoint") {
        // This is game::Checkpoint from gameplay/level, not the type of the same name in this
        // namespace.
        auto* checkpoint = volume.get<game::Checkpoint>();
        // A volume without its component still counts once: it is hidden once collected.
        if (!checkpoint) checkpoint = &volume.add<game::Checkpoint>();
        if (checkpoint->isCheckpointCollected) return;
        log().debug("CHECKPOINT");
        checkpoint->isCheckpointCollected = true;
        if (auto* sound = object().get<engine::AudioSource>()) sound->play();
        if (career) career->ShowCameraFlash();
        // Null when the volume has no child, so code that uses the respawn point must allow for
        // that.
        GamePlayManager::checkpointTransform = firstChild;
        volume.setActive(false);
    } else if (tag == "lerpcamtrue") {
        lerpBoolf = true;
        runtime().clock().setTimeScale(0.35f);
        // Switching the collider off keeps the same zone from starting a second flight.
        other.setEnabled(false);
    } else if (tag == "lerpcamtrueFinish") {
        lerpBoolfinish = true;
        runtime().clock().setTimeScale(0.25f);
        other.setEnabled(false);
    } else if (tag == "disablecarbtn") {
        if (GamePlayManager* manager = GamePlayManager::instance) {
            if (manager->gamePlayText) manager->gamePlayText->object().setActive(false);
            if (manager->gamePlayButton) {
                // The animation is stopped as well as the button, so the hint no longer moves once
                // it cannot be pressed.
                if (auto* animation = manager->gamePlayButton->object().get<UiAnimation>())
                    animation->setEnabled(false);
                manager->gamePlayButton->interactable = false;
            }
        }
    }
}

void CompleteFail::update() {
    if (lerpBoolf || lerpBoolfinish) {
        // The follow camera also drives this object, so it is off during the flight and comes back
        // on in enableCamCodef.
        if (auto* follow = followOn(cameraitself)) follow->setEnabled(false);
        flyToward(cameraPos);
        invoke<"enableCamCode">(kApproachSeconds);
    } else if (resetlerpBoolf) {
        flyToward(cameraPosStart);
        invoke<"enableCamCodef">(kReturnSeconds);
    }
}

// Covers a share of the remaining distance each frame, so the camera slows as it nears the goal. A
// delta of 0.02 s gives t = 0.2; from 0.1 s up, the clamp makes it land on the goal without
// overshooting.
void CompleteFail::flyToward(const engine::Ref<engine::SceneObject>& target) {
    if (!cameraitself || !target) return;
    const float t = std::clamp(time().deltaTime() * 10.0f, 0.0f, 1.0f);
    auto& camera = cameraitself->transform();
    const auto& goal = target->transform();
    camera.setPositionAndRotation(glm::mix(camera.position(), goal.position(), t),
                                  blend(camera.rotation(), goal.rotation(), t));
}

// Ends the approach and starts the return. A call that finds neither approach flag set changes
// nothing, so it cannot restart the return flight.
void CompleteFail::enableCamCode() {
    if (lerpBoolf) {
        lerpBoolf = false;
    } else if (lerpBoolfinish) {
        lerpBoolfinish = false;
    } else {
        return;
    }
    resetlerpBoolf = true;
}

// Ends the return flight and undoes the slow motion that the zone set, 0.35 or 0.25, by restoring
// a time scale of 1.
void CompleteFail::enableCamCodef() {
    lerpBoolf = false;
    resetlerpBoolf = false;
    if (auto* follow = followOn(cameraitself)) follow->setEnabled(true);
    runtime().clock().setTimeScale(1.0f);
}

void CompleteFail::stageClear() {
    if (career) career->LevelComplete();
}

void CompleteFail::stageUnclear() {
    if (career) career->levelFailed();
}

// Null when the reference is empty or the object has no follow camera, so callers test the result.
engine::FollowCamera* CompleteFail::followOn(const engine::Ref<engine::SceneObject>& camera) const {
    return camera ? camera->get<engine::FollowCamera>() : nullptr;
}

}  // namespace game::garageflow
