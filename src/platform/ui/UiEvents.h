// Pointer and text events routed into the UI: buttons, hold buttons, sliders, text input,
// scroll views and drag areas. One pointer per mouse (id 0) or finger (id 1 and up), so gas and
// steering can be held at the same time. Points are reference canvas pixels (+y up).
#pragma once

#include <map>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/core/Runtime.h"

namespace engine {

class Button;
class DragArea;
class InputField;
class ScrollRect;
class Slider;

class UiEvents : public RuntimeService {
public:
    // Moving farther than this (canvas pixels) turns a press inside a scroll view into a scroll.
    static constexpr float kScrollSlop = 12.0f;
    static constexpr float kWheelStep = 120.0f;  // canvas pixels a notch moves a list

    explicit UiEvents(Runtime& runtime) : runtime_(runtime) {}
    // The runtime's UI events, created on first use.
    static UiEvents& of(Runtime& runtime);

    void pointerDown(int pointerId, glm::vec2 canvasPoint);
    void pointerMove(int pointerId, glm::vec2 canvasPoint);
    void pointerUp(int pointerId, glm::vec2 canvasPoint);
    // Mouse wheel over a scroll view, in notches (SDL's sense: +y away from the player, +x to
    // the right). A list that only scrolls sideways takes the usual wheel sideways.
    void wheel(glm::vec2 canvasPoint, glm::vec2 notches);
    // The window lost the pointers (focus lost, touch cancelled): every hold is let go and no
    // click happens.
    void cancelPointers();

    void textInput(std::string_view utf8);
    void backspace();
    void submit();  // Enter: ends the edit of the focused input field
    // An input field has focus and can still be edited.
    bool wantsText() const;
    // A pointer there lands on UI, not the world.
    bool overUi(glm::vec2 canvasPoint) const;

    // For drawing: a pointer holds the button down (over it, or anywhere for a hold button).
    bool pressed(const Button& button) const;
    // The field being edited, or nullptr.
    InputField* focusedField() const;
    // Real time the focus began, so the caret starts visible.
    double focusTime() const { return focusTime_; }

private:
    struct Pointer {
        glm::vec2 down{0.0f};
        glm::vec2 last{0.0f};
        Ref<Button> button;
        bool hold = false;  // the press ran the hold button's click
        bool over = true;   // still over the button it went down on
        Ref<Slider> slider;
        Ref<DragArea> dragArea;
        Ref<ScrollRect> scroll;
        bool scrolling = false;
    };

    void focus(InputField* field);
    void endEdit();
    void letGo(const Pointer& pointer, int pointerId);
    void releaseHold(const Pointer& pointer, int pointerId);
    static void slide(Slider& slider, glm::vec2 canvasPoint);
    static void scrollBy(ScrollRect& scroll, glm::vec2 delta);

    Runtime& runtime_;
    std::map<int, Pointer> pointers_;
    Ref<InputField> focused_;
    double focusTime_ = 0.0;
};

}  // namespace engine
