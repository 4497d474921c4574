/*
 * Runs one timed sequence from start(): a wait for the intro, then the count with its sound and
 * the play panel, then the controls and either plain play or the demo panels. It works through the
 * shared GamePlayManager::instance, and a missing manager ends the sequence at either stage.
 * Driving is released only after the second wait, so the count has run its time before the car can
 * move.
 */
#include "garageflow/StartCounterSoundPlay.h"

#include "garageflow/GamePlayManager.h"
#include "garageflow/UiAnimation.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "store/Keys.h"

namespace game::garageflow {

void StartCounterSoundPlay::start() {
    startSequence<"delayfun">();
}

engine::Sequence StartCounterSoundPlay::delayfun() {
    co_await engine::after(kIntroSeconds);
    GamePlayManager* manager = GamePlayManager::instance;
    if (!manager) co_return;

    for (int i = 0; i < 3; ++i) {
        if (auto sprite = engine::element(countersprites, i)) sprite->setEnabled(true);
    }
    if (auto count = engine::element(manager->allsoundsclips, 0)) count->play();
    engine::show(manager->gamePlayPanel, true);
    // The camera component sits two levels down, on the first child of the first child, so each
    // level is checked for children before child(0) is taken.
    if (manager->_camera && manager->_camera->transform().childCount() > 0) {
        engine::SceneObject* pivot = manager->_camera->transform().child(0);
        if (pivot->transform().childCount() > 0) {
            if (auto* camera = pivot->transform().child(0)->get<engine::Camera>())
                camera->setEnabled(true);
        }
    }
    engine::show(manager->startAnimationCamera, false);

    co_await engine::after(kCountdownSeconds);
    // Fetched again because the manager may have gone or been replaced during the wait, which
    // would leave the earlier pointer dangling.
    manager = GamePlayManager::instance;
    if (!manager) co_return;
    engine::show(manager->vehicleControlsCanvas, true);
    manager->setPlayerDriving(true);
    manager->showSoundAndMusicSliderValues();
    // A result that came first keeps the screen: no hint goes up over its panel.
    if (GamePlayManager::isLevelComplete || GamePlayManager::isLevelFailed) co_return;
    if (prefs().getInt(keys::gameDemoCheck) != 0) {
        engine::show(manager->gamePlayPanel, true);
        engine::show(manager->demosettingspanelmain, false);
    } else {
        if (manager->currentLevelNumber) manager->currentLevelNumber->text = "Demo Level";
        engine::show(manager->demosettingspanelmain, true);
        // The demo opens on sub-panel 0; the other two are hidden whatever state they were left
        // in.
        engine::show(engine::element(manager->demosettingssubpanels, 0), true);
        engine::show(engine::element(manager->demosettingssubpanels, 1), false);
        engine::show(engine::element(manager->demosettingssubpanels, 2), false);
    }
}

}  // namespace game::garageflow
