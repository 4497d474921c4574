// Which render quality a windowed run draws at: --quality for this run, else the player's
// stored choice, else, on the first launch, one measured from the first frames and stored once.
// A choice the player makes in a settings panel takes over from the next frame.
#pragma once

#include <optional>
#include <vector>

#include "platform/render/RenderQuality.h"

namespace engine {
class Log;
class PreferenceStore;
}  // namespace engine

namespace app {

// The first-launch rule, from the median frame time at medium: high when medium leaves
// plenty of room under 60 fps, low when it misses 60 fps.
engine::RenderQuality qualityForFrameTime(double medianSeconds);

class QualityChoice {
public:
    // Frames measured on the first launch, after the first one (which loads and warms up).
    static constexpr int kMeasuredFrames = 45;

    // `measure`: a run in a window a player sees (not a screenshot); headless runs pass false.
    QualityChoice(engine::PreferenceStore& prefs, engine::Log& log,
                  std::optional<engine::RenderQuality> forced, bool measure);

    engine::RenderQuality current() const { return current_; }
    bool measuring() const { return measuring_; }
    // After each drawn frame, with the time the game and the drawing took; what to draw the
    // next frame at.
    engine::RenderQuality afterFrame(double frameSeconds);

private:
    void finishMeasuring();

    engine::PreferenceStore& prefs_;
    engine::Log& log_;
    std::optional<engine::RenderQuality> seen_;  // the stored choice as last read
    engine::RenderQuality current_ = engine::RenderQuality::Medium;
    bool measuring_ = false;
    bool skippedFirst_ = false;
    std::vector<double> samples_;
};

}  // namespace app
