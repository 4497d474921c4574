// The customisation view's drag area.
#pragma once

#include "cameras/DragAreaFlag.h"

namespace game {

class My_Drag1 : public DragAreaFlag<My_Drag1> {};

}  // namespace game
