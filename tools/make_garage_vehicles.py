#!/usr/bin/env python3
"""Writes the garage flow's fifteen vehicles under assets/Garage Vehicles/ (checked in; run again
after a change): Vehicle1.json (the free one) to Vehicle15.json, cheapest first.

Each file is the one owner of that vehicle: what the garage shows and sells (name, price, the
four stat bars) and what a level builds for the player (model, paint, body size, spoiler and
wheel variants, and the driving tuning as plain numbers). The tuning is worked out here from the
bars and the body, the way the main flow's cars turn their bars into scales, so a faster bar is
a faster car; the game reads the numbers as they are. tools/models/vehicles.py builds the
models from the same table.

    python3 tools/make_garage_vehicles.py [--out DIR]   # rewrites assets/Garage Vehicles/ (or DIR/...)
"""

import argparse
import json
import struct
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent / "assets"
FOLDER = "Garage Vehicles"

# name, price, bars (speed, acceleration, handling, grip), paint, body (width, height, length),
# spoiler variant (-1 none), wheel style. Vehicle 1 is free and always owned.
VEHICLES = [
    ("Sparrow", 0, (0.30, 0.35, 0.45, 0.40), (0.85, 0.15, 0.12), (1.8, 0.7, 3.9), -1, 0),
    ("Pebble", 1500, (0.34, 0.40, 0.50, 0.42), (0.15, 0.55, 0.90), (1.7, 0.8, 3.5), -1, 0),
    ("Comet", 3000, (0.40, 0.42, 0.48, 0.46), (0.95, 0.80, 0.10), (1.8, 0.6, 4.1), 0, 1),
    ("Bison", 4500, (0.42, 0.50, 0.40, 0.55), (0.20, 0.22, 0.25), (2.0, 0.9, 4.5), -1, 2),
    ("Falcon", 6000, (0.48, 0.50, 0.55, 0.50), (0.92, 0.93, 0.95), (1.9, 0.7, 4.2), 0, 0),
    ("Viper", 8000, (0.55, 0.55, 0.52, 0.52), (0.10, 0.70, 0.25), (1.9, 0.6, 4.4), 1, 1),
    ("Mirage", 10000, (0.58, 0.60, 0.58, 0.55), (0.55, 0.20, 0.75), (1.9, 0.6, 4.3), 0, 1),
    ("Tornado", 12500, (0.62, 0.65, 0.55, 0.60), (0.98, 0.45, 0.05), (2.0, 0.7, 4.6), 0, 0),
    ("Glacier", 15000, (0.66, 0.62, 0.65, 0.62), (0.70, 0.88, 1.00), (1.9, 0.65, 4.4), -1, 0),
    ("Raptor", 18000, (0.70, 0.70, 0.62, 0.66), (0.60, 0.10, 0.10), (2.0, 0.65, 4.6), 1, 2),
    ("Phantom", 21000, (0.75, 0.72, 0.68, 0.68), (0.05, 0.05, 0.07), (2.0, 0.55, 4.7), 0, 1),
    ("Solaris", 25000, (0.80, 0.76, 0.70, 0.72), (1.00, 0.70, 0.20), (2.0, 0.55, 4.6), 1, 1),
    ("Tempest", 29000, (0.85, 0.82, 0.74, 0.76), (0.10, 0.30, 0.80), (2.1, 0.55, 4.8), 2, 1),
    ("Nova", 34000, (0.90, 0.88, 0.80, 0.80), (0.85, 0.85, 0.88), (2.1, 0.5, 4.7), 1, 1),
    ("Eclipse", 40000, (0.96, 0.94, 0.86, 0.88), (0.30, 0.05, 0.40), (2.1, 0.5, 4.9), 2, 1),
]

FLOOR = 0.43  # the body's underside over the road, where the model's sills sit
WHEEL_RADIUS = 0.34


def f32(value):
    """`value` as the game's single-precision float holds it."""
    return struct.unpack("f", struct.pack("f", value))[0]


def written(value):
    """The shortest decimal that reads back as the same single-precision float, so the file
    says 1.18 and the game drives exactly the number it always did."""
    for digits in range(1, 10):
        text = f"{value:.{digits}g}"
        if f32(float(text)) == value:
            return float(text)
    return value


def mul(a, b):
    return f32(f32(a) * f32(b))


def add(a, b):
    return f32(f32(a) + f32(b))


def bar(value):
    return min(max(f32(value), 0.0), 1.0)


def tuning(bars, size):
    """The driven car: a longer body is heavier; the bars are the engine, top speed, steering
    and tyres (an empty bar a gentle car, a full one a fast one, none undrivable). Worked in
    single precision, as the game works its numbers."""
    speed, acceleration, handling, grip = (bar(b) for b in bars)
    width, height, length = (f32(v) for v in size)
    cabin = mul(height, 0.7)
    box_height = add(height, mul(cabin, 0.6))
    values = {
        "mass": add(1150.0, mul(60.0, length)),
        "drag": f32(0.05),
        "angularDrag": f32(0.3),
        "colliderSize": [width, box_height, length],
        "colliderCenter": [0.0, add(add(FLOOR, mul(box_height, 0.5)), 0.05), 0.0],
        "wheelBase": mul(length, 0.62),
        "trackWidth": mul(width, 0.86),
        "wheelRadius": f32(WHEEL_RADIUS),
        "powerScale": add(0.9, mul(0.8, acceleration)),
        "topSpeedScale": add(0.85, mul(0.4, speed)),
        "handlingScale": add(0.85, mul(0.3, handling)),
        "gripScale": add(0.9, mul(0.25, grip)),
    }
    return {key: [written(v) for v in value] if isinstance(value, list) else written(value)
            for key, value in values.items()}


def vehicle_file(row):
    name, price, bars, paint, size, spoiler, wheels = row
    speed, acceleration, handling, grip = bars
    return {
        "name": name,
        "price": price,
        "bars": {"speed": speed, "acceleration": acceleration, "handling": handling, "grip": grip},
        "look": {"model": name, "paint": list(paint), "size": list(size), "spoiler": spoiler,
                 "wheels": wheels},
        "tuning": tuning(bars, size),
    }


def catalogue():
    """(name, paint, size) of each vehicle, in line-up order, for the model generator."""
    return [(name, paint, size) for name, _, _, paint, size, _, _ in VEHICLES]


def main():
    parser = argparse.ArgumentParser(description="Writes the garage flow's vehicle files.")
    parser.add_argument("--out", type=Path, default=ROOT, help="the assets folder to write")
    folder = parser.parse_args().out / FOLDER
    folder.mkdir(parents=True, exist_ok=True)
    for number, row in enumerate(VEHICLES, start=1):
        text = json.dumps(vehicle_file(row), indent=1) + "\n"
        (folder / f"Vehicle{number}.json").write_text(text)


if __name__ == "__main__":
    main()
