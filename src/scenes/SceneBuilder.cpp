/*
 * Creates the UI objects of a scene and wires up their taps. Nearly everything goes through
 * rect(), which makes a child object with a UiRect; text(), button(), plate() and the rest add
 * components to it. holdButton() builds on button(), and touchButton() on holdButton(), each
 * replacing part of what the one below set. Buttons that click share one audio source, made on
 * first need and kept in the builder. Positions count from the parent's centre unless rect() is
 * given another anchor.
 */
#include "scenes/SceneBuilder.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "scenes/SoundClips.h"
#include "scenes/UiPalette.h"

namespace game {

namespace {

// The largest label size up to 40 px that fits the button with a margin. Bold capitals run
// about 0.72 of the size wide.
int labelSize(const std::string& label, glm::vec2 button) {
    const float byHeight = button.y * 0.42f;
    // Width rules for long labels: on a 320 by 110 button, 15 letters give 275.2 / 10.8, so 25 px,
    // while 4 letters are held to the 40 px cap. An empty label would divide by zero, so it takes
    // the height's figure.
    const float byWidth =
        label.empty() ? byHeight : button.x * 0.86f / (0.72f * static_cast<float>(label.size()));
    // The 16 px floor wins over the fit, so a very long label can be wider than its button.
    return static_cast<int>(std::clamp(std::min(byHeight, byWidth), 16.0f, 40.0f));
}

}  // namespace

glm::vec2 Placement::operator[](int index) const {
    const int row = index / columns;
    const int column = index % columns;
    // A full last row has remainder 0 and must count as a normal row. With 12 items in 5 columns
    // the last row holds 2: centred, they sit at -0.5 and 0.5 spacings; otherwise at -2 and -1,
    // under the first columns. The index is divided by `columns`, so that must be above zero here,
    // though rows() accepts 0.
    const bool shortRow = centreLastRow && row == rows() - 1 && count % columns != 0;
    const int inRow = shortRow ? count % columns : columns;
    const float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) * 0.5f) * spacing.x;
    // Y grows upwards, so row 0 gets the largest value: with three rows, +1, 0 and -1 spacings.
    const float y = (static_cast<float>(rows() - 1) * 0.5f - static_cast<float>(row)) * spacing.y;
    return centre + glm::vec2{x, y};
}

engine::SceneObject& UiBuilder::canvas(const std::string& name) {
    engine::SceneObject& c = scene_.create(name);
    c.add<engine::Canvas>();
    return c;
}

engine::SceneObject& UiBuilder::panel(const std::string& name, engine::SceneObject& parent,
                                      glm::vec4 shade) {
    engine::SceneObject& p = rect(name, parent, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    // Unlike backdrop(), this leaves raycastTarget as Image sets it; a transparent shade adds no
    // Image at all.
    if (shade.a > 0.0f) p.add<engine::Image>().color = shade;
    return p;
}

engine::SceneObject& UiBuilder::rect(const std::string& name, engine::SceneObject& parent,
                                     glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    engine::SceneObject& o = scene_.create(name, &parent);
    auto& r = o.add<engine::UiRect>();
    r.anchor = anchor;
    r.position = position;
    r.size = size;
    return o;
}

engine::Text& UiBuilder::text(const std::string& name, engine::SceneObject& parent,
                              const std::string& text, glm::vec2 position, int fontSize) {
    // The width is a guess of 0.6 of the font size per character plus four spare: "OK" at 40 px
    // gets 144 by 56. It is not measured again when the text changes later.
    engine::SceneObject& o =
        rect(name, parent, {0.5f, 0.5f}, position,
             {static_cast<float>(fontSize) * 0.6f * static_cast<float>(text.size() + 4),
              static_cast<float>(fontSize) * 1.4f});
    auto& t = o.add<engine::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = {1, 1, 1, 1};
    t.alignment = engine::TextAlignment::MiddleCenter;
    return t;
}

engine::Button& UiBuilder::button(engine::SceneObject& parent, const std::string& name,
                                  ButtonCall call, const std::string& label, glm::vec2 position,
                                  glm::vec4 colour, glm::vec2 size) {
    engine::SceneObject& o = rect(name, parent, {0.5f, 0.5f}, position, size);
    o.add<engine::Image>().color = colour;
    auto& b = o.add<engine::Button>();
    // Read the binding and the click flag before the handler is moved out of `call` below.
    b.binding = call.binding();
    const bool ownClick = call.playsOwnClick();
    std::function<void()> run = std::move(call).handler();
    // A handler that plays its own click runs alone; every other tap clicks.
    if (ownClick) {
        b.onClick = std::move(run);
    } else {
        // The source is held by Ref and checked on each tap, so the button still runs its handler
        // once the source is gone. A call with no handler just clicks.
        b.onClick = [click = engine::Ref<engine::AudioSource>(&clickSound()),
                     run = std::move(run)] {
            if (click) click->play();
            if (run) run();
        };
    }
    text(name + "label", o, label, {0, 0}, labelSize(label, size));
    return b;
}

void UiBuilder::alsoRun(engine::Button& button, std::function<void()> more) {
    // The old handler moves into the new one, so repeated calls chain in the order they were made.
    // An empty old handler is skipped, but `more` is called unchecked and must not be empty.
    button.onClick = [run = std::move(button.onClick), more = std::move(more)] {
        if (run) run();
        more();
    };
}

engine::AudioSource& UiBuilder::clickSound() {
    if (!click_) {
        auto& source = scene_.create("uiclick").add<engine::AudioSource>();
        source.clip = soundClip("click");
        source.playOnAwake = false;
        source.volume = 0.7f;
        click_ = &source;
    }
    return *click_;
}

engine::Image& UiBuilder::backdrop(engine::SceneObject& object, glm::vec4 colour,
                                   float cornerRadius) {
    auto& image = object.add<engine::Image>();
    image.color = colour;
    image.raycastTarget = false;
    image.cornerRadius = cornerRadius;
    return image;
}

engine::SceneObject& UiBuilder::plate(const std::string& name, engine::SceneObject& parent,
                                      glm::vec2 position, glm::vec2 size, glm::vec4 colour) {
    engine::SceneObject& o = rect(name, parent, {0.5f, 0.5f}, position, size);
    backdrop(o, colour);
    return o;
}

void UiBuilder::lockBadge(engine::SceneObject& badge) {
    const glm::vec2 size = badge.get<engine::UiRect>()->size;
    backdrop(badge, {kInk.r, kInk.g, kInk.b, 0.9f}, std::min(size.x, size.y) * 0.5f);
    // Taking the shorter side keeps the padlock in proportion on an oblong badge; a 96 px badge
    // gives u = 2, so the shackle is 40 by 48.
    const float u = std::min(size.x, size.y) / 48.0f;  // drawn on a 48 px grid
    // Shackle: a light ring made of a rounded bar with a dark hole in it, then the body.
    backdrop(rect(badge.name() + "shackle", badge, {0.5f, 0.5f}, {0, 6 * u}, {20 * u, 24 * u}),
             kMetal, 10 * u);
    backdrop(rect(badge.name() + "hole", badge, {0.5f, 0.5f}, {0, 7 * u}, {10 * u, 16 * u}), kInk,
             5 * u);
    // In grid units the body reaches up to 4, over the feet of the shackle at -6 and of the hole
    // at -1, which leaves just the arch showing.
    backdrop(rect(badge.name() + "body", badge, {0.5f, 0.5f}, {0, -6 * u}, {28 * u, 20 * u}),
             {1.0f, 0.78f, 0.2f, 1}, 4 * u);
}

engine::Button& UiBuilder::holdButton(engine::SceneObject& parent, const std::string& name,
                                      ButtonCall press, ButtonCall release,
                                      const std::string& label, glm::vec2 position) {
    // See-through, so the road stays visible under the thumbs; a pedal does not click.
    engine::Button& b =
        button(parent, name, std::move(press).ownClick(), label, position, kHoldButton, {200, 200});
    b.releaseBinding = release.binding();
    b.onRelease = std::move(release).handler();
    return b;
}

engine::Button& UiBuilder::touchButton(engine::SceneObject& parent, engine::TouchControls& touch,
                                       const std::string& name, const std::string& label,
                                       glm::vec2 position, engine::TouchControls::Control control) {
    engine::Button& b = holdButton(parent, name, ButtonCall::sceneStep("press", {}),
                                   ButtonCall::sceneStep("release", {}), label, position);
    // The controls' own handlers; the binding names the button the finger is on.
    b.binding = "press(" + name + ")";
    // Replaces the text that the empty placeholder calls gave; a button named "brake" ends up with
    // "press(brake)" and "release(brake)".
    b.releaseBinding = "release(" + name + ")";
    touch.bind(b, control);
    return b;
}

}  // namespace game
