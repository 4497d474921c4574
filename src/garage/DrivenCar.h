// The car a player drives in a level: only an owned car is driven, and it wears what the garage
// gave it (its stored paint and the dressing of its parts).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class PreferenceStore;
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

// The stored "SelectedCar" when the player owns it; otherwise car 0, which every player owns,
// written back so that everything reading the key agrees on the car being driven.
int ensureDrivableCar(engine::PreferenceStore& prefs);

// Puts the garage's dressing on a spawned car of the car files (children "Body", "Glass",
// "Spoiler0".., "Exhaust0".., "Wheel0".."Wheel3", "NumberPlate"): a `Car_Manager` whose plain paint
// is the stored colour of car `carIndex`. Missing parts are left undressed.
void dressDrivenCar(engine::SceneObject& car, int carIndex);

// Makes the vehicle the player drives in `gameMode` at a pose: an owned car, dressed, or the
// bus, which no garage dresses. nullptr when the mode drives no vehicle file or it is missing.
engine::SceneObject* spawnDrivenCar(engine::Scene& scene, int gameMode, const glm::vec3& position,
                                    const glm::quat& rotation);

}  // namespace game
