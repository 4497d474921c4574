/*
 * Circles the camera about its stored point, 12 degrees a second at speed 4, except during drags
 * and glides.
 */
#include "cameras/MyCamera.h"

namespace game {

void MyCamera::awake() {
    OrbitCamera::awake();
    inverse = false;
}

void MyCamera::update() {
    if (isDrag || gliding()) return;
    const float degrees = time().deltaTime() * 3.0f * speed;
    rotateAround(object().transform(), point, inverse ? -degrees : degrees);
}

}  // namespace game
