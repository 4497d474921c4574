#include "platform/core/DecimalParse.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace engine {

std::optional<double> parseDecimal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const std::size_t digits = text.front() == '-' ? 1 : 0;
    if (digits >= text.size()) return std::nullopt;
    const auto first = static_cast<unsigned char>(text[digits]);
    // strtod would take these; from_chars does not.
    if (std::isspace(first) || first == '+' || first == '-') return std::nullopt;
    if (text.substr(digits, 2) == "0x" || text.substr(digits, 2) == "0X") return std::nullopt;
    const std::string copy(text);  // strtod needs the end a string gives
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

}  // namespace engine
