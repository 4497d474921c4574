/*
 * Turns the key names of play scripts into writes on the input state, through one table that
 * holding, checking and listing share. `holdKey` looks the name up and runs its entry's function
 * with the held flag. Nothing here lets go by itself, so each hold needs a later call with false.
 */
#include "app/script/KeyNames.h"

#include <array>
#include <functional>

#include "platform/input/InputState.h"

namespace app::script {
namespace {

using engine::GamepadState;
using engine::InputState;
using engine::Key;

struct Control {
    std::string_view name;
    std::function<void(InputState&, bool)> hold;
};

auto key(Key k) {
    return [k](InputState& input, bool held) { input.setKeyHeld(k, held); };
}

// A pad control also plugs the pad in, as a player picking one up would.
template <class Set>
auto pad(Set set) {
    // The pad is marked connected on release as well, and nothing here unplugs it again.
    return [set](InputState& input, bool held) {
        input.gamepad.connected = true;
        set(input.gamepad, held);
    };
}

// The array size must match the number of entries. With too few, the rest would have an empty name
// and an empty `hold`, which throws when called.
const std::array<Control, 22>& controls() {
    static const std::array<Control, 22> table{{
        {"Up", key(Key::Up)},
        {"Down", key(Key::Down)},
        {"Left", key(Key::Left)},
        {"Right", key(Key::Right)},
        {"W", key(Key::W)},
        {"A", key(Key::A)},
        {"S", key(Key::S)},
        {"D", key(Key::D)},
        {"Space", key(Key::Space)},
        {"Shift", key(Key::LeftShift)},
        {"N", key(Key::N)},
        {"Escape", key(Key::Escape)},
        {"Back", key(Key::Escape)},  // a phone's back key arrives as Escape
        {"PadA", pad([](GamepadState& p, bool h) { p.south = h; })},
        {"PadB", pad([](GamepadState& p, bool h) { p.east = h; })},
        {"PadX", pad([](GamepadState& p, bool h) { p.west = h; })},
        {"PadY", pad([](GamepadState& p, bool h) { p.north = h; })},
        {"PadStart", pad([](GamepadState& p, bool h) { p.start = h; })},
        {"PadGas", pad([](GamepadState& p, bool h) { p.rightTrigger = h ? 1.0f : 0.0f; })},
        {"PadBrake", pad([](GamepadState& p, bool h) { p.leftTrigger = h ? 1.0f : 0.0f; })},
        {"PadLeft", pad([](GamepadState& p, bool h) { p.leftX = h ? -1.0f : 0.0f; })},
        {"PadRight", pad([](GamepadState& p, bool h) { p.leftX = h ? 1.0f : 0.0f; })},
    }};
    return table;
}

// The match is exact, including case: `Up` is found, `up` is not. Null means unknown.
const Control* find(std::string_view name) {
    for (const Control& c : controls()) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

}  // namespace

// An unknown name leaves the input untouched. PadLeft and PadRight write the same stick axis, so
// the last call decides its value.
bool holdKey(InputState& input, std::string_view name, bool held) {
    const Control* control = find(name);
    if (!control) return false;
    control->hold(input, held);
    return true;
}

bool knownKey(std::string_view name) {
    return find(name) != nullptr;
}

std::string keyNames() {
    std::string names;
    for (const Control& c : controls()) {
        if (!names.empty()) names += ", ";
        names += c.name;
    }
    return names;
}

}  // namespace app::script
