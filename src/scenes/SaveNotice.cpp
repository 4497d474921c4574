/*
 * Puts up a warning banner with the reason and an OK button, on a canvas of its own in the
 * persistent scene. The builder is a local, gone when the function returns; the objects it made
 * stay with the scene.
 */
#include "scenes/SaveNotice.h"

#include "platform/core/Ref.h"
#include "platform/ui/Canvas.h"
#include "scenes/SceneBuilder.h"
#include "scenes/UiPalette.h"

namespace game {

namespace {

// Above every screen's canvas, the splash's and the ad screens' included.
constexpr int kNoticeSortOrder = 1000;

}  // namespace

void showSaveNotice(engine::Runtime& runtime, const std::string& why) {
    UiBuilder ui(runtime.persistentScene());
    engine::SceneObject& root = ui.canvas(std::string(kSaveNoticeName));
    root.get<engine::Canvas>()->sortOrder = kNoticeSortOrder;
    engine::SceneObject& banner =
        ui.plate("savenotice.banner", root, {0, -440}, {1640, 170}, {0.55f, 0.12f, 0.1f, 0.94f});
    ui.text("savenotice.title", banner, "PROGRESS CANNOT BE SAVED", {-150, 34}, 40).color = kGold;
    ui.text("savenotice.why", banner, why, {-150, -30}, 26);
    // The handler holds a Ref, not the reference, as the tap comes long after this call;
    // dismissing hides the canvas and does not destroy it.
    ui.button(banner, std::string(kSaveNoticeOkButton),
              ButtonCall::sceneStep("dismiss",
                                    [object = engine::Ref<engine::SceneObject>(&root)] {
                                        if (object) object->setActive(false);
                                    }),
              "OK", {690, 0}, kBlue, {200, 110});
}

}  // namespace game
