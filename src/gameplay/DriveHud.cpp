/*
 * Advances the run clock and refreshes the read-outs each frame. setRoute and startRun can come in
 * either order, since each resets only its own fields. Until startRun gives a car, only the time
 * is written.
 */
#include "gameplay/DriveHud.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/vehicle/CarController.h"

namespace game {

// A negative speed shows as 0, and 86.5 rounds up to "87".
std::string DriveHud::speedLine(float kmh) {
    return std::to_string(static_cast<int>(std::lround(std::max(0.0f, kmh))));
}

std::string DriveHud::timeLine(float seconds) {
    // Whole tenths, cut off and not rounded: 42.39 seconds gives 423 and "0:42.3"; 725 seconds
    // gives 7250 and "12:05.0".
    const long tenths = static_cast<long>(std::floor(std::max(0.0f, seconds) * 10.0f));
    char line[32];
    std::snprintf(line, sizeof line, "%ld:%02ld.%ld", tenths / 600, (tenths / 10) % 60,
                  tenths % 10);
    return line;
}

void DriveHud::setRoute(std::vector<glm::vec3> route) {
    route_ = RouteProgress(std::move(route));
    leg_ = 0;
    progress_ = 0.0f;
}

void DriveHud::startRun(engine::SceneObject& car) {
    car_ = &car;
    elapsed_ = 0.0f;
    running_ = true;
}

void DriveHud::update() {
    if (running_) elapsed_ += runtime().clock().deltaTime();
    if (timeText) timeText->text = timeLine(elapsed_);

    const engine::SceneObject* car = car_.get();
    if (!car) return;
    if (speedText) {
        const auto* controller = car->get<engine::CarController>();
        speedText->text = speedLine(controller ? controller->speed() : 0.0f);
    }
    // An empty route would divide by zero; the bar then keeps the 0 that setRoute stored.
    if (route_.length() > 0.0f) {
        progress_ = std::clamp(
            route_.distanceOf(car->transform().position(), leg_) / route_.length(), 0.0f, 1.0f);
    }
    if (progressFill) progressFill->setFillAmount(progress_);
}

}  // namespace game
