// What scene builders share for the UI: a canvas, panels, texts and buttons on the 1920x1080
// reference canvas, each named and bound the way scripts and tests look them up.
#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Scene.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/ButtonCall.h"

namespace engine {
class AudioSource;
}

namespace game {

// Where the items of a row or grid go: `count` centres `spacing` apart, in rows of `columns`
// filled left to right and top down, the whole block centred on `centre`. A short last row
// starts at the left column, as a level grid reads, or sits in the middle (`centreLastRow`).
struct Placement {
    glm::vec2 centre{0.0f};
    glm::vec2 spacing{0.0f};
    int columns = 1;
    int count = 0;
    bool centreLastRow = false;

    glm::vec2 operator[](int index) const;
    int rows() const { return columns > 0 ? (count + columns - 1) / columns : 0; }
};

class UiBuilder {
public:
    // `count` items side by side, `spacing` apart, centred on `centre`.
    static Placement row(glm::vec2 centre, float spacing, int count) {
        return {centre, {spacing, 0.0f}, count, count};
    }
    // `count` items in rows of `columns`, the block centred on `centre`.
    static Placement grid(glm::vec2 centre, glm::vec2 spacing, int columns, int count) {
        return {centre, spacing, columns, count};
    }

    explicit UiBuilder(engine::Scene& scene) : scene_(scene) {}

    engine::SceneObject& canvas(const std::string& name);
    // A full-screen panel with a backdrop of `shade` (transparent for none).
    engine::SceneObject& panel(const std::string& name, engine::SceneObject& parent,
                               glm::vec4 shade);
    engine::SceneObject& rect(const std::string& name, engine::SceneObject& parent,
                              glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
    engine::Text& text(const std::string& name, engine::SceneObject& parent,
                       const std::string& text, glm::vec2 position, int fontSize);
    // A button bound to `call`: its binding text is the call's, a tap clicks (unless the call
    // plays its own) and runs it.
    engine::Button& button(engine::SceneObject& parent, const std::string& name, ButtonCall call,
                           const std::string& label, glm::vec2 position, glm::vec4 colour,
                           glm::vec2 size = {320, 110});
    // Runs `more` after what a made button already runs, keeping its binding: a step of a part
    // of the scene built after the button (an intro the skip button ends).
    static void alsoRun(engine::Button& button, std::function<void()> more);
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
    // A button that acts while held: `press` runs on the press, `release` when it is let go.
    engine::Button& holdButton(engine::SceneObject& parent, const std::string& name,
                               ButtonCall press, ButtonCall release, const std::string& label,
                               glm::vec2 position);
    // A hold button of the touch controls, bound "press(name)" and "release(name)" to `control`.
    engine::Button& touchButton(engine::SceneObject& parent, engine::TouchControls& touch,
                                const std::string& name, const std::string& label,
                                glm::vec2 position, engine::TouchControls::Control control);

private:
    // The scene's one button-click source, made with the first button that clicks.
    engine::AudioSource& clickSound();

    engine::Scene& scene_;
    engine::AudioSource* click_ = nullptr;
};

}  // namespace game
