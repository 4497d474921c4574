// A single-line text input, such as the player's name. The character limit counts characters
// (UTF-8 code points), not bytes.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace engine {

class InputField : public Component {
public:
    bool interactable = true;
    std::function<void(const std::string&)> onValueChanged;  // after typing changed the text
    std::function<void(const std::string&)> onEndEdit;       // the player finished editing

    const std::string& text() const { return text_; }
    // Set by code; cut to the limit and does not notify.
    void setText(std::string_view text);
    int characterLimit() const { return characterLimit_; }
    // 0 (or less) means no limit. Text already there is cut to the new limit.
    void setCharacterLimit(int limit);

    // Player input, taken only while the field is shown, enabled and interactable; false when
    // refused. Characters past the limit are dropped whole.
    bool type(std::string_view typed);
    bool backspace();
    bool endEdit();

private:
    bool editable() const;
    std::string limited(std::string_view text) const;
    void changed(std::string next);

    std::string text_;
    int characterLimit_ = 0;
};

}  // namespace engine
