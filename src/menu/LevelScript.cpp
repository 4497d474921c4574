/*
 * Walks the player through the picker by hiding one panel and showing the next, with each button
 * press as a step. LevelSelection records the pick that enables the confirm button, and
 * StoreSelect ends the walk by storing the car and starting the SceneChange sequence.
 */
#include "menu/LevelScript.h"

#include <cstddef>
#include <string>

#include "garage/store.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PreferenceStore.h"
#include "store/Keys.h"

namespace game {
namespace {

void showImage(const engine::Ref<engine::Image>& image, bool shown) {
    if (image) image->object().setActive(shown);
}

}  // namespace

void LevelScript::start() {
    instance = this;
    // Stays disabled until LevelSelection accepts a level, so the default LevelNo of 0 does not
    // count as a pick.
    if (LevelSelect) LevelSelect->interactable = false;
}

void LevelScript::onDestroy() {
    // A later picker may have replaced instance in its own start(); its pointer must survive this
    // one's end.
    if (instance == this) instance = nullptr;
}

void LevelScript::Play() {
    engine::show(MainMenuPanel, false);
    engine::show(LevelPanel, true);
}

void LevelScript::LevelSelection(int NoOfLevel) {
    // A level without a highlight is a wiring fault; keep the earlier pick.
    if (NoOfLevel < 0 || static_cast<std::size_t>(NoOfLevel) >= LevelLight.size()) {
        log().warning("LevelScript: no level " + std::to_string(NoOfLevel));
        return;
    }
    LevelNo = NoOfLevel;
    // Clearing every highlight first leaves one lit, whichever level was picked before.
    for (const auto& light : LevelLight)
        showImage(light, false);
    showImage(LevelLight[static_cast<std::size_t>(NoOfLevel)], true);
    if (LevelSelect) LevelSelect->interactable = true;
}

void LevelScript::LevelSelectBtn() {
    engine::show(LevelPanel, false);
    engine::show(StorePanel, true);
    log().debug(std::to_string(LevelNo));
}

void LevelScript::LevelBack() {
    // The pick, its highlight and the enabled button are kept for the next Play().
    engine::show(LevelPanel, false);
    engine::show(MainMenuPanel, true);
}

void LevelScript::StoreSelect() {
    // The car on the store's carousel; with no store open, the stored car stays.
    if (store::instance) prefs().setInt(keys::SelectedCar, store::instance->SeclectedCarIndex);
    engine::show(StorePanel, false);
    engine::show(LoadingPanel, true);
    startSequence<"SceneChange">();
}

engine::Sequence LevelScript::SceneChange() {
    // The wait suspends only this sequence, so the loading panel is already showing before the
    // scene is replaced.
    co_await engine::after(kSceneChangeDelay);
    runtime().loadScene(kNextScene);
}

}  // namespace game
