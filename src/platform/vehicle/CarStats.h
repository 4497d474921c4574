// A car's bars in a garage (each 0 to 1) and the tuning each one stands for, so the bars a
// player compares are what the car feels like: speed is the top speed, acceleration the
// engine, handling the steering (lock and quickness), grip the tyres, nitro the boost's push.
#pragma once

namespace engine {

class CarController;

struct CarStats {
    float speed = 0.5f;
    float acceleration = 0.5f;
    float handling = 0.5f;
    float grip = 0.5f;
    float nitro = 0.5f;
};

// What the bars make of a car, as scales on its handling preset.
struct CarFeel {
    float powerScale = 1.0f;
    float topSpeedScale = 1.0f;
    float handlingScale = 1.0f;
    float gripScale = 1.0f;
    float nitroScale = 1.0f;  // on the boost's push
};

CarFeel feelOf(const CarStats& stats);
// Sets the car's scales; the nitro scale is for whoever runs the boost.
CarFeel applyStats(CarController& car, const CarStats& stats);

// The bars of the main flow's car `number` (1 to 10), as its garage's stats card draws them:
// better cars score higher on everything, each bar a little differently. Its handling bar is
// both steering and grip.
CarStats mainCarStats(int number);

}  // namespace engine
