/*
 * Counts timeRemaining down by the frame time and shows it, until a frame finds it at or below
 * zero and stops the clock.
 */
#include "gameplay/TimerScript.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"

namespace game {
namespace {

// At least two digits, as "{0:00}" writes a whole number.
std::string twoDigits(float wholeNumber) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02.0f", static_cast<double>(wholeNumber));
    return buffer;
}

}  // namespace

void TimerScript::start() {
    timerIsRunning = true;
}

void TimerScript::update() {
    if (!timerIsRunning) return;
    if (timeRemaining > 0.0f) {
        timeRemaining -= time().deltaTime();
        DisplayTime(timeRemaining);
    } else {
        log().debug("Time has run out!");
        timeRemaining = 0.0f;
        timerIsRunning = false;
    }
}

void TimerScript::DisplayTime(float timeToDisplay) {
    // The extra second rounds the display up: 9.5 s left shows 00:10, exactly 60 s shows 01:01,
    // and a last frame that overshoots to -0.01 s shows 00:00.
    timeToDisplay += 1.0f;
    const float minutes = std::floor(timeToDisplay / 60.0f);
    const float seconds = std::floor(std::fmod(timeToDisplay, 60.0f));
    if (timeText) timeText->text = twoDigits(minutes) + ":" + twoDigits(seconds);
}

}  // namespace game
