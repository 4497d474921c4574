/*
 * Turns the player car's trigger and collision events into race results. The handlers pick a rule
 * by the other object's tag, then act on the GameManager's panels, sounds and fail reason, and on
 * the shared game clock. Three flags tell update which camera flight to run: the slow-motion shot,
 * the return from it, then the finish view, in that order of precedence. Delayed steps are started
 * by name through the operations table, so the win and fail panels arrive some time after the
 * contact. A fall leads to a respawn or a failed level, depending on the mode and the lives left.
 */
#include "gameplay/PlayerCar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "cameras/CameraShake.h"
#include "gameplay/AssetPaths.h"
#include "gameplay/GameManager.h"
#include "gameplay/StartCamAnimTrans.h"
#include "gameplay/TyreSmoke.h"
#include "garage/DrivenCar.h"
#include "menu/MenuManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/EngineSound.h"
#include "platform/vehicle/FollowCamera.h"
#include "store/Keys.h"
#include "store/Progress.h"

namespace game {

namespace {

// At this scale ten real seconds advance game time by one millisecond, so the race all but stands
// still while the clock still runs.
constexpr float kResultTimeScale = 0.0001f;
constexpr float kSlowMotionTimeScale = 0.5f;
constexpr float kFlightRate = 10.0f;  // share of the way the camera covers per second of game time
constexpr float kFinishDrag = 2.0f;
constexpr float kExplosionPush = 100.0f;
constexpr float kIntroCarMass = 0.1f;
constexpr float kCarHalfLength = 2.0f;
constexpr float kBumperHeight = 0.5f;
// A side-on contact faster than this is a scrape along a barrier or a hurdle: sparks.
constexpr float kScrapeSpeed = 8.0f;
constexpr float kSideOnNormal = 0.5f;  // |normal.y| below this: a wall, not the road
constexpr float kCrashShake = 0.4f;    // metres the camera jolts on a crash

using Object = PlayerCar::Object;

// Gives null when there is no manager, the entry is empty or it has no audio source; playSound and
// stopSound then do nothing.
engine::AudioSource* sound(int index) {
    if (!GameManager::instance) return nullptr;
    const Object holder = engine::element(GameManager::instance->allsounds, index);
    return holder ? holder->get<engine::AudioSource>() : nullptr;
}

void playSound(int index) {
    if (auto* source = sound(index)) source->play();
}

void stopSound(int index) {
    if (auto* source = sound(index)) source->stop();
}

engine::FollowCamera* followCamera() {
    if (!GameManager::instance || !GameManager::instance->mainCamera) return nullptr;
    return GameManager::instance->mainCamera->get<engine::FollowCamera>();
}

void setFollowCameraEnabled(bool enabled) {
    if (auto* follow = followCamera()) follow->setEnabled(enabled);
}

void hideControls() {
    if (GameManager::instance) engine::show(GameManager::instance->controlbuttonspanel, false);
}

void instantiateAt(const std::shared_ptr<const engine::Template>& source,
                   const engine::SceneObject& where) {
    if (!source) return;
    where.scene().instantiate(*source, where.transform().position(), where.transform().rotation());
}

// Sparks thrown off a contact, out of the surface that was hit.
engine::ParticleSystem& sparksAt(engine::Scene& scene, glm::vec3 point, glm::vec3 normal) {
    const float len = glm::length(normal);
    // A normal of almost no length cannot be normalised, so straight up is used instead.
    const glm::vec3 out = len > 1e-4f ? normal / len : glm::vec3(0.0f, 1.0f, 0.0f);
    // The preset sprays along +y; lean it towards the sky so the streaks arc up and fall.
    const glm::vec3 spray = glm::normalize(out + glm::vec3(0.0f, 0.6f, 0.0f));
    // The rotation turns the preset's +y axis onto spray. For a wall normal of (1, 0, 0), spray is
    // about (0.86, 0.51, 0), some 31 degrees above level.
    return engine::spawnParticles(scene, engine::ParticlePreset::Sparks, point,
                                  glm::quat(glm::vec3(0.0f, 1.0f, 0.0f), spray));
}

// Smoke and flying chips where the car hit, and sparks at the contact; they play out in real
// time, since the failure that follows all but stops game time.
void crashEffects(const engine::SceneObject& car, glm::vec3 contact, glm::vec3 normal) {
    const glm::vec3 at = car.transform().position();
    for (engine::ParticlePreset preset :
         {engine::ParticlePreset::Smoke, engine::ParticlePreset::Cracks})
        engine::spawnParticles(car.scene(), preset, at).unscaledTime = true;
    sparksAt(car.scene(), contact, normal).unscaledTime = true;
    if (auto* follow = followCamera()) follow->shake(kCrashShake);
}

// A trigger has no contact point: the car's side facing the hurdle, at bumper height.
glm::vec3 facingPoint(const engine::SceneObject& car, const engine::SceneObject& other) {
    const glm::vec3 from = car.transform().position();
    glm::vec3 towards = other.transform().position() - from;
    // Dropping the height keeps the point level with the car, however high or low the hurdle's
    // origin sits.
    towards.y = 0.0f;
    const float len = glm::length(towards);
    // When the hurdle's origin lies straight above or below the car there is no sideways
    // direction, so the car's forward is used.
    const glm::vec3 side = len > 1e-3f ? towards / len : car.transform().forward();
    // The cap keeps the point from passing the hurdle's centre: a hurdle 5 metres away gives a
    // point 2 metres out from the car, one 1.2 metres away gives 1.2.
    return from + side * std::min(len, kCarHalfLength) + glm::vec3(0.0f, kBumperHeight, 0.0f);
}

// Level files carry a hurdle's animator as a disabled component of its own type, so waking
// the animator means switching on whatever on the object is not physics.
void enableAnimators(engine::SceneObject& target) {
    for (const auto& c : target.components()) {
        // Physics parts are passed over, so a collider that was disabled stays disabled.
        if (dynamic_cast<engine::Collider*>(c.get()) || dynamic_cast<engine::RigidBody*>(c.get()))
            continue;
        if (!c->enabled()) c->setEnabled(true);
    }
}

}  // namespace

void PlayerCar::start() {
    // The car started last holds this pointer; SlowMotionCue reads lerpBoolf through it.
    instance = this;
    // The player's car is heard; the parked and rival cars stay quiet.
    if (!object().get<engine::EngineSound>()) object().add<engine::EngineSound>();
    if (!object().get<TyreSmoke>()) object().add<TyreSmoke>();
    lerpBoolf = false;
    resetlerpBoolf = false;
    finishlinebool = false;
    showobjectiveonce = false;
    // The counter is static and outlives the car, so each car that starts has to refill it.
    counterCheck = kStartLives;
}

void PlayerCar::onDestroy() {
    // Cleared only while it still points here, so a car destroyed late does not wipe the entry of
    // its successor.
    if (instance == this) instance = nullptr;
}

void PlayerCar::update() {
    if (lerpBoolf) {
        // The follow camera stays off through the return flight too; enableCamCodef is what
        // switches it on again.
        setFollowCameraEnabled(false);
        flyCameraTowards(engine::element(allposchange, allposchangeint));
        // Every frame of the shot adds another call; only the first one that finds the shot
        // still running ends it.
        invoke<"enableCamCode">(1.0);
    } else if (resetlerpBoolf) {
        // The return lasts only until the first of the calls scheduled below fires; the follow
        // camera then takes over from wherever the camera has got to.
        flyCameraTowards(startposafterchange);
        invoke<"enableCamCodef">(0.15);
    } else if (finishlinebool) {
        flyCameraTowards(engine::element(allposchange, 0));
    }
}

void PlayerCar::flyCameraTowards(const Object& pose) {
    if (!pose || !GameManager::instance || !GameManager::instance->mainCamera) return;
    engine::Transform& camera = GameManager::instance->mainCamera->transform();
    const engine::Transform& target = pose->transform();
    // Each frame covers a share of the way that is left, so the move starts fast and slows near
    // the target. A 0.02 second frame covers 0.2 of it; from 0.1 seconds up, the clamp turns it
    // into a jump to the target instead of an overshoot.
    const float t = std::clamp(time().deltaTime() * kFlightRate, 0.0f, 1.0f);
    camera.setPositionAndRotation(glm::mix(camera.position(), target.position(), t),
                                  glm::slerp(camera.rotation(), target.rotation(), t));
}

void PlayerCar::onTriggerEnter(engine::Collider& other) {
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    const std::string& tag = other.tag();
    engine::SceneObject& hit = other.object();
    auto* body = object().get<engine::RigidBody>();

    if (tag == "EndPoint") {
        if (body) {
            // Drag lets the car lose speed gradually past the line, while the park rule below
            // stops it at once.
            body->setDrag(kFinishDrag);
            body->setAngularDrag(kFinishDrag);
        }
        finishlinebool = true;
        setFollowCameraEnabled(false);
        hideControls();
        playSound(kFinishSound);
        // The firework is optional: without its template or the pose at index 3 the race is still
        // won.
        const Object fireworkSpot = engine::element(allposchange, 3);
        if (gm->fireworkfinish && fireworkSpot) {
            saveWinParticle =
                scene().instantiate(*gm->fireworkfinish, fireworkSpot->transform().position(),
                                    fireworkSpot->transform().rotation());
        }
        stopSound(kFinishLoopSound);
        // The race loop would otherwise run on over the win panel until the scene ends.
        stopSound(kRaceLoopSound);
        if (gm->audioSource) gm->audioSource->stop();
        gm->NosUp();
        winSignal();
    } else if (tag == "park") {
        // Forces no longer move a kinematic body, so the car stays where it was parked.
        if (body) body->setKinematic(true);
        finishlinebool = true;
        hideControls();
        playSound(kParkedSound);
        gm->NosUp();
        if (gm->audioSource) gm->audioSource->stop();
        winSignal();
    } else if (tag == "vlc") {
        // The reason is stored before loseSignal schedules the fail panel, so it is in place when
        // the panel appears.
        gm->setFailReason(kCrashed);
        hideControls();
        playSound(kCrashSound);
        const glm::vec3 contact = facingPoint(object(), hit);
        // The difference points from the hurdle to the car and serves as the normal that a trigger
        // does not supply.
        crashEffects(object(), contact,
                     object().transform().position() - hit.transform().position());
        loseSignal();
    } else if (tag == "MultiPlayerAIFinish") {
        gm->setFailReason(kBeaten);
        // The camera flies to the finish view here as well, although the race is lost.
        finishlinebool = true;
        setFollowCameraEnabled(false);
        hideControls();
        stopSound(kRaceLoopSound);
        loseSignal();
    } else if (tag == "GameOver") {
        fellOff(*gm);
    } else if (tag == "SavePoint") {
        reachedCheckpoint(*gm, hit);
    } else if (tag == "ActionCam") {
        // The game stays at half speed until enableCamCode sets the scale back to 1.
        setTimeScale(kSlowMotionTimeScale);
        playSound(kSlowMotionSound);
        allposchangeint = random().range(0, static_cast<int>(allposchange.size()));
        lerpBoolf = true;
        // With its box off, the same trigger cannot start a second shot.
        if (auto* box = hit.get<engine::BoxCollider>()) box->setEnabled(false);
    } else if (tag == "coin") {
        playSound(kCoinSound);
        hit.setActive(false);
    } else if (tag == "Props") {
        playSound(kPropSound);
        hit.setActive(false);
    } else if (tag == "hammertrigger") {
        instantiateAt(gm->crackshammer, hit);
        instantiateAt(gm->smokehammer, hit);
    } else if (tag == "StartPointCarControl") {
        landedOnStartPoint(*gm, hit);
    }
    // "circleroundtrig" and every other tag: nothing.
}

void PlayerCar::fellOff(GameManager& gm) {
    engine::FollowCamera* follow = followCamera();
    // Without a target the camera has already let a car fall for good.
    if (!follow || !follow->hasTarget()) return;
    const int gameMode = MenuManager::singleModeIntValue;
    const bool respawns = gameMode == mode::Career || gameMode == mode::Challenge ||
                          gameMode == mode::BusStunt || gameMode == mode::AiRace;
    // The test comes before the life is taken: starting from 100, the first 100 falls pass it and
    // the next one ends the level.
    if (counterCheck < 1) {
        // Dropping the target also makes the guard at the top ignore further GameOver triggers
        // during the same fall.
        follow->dropTarget();
        fellForGood(gm, kNoLivesLeft);
        return;
    }
    --counterCheck;
    // Parking and free mode keep no checkpoint: slowing and silencing the game there would
    // leave it frozen with nothing to restore it, so the fall ends the level instead.
    if (!respawns) {
        follow->dropTarget();
        fellForGood(gm, kFellOff);
        return;
    }
    // This silences and all but stops the whole game, not just the car, which is why only modes
    // with a respawn get this far.
    engine::AudioMixer::of(runtime()).setVolume(0.0f);
    setTimeScale(kResultTimeScale);
    switch (gameMode) {
        case mode::Career:
            gm.Resetpos();
            break;
        case mode::Challenge:
            gm.Resetposchallenge();
            break;
        case mode::AiRace:
            gm.Resetposrace();
            break;
        default:
            // Only BusStunt can arrive here, since the respawns test has turned away the modes
            // without a case of their own.
            gm.Resetposbusstunt();
            break;
    }
}

void PlayerCar::fellForGood(GameManager& gm, std::string_view reason) {
    hideControls();
    playSound(kCrashSound);
    gm.setFailReason(reason);
    loseSignal();
}

// Overwrites the current level's entry in the mode's spawn list with the checkpoint's first child,
// so the child's place is what gets stored, not that of the checkpoint itself.
void PlayerCar::reachedCheckpoint(GameManager& gm, engine::SceneObject& checkpoint) {
    const int gameMode = MenuManager::singleModeIntValue;
    // Only the modes that respawn after a fall keep checkpoints; parking has none.
    std::vector<Object>* spawns = gameMode == mode::Parking ? nullptr : gm.spawnPointsOf(gameMode);
    if (!spawns) return;
    playSound(kCheckpointSound);
    const int level = prefs().getInt(currentLevelKey(gameMode));
    engine::SceneObject* respawnPoint = checkpoint.transform().child(0);
    // A checkpoint without a child, or a level number outside the list, leaves the old spawn point
    // in force; the flash and the text still appear.
    if (respawnPoint && level >= 0 && level < static_cast<int>(spawns->size()))
        (*spawns)[static_cast<std::size_t>(level)] = respawnPoint;
    engine::show(gm.cameraflash, true);
    engine::show(gm.checkpointtextshow, true);
    invoke<"hidecameraflash">(1.0);
    // Switched off so that driving through it again does not repeat the flash and the sound.
    checkpoint.setActive(false);
}

void PlayerCar::landedOnStartPoint(GameManager& gm, engine::SceneObject& startPoint) {
    if (auto* box = startPoint.get<engine::BoxCollider>()) box->setEnabled(false);
    auto* body = object().get<engine::RigidBody>();
    if (body) body->setMass(kIntroCarMass);
    object().transform().setEulerAngles({0.0f, 0.0f, 0.0f});
    if (const StartCamAnimTrans* intro = StartCamAnimTrans::instance) {
        if (intro->fourthCamTrans) {
            if (auto* shake = intro->fourthCamTrans->get<CameraShake>()) shake->setEnabled(true);
        }
        engine::show(intro->groundCracks, true);
    }
    stopSound(kCheckpointSound);
    stopSound(kSlowMotionSound);
    playSound(kCrashSound);
    if (gm.skipbtn) {
        // Skipping ends here, since the change to the driven car is started just below.
        if (auto* button = gm.skipbtn->get<engine::Button>()) button->interactable = false;
    }
    if (body) body->setKinematic(true);
    // The bar is due at 4 seconds, just before loadLevelNumber swaps the cars at 4.2, and gives
    // way to the controls at 7.
    invoke<"showobjectivepanel">(4.0);
    startSequence<"loadLevelNumber">();
}

void PlayerCar::onCollisionEnter(const engine::Collision& collision) {
    // The collider's object is preferred; a contact that names neither a collider nor an object is
    // ignored.
    engine::SceneObject* other =
        collision.collider ? &collision.collider->object() : collision.object;
    if (!other) return;

    if (other->compareTag("vlc")) {
        if (GameManager::instance) GameManager::instance->setFailReason(kCrashed);
        enableAnimators(*other);
        hideControls();
        playSound(kCrashSound);
        crashEffects(object(), collision.point, collision.normal);
        loseSignal();
    } else if (std::abs(collision.normal.y) < kSideOnNormal &&
               glm::length(collision.relativeVelocity) > kScrapeSpeed) {
        // The limit of 0.5 on normal.y means the surface is tilted more than 60 degrees from
        // level, so a landing on the road throws no sparks.
        sparksAt(scene(), collision.point, collision.normal);
    }
    // Tested apart from the chain above, so an object tagged exp that is hit fast from the side
    // throws sparks as well.
    if (other->compareTag("exp")) {
        engine::RigidBody* body =
            collision.collider ? collision.collider->attachedRigidBody() : nullptr;
        if (!body) body = other->get<engine::RigidBody>();
        // With gravity off, the object's weight no longer works against the push along the car's
        // up axis.
        if (body) body->setUseGravity(false);
        if (auto* own = other->get<engine::AudioSource>()) own->play();
        if (body)
            body->addForce(object().transform().up() * kExplosionPush, engine::ForceMode::Force);
    }
}

void PlayerCar::enableCamCode() {
    // update schedules this call on every frame of the shot, so many arrive. Without the check,
    // the late ones would start the return flight again and set the time scale back to 1 after the
    // shot was over.
    if (!lerpBoolf) return;
    setTimeScale(1.0f);
    lerpBoolf = false;
    resetlerpBoolf = true;
}

void PlayerCar::enableCamCodef() {
    resetlerpBoolf = false;
    setFollowCameraEnabled(true);
}

void PlayerCar::hidecameraflash() {
    if (!GameManager::instance) return;
    engine::show(GameManager::instance->cameraflash, false);
    engine::show(GameManager::instance->checkpointtextshow, false);
}

void PlayerCar::showobjectivepanel() {
    if (GameManager::instance) engine::show(GameManager::instance->objectivebarpanel, true);
    // The hiding is scheduled here, so the bar gets the same 3 seconds whichever way it was
    // brought up.
    invoke<"hideobjectivepanel">(3.0);
}

void PlayerCar::hideobjectivepanel() {
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    engine::show(gm->objectivebarpanel, false);
    // The on-screen controls come up only as the bar goes, after the objective has had its time.
    engine::show(gm->controlbuttonspanel, true);
    if (MenuManager::singleModeIntValue == mode::Free) engine::show(gm->timerObjForFreeRoam, true);
}

// With both delays added up, the bar shows from 1 to 4 seconds after this call.
void PlayerCar::showobjectivepanelforGM() {
    invoke<"showobjectivepanel">(1.0);
}

void PlayerCar::showwinbar() {
    if (GameManager::instance) engine::show(GameManager::instance->winbarpanel, true);
}

void PlayerCar::showlosebar() {
    if (GameManager::instance) engine::show(GameManager::instance->losebarpanel, true);
}

void PlayerCar::winbooldelay() {
    setTimeScale(kResultTimeScale);
    GameManager::winbool = true;
}

void PlayerCar::failbooldelay() {
    setTimeScale(kResultTimeScale);
    GameManager::failbool = true;
}

// The panel is due at 1 second, and the race keeps moving behind it until winbooldelay slows time
// and sets the flag at 3.
void PlayerCar::winSignal() {
    invoke<"showwinbar">(1.0);
    invoke<"winbooldelay">(3.0);
}

// Unlike a win, the panel and the slowing of time are both due after 1 second.
void PlayerCar::loseSignal() {
    invoke<"showlosebar">(1.0);
    invoke<"failbooldelay">(1.0);
}

void PlayerCar::setTimeScale(float scale) {
    runtime().clock().setTimeScale(scale);
}

// Hands the intro over to the driven car, with steps at 3, 4.2 and 4.4 seconds. The manager is
// looked up again after each of the first two waits, as it may have gone in the meantime.
engine::Sequence PlayerCar::loadLevelNumber() {
    co_await engine::after(3.0);
    if (GameManager::instance)
        engine::show(engine::element(GameManager::instance->gamePlayPanels, 0), true);
    co_await engine::after(1.2);

    if (GameManager* gm = GameManager::instance) {
        // Switched on before endIntro hides the intro's cameras, so the view does not pass through
        // a moment without one.
        engine::show(gm->mainCamera, true);
        // The show is over: its cameras give way to the main one, and the show car makes room
        // for the player's, which starts where it stands.
        if (StartCamAnimTrans::instance) StartCamAnimTrans::instance->endIntro();
        const auto path = vehicleAssetPath(mode::Career, ensureDrivableCar(prefs()));
        log().debug("show player path string : " + path.value_or(""));
        // Without a checkpointsave there is no place to spawn a car, yet the panels below still
        // change.
        if (gm->checkpointsave) {
            const engine::Transform& spawn = gm->checkpointsave->transform();
            if (engine::SceneObject* car =
                    spawnDrivenCar(scene(), mode::Career, spawn.position(), spawn.rotation()))
                gm->driveCar(*car);
        }
        engine::show(engine::element(gm->gamePlayPanels, 0), false);
        engine::show(engine::element(gm->gamePlayPanels, 1), true);
        engine::show(engine::element(gm->gamePlayPanels, 2), false);
        engine::show(gm->carDragPanel, true);
        stopSound(kRaceLoopSound);
        playSound(kRaceLoopSound);
        gm->carController =
            gm->playerCarfff ? gm->playerCarfff->get<engine::CarController>() : nullptr;
    }
    co_await engine::after(0.2);
    stopSequence<"loadLevelNumber">();
}

}  // namespace game
