// The menu rig's orbit camera: follows its pivot and circles it on its own while nobody drags.
#pragma once

#include "cameras/OrbitCamera.h"

namespace game {

class MyCamera : public OrbitCamera<MyCamera, 400> {
public:
    static inline bool inverse = false;  // circle the other way round

    void awake() override;
    void update() override;
};

}  // namespace game
