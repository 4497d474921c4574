/*
 * Runs the level intro as one timed sequence that switches between four cameras and starts or
 * stops the keyed moves of the helicopter, car and balloon. camAnimChange begins it, and endIntro,
 * which PlayerCar calls when the driven car takes over, cuts it off and hides its parts. Other
 * code reaches it through the static instance.
 */
#include "gameplay/StartCamAnimTrans.h"

#include "cameras/CameraShake.h"
#include "gameplay/PathAnimator.h"
#include "garage/DrivenCar.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"

namespace game {

namespace {

using Object = StartCamAnimTrans::Object;

template <class T>
void setEnabledOn(const Object& target, bool enabled) {
    if (!target) return;
    if (auto* c = target->get<T>()) c->setEnabled(enabled);
}

}  // namespace

void StartCamAnimTrans::start() {
    instance = this;
    // The show car is the one the player will drive: the stored choice, if the player owns it.
    engine::show(engine::element(allcarscutscene, ensureDrivableCar(prefs())), true);
}

void StartCamAnimTrans::onDestroy() {
    if (instance == this) instance = nullptr;
}

void StartCamAnimTrans::camAnimChange() {
    startSequence<"addSomeDelay">();
}

// The camera cuts fall at 3.3, 9.3 and 12.3 seconds after the start, with the second camera's
// shake at 6.3 and the car's release at 10.3.
engine::Sequence StartCamAnimTrans::addSomeDelay() {
    if (auto* own = object().get<PathAnimator>()) own->setEnabled(false);
    if (auto* own = object().get<engine::Camera>()) own->setEnabled(false);
    engine::show(firstCamTrans, true);
    setEnabledOn<PathAnimator>(heliAnim, true);
    setEnabledOn<PathAnimator>(carAnim, true);
    co_await engine::after(3.3);

    engine::show(firstCamTrans, false);
    engine::show(secondCamTrans, true);
    co_await engine::after(3.0);

    setEnabledOn<CameraShake>(secondCamTrans, true);
    co_await engine::after(3.0);

    engine::show(secondCamTrans, false);
    engine::show(thirdCamTrans, true);
    engine::show(lineRendererObj, false);
    co_await engine::after(1.0);

    // The animator has to stop before the body takes over, or its update would keep writing the
    // keyed pose over the fall.
    setEnabledOn<PathAnimator>(carAnim, false);
    if (carAnim && !carAnim->get<engine::RigidBody>()) {
        auto& body = carAnim->add<engine::RigidBody>();
        body.setMass(kDropMass);
        body.setDrag(balloonDrag);
    }
    engine::show(balloonObj, true);
    setEnabledOn<PathAnimator>(balloonObj, true);
    co_await engine::after(2.0);

    engine::show(thirdCamTrans, false);
    engine::show(fourthCamTrans, true);
    co_await engine::after(0.1);

    stopSequence<"addSomeDelay">();
}

void StartCamAnimTrans::endIntro() {
    // Stopped first, so that no later step can show a camera or the balloon again once the parts
    // are hidden.
    stopSequence<"addSomeDelay">();
    if (auto* own = object().get<engine::Camera>()) own->setEnabled(false);
    for (const Object& part : {firstCamTrans, secondCamTrans, thirdCamTrans, fourthCamTrans,
                               heliAnim, lineRendererObj, balloonObj, carAnim})
        engine::show(part, false);
}

}  // namespace game
