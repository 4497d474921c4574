// Dresses a car model from the chosen car's stored appearance: spoiler, exhaust, wheel set,
// number plate with the player's name, window glass and the body's paint, camouflage or vinyl.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"

namespace game {

class Car_Manager : public engine::Behaviour<Car_Manager> {
public:
    template <class T>
    using Ref = engine::Ref<T>;
    using Object = Ref<engine::SceneObject>;

    std::vector<Object> spoilers;
    std::vector<Object> exhaust;
    // One array per wheel position, one object per wheel style, in the same style order.
    std::vector<Object> wheels_1;
    std::vector<Object> wheels_2;
    std::vector<Object> wheels_3;
    std::vector<Object> wheels_4;
    Ref<engine::MeshRenderer> bodyMesh;
    Ref<engine::MeshRenderer> window;
    std::vector<engine::Material> venyles_seamless;
    std::vector<engine::Material> full_venyle;
    std::vector<engine::Material> windows;
    engine::Material paint;
    std::vector<Ref<engine::Text>> nameplate_text;

    void start() override;
    void customize();

private:
    int spoiler_number = 0;
    int exhaust_number = 0;
    int wheel_number = 0;
    int nameplate_number = 0;
    int camo_number = 0;
    int colorfull_V_number = 0;
    int window_number = 0;
};

}  // namespace game
