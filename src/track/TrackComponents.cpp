/*
 * Fills the component registry with the hurdle spinners, the rolling tyre and the moving deck,
 * pairing each class with the name and fields that level files use. Two helper templates cover the
 * classes that share a single inherited field, and the rest are added directly. The strings are
 * what level files refer to, so renaming a class must leave its string as it is.
 */
#include "track/TrackComponents.h"

#include <cstdint>
#include <string>
#include <utility>

#include "track/HurdleSpinners.h"
#include "track/MovingPlatform.h"
#include "track/Tyremovanimlvl13.h"

namespace game {

namespace {

// `speed` lives in the shared base, so the field's type is named for the member conversion.
template <class T>
void addSpeedSpinner(engine::ComponentRegistry& registry, std::string name) {
    registry.add<T>(std::move(name)).template field<float>("speed", &T::speed);
}

template <class T>
void addRotationValueSpinner(engine::ComponentRegistry& registry, std::string name) {
    // As with `speed`, the field is inherited, so the explicit std::int32_t lets a pointer to the
    // base's member convert to one of T. The `template` keyword is needed because the type of the
    // add call depends on T.
    registry.add<T>(std::move(name))
        .template field<std::int32_t>("rotationValue", &T::rotationValue);
}

}  // namespace

void registerTrackComponents(engine::ComponentRegistry& registry) {
    // These are added without fields, so a level file can name them but has no values to set on
    // them here.
    registry.add<chiphurdlerotatelevel6anim>("chiphurdlerotatelevel6anim");
    registry.add<planefananim>("planefananim");
    registry.add<sawcogtrack4anim>("sawcogtrack4anim");
    registry.add<scifiboxrotatelevel6>("scifiboxrotatelevel6");
    registry.add<scififananim>("scififananim");
    registry.add<windmillanim>("windmillanim");
    registry.add<boxhurdlerotatelvl12>("boxhurdlerotatelvl12");
    registry.add<boxhurdlerotatex>("boxhurdlerotatex");
    registry.add<hammerstandrotateanim>("hammerstandrotateanim");
    registry.add<metalball4rotateanim>("metalball4rotateanim");
    registry.add<metalballhurdlerotate>("metalballhurdlerotate");
    registry.add<metalballhurdlerotateanim>("metalballhurdlerotateanim");
    registry.add<metalballrotatexanim>("metalballrotatexanim");
    registry.add<rodboxrotatelvl12>("rodboxrotatelvl12");
    registry.add<rodhurdlerotateanim>("rodhurdlerotateanim");
    registry.add<rodhurdlerotatetrack2>("rodhurdlerotatetrack2");
    registry.add<roundcirclered1anim>("roundcirclered1anim");
    registry.add<scififanhurdlerotatelevel9>("scififanhurdlerotatelevel9");

    addSpeedSpinner<fananim>(registry, "fananim");
    addSpeedSpinner<platformfananim>(registry, "platformfananim");
    addSpeedSpinner<rotatingboxanim>(registry, "rotatingboxanim");
    addSpeedSpinner<fan1>(registry, "fan1");
    addSpeedSpinner<fan2>(registry, "fan2");
    addSpeedSpinner<rotatecircle1>(registry, "rotatecircle1");
    addSpeedSpinner<circletubehurdleanim>(registry, "circletubehurdleanim");
    addSpeedSpinner<planefanhurdleanim>(registry, "planefanhurdleanim");

    addRotationValueSpinner<FanRotation>(registry, "FanRotation");
    addRotationValueSpinner<HammerRotation>(registry, "HammerRotation");

    registry.add<Rotationobj>("Rotationobj")
        .field("speed", &Rotationobj::speed)
        .field("axis", &Rotationobj::axis);

    using Tyre = tyremovanimlvl13;
    // startPosition is left out because start() overwrites it with the object's own position. `up`
    // is a field, so a level can have the tyre set off backwards by storing false.
    registry.add<Tyre>("tyremovanimlvl13")
        .field("x_angle", &Tyre::x_angle)
        .field("y_angle", &Tyre::y_angle)
        .field("z_angle", &Tyre::z_angle)
        .field("speed", &Tyre::speed)
        .field("startingpoint", &Tyre::startingpoint)
        .field("endingpoint", &Tyre::endingpoint)
        .field("negativespeed", &Tyre::negativespeed)
        .field("up", &Tyre::up);

    // Only the public tuning values are exposed; home_ and clock_ are private running state and
    // stay out of level data.
    registry.add<MovingPlatform>("MovingPlatform")
        .field("travel", &MovingPlatform::travel)
        .field("moveTime", &MovingPlatform::moveTime)
        .field("restHome", &MovingPlatform::restHome)
        .field("restAway", &MovingPlatform::restAway)
        .field("phase", &MovingPlatform::phase);
}

}  // namespace game
