#include "garageflow/FillingBar.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Runtime.h"

namespace game::garageflow {

void FillingBar::onEnable() {
    // Shown again, the bar starts from empty.
    progress_ = 0.0f;
    done_ = false;
    if (whenFull) whenFull->setActive(false);
    draw();
}

void FillingBar::update() {
    if (done_) return;
    // Real time, so the bar keeps its pace whatever the time scale was left at.
    const double step = seconds > 0.0 ? time().unscaledDeltaTime() / seconds : 1.0;
    progress_ = std::min(1.0f, progress_ + static_cast<float>(step));
    draw();
    if (progress_ < 1.0f) return;
    done_ = true;
    if (whenFull) whenFull->setActive(true);
    if (!sceneToLoad.empty()) runtime().loadScene(sceneToLoad);
}

void FillingBar::draw() {
    if (bar) bar->setFillAmount(progress_);
    if (percent) {
        percent->text = std::to_string(static_cast<int>(std::floor(progress_ * 100.0f))) + "%";
    }
}

}  // namespace game::garageflow
