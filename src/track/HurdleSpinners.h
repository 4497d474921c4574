// The spinning hurdle animators, one class per name the level files use. The axis, sign and
// time base of each are part of the track design: neighbours with opposite signs counter-rotate.
#pragma once

#include "track/Spinner.h"

namespace game {

// clang-format off
class chiphurdlerotatelevel6anim final : public FixedSpinner<chiphurdlerotatelevel6anim, Axis::Z, 3.0f> {};
class planefananim final : public FixedSpinner<planefananim, Axis::Z, 100.0f> {};
class sawcogtrack4anim final : public FixedSpinner<sawcogtrack4anim, Axis::Z, 0.5f> {};
class scifiboxrotatelevel6 final : public FixedSpinner<scifiboxrotatelevel6, Axis::Y, 3.0f> {};
class scififananim final : public FixedSpinner<scififananim, Axis::Z, -5.0f> {};
class windmillanim final : public FixedSpinner<windmillanim, Axis::Y, -2.0f> {};
class boxhurdlerotatelvl12 final : public FixedSpinner<boxhurdlerotatelvl12, Axis::Z, 2.0f> {};
class boxhurdlerotatex final : public FixedSpinner<boxhurdlerotatex, Axis::Y, -2.0f> {};
class hammerstandrotateanim final : public FixedSpinner<hammerstandrotateanim, Axis::Z, -2.0f> {};
class metalball4rotateanim final : public FixedSpinner<metalball4rotateanim, Axis::Z, -3.0f> {};
class metalballhurdlerotate final : public FixedSpinner<metalballhurdlerotate, Axis::Z, 3.0f> {};
class metalballhurdlerotateanim final : public FixedSpinner<metalballhurdlerotateanim, Axis::Y, -3.0f> {};
class metalballrotatexanim final : public FixedSpinner<metalballrotatexanim, Axis::Y, 3.0f> {};
class rodboxrotatelvl12 final : public FixedSpinner<rodboxrotatelvl12, Axis::X, 2.0f> {};
class rodhurdlerotateanim final : public FixedSpinner<rodhurdlerotateanim, Axis::Z, 3.0f> {};
class rodhurdlerotatetrack2 final : public FixedSpinner<rodhurdlerotatetrack2, Axis::X, 3.0f> {};
class roundcirclered1anim final : public FixedSpinner<roundcirclered1anim, Axis::Z, 0.05f> {};
class scififanhurdlerotatelevel9 final : public FixedSpinner<scififanhurdlerotatelevel9, Axis::Z, -1.0f> {};

class fananim final : public SpeedSpinner<fananim, Axis::Y, Rate::PerSecond, -1.0f, 10.0f> {};
class platformfananim final : public SpeedSpinner<platformfananim, Axis::Y, Rate::PerFrame, -1.0f, 10.0f> {};
class rotatingboxanim final : public SpeedSpinner<rotatingboxanim, Axis::Z, Rate::PerSecond, -1.0f, 10.0f> {};
class fan1 final : public SpeedSpinner<fan1, Axis::Y, Rate::PerSecond, 1.0f, 10.0f> {};
class fan2 final : public SpeedSpinner<fan2, Axis::Z, Rate::PerSecond, 1.0f, 10.0f> {};
class rotatecircle1 final : public SpeedSpinner<rotatecircle1, Axis::Z, Rate::PerFrameTimeScale, -1.0f> {};
class circletubehurdleanim final : public SpeedSpinner<circletubehurdleanim, Axis::Z, Rate::PerFrame, 0.1f> {};
class planefanhurdleanim final : public SpeedSpinner<planefanhurdleanim, Axis::Z, Rate::PerFrame, 1.0f> {};

class FanRotation final : public RotationValueSpinner<FanRotation, Axis::Y> {};
class HammerRotation final : public RotationValueSpinner<HammerRotation, Axis::Z> {};
// clang-format on

// The one spinner whose axis is level data.
class Rotationobj final : public engine::Behaviour<Rotationobj> {
public:
    float speed = 0.0f;
    Axis axis = Axis::X;

    void update() override { spin(*this, axis, speed, Rate::PerSecond); }
};

}  // namespace game
