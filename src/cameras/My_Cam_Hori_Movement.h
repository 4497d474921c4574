// Turns the menu rig's pivot with a horizontal drag; the drag's direction also steers the
// rig camera's own circling.
#pragma once

#include "cameras/HorizontalDrag.h"
#include "cameras/MyCamera.h"
#include "cameras/My_Drag.h"

namespace game {

class My_Cam_Hori_Movement : public HorizontalDrag<My_Cam_Hori_Movement, MyCamera, My_Drag, true> {
};

}  // namespace game
