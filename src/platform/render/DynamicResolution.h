// Keeps a frame within its time budget by the share of the window's pixels the 3D view is
// drawn at: a run of slow frames lowers it a step, down to half; a run with room to spare
// raises it a step, up to the quality level's own. Pixels are what a software rasteriser
// pays for, and a slow moment (many hurdles, a crash's sparks) should cost sharpness, not
// smoothness.
#pragma once

#include <vector>

namespace engine {

class DynamicResolution {
public:
    static constexpr float kFloor = 0.5f;
    static constexpr float kStep = 0.05f;
    // Frames judged together; their median decides, so one hitch (a level loading) does not.
    static constexpr int kWindow = 20;
    // The median it aims under: frames right at the budget miss it on every small hitch.
    static constexpr double kAim = 0.9;
    // A raise needs frames this far under the budget, so the step up does not go over the aim.
    static constexpr double kRoom = 0.75;
    // From the full view the first step goes straight here, and back.
    static constexpr float kBelowFull = 0.85f;

    explicit DynamicResolution(double budgetSeconds = 1.0 / 60.0) : budget_(budgetSeconds) {}

    // The scale for the next frame, after a frame that took `seconds`, at most `ceiling`.
    float afterFrame(double seconds, float ceiling);
    // Back to the ceiling, with nothing measured (a new quality level).
    void reset(float ceiling);
    float scale(float ceiling) const;

private:
    double budget_;
    float scale_ = 1.0f;
    std::vector<float> samples_;
};

}  // namespace engine
