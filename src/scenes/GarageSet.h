// The garage of the menu scene: the store panel with its carousel, stats card, thumbnail strip
// and paint swatches, and the 3D set of ten dressed cars on a turntable.
#pragma once

#include "platform/core/Scene.h"
#include "scenes/SceneBuilder.h"

namespace game {

// What the menu manager refers to in the garage.
struct GarageSet {
    engine::SceneObject* storePanel = nullptr;          // MenuManager::Store
    engine::SceneObject* storeAssets = nullptr;         // MenuManager::store_assets (the 3D set)
    engine::SceneObject* customButton = nullptr;        // MenuManager::custom_btn
    engine::SceneObject* customizationPanel = nullptr;  // MenuManager::costomization_panel
    engine::SceneObject* centerPoint = nullptr;         // MenuManager::Center_point (turntable)
    engine::SceneObject* dragArea = nullptr;            // MenuManager::drag
    std::vector<engine::Ref<engine::Text>> cashTexts;   // balance read-outs in the garage
};

// What the store's back, SELECT and CUSTOMIZE buttons run: the menu's own handlers.
struct GarageCalls {
    ButtonCall back;
    ButtonCall select;
    ButtonCall customise;
};

// Builds the garage under `canvas` (UI) and in the world (models).
GarageSet buildGarageSet(engine::Scene& scene, UiBuilder& ui, engine::SceneObject& canvas,
                         GarageCalls calls);

}  // namespace game
