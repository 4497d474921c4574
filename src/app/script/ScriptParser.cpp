/*
 * Turns the text of a play script into a list of lines, each holding either a command or the
 * reason it is malformed. `parseScript` splits at newlines, `parseLine` strips comment and blanks,
 * and `command` picks a reader by the first word, which takes its arguments from a shared `Words`.
 * A reader that meets bad input throws Malformed, and `parseLine` catches it, so one bad line does
 * not stop the rest. Number limits and key names are checked here; whether a named object exists
 * is left to the run.
 */
#include "app/script/ScriptParser.h"

#include <charconv>
#include <cmath>

#include "app/script/KeyNames.h"
#include "platform/core/DecimalParse.h"

namespace app::script {
namespace {

// Thrown inside the parser only; parseLine turns it into the line's error.
struct Malformed {
    std::string why;
};

// The carriage return counts as blank, so files with Windows line endings parse the same.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// `#` starts a comment, except inside double quotes: bindings quote their string arguments.
std::string_view withoutComment(std::string_view line) {
    // For `press buy("#1") # now` the first `#` is inside quotes and stays, and the line is cut at
    // the second. A quote that is never closed keeps every later `#` on the line.
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == '#' && !quoted) return line.substr(0, i);
    }
    return line;
}

std::string inQuotes(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// Reads a line word by word; the rest of it is a TEXT argument.
class Words {
public:
    // `rest_` is trimmed here and after each word, so `empty()` means that no word is left, not
    // just no characters.
    explicit Words(std::string_view text) : rest_(trim(text)) {}

    bool empty() const { return rest_.empty(); }
    std::string_view rest() const { return rest_; }

    // `what` names the missing argument in the error. The returned view points into the script
    // text, not into this object, so it stays valid after further calls.
    std::string_view next(std::string_view what) {
        if (rest_.empty()) throw Malformed{"missing " + std::string(what)};
        std::size_t end = 0;
        while (end < rest_.size() && !isBlank(rest_[end]))
            ++end;
        const std::string_view word = rest_.substr(0, end);
        rest_ = trim(rest_.substr(end));
        return word;
    }
    // Called by commands with a fixed number of words, so that a stray extra word is an error and
    // not silently dropped.
    void finish() const {
        if (!rest_.empty()) throw Malformed{"unexpected " + inQuotes(rest_)};
    }

private:
    std::string_view rest_;
};

// Infinity and NaN are refused here, so the range checks in `seconds` and `unitInput` need only
// plain comparisons; a NaN would pass both of them.
double number(std::string_view text, std::string_view what) {
    const auto value = engine::parseDecimal(text);
    if (!value || !std::isfinite(*value))
        throw Malformed{std::string(what) + " must be a number, not " + inQuotes(text)};
    return *value;
}

std::int32_t wholeNumber(std::string_view text, std::string_view what) {
    std::int32_t value = 0;
    // `from_chars` stops at the first character it cannot use: `3x` yields 3 with `end` at the
    // `x`, so `end` must be compared too. Empty text and values beyond 32 bits come back as an
    // error code.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size())
        throw Malformed{std::string(what) + " must be a whole number, not " + inQuotes(text)};
    return value;
}

// `2..5` gives min 2 and max 5, and `3` gives 3 to 3. `5..2` is refused as empty, and `2..` fails
// because its second part is not a number.
Range range(std::string_view text, std::string_view what, bool whole) {
    const auto parse = [&](std::string_view part) {
        return whole ? static_cast<double>(wholeNumber(part, what)) : number(part, what);
    };
    // Two dots are searched for, so a decimal point does not split the text: `0.5..1.5` is cut
    // into 0.5 and 1.5.
    const std::size_t dots = text.find("..");
    if (dots == std::string_view::npos) {
        const double value = parse(text);
        return {value, value};
    }
    const Range r{parse(text.substr(0, dots)), parse(text.substr(dots + 2))};
    if (r.min > r.max)
        throw Malformed{std::string(what) + " range " + inQuotes(text) + " is empty"};
    return r;
}

// An hour is far beyond any level; a longer wait is a typo, and a huge one would overflow the
// frame count and return at once.
constexpr double kMaxSeconds = 3600.0;

double seconds(std::string_view text) {
    const double s = number(text, "seconds");
    if (s < 0.0) throw Malformed{"seconds must not be negative"};
    if (s > kMaxSeconds) throw Malformed{"seconds must be at most 3600, not " + inQuotes(text)};
    return s;
}

float unitInput(std::string_view text, std::string_view what) {
    const double v = number(text, what);
    if (v < -1.0 || v > 1.0) throw Malformed{std::string(what) + " must be from -1 to 1"};
    return static_cast<float>(v);
}

PrefKind prefKind(std::string_view word) {
    if (word == "int") return PrefKind::Int;
    if (word == "float") return PrefKind::Float;
    if (word == "text") return PrefKind::Text;
    throw Malformed{"pref kind must be int, float or text, not " + inQuotes(word)};
}

// Hands out the rest without consuming it, so a caller must return afterwards and not call
// `finish`, which would report that same text as unexpected.
std::string nonEmptyRest(Words& words, std::string_view what) {
    if (words.empty()) throw Malformed{"missing " + std::string(what)};
    return std::string(words.rest());
}

// Reads from the caller's `Words`, because `until` and `expect` have already taken their own words
// from the front. Forms that end in free text return early; the others reach `finish` at the
// bottom.
Condition condition(Words& words) {
    Condition c;
    std::string_view word = words.next("condition");
    while (word == "not") {
        // Each `not` flips the flag, so `not not shown Menu` means the same as `shown Menu`.
        c.negated = !c.negated;
        word = words.next("condition after not");
    }
    if (word == "scene") {
        c.test = SceneIs{std::string(words.next("scene name"))};
    } else if (word == "shown") {
        c.test = Shown{std::string(words.next("object name"))};
    } else if (word == "hidden") {
        c.test = Hidden{std::string(words.next("object name"))};
    } else if (word == "text") {
        // The object name is a single word, and everything after it is the wanted text, blanks
        // included. With nothing after it the wanted text is empty, which is allowed.
        const std::string object(words.next("object name"));
        c.test = TextIs{object, std::string(words.rest())};
        return c;
    } else if (word == "pref") {
        PrefIs p;
        p.kind = prefKind(words.next("pref kind"));
        p.key = words.next("pref key");
        if (p.kind == PrefKind::Text) {
            p.text = words.rest();
            c.test = std::move(p);
            return c;
        }
        // An int preference takes only whole numbers at both ends of the range; a float one takes
        // decimals.
        p.number = range(words.next("pref value"), "pref value", p.kind == PrefKind::Int);
        c.test = std::move(p);
    } else if (word == "log") {
        c.test = LogHas{nonEmptyRest(words, "log text")};
        return c;
    } else if (word == "event") {
        c.test = EventLogged{std::string(words.next("event name"))};
    } else if (word == "events") {
        const std::string name(words.next("event name"));
        c.test = EventCount{name, range(words.next("event count"), "event count", true)};
    } else if (word == "timescale") {
        c.test = TimeScaleIs{range(words.next("time scale"), "time scale", false)};
    } else {
        throw Malformed{"unknown condition " + inQuotes(word)};
    }
    words.finish();
    return c;
}

// The kind decides which alternative of the variant is stored, and the runner later chooses the
// setter from that alternative alone.
SetPref setPref(Words& words) {
    if (words.next("pref") != "pref") throw Malformed{"set takes only pref"};
    const PrefKind kind = prefKind(words.next("pref kind"));
    SetPref s;
    s.key = words.next("pref key");
    switch (kind) {
        case PrefKind::Int:
            s.value = wholeNumber(words.next("value"), "value");
            break;
        case PrefKind::Float:
            // The cast is needed: the variant has no double, only the float that leads to
            // `setFloat`.
            s.value = static_cast<float>(number(words.next("value"), "value"));
            break;
        case PrefKind::Text:
            // May be empty, which stores an empty string.
            s.value = std::string(words.rest());
            return s;
    }
    words.finish();
    return s;
}

Drive drive(Words& words) {
    const std::string_view first = words.next("autopilot, off or throttle and steer");
    Drive d;
    if (first == "autopilot") {
        d.how = Drive::How::Autopilot;
    } else if (first == "off") {
        d.how = Drive::How::Off;
    } else {
        // Any other first word is read as the throttle: `drive 1 -0.5` holds full throttle with
        // half steering to the negative side. A misspelt `autopilot` is therefore reported as a
        // throttle that is not a number.
        d.how = Drive::How::Hold;
        d.throttle = unitInput(first, "throttle");
        d.steer = unitInput(words.next("steer"), "steer");
    }
    words.finish();
    return d;
}

Command command(std::string_view text) {
    Words words(text);
    const std::string_view name = words.next("command");
    if (name == "press") return Press{nonEmptyRest(words, "button")};
    if (name == "type") {
        const std::string field(words.next("input field name"));
        return Type{field, std::string(words.rest())};
    }
    if (name == "drag") {
        // The deltas are the last two words, so an area name may hold spaces.
        std::string_view rest = words.rest();
        // Cuts the last word off `rest`, so dy must be asked for before dx. From `drag Steering
        // Wheel 40 -5` it takes -5, then 40, and leaves `Steering Wheel` as the area. If no blank
        // is left, the only remaining word would have to be the area name, so a delta is missing.
        const auto lastWord = [&](std::string_view what) {
            const std::size_t blank = rest.find_last_of(" \t");
            if (blank == std::string_view::npos) throw Malformed{"missing " + std::string(what)};
            const std::string_view word = rest.substr(blank + 1);
            rest = trim(rest.substr(0, blank));
            return word;
        };
        const double dy = number(lastWord("area name, dx and dy"), "dy");
        const double dx = number(lastWord("area name and dx"), "dx");
        return Drag{std::string(rest), {static_cast<float>(dx), static_cast<float>(dy)}};
    }
    if (name == "wait") {
        const Wait w{seconds(words.next("seconds"))};
        words.finish();
        return w;
    }
    if (name == "until") {
        // The limit is read in its own statement because it stands before the condition, and each
        // read moves `words` on.
        const double limit = seconds(words.next("seconds"));
        return Until{limit, condition(words)};
    }
    if (name == "expect") return Expect{condition(words)};
    if (name == "set") return setPref(words);
    if (name == "drive") return drive(words);
    if (name == "tap") {
        const double x = number(words.next("x"), "x");
        const double y = number(words.next("y"), "y");
        words.finish();
        return Tap{{static_cast<float>(x), static_cast<float>(y)}};
    }
    if (name == "key") {
        // Braces evaluate their parts from left to right, so the name is taken before the seconds.
        KeyHold k{std::string(words.next("key name")), seconds(words.next("seconds"))};
        // Checked while parsing, so a wrong name becomes this line's error and the runner can
        // ignore what `holdKey` returns.
        if (!knownKey(k.name))
            throw Malformed{"unknown key " + inQuotes(k.name) + "; keys: " + keyNames()};
        words.finish();
        return k;
    }
    if (name == "screens") {
        words.finish();
        return Screens{};
    }
    throw Malformed{"unknown command " + inQuotes(name)};
}

}  // namespace

// The cleaned text is kept even for a malformed line, so the report can quote it. Exactly one of
// `command` and a reason in `error` is filled in.
std::optional<ScriptLine> parseLine(std::string_view line, int number) {
    const std::string_view text = trim(withoutComment(line));
    if (text.empty()) return std::nullopt;
    ScriptLine parsed{number, std::string(text), std::nullopt, {}};
    try {
        parsed.command = command(text);
    } catch (const Malformed& m) {
        parsed.error = m.why;
    }
    return parsed;
}

std::vector<ScriptLine> parseScript(std::string_view text) {
    std::vector<ScriptLine> lines;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // Counted before the line is parsed, so blank and comment lines count too and the number
        // matches the file.
        ++number;
        // A last line without a newline is parsed too: `end` is then `npos`, and `substr` takes
        // all that remains.
        if (auto line = parseLine(text.substr(0, end), number)) lines.push_back(std::move(*line));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace app::script
