// The shape both showroom drag areas share: a static flag that is up while a drag on the area
// lasts. The flag is fed by the engine drag area on the same object.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/DragArea.h"

namespace game {

template <class Self>
class DragAreaFlag : public engine::Behaviour<Self> {
public:
    static inline Self* instance = nullptr;
    static inline bool isdrag = false;

    static constexpr auto operations = engine::operations();

    void OnDrag() { isdrag = true; }
    void OnEndDrag() { isdrag = false; }

    void awake() override {
        instance = static_cast<Self*>(this);
        auto* area = this->object().template get<engine::DragArea>();
        if (!area) return;
        // The area may outlive this component, so the handlers hold a reference that expires.
        engine::Ref<Self> self(static_cast<Self*>(this));
        area->onDrag = [self](glm::vec2) {
            if (self) self->OnDrag();
        };
        area->onEndDrag = [self] {
            if (self) self->OnEndDrag();
        };
    }

    void onDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

}  // namespace game
