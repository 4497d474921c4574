// The gameplay scene's manager: level start by mode, results and rewards.
#pragma once

#include "platform/core/Component.h"

namespace game {

class GameManager : public engine::Behaviour<GameManager> {
public:
    static inline GameManager* instance = nullptr;
    // The shared win and failure signals the player car raises and the manager handles.
    static inline bool winbool = false;
    static inline bool failbool = false;
    // Which rewarded offer the player chose last.
    static inline bool cash_double = false;
    static inline bool skiplevel = false;

    static constexpr auto operations = engine::operations();

    void start() override;
    void onDestroy() override;
};

}  // namespace game
