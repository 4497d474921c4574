// Turns the customisation view's pivot with a horizontal drag.
#pragma once

#include "cameras/HorizontalDrag.h"
#include "cameras/MyCamera1.h"
#include "cameras/My_Drag1.h"

namespace game {

class My_Cam_Hori_Movement1
    : public HorizontalDrag<My_Cam_Hori_Movement1, MyCamera1, My_Drag1, false> {};

}  // namespace game
