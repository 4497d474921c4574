// A canvas and helpers to lay out elements on it, for the UI suites.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "support/RuntimeFixture.h"

namespace ui_test {

struct Placement {
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f, 100.0f};
};

class UiFixture : public testing_support::RuntimeFixture {
protected:
    engine::SceneObject& makeCanvas(std::string name, int sortOrder = 0,
                                    engine::Scene* in = nullptr) {
        engine::SceneObject& o = (in ? *in : scene()).create(std::move(name));
        o.add<engine::Canvas>().sortOrder = sortOrder;
        return o;
    }
    engine::SceneObject& element(std::string name, engine::SceneObject& parent,
                                 const Placement& at) {
        engine::SceneObject& o = parent.scene().create(std::move(name), &parent);
        auto& rect = o.add<engine::UiRect>();
        rect.anchor = at.anchor;
        rect.pivot = at.pivot;
        rect.position = at.position;
        rect.size = at.size;
        return o;
    }
    // A bottom-left anchored element: `x, y` is its bottom-left corner inside the parent.
    engine::SceneObject& box(std::string name, engine::SceneObject& parent, float x, float y,
                             float w, float h) {
        return element(std::move(name), parent, {{0, 0}, {0, 0}, {x, y}, {w, h}});
    }
};

}  // namespace ui_test
