#!/usr/bin/env python3
"""Prints how hard the shipped levels are, mode by mode (the first, middle and last level): the
route's length, hurdles per 100 m of it, its half-pipes and lifts and, given the drive-through
tests' XML report, the autopilot's time to win with the hurdles moving.

    ./build/tests/test_content --gtest_filter='*DriveThrough*' --gtest_output=xml:/tmp/drive.xml
    python3 tools/level_difficulty.py [/tmp/drive.xml]
"""

import json
import math
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

ASSETS = Path(__file__).resolve().parent.parent / "assets"
HURDLES = ("Fan", "Hammer", "Tyre", "MetalBall", "RotatingBox", "Saw", "Cone")
MODES = [("Career", "All Levels/New", 20), ("Challenge", "All Levels/Challenge", 19),
         ("Bus", "All Levels/Bus", 20), ("Parking", "All Levels/Parking", 20),
         ("Mode1", "Garage Levels/Mode1", 100), ("Mode2", "Garage Levels/Mode2", 10)]


def hurdles(objects):
    """One per hurdle: a row of boxes, saws or cones across the lane counts once."""
    found = []  # (kind, x, z) of the first piece of each hurdle
    for o in objects:
        name = o["name"]
        if not name.startswith(HURDLES) or name.endswith("Stand"):
            continue
        kind = name.rstrip("0123456789")
        x, _, z = o["position"]
        if not any(k == kind and math.dist((x, z), (fx, fz)) < 12.0 for k, fx, fz in found):
            found.append((kind, x, z))
    return len(found)


def stunts(objects):
    """Half-pipes (wall boards in one run, each within a piece's length of the one before) and
    lifts."""
    pipes, lifts, last = 0, 0, None
    for o in objects:
        kind = o["name"].rstrip("0123456789")
        if kind == "Pipe":
            x, _, z = o["position"]
            if last is None or math.dist((x, z), last) > 35.0:
                pipes += 1
            last = (x, z)
        elif kind == "Lift":
            lifts += 1
    return pipes, lifts


def times(report):
    out = {}
    for case in ET.parse(report).iter("testcase"):
        for prop in case.iter("property"):
            if prop.get("name") == "seconds":
                out[case.get("value_param") or case.get("name")] = float(prop.get("value"))
                out[case.get("name").split("/")[-1]] = float(prop.get("value"))
    return out


def main():
    seconds = times(sys.argv[1]) if len(sys.argv) > 1 else {}
    print(f"{'level':<14}{'route m':>9}{'hurdles':>9}{'per 100 m':>11}{'pipes':>7}{'lifts':>7}"
          f"{'autopilot s':>13}")
    for mode, folder, count in MODES:
        for n in (1, (count + 1) // 2, count):
            level = json.loads((ASSETS / folder / f"Level{n}.json").read_text())
            route = level["route"]
            length = sum(math.dist((a[0], a[2]), (b[0], b[2])) for a, b in zip(route, route[1:]))
            found = hurdles(level["objects"])
            pipes, lifts = stunts(level["objects"])
            t = seconds.get(f"{mode}{n}")
            print(f"{mode + ' ' + str(n):<14}{length:>9.0f}{found:>9}{100 * found / length:>11.1f}"
                  f"{pipes:>7}{lifts:>7}{'' if t is None else f'{t:.1f}':>13}")


if __name__ == "__main__":
    main()
