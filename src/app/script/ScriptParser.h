// Play scripts: one command a line, read into plain values that the runner carries out.
// Malformed lines are kept, with the reason, so the report can name them in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

namespace app::script {

// A number or an inclusive range MIN..MAX; a single number is the range of one value.
struct Range {
    double min = 0.0;
    double max = 0.0;
    bool contains(double value) const { return min <= value && value <= max; }
    bool operator==(const Range&) const = default;
};

enum class PrefKind { Int, Float, Text };

// ---- conditions ----
struct SceneIs {
    std::string name;
    bool operator==(const SceneIs&) const = default;
};
struct Shown {
    std::string name;
    bool operator==(const Shown&) const = default;
};
struct Hidden {
    std::string name;
    bool operator==(const Hidden&) const = default;
};
struct TextIs {
    std::string object;
    std::string text;
    bool operator==(const TextIs&) const = default;
};
struct PrefIs {
    PrefKind kind = PrefKind::Int;
    std::string key;
    Range number;      // int and float
    std::string text;  // text
    bool operator==(const PrefIs&) const = default;
};
struct LogHas {
    std::string text;
    bool operator==(const LogHas&) const = default;
};
struct EventLogged {
    std::string name;
    bool operator==(const EventLogged&) const = default;
};
struct EventCount {
    std::string name;
    Range count;
    bool operator==(const EventCount&) const = default;
};
struct TimeScaleIs {
    Range value;
    bool operator==(const TimeScaleIs&) const = default;
};

struct Condition {
    std::variant<SceneIs, Shown, Hidden, TextIs, PrefIs, LogHas, EventLogged, EventCount,
                 TimeScaleIs>
        test;
    bool negated = false;
    bool operator==(const Condition&) const = default;
};

// ---- commands ----
struct Press {
    std::string target;  // a binding such as select_level(4), or an object name
    bool operator==(const Press&) const = default;
};
struct Type {
    std::string field;
    std::string text;
    bool operator==(const Type&) const = default;
};
struct Drag {
    std::string area;
    glm::vec2 delta{0.0f};
    bool operator==(const Drag&) const = default;
};
struct Wait {
    double seconds = 0.0;
    bool operator==(const Wait&) const = default;
};
struct Until {
    double seconds = 0.0;
    Condition condition;
    bool operator==(const Until&) const = default;
};
struct Expect {
    Condition condition;
    bool operator==(const Expect&) const = default;
};
using PrefValue = std::variant<std::int32_t, float, std::string>;
struct SetPref {
    std::string key;
    PrefValue value;
    bool operator==(const SetPref&) const = default;
};
struct Drive {
    enum class How { Autopilot, Off, Hold };
    How how = How::Off;
    float throttle = 0.0f;  // -1..1; below 0 brakes, then reverses
    float steer = 0.0f;     // -1..1
    bool operator==(const Drive&) const = default;
};

struct Tap {
    glm::vec2 point{0.0f};  // reference canvas pixels, +y up
    bool operator==(const Tap&) const = default;
};
// A keyboard key or pad control held down for a while.
struct KeyHold {
    std::string name;  // as written: Up, Escape, PadB…
    double seconds = 0.0;
    bool operator==(const KeyHold&) const = default;
};
// Prints the buttons a player could tap now.
struct Screens {
    bool operator==(const Screens&) const = default;
};

using Command =
    std::variant<Press, Type, Drag, Wait, Until, Expect, SetPref, Drive, Tap, KeyHold, Screens>;

struct ScriptLine {
    int number = 0;                  // 1 is the first line of the file
    std::string text;                // as written, without its comment and surrounding blanks
    std::optional<Command> command;  // empty when the line is malformed
    std::string error;               // why it is malformed
};

// A play script is a few kilobytes; a larger file is refused before it is read whole.
inline constexpr std::size_t kMaxScriptBytes = 1u << 20;

// nullopt for blank and comment lines.
std::optional<ScriptLine> parseLine(std::string_view line, int number);
std::vector<ScriptLine> parseScript(std::string_view text);

}  // namespace app::script
