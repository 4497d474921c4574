/*
 * Applies the selected car's stored appearance numbers to the model parts the component was given.
 * start() writes the player's name on the plates, loads the numbers into the fields and calls
 * customize(), which picks the matching parts and colours the body and glass. customize() reads
 * the selected car and its finish afresh, but takes the part numbers from the fields.
 */
#include "garage/Car_Manager.h"

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "store/Keys.h"

namespace game {
namespace {

using engine::showOnly;

void wear(engine::MeshRenderer& renderer, const engine::Material& material) {
    renderer.color = glm::vec3(material.color);
    renderer.alpha = material.color.a;
    renderer.texture = material.texture;
    renderer.textureOffset = glm::vec3(material.textureOffset, 0.0f);
}

// The pointer leads into the list itself, so it holds only while that list is left unchanged.
const engine::Material* entry(const std::vector<engine::Material>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return &list[index];
}

}  // namespace

void Car_Manager::start() {
    const std::string name = prefs().getString(keys::Name);
    for (const auto& plate : nameplate_text)
        if (plate) plate->text = name;

    const int selected = prefs().getInt(keys::SelectedCar);
    if (selected >= 0 && selected <= 9) {
        // The stored car counts from 0 but these keys count from 1, so car 0 reads the entries for
        // 1.
        const int n = selected + 1;
        spoiler_number = prefs().getInt(keys::selectedSpoilerCar(n));
        wheel_number = prefs().getInt(keys::selectedWheelCar(n));
        exhaust_number = prefs().getInt(keys::selectedExhastCar(n));
        nameplate_number = prefs().getInt(keys::selectedNPlateCar(n));
        camo_number = prefs().getInt(keys::selectedCamoCar(n));
        window_number = prefs().getInt(keys::selectedWindowCar(n));
        colorfull_V_number = prefs().getInt(keys::selectedColorFulVenyleCar(n));
    }
    customize();
}

void Car_Manager::customize() {
    const int selected = prefs().getInt(keys::SelectedCar);
    // No stored car, no stored finish: plain paint.
    const int finish =
        selected >= 0 && selected <= 9 ? prefs().getInt(keys::WhatIsUse(selected + 1)) : 0;

    // A finish or glass number past its list leaves that surface as it was.
    const engine::Material* body = &paint;
    // Any finish other than 1 or 2 keeps the plain paint.
    if (finish == 1)
        body = entry(venyles_seamless, camo_number);
    else if (finish == 2)
        body = entry(full_venyle, colorfull_V_number);
    if (bodyMesh && body) wear(*bodyMesh, *body);
    if (const engine::Material* glass = entry(windows, window_number); window && glass)
        wear(*window, *glass);

    showOnly(spoilers, spoiler_number);
    showOnly(exhaust, exhaust_number);
    // The length of wheels_1 sets how many styles are visited. Style 2 turns on entry 2 of each
    // list and turns the other visited entries off.
    for (int i = 0; i < static_cast<int>(wheels_1.size()); ++i) {
        for (const auto* wheels : {&wheels_1, &wheels_2, &wheels_3, &wheels_4}) {
            if (i < static_cast<int>(wheels->size()) && (*wheels)[i])
                (*wheels)[i]->setActive(i == wheel_number);
        }
    }
    for (int i = 0; i < static_cast<int>(nameplate_text.size()); ++i)
        if (nameplate_text[i]) nameplate_text[i]->object().setActive(i == nameplate_number);
}

}  // namespace game
