// The garage flow's level selection screen: mode panels, level pages, locks and the video offer
// for a locked level. Its statics carry the chosen mode and level into the gameplay scene.
#pragma once

#include "platform/core/Component.h"

namespace game::garageflow {

class LevelSelection : public engine::Behaviour<LevelSelection> {
public:
    static inline LevelSelection* instance = nullptr;
    static inline int modeValue = 1;
    static inline int mode1lvlno = 0;
    static inline int newmode1lvlvalues = 0;
    static inline int newmode2lvlvalues = 0;
    static inline int newmode3lvlvalues = 0;
    static inline int newmode4lvlvalues = 0;
    static inline int newmode5lvlvalues = 0;
    static inline int level_number = 0;
    static inline bool level_unlock = false;
};

}  // namespace game::garageflow
