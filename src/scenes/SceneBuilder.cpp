#include "scenes/SceneBuilder.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "scenes/SoundClips.h"

namespace game {

namespace {

// The largest label size up to 40 px that fits the button with a margin. Bold capitals run
// about 0.72 of the size wide.
int labelSize(const std::string& label, glm::vec2 button) {
    const float byHeight = button.y * 0.42f;
    const float byWidth =
        label.empty() ? byHeight : button.x * 0.86f / (0.72f * static_cast<float>(label.size()));
    return static_cast<int>(std::clamp(std::min(byHeight, byWidth), 16.0f, 40.0f));
}

}  // namespace

engine::SceneObject& UiBuilder::canvas(const std::string& name) {
    engine::SceneObject& c = scene_.create(name);
    c.add<engine::Canvas>();
    return c;
}

engine::SceneObject& UiBuilder::panel(const std::string& name, engine::SceneObject& parent,
                                      glm::vec4 shade) {
    engine::SceneObject& p = rect(name, parent, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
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
                                  Binding binding, const std::string& label, glm::vec2 position,
                                  glm::vec4 colour, glm::vec2 size) {
    engine::SceneObject& o = rect(name, parent, {0.5f, 0.5f}, position, size);
    o.add<engine::Image>().color = colour;
    auto& b = o.add<engine::Button>();
    b.binding = std::move(binding.text);
    // Every tap clicks; handlers that a scene sets later replace this, as hold buttons do.
    b.onClick = [click = engine::Ref<engine::AudioSource>(&clickSound()),
                 run = std::move(binding.run)] {
        if (click) click->play();
        if (run) run();
    };
    text(name + "label", o, label, {0, 0}, labelSize(label, size));
    return b;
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
    const glm::vec4 dark{0.08f, 0.09f, 0.12f, 1.0f};
    const glm::vec2 size = badge.get<engine::UiRect>()->size;
    backdrop(badge, {dark.r, dark.g, dark.b, 0.9f}, std::min(size.x, size.y) * 0.5f);
    const float u = std::min(size.x, size.y) / 48.0f;  // drawn on a 48 px grid
    // Shackle: a light ring made of a rounded bar with a dark hole in it, then the body.
    backdrop(rect(badge.name() + "shackle", badge, {0.5f, 0.5f}, {0, 6 * u}, {20 * u, 24 * u}),
             {0.85f, 0.86f, 0.9f, 1}, 10 * u);
    backdrop(rect(badge.name() + "hole", badge, {0.5f, 0.5f}, {0, 7 * u}, {10 * u, 16 * u}), dark,
             5 * u);
    backdrop(rect(badge.name() + "body", badge, {0.5f, 0.5f}, {0, -6 * u}, {28 * u, 20 * u}),
             {1.0f, 0.78f, 0.2f, 1}, 4 * u);
}

engine::Button& UiBuilder::holdButton(engine::SceneObject& parent, const std::string& name,
                                      const std::string& pressBinding,
                                      const std::string& releaseBinding, const std::string& label,
                                      glm::vec2 position) {
    // See-through, so the road stays visible under the thumbs.
    engine::Button& b = button(parent, name, {pressBinding, nullptr}, label, position,
                               {0.08f, 0.1f, 0.14f, 0.55f}, {200, 200});
    b.releaseBinding = releaseBinding;
    return b;
}

}  // namespace game
