// Runs a play script against a runtime, printing one line per command ("ok …" or "FAIL …")
// and a summary. The executable and the tests drive the game through the same runner.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameFrame.h"
#include "app/drive/CarDriver.h"
#include "app/script/ScriptParser.h"
#include "platform/core/Runtime.h"

namespace engine {
class CaptureSink;
}

namespace app::script {

class ScriptRunner {
public:
    // Real seconds per frame: the unpaced frame every run steps by.
    static constexpr double kFrameTime = engine::Runtime::kDefaultFrameTime;

    // `log` answers `log` conditions; without one the runner captures the log from now on.
    ScriptRunner(engine::Runtime& runtime, std::ostream& out, std::vector<ScriptLine> script,
                 std::shared_ptr<const engine::CaptureSink> log = nullptr,
                 std::unique_ptr<drive::CarSource> cars = drive::gameplayCars());
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;
    ~ScriptRunner();

    // The `set pref` lines at the top of the script: run them before the first scene loads, so
    // the scene starts on what they wrote.
    void runLeadingPrefs();
    // Runs every line not run yet, then prints the summary; true when every command held.
    bool run();

    int failures() const { return failures_; }
    // In a window every frame the script runs is drawn too, unpaced.
    void setWindow(WindowedGame* window) { frame_.setWindow(window, false); }

private:
    using Outcome = std::optional<std::string>;  // why the command failed, or nothing

    void runLine(const ScriptLine& line);
    Outcome carryOut(const Command& command);
    Outcome press(const Press& c);
    Outcome type(const Type& c);
    Outcome drag(const Drag& c);
    Outcome wait(const Wait& c);
    Outcome until(const Until& c);
    Outcome expect(const Expect& c);
    Outcome setPref(const SetPref& c);
    Outcome drive(const Drive& c);
    Outcome tap(const Tap& c);
    Outcome key(const KeyHold& c);
    Outcome screens();

    // Advances the game by whole frames; false when the game quit first.
    bool frames(long count);
    bool frame();

    engine::Runtime& runtime_;
    std::ostream& out_;
    std::vector<ScriptLine> script_;
    std::size_t next_ = 0;
    std::shared_ptr<const engine::CaptureSink> log_;
    std::shared_ptr<engine::CaptureSink> ownLog_;  // attached to the runtime's log while we run
    drive::CarDriver driver_;
    GameFrame frame_;
    int failures_ = 0;
};

}  // namespace app::script
