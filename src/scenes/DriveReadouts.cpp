/*
 * Builds the time pill, the progress bar and the speedometer, and puts a `DriveHud` on the time
 * pill that is given pointers to the parts that change: the time text, the bar's fill and the
 * speed text. The caller gets references to the hud and the three groups.
 */
#include "scenes/DriveReadouts.h"

#include "platform/ui/Image.h"
#include "scenes/UiPalette.h"

namespace game {

DriveReadouts buildDriveReadouts(UiBuilder& ui, engine::SceneObject& top, glm::vec2 clock,
                                 glm::vec2 route, engine::SceneObject& bottom, glm::vec2 meter) {
    engine::SceneObject& timePill = ui.rect("drivetimepill", top, {0.5f, 0.5f}, clock, {280, 62});
    auto& hud = timePill.add<DriveHud>();
    hud.timeText = &ui.text("drivetimetxt", timePill, "0:00.0", {0, 0}, 40);
    ui.backdrop(timePill, kPill, 31.0f);

    engine::SceneObject& progress = ui.rect("driveprogress", top, {0.5f, 0.5f}, route, {900, 40});
    // The bar spans -450 to 310 and the finish pill 330 to 450, so together they fill the 900 wide
    // group with a gap of 20; change one and the other has to move.
    engine::SceneObject& bar =
        ui.rect("driveprogressbar", progress, {0.5f, 0.5f}, {-70, 0}, {760, 22});
    ui.backdrop(bar, kPill, 11.0f);
    engine::SceneObject& filled =
        ui.rect("driveprogressfill", bar, {0.5f, 0.5f}, {0, 0}, {748, 12});
    auto& fill = filled.add<engine::Image>();
    fill.color = kGreen;
    fill.setFillAmount(0.0f);
    hud.progressFill = &fill;
    engine::SceneObject& flag = ui.rect("drivefinish", progress, {0.5f, 0.5f}, {390, 0}, {120, 40});
    ui.text("drivefinishtxt", flag, "FINISH", {0, 0}, 26);
    // A pill like the others, so the word reads over a pale sky.
    ui.backdrop(flag, kPill, 20.0f);

    engine::SceneObject& speed = ui.rect("speedometer", bottom, {0.5f, 0}, meter, {240, 130});
    hud.speedText = &ui.text("speedtxt", speed, "0", {0, 14}, 72);
    ui.text("speedunit", speed, "km/h", {0, -42}, 28).color = kCaption;
    ui.backdrop(speed, kPill, 30.0f);
    return {hud, timePill, progress, speed};
}

}  // namespace game
