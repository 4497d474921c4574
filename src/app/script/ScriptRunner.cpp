/*
 * Plays a parsed script against a running game and reports each line as ok or FAIL with a reason.
 * `runLeadingPrefs` can go first, and `run` carries on from the same `next_`, so no line runs
 * twice. `runLine` hands a command to `carryOut`, which calls the method for its type; that
 * returns nothing on success or the reason for failure. Commands let game time pass only through
 * `frame`, so those that never call it act on the game as it stands. A failed line is counted and
 * the script goes on.
 */
#include "app/script/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>

#include "app/script/Conditions.h"
#include "app/script/KeyNames.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputState.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragArea.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Tap.h"
#include "platform/ui/UiQuery.h"
#include "platform/ui/UiRect.h"

namespace app::script {
namespace {

std::string inQuotes(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

std::string seconds(double s) {
    std::ostringstream out;
    out << s << " s";
    return out.str();
}

// Rounded, so 0.1 s is 6 frames and not 7 from the error in 0.1 × 60.
long framesIn(double seconds) {
    // Half a frame or more rounds up and less rounds down, so a very short wait such as 0.005 s
    // runs no frame at all.
    return std::lround(seconds / ScriptRunner::kFrameTime);
}

}  // namespace

ScriptRunner::ScriptRunner(engine::Runtime& runtime, std::ostream& out,
                           std::vector<ScriptLine> script,
                           std::shared_ptr<const engine::CaptureSink> log,
                           std::unique_ptr<drive::CarSource> cars)
    : runtime_(runtime),
      out_(out),
      script_(std::move(script)),
      log_(std::move(log)),
      driver_(std::move(cars)),
      frame_(runtime) {
    frame_.setDriver(&driver_);
    // With no log passed in, the runner captures its own, starting now: conditions on the log then
    // cannot see messages from before this point.
    if (!log_) {
        ownLog_ = std::make_shared<engine::CaptureSink>();
        runtime_.log().addSink(ownLog_);
        log_ = ownLog_;
    }
}

ScriptRunner::~ScriptRunner() {
    // `ownLog_` is set only when this runner added the sink, so a log passed in by the caller
    // stays attached.
    if (ownLog_) runtime_.log().removeSink(*ownLog_);
}

// Runs the `set pref` lines at the top of the script and stops at the first other line. A
// malformed line stops it too and is left for `run` to report in its place.
void ScriptRunner::runLeadingPrefs() {
    while (next_ < script_.size()) {
        const ScriptLine& line = script_[next_];
        if (!line.command || !std::holds_alternative<SetPref>(*line.command)) return;
        runLine(line);
        ++next_;
    }
}

bool ScriptRunner::run() {
    for (; next_ < script_.size(); ++next_)
        runLine(script_[next_]);
    // The total is the whole script, including malformed lines and the preferences already set by
    // `runLeadingPrefs`, whose failures are in the same count.
    out_ << "script: " << script_.size() << " commands, " << failures_ << " failed\n";
    return failures_ == 0;
}

void ScriptRunner::runLine(const ScriptLine& line) {
    // A malformed line is never carried out; its parse error becomes the failure, so it is
    // reported in script order among the others.
    const Outcome failure = line.command ? carryOut(*line.command) : Outcome(line.error);
    if (!failure) {
        out_ << "ok " << line.text << '\n';
        return;
    }
    ++failures_;
    out_ << "FAIL " << line.text << ": line " << line.number << ": " << *failure << '\n';
}

ScriptRunner::Outcome ScriptRunner::carryOut(const Command& command) {
    // Each command type matches exactly one branch, and the branches for other types are dropped
    // at compile time. A new command needs its own branch here, or the lambda ends without
    // returning a value.
    return std::visit(
        [this](const auto& c) -> Outcome {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, Press>) return press(c);
            if constexpr (std::is_same_v<T, Type>) return type(c);
            if constexpr (std::is_same_v<T, Drag>) return drag(c);
            if constexpr (std::is_same_v<T, Wait>) return wait(c);
            if constexpr (std::is_same_v<T, Until>) return until(c);
            if constexpr (std::is_same_v<T, Expect>) return expect(c);
            if constexpr (std::is_same_v<T, SetPref>) return setPref(c);
            if constexpr (std::is_same_v<T, Drive>) return drive(c);
            if constexpr (std::is_same_v<T, Tap>) return tap(c);
            if constexpr (std::is_same_v<T, KeyHold>) return key(c);
            if constexpr (std::is_same_v<T, Screens>) return screens();
        },
        command);
}

// A finger cannot tap twice within one frame: the game draws what the tap opened before the
// next command looks at the screen.
ScriptRunner::Outcome ScriptRunner::press(const Press& c) {
    // A refused tap returns its reason at once and runs no frame.
    if (auto why = engine::tapButton(runtime_, c.target)) return why;
    if (!frame()) return "the game quit";
    return std::nullopt;
}

ScriptRunner::Outcome ScriptRunner::tap(const Tap& c) {
    engine::tapAt(runtime_, c.point);
    if (!frame()) return "the game quit";
    return std::nullopt;
}

ScriptRunner::Outcome ScriptRunner::key(const KeyHold& c) {
    engine::InputState& input = engine::InputState::of(runtime_);
    // The result is ignored because the parser has already refused unknown names.
    holdKey(input, c.name, true);
    // At least one frame, so even a zero-length press is seen.
    const bool ran = frames(std::max(1L, framesIn(c.seconds)));
    // Released before the check for quitting, so the key does not stay held whichever way the
    // frames ended. A `key Up 2` thus runs 120 frames held and one more released.
    holdKey(input, c.name, false);
    // The game sees the key come up, so the next `key` is a new press.
    if (!ran || !frame()) return "the game quit";
    return std::nullopt;
}

ScriptRunner::Outcome ScriptRunner::screens() {
    out_ << "screen " << runtime_.activeSceneName() << ":\n";
    // Lists the buttons as they are now, without running a frame. Centres are rounded to whole
    // canvas units.
    for (const engine::Button* button : engine::tappableButtons(runtime_)) {
        const glm::vec2 centre = engine::rectOnCanvas(button->object()).center();
        out_ << "  " << engine::buttonLabel(*button) << "  at " << std::lround(centre.x) << " "
             << std::lround(centre.y) << '\n';
    }
    return std::nullopt;
}

ScriptRunner::Outcome ScriptRunner::type(const Type& c) {
    engine::InputField* field = engine::findInputField(runtime_, c.field);
    if (!field) return "no text input named " + inQuotes(c.field);
    // Empty text skips the typing but still ends the edit, so `type` with only a field name just
    // finishes it.
    if (!c.text.empty() && !field->type(c.text)) return inQuotes(c.field) + " takes no typing now";
    if (!field->endEdit()) return inQuotes(c.field) + " refused the end of the edit";
    return std::nullopt;
}

ScriptRunner::Outcome ScriptRunner::drag(const Drag& c) {
    engine::DragArea* area = engine::findDragArea(runtime_, c.area);
    if (!area) return "no drag area named " + inQuotes(c.area);
    const bool taken = area->drag(c.delta);
    // The drag is ended even when the area did not take it, so no drag is left open for the next
    // command.
    area->endDrag();
    if (!taken) return inQuotes(c.area) + " takes no drag now";
    return std::nullopt;
}

ScriptRunner::Outcome ScriptRunner::wait(const Wait& c) {
    if (!frames(framesIn(c.seconds))) return "the game quit";
    return std::nullopt;
}

// Looks first and then runs a frame, so a condition that already holds costs no time. A limit of 6
// frames gives 7 looks, the last one after the sixth frame; a limit of 0 gives a single look.
ScriptRunner::Outcome ScriptRunner::until(const Until& c) {
    const long limit = framesIn(c.seconds);
    for (long i = 0;; ++i) {
        const Verdict v = evaluate(c.condition, runtime_, *log_);
        if (v.held) return std::nullopt;
        if (i == limit) return "not so within " + seconds(c.seconds) + ": " + v.found;
        // The finding comes from the look before this frame, since the condition is not asked
        // again once the game has quit.
        if (!frame()) return "the game quit: " + v.found;
    }
}

// One look at the present state, with no frame run; a condition that needs time belongs in
// `until`.
ScriptRunner::Outcome ScriptRunner::expect(const Expect& c) {
    const Verdict v = evaluate(c.condition, runtime_, *log_);
    if (v.held) return std::nullopt;
    return v.found;
}

ScriptRunner::Outcome ScriptRunner::setPref(const SetPref& c) {
    engine::PreferenceStore& prefs = runtime_.prefs();
    // The type stored by the parser picks the setter, so the value is written as the kind named in
    // the script.
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::int32_t>) prefs.setInt(c.key, value);
            if constexpr (std::is_same_v<T, float>) prefs.setFloat(c.key, value);
            if constexpr (std::is_same_v<T, std::string>) prefs.setString(c.key, value);
        },
        c.value);
    return std::nullopt;
}

// Only gives the order and runs no frame, so a later command has to let time pass before the car
// moves. Autopilot and hold can be refused with a reason; off cannot.
ScriptRunner::Outcome ScriptRunner::drive(const Drive& c) {
    switch (c.how) {
        case Drive::How::Autopilot:
            return driver_.autopilot(runtime_);
        case Drive::How::Hold:
            return driver_.hold(runtime_, c.throttle, c.steer);
        case Drive::How::Off:
            driver_.off(runtime_);
            return std::nullopt;
    }
    return "unknown driver";
}

// Stops at the first frame that reports the end of the game. A count of 0 runs nothing and
// succeeds.
bool ScriptRunner::frames(long count) {
    for (long i = 0; i < count; ++i) {
        if (!frame()) return false;
    }
    return true;
}

bool ScriptRunner::frame() {
    return frame_.step();
}

}  // namespace app::script
