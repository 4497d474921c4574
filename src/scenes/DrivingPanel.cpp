/*
 * Builds the driving settings panel, the button that opens it and the screen that asks for a way
 * to steer. Both screens share `steeringTile`, which draws its picture from plain rectangles and
 * glyphs and runs the `ButtonCall` it is handed. The builders copy the hooks from `DrivingWiring`
 * into a component, bind the buttons to that component's operations and store the widgets it needs
 * in its fields. Both screens are built complete and left inactive. The panel has to exist before
 * `buildDrivingButton`, which binds to it.
 */
#include "scenes/DrivingPanel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/ui/UiRect.h"
#include "scenes/UiPalette.h"

namespace game {
namespace {

using engine::SceneObject;

struct SteeringInput {
    const char* name;
    const char* caption;
    const char* how;
};
// The position here is the control number: 0 buttons, 1 wheel, 2 tilt. `steeringTile` chooses the
// picture by it and both screens pass it to their operation, so a change of order has to be made
// in all of those places. `name` also ends the tile's object names, as in "pickSteering.wheel".
constexpr std::array<SteeringInput, 3> kInputs{{{"buttons", "BUTTONS", "Tap the arrows"},
                                                {"wheel", "WHEEL", "Drag the wheel round"},
                                                {"tilt", "TILT", "Tilt the phone"}}};

// Picture parts never catch a tap: the tile under them does.
SceneObject& shape(UiBuilder& ui, SceneObject& parent, const std::string& name, glm::vec2 at,
                   glm::vec2 size, glm::vec4 colour, float radius) {
    // `at` is measured from the parent's centre. A radius of half the size makes a circle, as the
    // wheel, the hub and the thumb use it.
    SceneObject& o = ui.rect(name, parent, {0.5f, 0.5f}, at, size);
    ui.backdrop(o, colour, radius);
    return o;
}

// The size is cut to a whole number, so 22 * 1.05 = 23.1 is drawn at 23.
void glyph(UiBuilder& ui, SceneObject& parent, const std::string& name, const std::string& text,
           glm::vec2 at, float size, glm::vec4 colour = {1, 1, 1, 1}) {
    ui.text(name, parent, text, at, static_cast<int>(size)).color = colour;
}

// A landscape phone with a strip of road on its screen; returns the screen to draw on.
SceneObject& phone(UiBuilder& ui, SceneObject& parent, glm::vec2 at, float u) {
    // `u` scales the whole picture, so each offset, size and radius has to be multiplied by it;
    // one left out would drift as the tile size changes.
    SceneObject& body = shape(ui, parent, "phone", at, {220 * u, 124 * u}, kMetal, 22 * u);
    SceneObject& screen = shape(ui, body, "screen", {0, 0}, {196 * u, 104 * u}, kScreen, 12 * u);
    shape(ui, screen, "road", {0, 0}, {40 * u, 104 * u}, kRoad, 0);
    shape(ui, screen, "car", {0, -18 * u}, {22 * u, 32 * u}, kRed, 5 * u);
    return screen;
}

// Arrow buttons on the left of the screen, the pedal on the right: how buttons drive.
void buttonsPicture(UiBuilder& ui, SceneObject& at, float u) {
    SceneObject& screen = phone(ui, at, {0, 0}, u);
    for (int i = 0; i < 2; ++i) {
        SceneObject& b =
            shape(ui, screen, i == 0 ? "leftarrow" : "rightarrow",
                  {(i == 0 ? -78.0f : -44.0f) * u, -24 * u}, {28 * u, 28 * u}, kBlue, 7 * u);
        glyph(ui, b, "arrowglyph", i == 0 ? "<" : ">", {0, 2 * u}, 22 * u);
    }
    shape(ui, screen, "pedal", {72 * u, -20 * u}, {26 * u, 40 * u}, kGreen, 6 * u);
    // A thumb on the right arrow, so the picture says "tap".
    shape(ui, screen, "thumb", {-40 * u, -42 * u}, {24 * u, 24 * u}, {1.0f, 0.8f, 0.6f, 0.9f},
          12 * u);
}

// The phone leant to one side between two turning arrows: steering by tilting the phone. The
// UI draws no turned rectangles, so the phone is sheared from thin upright slices.
void tiltPicture(UiBuilder& ui, SceneObject& at, float u) {
    constexpr int kSlices = 44;
    constexpr float kWidth = 220.0f;
    constexpr float kLean = 0.26f;  // about 15 degrees
    const float slice = kWidth / static_cast<float>(kSlices);
    // 44 slices of 5 units have their centres from -107.5 to 107.5. Each is shifted by -x * kLean,
    // so the left end sits about 28 units up and the right end as far down.
    for (int i = 0; i < kSlices; ++i) {
        const float x = -kWidth * 0.5f + (static_cast<float>(i) + 0.5f) * slice;
        const float edge = kWidth * 0.5f - std::abs(x);
        const glm::vec2 at2{x * u, -x * kLean * u};
        const std::string n = "phoneslice" + std::to_string(i);
        // Body, screen, road and car, each cut to this slice's width.
        const float bodyHeight = edge < slice ? 104.0f : 124.0f;  // the rounded ends
        // The extra 0.6 makes neighbouring slices overlap a little, so no seams show between them.
        shape(ui, at, n, at2, {(slice + 0.6f) * u, bodyHeight * u}, kMetal, 0);
        if (edge > 12.0f)
            shape(ui, at, n + "screen", at2, {(slice + 0.6f) * u, 104 * u},
                  std::abs(x) < 20.0f ? kRoad : kScreen, 0);
        // The x ranges pick whole slices by their centres: the car takes the four at 2.5 and 7.5
        // either side of the middle, the road eight, and the pedal the five from 62.5 to 82.5.
        // That comes close to the widths `phone` and `buttonsPicture` draw upright.
        if (std::abs(x) < 11.0f)
            shape(ui, at, n + "car", at2 + glm::vec2(0, -18 * u), {(slice + 0.6f) * u, 32 * u},
                  kRed, 0);
        if (x > 59.0f && x < 85.0f)
            shape(ui, at, n + "pedal", at2 + glm::vec2(0, -20 * u), {(slice + 0.6f) * u, 40 * u},
                  kGreen, 0);
    }
    glyph(ui, at, "tiltleft", "\u21BA", {-152 * u, 64 * u}, 58 * u, kGold);
    glyph(ui, at, "tiltright", "\u21BB", {152 * u, -10 * u}, 58 * u, kGold);
}

// A round wheel with its spokes and the knob the thumb drags.
void wheelPicture(UiBuilder& ui, SceneObject& at, float u) {
    // The inner disc in the tile's own colour leaves a ring 16 units wide. The spokes belong to
    // that disc and the knob to the rim, where it sits at the top of the ring.
    SceneObject& rim = shape(ui, at, "wheelrim", {0, 0}, {150 * u, 150 * u}, kMetal, 75 * u);
    SceneObject& inner = shape(ui, rim, "wheelinner", {0, 0}, {118 * u, 118 * u}, kTile, 59 * u);
    shape(ui, inner, "spokeacross", {0, 4 * u}, {118 * u, 14 * u}, kMetal, 7 * u);
    shape(ui, inner, "spokedown", {0, -28 * u}, {14 * u, 62 * u}, kMetal, 7 * u);
    shape(ui, inner, "hub", {0, 4 * u}, {40 * u, 40 * u}, kGrey, 20 * u);
    shape(ui, rim, "wheelknob", {0, 62 * u}, {24 * u, 24 * u}, kRed, 12 * u);
    glyph(ui, at, "turnleft", "\u21BA", {-112 * u, 50 * u}, 48 * u, kGold);
    glyph(ui, at, "turnright", "\u21BB", {112 * u, 50 * u}, 48 * u, kGold);
}

// One tile: the picture, the name and a line on how it steers, over a gold rim when chosen.
SceneObject& steeringTile(UiBuilder& ui, SceneObject& parent, const std::string& prefix,
                          int control, glm::vec2 at, glm::vec2 size, ButtonCall pick) {
    // `control` is not checked, so it has to be 0 to 2. The rim is made before the button and is
    // 20 larger each way, which leaves 10 units of gold showing on every side. It is a sibling of
    // the button, so the caller can recolour it without touching the tile.
    const SteeringInput& input = kInputs[static_cast<std::size_t>(control)];
    SceneObject& rim = shape(ui, parent, prefix + "_select." + input.name, at,
                             size + glm::vec2(20, 20), kGold, 34);
    const std::string name = prefix + "." + input.name;
    engine::Button& b = ui.button(parent, name, std::move(pick), "", at, kTile, size);
    b.object().get<engine::Image>()->cornerRadius = 28.0f;
    // The captions scale with the tile's width; the picture fills the room above them.
    const float c = size.x / 420.0f;
    const float captions = 130.0f * c;
    // The tighter of width and height decides. A 420 x 290 tile has 130 for captions and is bound
    // by its height: (290 - 130 - 30) / 170 = 0.76. A 540 x 520 tile is bound by its width: 540 /
    // 340 = 1.59.
    const float u = std::min(size.x / 340.0f, (size.y - captions - 30.0f) / 170.0f);
    // Raised by half the caption height, which centres the picture in the room above the captions.
    SceneObject& picture = ui.rect(name + "picture", b.object(), {0.5f, 0.5f}, {0, captions * 0.5f},
                                   {300 * u, 220 * u});
    if (control == 0) buttonsPicture(ui, picture, u);
    if (control == 1) wheelPicture(ui, picture, u);
    if (control == 2) tiltPicture(ui, picture, u);
    // Caption heights are counted up from the tile's bottom edge, so they stay put there when the
    // tile grows taller.
    glyph(ui, b.object(), name + "caption", input.caption, {0, -size.y * 0.5f + 92 * c}, 46 * c);
    glyph(ui, b.object(), name + "how", input.how, {0, -size.y * 0.5f + 42 * c}, 30 * c, kCaption);
    return rim;
}

void rowCaption(UiBuilder& ui, SceneObject& parent, const std::string& name,
                const std::string& caption, const std::string& detail, float y) {
    engine::Text& t = ui.text(name, parent, caption, {0, 0}, 44);
    auto* rect = t.object().get<engine::UiRect>();
    // With the pivot on the left edge, `position` is where the text starts, so captions of any
    // length line up at -760. The 760 width ends at the panel's middle, clear of the controls on
    // the right.
    rect->pivot = {0, 0.5f};
    rect->position = {-760, y + 18};
    rect->size = {760, 60};
    t.alignment = engine::TextAlignment::MiddleLeft;
    engine::Text& d = ui.text(name + "detail", parent, detail, {0, 0}, 28);
    auto* drect = d.object().get<engine::UiRect>();
    drect->pivot = {0, 0.5f};
    drect->position = {-760, y - 30};
    drect->size = {760, 40};
    d.alignment = engine::TextAlignment::MiddleLeft;
    d.color = kCaption;
}

DriveSettingsPanel::Toggle toggleRow(UiBuilder& ui, SceneObject& p, const std::string& name,
                                     const std::string& caption, const std::string& detail, float y,
                                     ButtonCall toggle) {
    rowCaption(ui, p, name + "caption", caption, detail, y);
    engine::Button& b = ui.button(p, name, std::move(toggle), "OFF", {560, y}, kGrey, {260, 100});
    // The button's label is its first child.
    engine::SceneObject* label = b.object().transform().child(0);
    // Hands back the button's image and label for the component to keep; the label is null when
    // the button has no child. "OFF" and grey are only what the button is built with.
    return {b.object().get<engine::Image>(), label ? label->get<engine::Text>() : nullptr};
}

}  // namespace

DriveSettingsPanel& buildDrivingPanel(UiBuilder& ui, SceneObject& parent,
                                      const DrivingWiring& wiring) {
    SceneObject& p = ui.panel("drivingpanel", parent, wiring.shade);
    // The component sits on the panel object itself, and every button below is bound to it.
    auto& panel = p.add<DriveSettingsPanel>();
    panel.setSteering = wiring.setSteering;
    panel.click = wiring.click;
    panel.changed = wiring.changed;
    panel.leftHandedKey = wiring.leftHandedKey;
    // The scene's own click, when it has one, follows its sound setting.
    const bool ownClick = static_cast<bool>(wiring.click);

    // Under the small banner at the top.
    ui.text("drivingtitle", p, "DRIVING", {0, 378}, 56);
    const Placement tiles = UiBuilder::row({0, 184}, 470, 3);
    // `i` is at once the tile's entry in `kInputs`, the argument of `pickSteering` and the
    // highlight slot, so the three have to keep the same order.
    for (int i = 0; i < 3; ++i) {
        SceneObject& rim = steeringTile(ui, p, "pickSteering", i, tiles[i], {420, 290},
                                        call<"pickSteering">(panel, i).ownClick(ownClick));
        panel.steeringHighlights[static_cast<std::size_t>(i)] = rim;
    }

    rowCaption(ui, p, "sensitivitycaption", "STEERING SENSITIVITY",
               "How far the wheels turn for your input", -20);
    // The value between its two steps.
    const Placement steps = UiBuilder::row({560, -20}, 160, 3);
    // The two buttons share one operation and differ only in the sign of its argument: -1 here, 1
    // for the "+" button.
    ui.button(p, "steerSensitivityStep.down",
              call<"steerSensitivityStep">(panel, -1).ownClick(ownClick), "-", steps[0], kBlue,
              {110, 100});
    panel.sensitivityValue = &ui.text("sensitivityvalue", p, "100%", steps[1], 48);
    ui.backdrop(panel.sensitivityValue->object(), kPlate, 20.0f);
    panel.sensitivityValue->object().get<engine::UiRect>()->size = {180, 90};
    ui.button(p, "steerSensitivityStep.up",
              call<"steerSensitivityStep">(panel, 1).ownClick(ownClick), "+", steps[2], kBlue,
              {110, 100});

    panel.autoAccelerate = toggleRow(ui, p, "toggleAutoAccelerate", "AUTO-ACCELERATE",
                                     "The car drives on by itself; brake to slow down", -140,
                                     call<"toggleAutoAccelerate">(panel).ownClick(ownClick));
    panel.leftHanded = toggleRow(ui, p, "toggleLeftHanded", "LEFT-HANDED",
                                 "Gas, brake and nitro on the left, steering on the right", -260,
                                 call<"toggleLeftHanded">(panel).ownClick(ownClick));

    ui.button(p, "closeDriving", call<"closeDriving">(panel).ownClick(ownClick), "BACK", {0, -410},
              kGreen, {360, 110});
    // Hidden once everything is in place; the button from `buildDrivingButton` runs `openDriving`
    // on this panel.
    p.setActive(false);
    return panel;
}

engine::Button& buildDrivingButton(UiBuilder& ui, SceneObject& parent, DriveSettingsPanel& driving,
                                   const DrivingWiring& wiring, glm::vec2 at, glm::vec2 size) {
    engine::Button& b =
        ui.button(parent, "openDriving",
                  call<"openDriving">(driving).ownClick(static_cast<bool>(wiring.click)), "DRIVING",
                  at, kBlue, size);
    // The panel stays over everything else on the settings panel, this button included.
    SceneObject& panel = driving.object();
    // A sibling index means something only among children of the same parent, so a panel kept
    // elsewhere is left where it is. This runs after the button is added, so the child count
    // includes it and the panel ends up last.
    if (panel.transform().parent() == &parent)
        panel.transform().setSiblingIndex(parent.transform().childCount() - 1);
    return b;
}

SteeringChoice& buildSteeringChoice(UiBuilder& ui, SceneObject& canvas, const DrivingWiring& wiring,
                                    std::string_view afterKey) {
    SceneObject& p = ui.panel("steeringchoice", canvas, {0.04f, 0.06f, 0.1f, 0.985f});
    // The component goes on the canvas, not on the panel it controls, so switching the panel off
    // does not switch off the component as well.
    auto& choice = canvas.add<SteeringChoice>();
    choice.panel = p;
    choice.afterKey = afterKey;
    choice.setSteering = wiring.setSteering;
    choice.click = wiring.click;
    ui.text("steeringchoicetitle", p, "HOW DO YOU WANT TO STEER?", {0, 400}, 76);
    ui.text("steeringchoicehint", p, "Tap one to start. You can change it later in Settings.",
            {0, 310}, 38)
        .color = kCaption;
    const Placement tiles = UiBuilder::row({0, -40}, 600, 3);
    // The "chooseSteering" prefix keeps these object names apart from the settings panel's tiles,
    // and the index is the same control number as there.
    for (int i = 0; i < 3; ++i) {
        SceneObject& rim = steeringTile(
            ui, p, "chooseSteering", i, tiles[i], {540, 520},
            call<"chooseSteering">(choice, i).ownClick(static_cast<bool>(wiring.click)));
        // Nothing is chosen yet on this screen.
        rim.get<engine::Image>()->color = {0, 0, 0, 0};
    }
    p.setActive(false);
    return choice;
}

}  // namespace game
