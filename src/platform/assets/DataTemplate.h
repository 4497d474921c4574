// A template read from a data file (a level or a car), with what the game needs before
// anything is built: where the car starts, where the camera first looks from, the route an
// autopilot drives and the intro the level opens with.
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
                 std::vector<glm::vec3> route, std::optional<Pose> camera = std::nullopt,
                 std::string intro = {})
        : Template(std::move(name), std::move(build)),
          start_(std::move(start)),
          camera_(std::move(camera)),
          route_(std::move(route)),
          intro_(std::move(intro)) {}

    const std::optional<Pose>& startPose() const { return start_; }
    const std::optional<Pose>& cameraPose() const { return camera_; }
    const std::vector<glm::vec3>& route() const { return route_; }
    // The show before the level is driven ("helicopter", "cameras"); empty for none.
    const std::string& intro() const { return intro_; }

private:
    std::optional<Pose> start_;
    std::optional<Pose> camera_;
    std::vector<glm::vec3> route_;
    std::string intro_;
};

}  // namespace engine
