// Moves a scroll content panel sideways, for the panel buttons that page through it.
#pragma once

#include "platform/core/Component.h"

namespace game {

class scroll : public engine::Behaviour<scroll> {
public:
    static constexpr float kHomeX = 786.0f;  // the panel's home position on world x

    static inline scroll* instance = nullptr;

    void awake() override;
    void onDestroy() override;

    void MoveContentPane(float value);
    void MoveContentPanel();

    static constexpr auto operations = engine::operations();
};

}  // namespace game
