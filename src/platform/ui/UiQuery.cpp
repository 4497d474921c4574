/*
 * Finds UI elements by name, by binding or by canvas point, in the active and the persistent
 * scene. uiDrawOrder flattens the shown canvases into a bottom-first list, uiObjectAt searches
 * that list from its end, and buttonAt and dragAreaAt climb from the object it finds. No result is
 * cached: each point query rebuilds the list, so it reflects the scene as it stands.
 */
#include "platform/ui/UiQuery.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DragArea.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"

namespace engine {

namespace {

std::array<Scene*, 2> searchOrder(Runtime& runtime) {
    // This order decides which of two equal names is found, and it puts persistent canvases on top
    // when sort orders tie.
    return {&runtime.activeScene(), &runtime.persistentScene()};
}

template <class T>
T* findNamed(Runtime& runtime, std::string_view name) {
    for (Scene* scene : searchOrder(runtime)) {
        for (T* element : scene->findComponents<T>()) {
            if (element->enabled() && element->object().name() == name) return element;
        }
    }
    return nullptr;
}

bool catchesPointer(const SceneObject& object) {
    for (const auto& c : object.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(c.get())) {
            // An image that is no raycast target does not rule the object out; a Button beside it
            // still catches the pointer.
            if (image->raycastTarget) return true;
            continue;
        }
        if (dynamic_cast<const Button*>(c.get()) || dynamic_cast<const DragArea*>(c.get()) ||
            dynamic_cast<const Slider*>(c.get()) || dynamic_cast<const InputField*>(c.get()) ||
            dynamic_cast<const ScrollRect*>(c.get()))
            return true;
    }
    return false;
}

void collectShown(SceneObject& object, std::vector<SceneObject*>& out) {
    // Leaving here drops the whole subtree, so children of a hidden or dying object are not
    // visited.
    if (!object.activeInHierarchy() || object.destroyPending()) return;
    out.push_back(&object);
    for (SceneObject* child : object.transform().children())
        collectShown(*child, out);
}

template <class T>
T* handlerAt(Runtime& runtime, glm::vec2 canvasPoint) {
    // Climbs only from the topmost hit. If no handler is found there, objects beneath it are not
    // tried.
    const SceneObject* hit = uiObjectAt(runtime, canvasPoint);
    return hit ? hit->getInParent<T>() : nullptr;
}

}  // namespace

std::vector<SceneObject*> uiDrawOrder(Runtime& runtime) {
    std::vector<Canvas*> roots;
    for (Scene* scene : searchOrder(runtime)) {
        for (Canvas* canvas : scene->findComponents<Canvas>()) {
            const SceneObject* parent = canvas->object().transform().parent();
            // A nested canvas is reached through its parent's subtree; as a root too, it would be
            // listed twice.
            const bool nested = parent && parent->getInParent<Canvas>();
            if (canvas->enabled() && !nested) roots.push_back(canvas);
        }
    }
    // Stability matters for ties: active canvases with orders 5 and 0 and a persistent one with 5
    // come out as active 0, active 5, persistent 5.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    std::vector<SceneObject*> order;
    for (Canvas* canvas : roots)
        collectShown(canvas->object(), order);
    return order;
}

Button* findButton(Runtime& runtime, std::string_view target) {
    for (Scene* scene : searchOrder(runtime)) {
        for (Button* button : scene->findComponents<Button>()) {
            // Passing over unusable buttons lets a later clickable one with the same name be
            // found.
            if (!button->clickable()) continue;
            if (button->binding == target || button->object().name() == target) return button;
        }
    }
    return nullptr;
}

InputField* findInputField(Runtime& runtime, std::string_view name) {
    return findNamed<InputField>(runtime, name);
}

DragArea* findDragArea(Runtime& runtime, std::string_view name) {
    return findNamed<DragArea>(runtime, name);
}

SceneObject* uiObjectAt(Runtime& runtime, glm::vec2 canvasPoint) {
    const std::vector<SceneObject*> order = uiDrawOrder(runtime);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (catchesPointer(**it) && rectOnCanvas(**it).contains(canvasPoint)) return *it;
    }
    return nullptr;
}

Button* buttonAt(Runtime& runtime, glm::vec2 canvasPoint) {
    Button* button = handlerAt<Button>(runtime, canvasPoint);
    // An unusable button gives nullptr; the search does not go on to another one above it.
    return button && button->clickable() ? button : nullptr;
}

DragArea* dragAreaAt(Runtime& runtime, glm::vec2 canvasPoint) {
    DragArea* area = handlerAt<DragArea>(runtime, canvasPoint);
    return area && area->isActiveAndEnabled() ? area : nullptr;
}

}  // namespace engine
