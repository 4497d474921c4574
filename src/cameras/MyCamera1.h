// The customisation view's orbit camera: the follow step only, no circling of its own.
#pragma once

#include "cameras/OrbitCamera.h"

namespace game {

class MyCamera1 : public OrbitCamera<MyCamera1, 100> {};

}  // namespace game
