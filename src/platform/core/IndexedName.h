// The name of element `index` of a list field, "field[index]": how scenes name the objects a
// component keeps in a list (and finds them again), and how a data file names a place in it.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

namespace engine {

template <std::integral Index>
std::string indexedName(std::string_view field, Index index) {
    std::string name(field);
    name += '[';
    name += std::to_string(index);
    name += ']';
    return name;
}

}  // namespace engine
