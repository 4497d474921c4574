/*
 * Turns the shown UI into one flat list of quads and texts. buildUiDrawList passes each object of
 * uiDrawOrder to a single Builder, which finds the object's rectangle and scroll clip, emits its
 * images, then its sliders, fields and texts, and hands the list over at the end. Later items lie
 * over earlier ones, so the order of the appends is the depth order. Pressed looks, the focus
 * border and the caret come from UiEvents; when that service does not exist, controls draw at
 * rest.
 */
#include "platform/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiQuery.h"
#include "platform/ui/UiRect.h"

namespace engine {

namespace {

constexpr double kCaretPeriod = 1.0;  // seconds for one on-off cycle of the caret
constexpr glm::vec2 kShadowOffset{0.0f, -6.0f};
constexpr glm::vec4 kFieldBox{0.97f, 0.97f, 0.97f, 1.0f};
constexpr glm::vec4 kFieldText{0.12f, 0.12f, 0.14f, 1.0f};
constexpr glm::vec4 kSliderTrack{0.18f, 0.19f, 0.22f, 0.9f};
constexpr glm::vec4 kSliderFill{0.2f, 0.7f, 1.0f, 1.0f};
constexpr glm::vec4 kSliderHandle{1.0f, 1.0f, 1.0f, 1.0f};

// Held down: a light button darkens, a dark one lights up, so either shows the press.
glm::vec4 pressedLook(glm::vec4 c) {
    // Weighted brightness picks the direction: white (1.0) is scaled down to 0.72, while black
    // (0.0) is mixed 30% towards white and becomes 0.3.
    const float luminance = glm::dot(glm::vec3(c), glm::vec3(0.3f, 0.59f, 0.11f));
    if (luminance < 0.3f) return {glm::mix(glm::vec3(c), glm::vec3(1.0f), 0.3f), c.a};
    return {glm::vec3(c) * 0.72f, c.a};
}

// A greyed-out control: most of its colour drained, and see-through.
glm::vec4 greyed(glm::vec4 c) {
    const float grey = glm::dot(glm::vec3(c), glm::vec3(0.3f, 0.59f, 0.11f));
    // Opaque pure red has a grey of 0.3, so it ends near (0.35, 0.19, 0.19) with alpha 0.6.
    return {glm::mix(glm::vec3(c), glm::vec3(grey), 0.8f) * 0.8f, c.a * 0.6f};
}

// Both sides must reach the reference size; addImage uses this to leave full-screen backdrops with
// square corners.
bool coversCanvas(const Rect& r) {
    return r.width >= Canvas::kReferenceWidth && r.height >= Canvas::kReferenceHeight;
}

std::optional<Rect> intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    const glm::vec2 lo = glm::max(a->min(), b.min());
    const glm::vec2 hi = glm::max(lo, glm::min(a->max(), b.max()));
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Scroll views above the object cut it to their rect; the view itself is not cut.
std::optional<Rect> clipOf(const SceneObject& object) {
    std::optional<Rect> clip;
    // Each enabled scroll view on the way up narrows the clip, so nested views leave only their
    // common area. With none the result stays empty, which means uncut.
    for (const SceneObject* o = object.transform().parent(); o; o = o->transform().parent()) {
        const ScrollRect* scroll = o->get<ScrollRect>();
        if (scroll && scroll->isActiveAndEnabled()) clip = intersect(clip, rectOnCanvas(*o));
    }
    return clip;
}

// The nearest button at or above the object, whose look the object's texts share.
const Button* buttonOf(const SceneObject& object) {
    const Button* button = object.getInParent<Button>();
    return button && button->isActiveAndEnabled() ? button : nullptr;
}

class Builder {
public:
    // The clock is read once, so the whole list is built for the same moment. events_ may be null
    // and is tested before each use.
    explicit Builder(Runtime& runtime)
        : events_(runtime.service<UiEvents>()), now_(runtime.clock().realtimeSinceStartup()) {}

    void add(const SceneObject& object) {
        const Rect rect = rectOnCanvas(object);
        // Must be set before anything is emitted, since quad(), addField() and addText() all read
        // clip_.
        clip_ = clipOf(object);
        // Pictures first, in the order they were added, so a picture laid over a button's
        // backdrop shows and a backdrop given to a text stays under it.
        for (const auto& part : object.components()) {
            const auto* image = dynamic_cast<const Image*>(part.get());
            if (image && image->isActiveAndEnabled()) addImage(object, *image, rect);
        }
        for (const auto& part : object.components()) {
            if (!part->isActiveAndEnabled()) continue;
            if (const auto* slider = dynamic_cast<const Slider*>(part.get())) {
                addSlider(*slider, rect);
            } else if (const auto* field = dynamic_cast<const InputField*>(part.get())) {
                addField(*field, rect);
            } else if (const auto* text = dynamic_cast<const Text*>(part.get())) {
                addText(object, *text, rect);
            }
        }
    }

    std::vector<UiDrawItem> take() { return std::move(items_); }

private:
    // The reference holds only until the next append to items_, which may move the storage. Finish
    // filling an item before adding another.
    UiDrawItem& quad(const Rect& rect, glm::vec4 color, float radius) {
        UiDrawItem& item = items_.emplace_back();
        item.rect = rect;
        item.color = color;
        item.cornerRadius = radius;
        item.clip = clip_;
        return item;
    }

    void addImage(const SceneObject& object, const Image& image, const Rect& full) {
        // A see-through or empty image leaves nothing behind, not even a button's shadow.
        if (image.color.a <= 0.0f || image.fillAmount() <= 0.0f) return;
        // Only a button on the same object changes the picture; images on its children keep their
        // own colour. A disabled Button component counts as none, which also drops the shadow.
        const Button* button = object.get<Button>();
        if (button && !button->isActiveAndEnabled()) button = nullptr;
        glm::vec4 color = image.color;
        if (button && !button->interactable)
            color = greyed(color);
        else if (button && events_ && events_->pressed(*button))
            color = pressedLook(color);

        // Measured on the uncropped rectangle, so the corners do not change as the fill amount
        // shrinks. An explicit radius is capped at half the short side. Otherwise only
        // plain-colour images are rounded: at 200 by 50 a button gets min(22, 15) = 15 and a panel
        // min(14, 10) = 10.
        const float shortSide = std::min(full.width, full.height);
        float radius = 0.0f;
        if (image.cornerRadius) {
            radius = std::clamp(*image.cornerRadius, 0.0f, shortSide * 0.5f);
        } else if (image.sprite.empty() && !coversCanvas(full)) {
            radius = std::min(button ? 22.0f : 14.0f, shortSide * (button ? 0.3f : 0.2f));
        }

        // Fill amount crops from the left, picture and rect alike.
        Rect rect = full;
        rect.width *= image.fillAmount();
        Rect uv{0.0f, 0.0f, image.fillAmount(), 1.0f};

        // Appended before the picture so that it lies beneath. Its alpha follows the button's: an
        // opaque button greyed to 0.6 casts a shadow of 0.21.
        if (button && image.sprite.empty()) {
            Rect shadow = rect;
            shadow.x += kShadowOffset.x;
            shadow.y += kShadowOffset.y;
            quad(shadow, {0.0f, 0.0f, 0.0f, 0.35f * color.a}, radius);
        }
        UiDrawItem& item = quad(rect, color, radius);
        item.sprite = image.sprite;
        item.uv = uv;
    }

    void addSlider(const Slider& slider, const Rect& rect) {
        const float t = slider.normalizedValue();
        // The track is a bar centred on the rectangle's height: a slider 40 high gets one of 12,
        // and 6 is the least.
        const float trackHeight = std::max(6.0f, rect.height * 0.3f);
        const Rect track{rect.x, rect.center().y - trackHeight * 0.5f, rect.width, trackHeight};
        const bool live = slider.interactable;
        quad(track, live ? kSliderTrack : greyed(kSliderTrack), trackHeight * 0.5f);
        if (t > 0.0f) {
            quad({track.x, track.y, track.width * t, track.height},
                 live ? kSliderFill : greyed(kSliderFill), trackHeight * 0.5f);
        }
        // The handle is a circle as wide as the slider is high, centred on the value, so at either
        // end half of it hangs over: at t = 0 and height 40 it spans 20 pixels on both sides of
        // the left edge.
        const float knob = rect.height;
        quad({rect.x + rect.width * t - knob * 0.5f, rect.y, knob, knob},
             live ? kSliderHandle : greyed(kSliderHandle), knob * 0.5f);
    }

    void addField(const InputField& field, const Rect& rect) {
        const bool focused = events_ && events_->focusedField() == &field;
        const glm::vec4 border = focused ? kSliderFill : glm::vec4(0.55f, 0.57f, 0.6f, 1.0f);
        const float radius = std::min(12.0f, rect.height * 0.25f);
        quad(rect, field.interactable ? border : greyed(border), radius);
        // The box is laid over the larger border quad, so 3 pixels of border stay visible on each
        // side.
        const Rect inner{rect.x + 3.0f, rect.y + 3.0f, rect.width - 6.0f, rect.height - 6.0f};
        quad(inner, field.interactable ? kFieldBox : greyed(kFieldBox), radius - 2.0f);

        // The caret rides on the text as a bar glyph, so it sits exactly after the last
        // character whatever the font measures.
        const bool caretOn =
            focused && std::fmod(now_ - events_->focusTime(), kCaretPeriod) < kCaretPeriod * 0.5;
        // The caret shows during the first half of each period since focus: 2.3 seconds in is on,
        // 2.7 is off. An empty field without it needs no text item.
        if (field.text().empty() && !caretOn) return;
        UiDrawItem& item = items_.emplace_back();
        item.kind = UiDrawItem::Kind::Text;
        item.rect = {inner.x + 16.0f, inner.y, inner.width - 32.0f, inner.height};
        item.text = field.text() + (caretOn ? "|" : "");
        // Half the inner height: a field 46 high has 40 inside and gets size 20.
        item.fontSize = std::max(14, static_cast<int>(inner.height * 0.5f));
        item.color = kFieldText;
        item.alignment = TextAlignment::MiddleLeft;
        // Cut to the box even outside a scroll view, so long text cannot run over the border.
        item.clip = clip_ ? intersect(clip_, inner) : inner;
    }

    void addText(const SceneObject& object, const Text& text, const Rect& rect) {
        if (text.text.empty() || text.color.a <= 0.0f) return;
        // A text inside an input field mirrors it; the field draws its own text and caret.
        const SceneObject* parent = object.transform().parent();
        // Only the direct parent is checked; a text nested deeper in a field is drawn as usual.
        if (parent && parent->get<InputField>()) return;
        glm::vec4 color = text.color;
        // Text only fades to half its alpha under a button that cannot be used; it keeps its hue,
        // unlike the button's picture.
        if (const Button* button = buttonOf(object); button && !button->interactable)
            color.a *= 0.5f;
        UiDrawItem& item = items_.emplace_back();
        item.kind = UiDrawItem::Kind::Text;
        item.rect = rect;
        item.text = text.text;
        item.fontSize = text.fontSize;
        item.color = color;
        item.alignment = text.alignment;
        item.clip = clip_;
    }

    const UiEvents* events_;
    double now_;
    // Clip of the object being added, replaced by each add(); empty means uncut.
    std::optional<Rect> clip_;
    std::vector<UiDrawItem> items_;
};

}  // namespace

std::vector<UiDrawItem> buildUiDrawList(Runtime& runtime) {
    Builder builder(runtime);
    for (const SceneObject* object : uiDrawOrder(runtime))
        builder.add(*object);
    return builder.take();
}

}  // namespace engine
