// Raises and lowers the customisation view's pivot with a vertical drag.
#pragma once

#include "cameras/MyCamera1.h"
#include "cameras/My_Drag1.h"
#include "cameras/VerticalDrag.h"

namespace game {

class My_Cam_Vert_Movement1 : public VerticalDrag<My_Cam_Vert_Movement1, MyCamera1, My_Drag1> {};

}  // namespace game
