// What scene builders share for the UI: a canvas, panels, texts and buttons on the 1920x1080
// reference canvas, each named and bound the way scripts and tests look them up.
#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace engine {
class AudioSource;
}

namespace game {

class UiBuilder {
public:
    // A button's binding as text ("select_level(4)") and what a click runs.
    struct Binding {
        std::string text;
        std::function<void()> run;
    };

    explicit UiBuilder(engine::Scene& scene) : scene_(scene) {}

    engine::SceneObject& canvas(const std::string& name);
    // A full-screen panel with a backdrop of `shade` (transparent for none).
    engine::SceneObject& panel(const std::string& name, engine::SceneObject& parent,
                               glm::vec4 shade);
    engine::SceneObject& rect(const std::string& name, engine::SceneObject& parent,
                              glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
    engine::Text& text(const std::string& name, engine::SceneObject& parent,
                       const std::string& text, glm::vec2 position, int fontSize);
    engine::Button& button(engine::SceneObject& parent, const std::string& name, Binding binding,
                           const std::string& label, glm::vec2 position, glm::vec4 colour,
                           glm::vec2 size = {320, 110});
    // A picture under whatever the object shows (a pill behind a cash text, a card behind
    // stats) that lets taps through.
    engine::Image& backdrop(engine::SceneObject& object, glm::vec4 colour,
                            float cornerRadius = 18.0f);
    // A named rectangle with a backdrop, for grouping a panel's parts visually.
    engine::SceneObject& plate(const std::string& name, engine::SceneObject& parent,
                               glm::vec2 position, glm::vec2 size, glm::vec4 colour);
    // A padlock drawn from plain shapes on a round dark badge that fills `badge` (an object
    // made by rect()), so locks read without any picture.
    void lockBadge(engine::SceneObject& badge);
    // A button that acts while held: the press binding runs on the press, the release binding
    // when it is let go (set their handlers on the returned button).
    engine::Button& holdButton(engine::SceneObject& parent, const std::string& name,
                               const std::string& pressBinding, const std::string& releaseBinding,
                               const std::string& label, glm::vec2 position);

private:
    // The scene's one button-click source, made with the first button.
    engine::AudioSource& clickSound();

    engine::Scene& scene_;
    engine::AudioSource* click_ = nullptr;
};

}  // namespace game
