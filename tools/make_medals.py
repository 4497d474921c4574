#!/usr/bin/env python3
"""Sets the medal times of every timed level from the autopilot's own runs.

Runs the built game headless with the autopilot on each level of the main flow's career,
challenge, bus and parking modes and of the garage flow's two modes, several at a time, and
writes assets/medals.json: per level (by its asset path) the autopilot's time and the medal
times, gold a little over the autopilot's time (hard but possible), silver and bronze looser.
The game reads the table at run time; a level missing from it shows no medals and still keeps
the player's best time.

Run it again whenever the levels or the autopilot change (a Release build in build/):

    ninja -C build skyway && tools/make_medals.py            # all levels, 4 at a time
    tools/make_medals.py --jobs 8 --binary build/skyway      # more at a time, another build
    tools/make_medals.py --only "All Levels/New/Level3"      # re-time one level, keep the rest

A level the autopilot does not win (with the seed and two more) is still given medal times,
estimated from its route's length at the autopilot's mean speed over the won levels of its
mode, marked "estimated" in the table and named on stderr; the tool then exits 1, as such a
level is one to fix, and the next run after the fix times it for real.
"""

import argparse
import concurrent.futures
import json
import math
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
TABLE = ROOT / "assets" / "medals.json"

# Multiples of the autopilot's time: the slowest time that still earns each medal.
GOLD, SILVER, BRONZE = 1.05, 1.25, 1.6

# (asset folder, game flags, levels): the modes whose runs are timed.
MAIN_MODES = [("All Levels/New", 2, 20), ("All Levels/Challenge", 3, 19),
              ("All Levels/Bus", 4, 20), ("All Levels/Parking", 5, 20)]
GARAGE_MODES = [("Garage Levels/Mode1", 1, 100), ("Garage Levels/Mode2", 2, 10)]

TIME = re.compile(r"^time: \S+ \((\d+(?:\.\d+)?) s\)$", re.MULTILINE)
WON = re.compile(r"^result: win$", re.MULTILINE)


def levels():
    """Every timed level: (asset path, the game's arguments for it)."""
    for folder, mode, count in MAIN_MODES:
        for n in range(1, count + 1):
            yield f"{folder}/Level{n}", ["--mode", str(mode), "--level", str(n)]
    for folder, mode, count in GARAGE_MODES:
        for n in range(1, count + 1):
            yield f"{folder}/Level{n}", ["--flow", "garage", "--mode", str(mode), "--level", str(n)]


def autopilot_time(binary, args, seed):
    """The autopilot's winning time on one level in seconds, or None with why."""
    with tempfile.TemporaryDirectory(prefix="skyway-medals-") as data:
        run = subprocess.run([str(binary), "--headless", "--autopilot", "--seed", str(seed),
                              "--data-dir", data] + args,
                             capture_output=True, text=True, timeout=900)
    found = TIME.search(run.stdout)
    if run.returncode != 0 or not WON.search(run.stdout) or not found:
        last = run.stdout.strip().splitlines()[-1:] or ["no output"]
        return None, f"not won (exit {run.returncode}: {last[0]})"
    return float(found.group(1)), ""


def route_length(path):
    """The length in metres of the level's route, from its asset file; 0 without one."""
    level = json.loads((ROOT / "assets" / f"{path}.json").read_text())
    points = level.get("route", [])
    return sum(math.dist(a, b) for a, b in zip(points, points[1:]))


def folder_of(path):
    return path.rsplit("/", 1)[0]


def won_time(binary, args, seed):
    """The first winning time over three seeds, or None with why the first run lost."""
    first_why = ""
    for attempt in range(3):
        seconds, why = autopilot_time(binary, args, seed + attempt)
        if seconds:
            return seconds, ""
        first_why = first_why or why
    return None, first_why


def tenth_up(seconds):
    return math.ceil(round(seconds * 10.0, 6)) / 10.0


def medal_row(seconds, estimated=False):
    gold = tenth_up(seconds * GOLD)
    silver = max(tenth_up(seconds * SILVER), gold + 0.1)
    bronze = max(tenth_up(seconds * BRONZE), silver + 0.1)
    row = {"autopilot": round(seconds, 2), "gold": round(gold, 1), "silver": round(silver, 1),
           "bronze": round(bronze, 1)}
    if estimated:
        row["estimated"] = True
    return row


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--binary", default=str(ROOT / "build" / "skyway"))
    parser.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    parser.add_argument("--seed", type=int, default=1, help="the runs' random numbers")
    parser.add_argument("--only", action="append", default=[],
                        help="re-time only this level (asset path); the others keep their row")
    parser.add_argument("--out", default=str(TABLE))
    options = parser.parse_args()

    binary = Path(options.binary)
    if not binary.exists():
        sys.exit(f"{binary} is missing: build it first (ninja -C build skyway)")
    wanted = [(path, args) for path, args in levels() if not options.only or path in options.only]
    unknown = set(options.only) - {path for path, _ in wanted}
    if unknown:
        sys.exit("not a timed level: " + ", ".join(sorted(unknown)))

    out = Path(options.out)
    table = {}
    if options.only and out.exists():
        table = json.loads(out.read_text())["levels"]
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, options.jobs)) as pool:
        runs = {pool.submit(won_time, binary, args, options.seed): path for path, args in wanted}
        for done in concurrent.futures.as_completed(runs):
            path = runs[done]
            seconds, why = done.result()
            if seconds is None:
                failed.append((path, why))
                continue
            table[path] = medal_row(seconds)
            print(f"{path}: autopilot {seconds:.2f} s, gold {table[path]['gold']}", flush=True)

    # The autopilot's mean speed over the won levels of each folder, for the levels it lost.
    speeds = {}
    for path, row in table.items():
        if not row.get("estimated"):
            metres, seconds = speeds.get(folder_of(path), (0.0, 0.0))
            speeds[folder_of(path)] = (metres + route_length(path), seconds + row["autopilot"])
    everywhere = tuple(map(sum, zip(*speeds.values()))) if speeds else (0.0, 0.0)
    for path, why in failed:
        metres, seconds = speeds.get(folder_of(path), everywhere)
        length = route_length(path)
        if seconds <= 0.0 or length <= 0.0:
            table.pop(path, None)
            print(f"left out, {path}: {why}; nothing to estimate from", file=sys.stderr)
            continue
        table[path] = medal_row(length / (metres / seconds), estimated=True)
        print(f"estimated, {path}: {why}", file=sys.stderr)

    order = {path: i for i, (path, _) in enumerate(levels())}
    document = {
        "note": "Made by tools/make_medals.py from the autopilot's runs; run it again after "
                "the levels or the autopilot change. Seconds; a run at or under a time (in "
                "tenths) earns that medal.",
        "margins": {"gold": GOLD, "silver": SILVER, "bronze": BRONZE},
        "levels": {path: table[path] for path in sorted(table, key=lambda p: order.get(p, 1e9))},
    }
    out.write_text(json.dumps(document, indent=1) + "\n")
    print(f"{out}: {len(table)} levels")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
