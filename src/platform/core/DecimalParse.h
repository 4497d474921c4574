// Reads a decimal number that must fill the whole text, as std::from_chars does: no leading
// space or '+', no hexadecimal. The browser build's C++ library has no floating from_chars.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Infinities and NaN read as such ("inf", "nan"); callers that want finite numbers check.
std::optional<double> parseDecimal(std::string_view text);

}  // namespace engine
