// The names play scripts give keyboard keys and pad controls, and how holding one is written
// into the input state, so `key Up 2` drives exactly as a player's finger on Up does.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class InputState;
}

namespace app::script {

// Holds (or lets go of) the key or pad control `name`; false for a name it does not know.
bool holdKey(engine::InputState& input, std::string_view name, bool held);
bool knownKey(std::string_view name);
// The names, for error messages and the README.
std::string keyNames();

}  // namespace app::script
