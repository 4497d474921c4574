#include "menu/QualityPicker.h"

#include "store/GraphicsQuality.h"

namespace game {

void QualityPicker::setGraphicsQuality(engine::RenderQuality quality) {
    if (click) click->play();
    // A tap on the choice already in force writes nothing.
    if (storedGraphicsQuality(prefs()) != quality) storeGraphicsQuality(prefs(), quality);
}

// Until the first launch has measured the machine the window draws at medium.
void QualityPicker::update() {
    const engine::RenderQuality shown =
        storedGraphicsQuality(prefs()).value_or(engine::RenderQuality::Medium);
    for (std::size_t i = 0; i < highlights.size(); ++i)
        engine::show(highlights[i], static_cast<int>(i) == static_cast<int>(shown));
}

}  // namespace game
