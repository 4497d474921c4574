// A component's table of named operations: what delayed calls and timed sequences may start.
// Looking a name up happens at compile time, so a misspelt name fails the build.
#pragma once

#include <cstddef>
#include <string_view>
#include <tuple>

#include "platform/core/FixedString.h"

namespace engine {

template <class Fn>
struct Operation {
    std::string_view name;
    Fn fn;
};

template <class Fn>
constexpr Operation<Fn> operation(std::string_view name, Fn fn) {
    return {name, fn};
}

template <class... Ops>
constexpr std::tuple<Ops...> operations(Ops... ops) {
    return {ops...};
}

inline constexpr std::size_t kNoOperation = static_cast<std::size_t>(-1);

template <class Table, std::size_t I = 0>
constexpr std::size_t findOperation(const Table& table, std::string_view name) {
    if constexpr (I == std::tuple_size_v<Table>) {
        return kNoOperation;
    } else {
        return std::get<I>(table).name == name ? I : findOperation<Table, I + 1>(table, name);
    }
}

// The member function that `T::operations` lists under Name.
template <class T, FixedString Name>
constexpr auto operationOf() {
    constexpr std::size_t index = findOperation(T::operations, Name.view());
    static_assert(index != kNoOperation, "no operation of that name on this component");
    return std::get<index>(T::operations).fn;
}

}  // namespace engine
