/*
 * Recolours two rows of buttons and rewrites the track label on every update, so a change in the
 * store or the manager shows without a call from whoever made it.
 */
#include "garageflow/SettingsIndicators.h"

#include <string>

#include "garageflow/GamePlayManager.h"
#include "platform/prefs/PreferenceStore.h"
#include "store/Keys.h"

namespace game::garageflow {
namespace {

void mark(const std::vector<engine::Ref<engine::Image>>& buttons, int chosenIndex, glm::vec4 chosen,
          glm::vec4 other) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // A stored number outside the list leaves the whole row in the other colour.
        if (buttons[i]) buttons[i]->color = static_cast<int>(i) == chosenIndex ? chosen : other;
    }
}

}  // namespace

void SettingsIndicators::update() {
    mark(controlButtons, prefs().getInt(keys::carcontrols), chosen, other);
    mark(sideButtons, prefs().getInt(keys::sidecontrol), chosen, other);
    // musicindex counts from 0, the label from 1: index 2 reads "SONG 3".
    if (trackName && manager) trackName->text = "SONG " + std::to_string(manager->musicindex + 1);
}

}  // namespace game::garageflow
