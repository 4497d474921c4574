// Finding UI elements by name or binding, and by a point on the canvas, across the active
// scene and the objects that survive scene loads. Play scripts and the input layer use these.
#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Button;
class DragArea;
class InputField;
class Runtime;
class SceneObject;

// The first clickable button (active scene first, then the survivors, each in creation order)
// whose binding or object name is `target`.
Button* findButton(Runtime& runtime, std::string_view target);
// The first shown, enabled element on an object of that name.
InputField* findInputField(Runtime& runtime, std::string_view name);
DragArea* findDragArea(Runtime& runtime, std::string_view name);

// Every shown object under a root canvas, bottom first: canvases by sort order (survivors over
// the active scene when equal), then parents under children and earlier siblings under later
// ones. Drawing and hit testing both follow it.
std::vector<SceneObject*> uiDrawOrder(Runtime& runtime);
// The topmost shown object under a canvas point that catches the pointer (a button, a drag
// area, a slider, a text input, a scroll view, or an image that is a raycast target), in
// uiDrawOrder.
SceneObject* uiObjectAt(Runtime& runtime, glm::vec2 canvasPoint);
// The element that takes a tap at the point: the nearest one at or above the topmost object
// there. Anything on top blocks what lies beneath, so a panel's backdrop shields the buttons
// behind it; nullptr when that element is missing or cannot be used.
Button* buttonAt(Runtime& runtime, glm::vec2 canvasPoint);
DragArea* dragAreaAt(Runtime& runtime, glm::vec2 canvasPoint);

}  // namespace engine
