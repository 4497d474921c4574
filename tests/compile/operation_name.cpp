// Compiled by ctest twice: a known operation name builds, a misspelt one must not.
#include "platform/core/Component.h"

struct Car : engine::Behaviour<Car> {
    void showwinbar() {}
    static constexpr auto operations =
        engine::operations(engine::operation("showwinbar", &Car::showwinbar));

    void finish() {
#ifdef MISSPELT
        invoke<"showwinbr">(1.0);
#else
        invoke<"showwinbar">(1.0);
#endif
    }
};

int main() {
    return 0;
}
