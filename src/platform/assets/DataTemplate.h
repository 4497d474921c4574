// A template read from a data file (a level or a car), with the poses the game needs before
// anything is built: where the car starts and the route an autopilot drives.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Template.h"

namespace engine {

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class DataTemplate : public Template {
public:
    DataTemplate(std::string name, Build build, std::optional<Pose> start,
                 std::vector<glm::vec3> route)
        : Template(std::move(name), std::move(build)),
          start_(std::move(start)),
          route_(std::move(route)) {}

    const std::optional<Pose>& startPose() const { return start_; }
    const std::vector<glm::vec3>& route() const { return route_; }

private:
    std::optional<Pose> start_;
    std::vector<glm::vec3> route_;
};

}  // namespace engine
