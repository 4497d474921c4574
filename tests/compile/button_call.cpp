// Compiled by ctest three times: a button bound to a listed operation builds; one naming an
// operation the component lacks, or passing arguments it does not take, must not.
#include "platform/core/Component.h"
#include "scenes/ButtonCall.h"

struct Menu : engine::Behaviour<Menu> {
    void playGame() {}
    void select_level(int) {}
    static constexpr auto operations =
        engine::operations(engine::operation("playGame", &Menu::playGame),
                           engine::operation("select_level", &Menu::select_level));
};

int main() {
    Menu menu;
#if defined(UNKNOWN)
    const auto call = game::call<"edit_profile">(menu);
#elif defined(WRONG_ARGUMENTS)
    const auto call = game::call<"playGame">(menu, 4);
#else
    const auto call = game::call<"select_level">(menu, 4);
#endif
    return call.binding().empty() ? 1 : 0;
}
