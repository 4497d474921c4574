/*
 * Turns the camera about the tagged object's position each frame, by rate times frame time;
 * without such an object it stays put.
 */
#include "cameras/CameraRotateAround.h"

#include "cameras/OrbitMath.h"
#include "platform/core/Clock.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace game {

void CameraRotateAround::update() {
    const engine::SceneObject* player = scene().findWithTag("Player");
    if (!player) return;
    rotateAround(object().transform(), player->transform().position(),
                 speedMod * time().deltaTime());
}

}  // namespace game
