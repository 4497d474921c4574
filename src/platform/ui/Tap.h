// Tapping the UI as a finger does: a button is reached only at its centre, through whatever
// lies on top there. Play scripts and scene tests press buttons through this, so a button that
// a player could not reach cannot be pressed by a test either.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Button;
class Runtime;

// Why a player could not tap the button now (hidden, not interactable, off the canvas, or
// covered, naming what lies on top), or nothing when a tap at its centre reaches it.
std::optional<std::string> whyUnreachable(Runtime& runtime, const Button& button);

// Taps the button whose binding or object name is `target`. Of several that match, the first
// a player can reach takes the tap; when none can, the reason names the first shown one.
// Returns why the tap failed, or nothing when it landed.
std::optional<std::string> tapButton(Runtime& runtime, std::string_view target);

// A press and release at a canvas point, routed through the UI events as a touch.
void tapAt(Runtime& runtime, glm::vec2 canvasPoint);

// Every button a tap could reach now, topmost canvas first.
std::vector<Button*> tappableButtons(Runtime& runtime);

// The text scripts and people use for a button: its binding, or its name when it has none.
std::string buttonLabel(const Button& button);

}  // namespace engine
