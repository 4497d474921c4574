#include "track/effects/Liner.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace game {

void Liner::start() {
    if (!OtherObject) {
        log().warning("Liner on '" + object().name() + "': the OtherObject must be attached");
        return;
    }
    // A rope needs something to draw it; one is added when the object has none.
    engine::LineRenderer* renderer = object().get<engine::LineRenderer>();
    if (!renderer) renderer = &object().add<engine::LineRenderer>();
    line = renderer;
    line->width = RopeWidth;
    line->useWorldSpace = true;
    line->positions = {object().transform().position(), OtherObject->transform().position()};
}

void Liner::update() {
    if (!line || !OtherObject) return;
    line->positions.resize(2);
    line->positions[0] = object().transform().position();
    line->positions[1] = OtherObject->transform().position();
}

}  // namespace game
