#include "platform/render/DynamicResolution.h"

#include <algorithm>

namespace engine {

float DynamicResolution::scale(float ceiling) const {
    return std::clamp(scale_, std::min(kFloor, ceiling), ceiling);
}

void DynamicResolution::reset(float ceiling) {
    scale_ = ceiling;
    samples_.clear();
}

float DynamicResolution::afterFrame(double seconds, float ceiling) {
    scale_ = scale(ceiling);
    samples_.push_back(static_cast<float>(seconds));
    if (static_cast<int>(samples_.size()) < kWindow) return scale_;
    std::nth_element(samples_.begin(), samples_.begin() + kWindow / 2, samples_.end());
    const double median = samples_[kWindow / 2];
    samples_.clear();
    const bool full = ceiling >= 0.999f;
    if (median > budget_ * kAim) {
        // Below the full view a frame pays for scaling up the picture, which a small step
        // down does not win back.
        const float lower = full && scale_ >= 0.999f ? kBelowFull : scale_ - kStep;
        scale_ = std::max(std::min(kFloor, ceiling), lower);
    } else if (median < budget_ * kRoom) {
        const float higher = full && scale_ + kStep > kBelowFull ? ceiling : scale_ + kStep;
        scale_ = std::min(ceiling, higher);
    }
    return scale_;
}

}  // namespace engine
