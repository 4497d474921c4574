// A count-down shown as "mm:ss" on a level object (the free-mode timer); it signals nothing.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace game {

class TimerScript : public engine::Behaviour<TimerScript> {
public:
    float timeRemaining = 10.0f;
    bool timerIsRunning = false;
    engine::Ref<engine::Text> timeText;

    void start() override;
    void update() override;
    void DisplayTime(float timeToDisplay);
};

}  // namespace game
