/*
 * Holds text edited from two sides: code sets it silently through setText() and
 * setCharacterLimit(), while player input has to pass editable() and goes through changed(), which
 * stores the new text before notifying.
 */
#include "platform/ui/InputField.h"

#include "platform/ui/Utf8.h"

namespace engine {

bool InputField::editable() const {
    return interactable && isActiveAndEnabled();
}

std::string InputField::limited(std::string_view text) const {
    if (characterLimit_ <= 0) return std::string(text);
    return std::string(utf8::prefix(text, static_cast<std::size_t>(characterLimit_)));
}

// Typing at the limit gives the same text after the cut, so no notice goes out: with limit 3,
// "abc" plus "d" is "abc" again.
void InputField::changed(std::string next) {
    if (next == text_) return;
    text_ = std::move(next);
    if (onValueChanged) onValueChanged(text_);
}

void InputField::setText(std::string_view text) {
    text_ = limited(text);
}

void InputField::setCharacterLimit(int limit) {
    characterLimit_ = limit > 0 ? limit : 0;
    text_ = limited(text_);
}

bool InputField::type(std::string_view typed) {
    if (!editable()) return false;
    changed(limited(text_ + std::string(typed)));
    return true;
}

bool InputField::backspace() {
    if (!editable()) return false;
    changed(std::string(utf8::dropLast(text_)));
    return true;
}

bool InputField::endEdit() {
    if (!editable()) return false;
    if (onEndEdit) onEndEdit(text_);
    return true;
}

}  // namespace engine
