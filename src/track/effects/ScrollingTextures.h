// A texture that slides over its object's surface at a steady speed, switched by a trigger.
// ScrollingTextures and ScrollingTexturesNew are the same thing under the two names scenes use.
#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace game {

template <class Self>
class TextureScroller : public engine::Behaviour<Self> {
public:
    float horizontalScrollSpeed = 0.0f;
    float verticalScrollSpeed = 0.03f;
    bool scroll = true;

    // The offset follows game time since start, so a pause (time scale 0) holds it and a switch
    // back on jumps to where the time has got to. The renderer's offset is this object's own.
    void fixedUpdate() override {
        if (!scroll) return;
        auto* renderer = this->object().template get<engine::MeshRenderer>();
        if (!renderer) return;
        const auto t = static_cast<float>(this->time().time());
        renderer->textureOffset = {t * horizontalScrollSpeed, t * verticalScrollSpeed, 0.0f};
    }

    void DoActivateTrigger() { scroll = !scroll; }
};

class ScrollingTextures : public TextureScroller<ScrollingTextures> {
public:
    static constexpr auto operations = engine::operations(
        engine::operation("DoActivateTrigger", &ScrollingTextures::DoActivateTrigger));
};

class ScrollingTexturesNew : public TextureScroller<ScrollingTexturesNew> {
public:
    static constexpr auto operations = engine::operations(
        engine::operation("DoActivateTrigger", &ScrollingTexturesNew::DoActivateTrigger));
};

}  // namespace game
