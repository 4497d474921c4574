// The game's component classes that no shipped scene or level file places, each with the
// reason. Every other component class must be placed somewhere; the scene census test holds
// both lists to that.
#pragma once

#include <span>
#include <string_view>

namespace game {

struct UnplacedComponent {
    std::string_view name;    // the class name, as level files would name it
    std::string_view reason;  // why no scene carries it
};

std::span<const UnplacedComponent> unplacedComponents();

// The reason `name` is unplaced, or empty when it is meant to be placed.
std::string_view whyUnplaced(std::string_view name);

}  // namespace game
