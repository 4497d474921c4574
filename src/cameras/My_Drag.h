// The menu rig's drag area.
#pragma once

#include "cameras/DragAreaFlag.h"

namespace game {

class My_Drag : public DragAreaFlag<My_Drag> {};

}  // namespace game
