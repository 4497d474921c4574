// The read-outs over every driven level of both front-ends: the car's speed, how far along the
// route to the finish it is, and the level's running time. The time is game time, so it stands
// still while the game is paused and slows with the slow-motion shots, as the physics does.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "gameplay/race/RouteProgress.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class DriveHud : public engine::Component {
public:
    engine::Ref<engine::Text> speedText;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Image> progressFill;

    // The level's route from start to finish; an empty one (free roam) leaves the bar empty.
    void setRoute(std::vector<glm::vec3> route);
    // Follows `car`, with the clock from zero, when the player gets it; the clock runs until the
    // level is won or lost, so the time shown is the time of the run.
    void startRun(engine::SceneObject& car);
    void stopClock() { running_ = false; }
    bool clockRunning() const { return running_; }
    float elapsed() const { return elapsed_; }
    // 0 at the start, 1 at the finish.
    float progress() const { return progress_; }

    void update() override;

    // Whole km/h, as the car's controller gives them: "87".
    static std::string speedLine(float kmh);
    // "0:42.3", "12:05.0": minutes, seconds and tenths, never rounded up past the time run.
    static std::string timeLine(float seconds);

private:
    engine::Ref<engine::SceneObject> car_;
    RouteProgress route_;
    std::size_t leg_ = 0;
    float elapsed_ = 0.0f;
    float progress_ = 0.0f;
    bool running_ = false;
};

}  // namespace game
