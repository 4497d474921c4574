// A float given to a template as whole hundredths: the browser build's compiler (clang 14)
// takes no float template arguments. For an amount that is a whole number of hundredths,
// x / 100.0f is exactly the float its literal names.
#pragma once

namespace engine {

template <int Hundredths>
inline constexpr float kHundredths = static_cast<float>(Hundredths) / 100.0f;

}  // namespace engine
