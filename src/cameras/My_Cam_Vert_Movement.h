// Raises and lowers the menu rig's pivot with a vertical drag.
#pragma once

#include "cameras/MyCamera.h"
#include "cameras/My_Drag.h"
#include "cameras/VerticalDrag.h"

namespace game {

class My_Cam_Vert_Movement : public VerticalDrag<My_Cam_Vert_Movement, MyCamera, My_Drag> {};

}  // namespace game
