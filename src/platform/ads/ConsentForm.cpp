#include "platform/ads/ConsentForm.h"

#include <utility>

namespace engine {

bool ConsentForm::answer(ConsentAnswer given) {
    if (!onAnswer_) return false;
    // Cleared first: the answer handler may show the form again.
    auto onAnswer = std::exchange(onAnswer_, nullptr);
    onAnswer(given);
    return true;
}

}  // namespace engine
