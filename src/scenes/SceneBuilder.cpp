#include "scenes/SceneBuilder.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace game {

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
    b.onClick = std::move(binding.run);
    text(name + "label", o, label, {0, 0}, 40);
    return b;
}

engine::Button& UiBuilder::holdButton(engine::SceneObject& parent, const std::string& name,
                                      const std::string& pressBinding,
                                      const std::string& releaseBinding, const std::string& label,
                                      glm::vec2 position) {
    engine::Button& b = button(parent, name, {pressBinding, nullptr}, label, position,
                               {0.9f, 0.5f, 0.1f, 0.9f}, {200, 200});
    b.releaseBinding = releaseBinding;
    return b;
}

}  // namespace game
