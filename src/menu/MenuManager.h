// The main flow's menu manager: panel flow, mode choice and the statics the menu hands to play.
#pragma once

#include "platform/core/Component.h"

namespace game {

class MenuManager : public engine::Behaviour<MenuManager> {
public:
    static inline MenuManager* instance = nullptr;
    // The chosen game mode (see store/Progress.h); 0 whenever a menu manager is created.
    static inline int singleModeIntValue = 0;
    // The mode group: 0 none, 1 single player, 2 multiplayer.
    static inline int modeselectionInt = 0;

    static constexpr auto operations = engine::operations();

    void awake() override;
    void onDestroy() override;
};

}  // namespace game
