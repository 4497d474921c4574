// The consent form the game draws: a pending question with two answers, which the scene's
// "consent.accept" / "consent.decline" buttons (or a test) give.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

enum class ConsentAnswer { Accepted, Declined };

class ConsentForm {
public:
    static constexpr std::string_view kAcceptButton = "consent.accept";
    static constexpr std::string_view kDeclineButton = "consent.decline";

    bool showing() const { return static_cast<bool>(onAnswer_); }
    // Asks the question; `onAnswer` runs once, inside accept() or decline().
    void show(std::function<void(ConsentAnswer)> onAnswer) { onAnswer_ = std::move(onAnswer); }
    // False (and nothing happens) when the form is not showing.
    bool accept() { return answer(ConsentAnswer::Accepted); }
    bool decline() { return answer(ConsentAnswer::Declined); }
    // Closes the form without an answer (the controller was reset).
    void dismiss() { onAnswer_ = nullptr; }

private:
    bool answer(ConsentAnswer given);

    std::function<void(ConsentAnswer)> onAnswer_;
};

}  // namespace engine
