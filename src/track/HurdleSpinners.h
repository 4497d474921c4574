// The spinning hurdle animators, one class per name the level files use. The axis, sign and
// time base of each are part of the track design: neighbours with opposite signs counter-rotate.
#pragma once

#include "track/Spinner.h"

namespace game {

// clang-format off
class chiphurdlerotatelevel6anim final : public FixedSpinner<chiphurdlerotatelevel6anim, Axis::Z, 300> {};
// The number is a template argument, so changing it affects every object that uses the class.
class planefananim final : public FixedSpinner<planefananim, Axis::Z, 10000> {};
class sawcogtrack4anim final : public FixedSpinner<sawcogtrack4anim, Axis::Z, 50> {};
class scifiboxrotatelevel6 final : public FixedSpinner<scifiboxrotatelevel6, Axis::Y, 300> {};
class scififananim final : public FixedSpinner<scififananim, Axis::Z, -500> {};
class windmillanim final : public FixedSpinner<windmillanim, Axis::Y, -200> {};
class boxhurdlerotatelvl12 final : public FixedSpinner<boxhurdlerotatelvl12, Axis::Z, 200> {};
// Turns about Y, despite the x at the end of its name; metalballrotatexanim below does too.
class boxhurdlerotatex final : public FixedSpinner<boxhurdlerotatex, Axis::Y, -200> {};
class hammerstandrotateanim final : public FixedSpinner<hammerstandrotateanim, Axis::Z, -200> {};
class metalball4rotateanim final : public FixedSpinner<metalball4rotateanim, Axis::Z, -300> {};
// Each class passes itself to the template, so it has a base of its own even where axis and number
// match, as with rodhurdlerotateanim below.
class metalballhurdlerotate final : public FixedSpinner<metalballhurdlerotate, Axis::Z, 300> {};
// Only the suffix separates this name from the one above, yet axis and sign both differ; swapping
// them in a level changes the hurdle's motion.
class metalballhurdlerotateanim final : public FixedSpinner<metalballhurdlerotateanim, Axis::Y, -300> {};
class metalballrotatexanim final : public FixedSpinner<metalballrotatexanim, Axis::Y, 300> {};
class rodboxrotatelvl12 final : public FixedSpinner<rodboxrotatelvl12, Axis::X, 200> {};
class rodhurdlerotateanim final : public FixedSpinner<rodhurdlerotateanim, Axis::Z, 300> {};
class rodhurdlerotatetrack2 final : public FixedSpinner<rodhurdlerotatetrack2, Axis::X, 300> {};
class roundcirclered1anim final : public FixedSpinner<roundcirclered1anim, Axis::Z, 5> {};
class scififanhurdlerotatelevel9 final : public FixedSpinner<scififanhurdlerotatelevel9, Axis::Z, -100> {};

// Classes in this group also name their time base, so their numbers compare directly only where
// the Rate is the same.
class fananim final : public SpeedSpinner<fananim, Axis::Y, Rate::PerSecond, -100, 1000> {};
// Same axis and numbers as fananim, but on a per-frame base, so the two are not interchangeable.
class platformfananim final : public SpeedSpinner<platformfananim, Axis::Y, Rate::PerFrame, -100, 1000> {};
class rotatingboxanim final : public SpeedSpinner<rotatingboxanim, Axis::Z, Rate::PerSecond, -100, 1000> {};
class fan1 final : public SpeedSpinner<fan1, Axis::Y, Rate::PerSecond, 100, 1000> {};
class fan2 final : public SpeedSpinner<fan2, Axis::Z, Rate::PerSecond, 100, 1000> {};
// The last argument is left out here and in the two classes below, so the 1000 used above is not
// set for them.
class rotatecircle1 final : public SpeedSpinner<rotatecircle1, Axis::Z, Rate::PerFrameTimeScale, -100> {};
class circletubehurdleanim final : public SpeedSpinner<circletubehurdleanim, Axis::Z, Rate::PerFrame, 10> {};
class planefanhurdleanim final : public SpeedSpinner<planefanhurdleanim, Axis::Z, Rate::PerFrame, 100> {};

// These two fix only the axis in the type; no speed is given here.
class FanRotation final : public RotationValueSpinner<FanRotation, Axis::Y> {};
class HammerRotation final : public RotationValueSpinner<HammerRotation, Axis::Z> {};
// clang-format on

// The one spinner whose axis is level data.
class Rotationobj final : public engine::Behaviour<Rotationobj> {
public:
    // Starts at zero about X, so level data has to supply a speed before the object turns.
    float speed = 0.0f;
    Axis axis = Axis::X;

    // Both fields are read again on each update, so a change takes effect at the next one; the
    // time base stays per second.
    void update() override { spin(*this, axis, speed, Rate::PerSecond); }
};

}  // namespace game
