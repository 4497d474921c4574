// What a button runs, declared once: an operation from a component's `operations` table and its
// arguments. The binding text that scripts and tests name ("select_level(4)") is written from
// the same name that finds the handler, so the two cannot disagree.
#pragma once

#include <concepts>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/core/FixedString.h"
#include "platform/core/Operations.h"
#include "platform/core/Ref.h"

namespace game {

class ButtonCall;

template <engine::FixedString Name, class T, class... Args>
ButtonCall call(T& target, Args... args);
template <class T, class... Args>
ButtonCall callNamed(T& target, std::string_view name, Args... args);

// An argument read when the tap comes, from a field the scene fills later (a button made
// after its call is declared), written in the binding by the field's name:
// "respawnCar(respawnButton)".
template <class V>
struct FieldArgument {
    std::string_view name;
    const V* value;
};
template <class V>
FieldArgument<V> field(std::string_view name, const V& value) {
    return {name, &value};
}

namespace detail {

template <class V>
std::string bindingArgument(const FieldArgument<V>& field) {
    return std::string(field.name);
}
template <class A>
const A& unwrap(const A& a) {
    return a;
}
template <class V>
const V& unwrap(const FieldArgument<V>& field) {
    return *field.value;
}

// Arguments as the binding text writes them: numbers bare, text in quotes.
inline std::string bindingArgument(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}
// An enumeration with a name for each value (found next to it) is written by that name.
template <class E>
concept Named = requires(E e) {
    { nameOf(e) } -> std::convertible_to<std::string_view>;
};
template <Named E>
std::string bindingArgument(E value) {
    return bindingArgument(std::string_view(nameOf(value)));
}
template <class N>
requires(std::integral<N> || std::is_enum_v<N>) && (!Named<N>)std::string
    bindingArgument(N number) {
    return std::to_string(static_cast<long long>(number));
}

// A text argument is kept as a string, so the call never points at a builder's temporary.
template <class A>
auto stored(A&& a) {
    if constexpr (std::is_convertible_v<A, std::string_view> && !std::is_arithmetic_v<A>) {
        return std::string(std::string_view(a));
    } else {
        return std::decay_t<A>(std::forward<A>(a));
    }
}

template <class... Args>
std::string bindingText(std::string_view name, const Args&... args) {
    std::string text(name);
    text += '(';
    bool first = true;
    ((text += (first ? "" : ", ") + bindingArgument(args), first = false), ...);
    return text + ')';
}

// A handler on a reference, so a tap after the component went does nothing.
template <class T, class Fn, class... Args>
std::function<void()> bound(T& target, Fn fn, Args... args) {
    return [self = engine::Ref<T>(&target), fn, ... args = std::move(args)] {
        if (T* t = self.get()) (t->*fn)(unwrap(args)...);
    };
}

// An operation a button can run with these arguments: one that returns nothing (a sequence
// is started, not tapped).
template <class Fn, class... A>
concept Runs = std::is_invocable_v<Fn, A...> && std::is_void_v<std::invoke_result_t<Fn, A...>>;

// Binds `run` to `op` when the operation has that name and takes those arguments.
template <class T, class Op, class... Stored>
void bindIfNamed(std::function<void()>& run, T& target, const Op& op, std::string_view name,
                 const std::tuple<Stored...>& args) {
    if constexpr (Runs<decltype(op.fn), T&, decltype(unwrap(std::declval<const Stored&>()))...>) {
        if (run || op.name != name) return;
        run = std::apply([&](const Stored&... a) { return bound(target, op.fn, a...); }, args);
    }
}

}  // namespace detail

class ButtonCall {
public:
    // A scene's own step with no component behind it (opening a card the scene made): the
    // binding is the step's name, "name()".
    static ButtonCall sceneStep(std::string_view name, std::function<void()> run) {
        return {detail::bindingText(name), std::move(run)};
    }

    // A step of the scene's own that goes with the operation (closing the panel it was on),
    // run after it or before it.
    ButtonCall then(std::function<void()> more) && {
        run_ = [run = std::move(run_), more = std::move(more)] {
            if (run) run();
            more();
        };
        return std::move(*this);
    }
    // Runs the operation only while `allowed` says yes (a level that is open); `allowed` may
    // say why not itself.
    ButtonCall onlyIf(std::function<bool()> allowed) && {
        run_ = [run = std::move(run_), allowed = std::move(allowed)] {
            if (allowed() && run) run();
        };
        return std::move(*this);
    }
    ButtonCall first(std::function<void()> before) && {
        run_ = [run = std::move(run_), before = std::move(before)] {
            before();
            if (run) run();
        };
        return std::move(*this);
    }
    // The handler plays its own click (one that follows the sound setting, or stays silent
    // when the tap does nothing), so the button does not click as well.
    ButtonCall ownClick(bool own = true) && {
        ownClick_ = own;
        return std::move(*this);
    }

    const std::string& binding() const { return binding_; }
    bool playsOwnClick() const { return ownClick_; }
    std::function<void()> handler() && { return std::move(run_); }

private:
    ButtonCall(std::string binding, std::function<void()> run)
        : binding_(std::move(binding)), run_(std::move(run)) {}

    template <engine::FixedString Name, class T, class... Args>
    friend ButtonCall call(T& target, Args... args);
    template <class T, class... Args>
    friend ButtonCall callNamed(T& target, std::string_view name, Args... args);

    std::string binding_;
    std::function<void()> run_;
    bool ownClick_ = false;
};

// The operation `Name` of `target`, looked up in T::operations at compile time: a name the
// table lacks, or arguments the operation does not take, fail the build.
template <engine::FixedString Name, class T, class... Args>
ButtonCall call(T& target, Args... args) {
    constexpr auto fn = engine::operationOf<T, Name>();
    static_assert(detail::Runs<decltype(fn), T&, decltype(detail::unwrap(detail::stored(args)))...>,
                  "the operation does not take these arguments, or returns something");
    return {detail::bindingText(Name.view(), args...),
            detail::bound(target, fn, detail::stored(std::move(args))...)};
}

// The operation of `target` named at run time, from a table of the scene's or the component's
// (its back steps, say). A name that T::operations lacks, or lists with other arguments,
// throws, so the scene fails to build instead of shipping a dead button.
template <class T, class... Args>
ButtonCall callNamed(T& target, std::string_view name, Args... args) {
    const auto stored = std::make_tuple(detail::stored(args)...);
    std::function<void()> run;
    std::apply(
        [&](const auto&... op) { (detail::bindIfNamed(run, target, op, name, stored), ...); },
        T::operations);
    if (!run) throw std::logic_error("no operation " + std::string(name) + " to bind a button to");
    return {detail::bindingText(name, args...), std::move(run)};
}

}  // namespace game
