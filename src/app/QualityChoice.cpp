/*
 * Settles on a quality tier at construction, then revisits it after each drawn frame. While a
 * measurement is running, frame times gather in a buffer until there are enough for a median,
 * which is mapped to a tier, stored and used from then on. A choice that appears in the store
 * meanwhile ends the measurement early.
 */
#include "app/QualityChoice.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "store/GraphicsQuality.h"

namespace app {
namespace {

constexpr double kFrameBudget = 1.0 / 60.0;
// High draws shadows and more effects; it keeps 60 fps only where medium takes under half the
// frame.
constexpr double kHighBudget = kFrameBudget * 0.5;

}  // namespace

// Both comparisons are strict, so a median exactly on either limit gives Medium. For example, 20
// ms gives Low, 12 ms Medium and 6 ms High.
engine::RenderQuality qualityForFrameTime(double medianSeconds) {
    if (medianSeconds > kFrameBudget) return engine::RenderQuality::Low;
    if (medianSeconds < kHighBudget) return engine::RenderQuality::High;
    return engine::RenderQuality::Medium;
}

// The stored choice is read into seen_ even when a quality is forced. Otherwise the first
// afterFrame would take an old stored value for a new choice and drop the forced one.
QualityChoice::QualityChoice(engine::PreferenceStore& prefs, engine::Log& log,
                             std::optional<engine::RenderQuality> forced, bool measure)
    : prefs_(prefs), log_(log), seen_(game::storedGraphicsQuality(prefs)) {
    if (forced) {
        current_ = *forced;
        log_.debug("graphics quality: " + std::string(engine::nameOf(current_)) + " (--quality)");
    } else if (seen_) {
        current_ = *seen_;
        log_.debug("graphics quality: " + std::string(engine::nameOf(current_)) + " (stored)");
    } else {
        current_ = engine::RenderQuality::Medium;
        measuring_ = measure;
    }
    if (measuring_) samples_.reserve(kMeasuredFrames);
}

engine::RenderQuality QualityChoice::afterFrame(double frameSeconds) {
    // A cached read: the settings panels write the store, the window follows.
    const auto stored = game::storedGraphicsQuality(prefs_);
    // Only a difference from the last read counts, so a forced quality holds until the store
    // changes. If the stored choice disappears, current_ stays as it is.
    if (stored != seen_) {
        seen_ = stored;
        if (stored) {
            current_ = *stored;
            measuring_ = false;  // the player chose before the measurement ended
        }
    }
    if (!measuring_) return current_;
    if (!skippedFirst_) {
        skippedFirst_ = true;
        return current_;
    }
    samples_.push_back(frameSeconds);
    if (static_cast<int>(samples_.size()) >= kMeasuredFrames) finishMeasuring();
    return current_;
}

void QualityChoice::finishMeasuring() {
    measuring_ = false;
    // With 45 samples this is index 22, with 22 samples on either side. nth_element puts the
    // median there without a full sort; the order it destroys is no longer needed.
    const auto middle = samples_.begin() + static_cast<long>(samples_.size() / 2);
    std::nth_element(samples_.begin(), middle, samples_.end());
    const double median = *middle;
    current_ = qualityForFrameTime(median);
    game::storeGraphicsQuality(prefs_, current_);
    // Marks this write as already seen, so the next afterFrame does not treat it as a change.
    seen_ = current_;
    char ms[32];
    std::snprintf(ms, sizeof ms, "%.1f", median * 1000.0);
    log_.debug("graphics quality: " + std::string(engine::nameOf(current_)) + " (measured " + ms +
               " ms a frame)");
    samples_ = {};
}

}  // namespace app
