/*
 * Builds a hidden group on the given canvas: two black bars and a caption, handed to a
 * SlowMotionCue together with the predicate that tells it whether a shot is running.
 */
#include "scenes/SlowMotionCueView.h"

#include "gameplay/SlowMotionCue.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace game {

void addSlowMotionCue(UiBuilder& ui, engine::SceneObject& canvas,
                      std::function<bool()> shotRunning) {
    engine::SceneObject& root =
        ui.rect("slowmotioncue", canvas, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    auto& cue = root.add<SlowMotionCue>();
    cue.shotRunning = std::move(shotRunning);
    // The bars let every tap through.
    const auto bar = [&](const char* name, float edge) -> engine::UiRect& {
        // The bar starts with no height. Anchor and pivot share one edge, so a height set later
        // grows inward: edge 1 downward from the top, edge 0 upward from the bottom.
        engine::SceneObject& b = ui.rect(name, root, {0.5f, edge}, {0, 0}, {1920, 0});
        auto* rect = b.get<engine::UiRect>();
        rect->pivot = {0.5f, edge};
        auto& image = b.add<engine::Image>();
        image.color = {0.0f, 0.0f, 0.0f, 0.92f};
        image.raycastTarget = false;
        b.setActive(false);
        return *rect;
    };
    cue.topBar = bar("slowmotionbar.top", 1.0f);
    cue.bottomBar = bar("slowmotionbar.bottom", 0.0f);
    engine::Text& caption = ui.text("slowmotioncaption", root, "SLOW MOTION", {0, 280}, 60);
    caption.color = {1.0f, 0.85f, 0.35f, 1.0f};
    caption.object().setActive(false);
    cue.caption = caption;
}

}  // namespace game
