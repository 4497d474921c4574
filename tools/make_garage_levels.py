#!/usr/bin/env python3
"""Writes the garage flow's levels under assets/Garage Levels/ (checked in; run again after a change).

Three sets, all in the level format of assets/README.md:
  Mode1/Level1 … Level100  day stunt tracks; longer, narrower, with more and faster hurdles and
                           wider jumps as the number grows
  Mode2/Level1 … Level10   snowy stunt parks at night: white decks, lamps all along, rolling
                           hills and jumps, ice blocks and snowballs
  Demo                     the short, easy guided first level

The garage flow's car rules react to trigger volumes only, so every hazard is a trigger tagged
"Crash" (as is the void under the track): touching one fails the level. Hurdles stand in the
driving line (make_assets.py builds them for both front-ends): a gap to steer for, or a sweep
across the whole lane to time.

The first object of every level is its scenery group, the mountains (tagged "mTexturesChange")
that the weather roll shows or hides and re-textures.

    python3 tools/make_garage_levels.py [--out DIR]   # rewrites assets/Garage Levels/ (or DIR/...)
"""

import argparse
import json
import math
import random
from pathlib import Path

from make_assets import (DECK, GOLD, GREEN, GREY, RED, STEEL, STRIPE, THICK, WHITE, HurdleStyle,
                         Track, box_collider, fan, half_pipe, hurdle_kinds, hurdle_run,
                         keep_heading, lane_lines, lift_gap, look_at, mesh, obj, part, pillars, r3,
                         side_name, surface)

ROOT = Path(__file__).resolve().parent.parent / "assets"
FOLDER = "Garage Levels"

MODE1_LEVELS = 100
MODE2_LEVELS = 10

# Where the car starts and where the intro camera first looks from, in the level's own frame;
# the same for every level, so a scene may keep one spawn point for all of them.
START = {"position": [0, DECK + 0.8, 4], "rotation": [0, 0, 0]}
CAMERA_EYE = (0, DECK + 4.5, -7)
CAMERA = {"position": list(CAMERA_EYE), "rotation": list(look_at(CAMERA_EYE, (0, DECK + 1, 10)))}

# The mountains' colour stays near white: the texture carries their look (grass, or the wet rock
# and snow a weather roll puts on), so a re-textured mountain does not keep a green tint.
class Palette:
    def __init__(self, road, ramp, kerb, stripe, road_texture=None, mountain_texture="grass",
                 mountain_color=(0.72, 0.74, 0.7)):
        self.road, self.ramp, self.kerb, self.stripe = road, ramp, kerb, stripe
        self.road_texture = road_texture
        self.mountain_texture = mountain_texture
        self.mountain_color = list(mountain_color)


DAY = Palette(road=[0.22, 0.23, 0.26], ramp=GREY, kerb=RED, stripe=STRIPE, road_texture="asphalt")
SNOW = Palette(road=[0.86, 0.9, 0.96], ramp=[0.62, 0.74, 0.88], kerb=[0.25, 0.55, 0.95],
               stripe=[0.2, 0.85, 0.95], road_texture="snow", mountain_texture="snow",
               mountain_color=(0.85, 0.9, 0.97))
DEMO = Palette(road=[0.22, 0.23, 0.26], ramp=GREY, kerb=[0.95, 0.55, 0.1], stripe=GOLD,
               road_texture="asphalt")


class GarageTrack(Track):
    """A track in a palette; kerbs and stripes take its colours."""

    def __init__(self, rng, width, palette):
        super().__init__(rng, width)
        self.palette = palette

    def deck(self, length, rise=0.0, width=None, color=None, tag=None, kind="road",
             open_edges=False):
        width = width or self.width
        p = self.palette
        color = color or p.road
        pitch = -math.degrees(math.atan2(rise, length))
        run = math.hypot(length, rise)
        mid = self.at(length / 2, up=rise / 2)
        # The box hangs below the surface line, so its top face is the road.
        down = THICK / 2 * math.cos(math.radians(pitch))
        centre = [mid[0], mid[1] - down, mid[2]]
        road = mesh("box", color)
        if kind != "road" and (p.road_texture != "snow" or kind == "kicker"):
            road = surface(WHITE, kind)
        elif p.road_texture and color == p.road:
            road["texture"] = p.road_texture
        self.objects.append(obj(self.name("Road"), position=centre, rotation=(pitch, self.yaw, 0),
                                scale=(width, THICK, run + 0.3), tag=tag,
                                components=[box_collider((1, 1, 1)), road],
                                children=lane_lines(width, p.stripe, edges=kind == "road")))
        # Red and white where the palette has red kerbs; the snow park keeps its blue.
        kerb_mesh = surface(WHITE, "kerb") if p.kerb == RED else mesh("box", p.kerb)
        if not open_edges:
            self.barriers(length, rise, width, pitch, run, kerb_mesh)
        self.pos = self.at(length, up=rise)
        self.grow(self.pos)
        self.route.append(r3(self.pos))

    def ramp(self, length, rise):
        self.deck(length, rise=rise, color=self.palette.ramp, kind="ramp")

    def plank(self, length, width, color=None):
        super().plank(length, width, color or self.palette.ramp)


def gate_posts(t, color):
    return [obj("postL", position=(-t.width / 2 - 0.4, 2.0, 0), scale=(0.3, 4.0, 0.3),
                components=[part("box", color, "track.glb", "GatePost")]),
            obj("postR", position=(t.width / 2 + 0.4, 2.0, 0), scale=(0.3, 4.0, 0.3),
                components=[part("box", color, "track.glb", "GatePost")])]


def zone(t, along, tag, depth=2.0, children=(), components=()):
    """A trigger across the whole lane."""
    t.place(obj(t.name(tag), position=t.at(along), rotation=(0, t.yaw, 0), tag=tag,
                components=[box_collider((t.width + 1.0, 4.0, depth), trigger=True,
                                         center=(0, 2.0, 0)), *components],
                children=list(children)))


def savepoint(t, along):
    # Child 0 is where a respawn puts the car.
    zone(t, along, "Savepoint", children=[obj("respawn", position=(0, 0.8, 0))] + gate_posts(t, GREEN),
         components=[{"type": "Checkpoint"}])


def slow_motion(t, along, tag):
    # Marked on the deck by two blue strips, so the player sees the shot coming.
    strips = [obj(f"strip{i}", position=(0, 0.02, (i - 0.5) * 1.6), scale=(t.width, 0.02, 0.3),
                  components=[mesh("box", [0.2, 0.45, 0.95])]) for i in range(2)]
    zone(t, along, tag, depth=3.0, children=strips)


def finish(t, along):
    """The finish gate; child 0 is the effect shown when the car crosses it."""
    rng = t.rng
    colours = [[1.0, 0.2, 0.3], [1.0, 0.85, 0.2], [0.2, 0.8, 1.0], [0.4, 1.0, 0.4], [1.0, 0.5, 0.1]]
    confetti = [obj(f"confetti{i}", position=(rng.uniform(-t.width / 2 - 1, t.width / 2 + 1),
                                              rng.uniform(2.5, 8.0), rng.uniform(-2.0, 2.0)),
                    rotation=(rng.uniform(0, 90), rng.uniform(0, 90), 0), scale=(0.7, 0.7, 0.08),
                    components=[mesh("box", colours[i % len(colours)])]) for i in range(24)]
    flares = [obj(f"flare{s}", position=(s * (t.width / 2 + 0.4), 4.6, 0), scale=(0.8, 0.8, 0.8),
                  components=[mesh("sphere", [1.0, 0.93, 0.65]), {"type": "billboard_"}])
              for s in (-1, 1)]
    effect = obj("finishEffect", active=False, children=confetti + flares,
                 components=[{"type": "Rotationobj", "speed": 30, "axis": 1}])
    banner = obj("banner", position=(0, 4.3, 0), scale=(t.width + 1.1, 0.8, 0.1),
                 components=[mesh("box", [1, 1, 1], texture="checker"),
                             {"type": "ScrollingTextures", "horizontalScrollSpeed": 0.25,
                              "verticalScrollSpeed": 0}])
    t.place(obj("Finish", position=t.at(along), rotation=(0, t.yaw, 0), tag="Finish",
                components=[box_collider((t.width + 1.0, 4.0, 2.0), trigger=True, center=(0, 2.0, 0))],
                children=[effect] + gate_posts(t, STRIPE) + [banner]))


def lamp(t, along, side):
    """A lamp on the kerb whose glow turns to the camera. Scenery: no collider."""
    flare = obj("flare", components=[mesh("sphere", [1.0, 0.93, 0.65]), {"type": "billboard_"},
                                     {"type": "lightFlareEffect"}])
    t.place(obj(t.name("Lamp"), position=t.at(along, side * (t.width / 2 + 0.2)),
                rotation=(0, t.yaw, 0),
                children=[obj("post", position=(0, 3.0, 0), scale=(0.2, 6.0, 0.2),
                              components=[part("cylinder", STEEL, "track.glb",
                                               side_name("LampPost", side))]),
                          obj("lamphead", position=(-side * 0.7, 6.1, 0), scale=(0.7, 0.7, 0.7),
                              children=[flare])]))


def hint(t, along):
    """The first-run hint switch: a yellow arrow painted on the deck ahead of the trigger."""
    arrow = [obj("arrow", position=(0, 0.02, -3), scale=(1.2, 0.02, 2.5),
                 components=[mesh("box", GOLD)])]
    zone(t, along, "disablecarbtn", children=arrow)


def void(t):
    """Tiles of "Crash" under the whole track, each under 100 m a side."""
    tile = 90.0
    x0, z0 = t.min[0] - 60, t.min[1] - 60
    x1, z1 = t.max[0] + 60, t.max[1] + 60
    nx, nz = max(1, math.ceil((x1 - x0) / tile)), max(1, math.ceil((z1 - z0) / tile))
    return [obj(f"Void{i}_{j}", position=(x0 + (i + 0.5) * tile, 2.0, z0 + (j + 0.5) * tile),
                tag="Crash", components=[box_collider((tile, 4.0, tile), trigger=True)])
            for i in range(nx) for j in range(nz)]


def scenery(t, palette, rng):
    """The level's first child: mountains in two ranges either side of the track."""
    mountains = []
    x_lo, z_lo = t.min
    x_hi, z_hi = t.max
    length = z_hi - z_lo + 200
    count = max(3, min(7, int(length / 110)))
    for k, side in enumerate([-1] * count + [1] * count):
        radius = rng.uniform(45, 75)
        height = rng.uniform(70, 110)
        edge = x_lo if side < 0 else x_hi
        x = edge + side * (radius + rng.uniform(45, 90))
        z = z_lo - 100 + (k % count + rng.uniform(0.1, 0.9)) * length / count
        mountains.append(obj(f"Mountain{k}", position=(x, -10, z), scale=(2 * radius, height, 2 * radius),
                             tag="mTexturesChange",
                             components=[mesh("sphere", palette.mountain_color,
                                              texture=palette.mountain_texture,
                                              model="models/scenery/mountain.glb", node="Hill")]))
    return obj("Scenery", children=mountains)


def level_file(name, t, palette, rng):
    return {"name": name, "start": START, "camera": CAMERA, "route": t.route,
            "objects": [scenery(t, palette, rng)] + t.objects + void(t) + pillars(t.objects)}


def stunt_section(t, kind, d, kinds, style):
    rng = t.rng
    if kind == "straight":
        length = rng.choice([45, 55, 65]) + round(30 * d)  # longer runs of hurdles later on
        t.straight(length)
        hurdle_run(t, length, 1 + round(3 * d + rng.random()), d, 4.8 - 1.2 * d, kinds, style)
    elif kind == "turn":
        t.straight(12)
        t.turn(keep_heading(t, rng.choice([-90, -60, -45, 45, 60, 90]), 75),
               radius=rng.choice([36, 45, 55]) - round(6 * d))
        t.straight(12)
    elif kind == "ramp":
        t.straight(10)
        rise = rng.choice([3, 4, 5]) + round(2 * d)
        t.ramp(25, rise)
        t.straight(20)
        t.ramp(25, -rise * rng.choice([0.5, 1.0]))
        t.straight(10)
    elif kind == "jump":
        t.straight(40)  # run-up
        t.jump(gap=rng.choice([4, 5]) + round(4 * d))
        t.straight(20)
    elif kind == "narrow":
        t.straight(10)
        t.plank(20 + round(20 * d), round(6.0 - 1.8 * d, 2))
        t.straight(10)
    elif kind == "pipe":
        half_pipe(t, d)
    elif kind == "lift":
        lift_gap(t, d)


# Layouts rolled again: with their first roll the autopilot found no way through, which a
# player would meet too.
RESEEDED = {68: 5068, 73: 7073, 77: 7077, 88: 7088, 89: 7089, 91: 8091, 93: 7093, 94: 5094, 97: 8097}


def mode1_level(n):
    """Day stunt track n of 100: difficulty d runs from 0 at level 1 to 1 at level 100."""
    d = (n - 1) / (MODE1_LEVELS - 1)
    rng = random.Random(RESEEDED.get(n, 1000 + n))
    t = GarageTrack(rng, round(11.0 - 3.0 * d, 2), DAY)
    t.straight(30)
    t.straight(20)  # up to speed, and a look at the first hurdles' round, before they come
    # Straights twice over: they carry the hurdles.
    kinds = ["straight", "straight", "turn", "ramp"] + (["jump"] if n >= 3 else []) + \
        (["narrow"] if n >= 6 else []) + (["pipe"] if n >= 4 else []) + (["lift"] if n >= 20 else [])
    hurdles = hurdle_kinds(min(1.0, (n - 1) / 50))
    style = HurdleStyle("Crash", True, RED, False)
    sections = 3 + round(7 * d)
    checkpoint_every = max(2, sections // 3)
    slow_jump = n % 5 == 0  # a slow-motion shot over one jump of every fifth level
    for s in range(sections):
        # Every level opens with hurdles in the line, so no level is a straight drive.
        kind = "straight" if s == 0 else rng.choice(kinds)
        if slow_jump and s == sections // 2:
            kind = "jump"
        elif n >= 8 and s == sections - 1:
            kind = "lift"  # from the eighth level on a lift comes last
        if kind == "jump" and slow_jump and s == sections // 2:
            t.straight(40)
            slow_motion(t, -10, "lerpcamtrue")
            t.jump(gap=rng.choice([4, 5]) + round(4 * d))
            t.straight(20)
        else:
            stunt_section(t, kind, d, hurdles, style)
        if (s + 1) % checkpoint_every == 0 and s + 1 < sections:
            t.straight(14)
            savepoint(t, -7)
    t.straight(40)
    if n % 10 == 0:  # the last stretch of every tenth level runs in slow motion into the finish
        slow_motion(t, -30, "lerpcamtrueFinish")
    finish(t, -10)
    t.straight(15)
    return level_file(f"Level{n}", t, DAY, rng)


def mode2_level(n):
    """Snow park n of 10 at night: wide white decks, lamps all along, hills and jumps."""
    d = 0.3 + 0.6 * (n - 1) / (MODE2_LEVELS - 1)
    rng = random.Random(2000 + n)
    t = GarageTrack(rng, 12.0, SNOW)
    t.straight(30)
    ice = [0.6, 0.85, 1.0]
    hurdles = hurdle_kinds(d, timed=n > 4)
    style = HurdleStyle("Crash", True, ice, False)
    sections = 4 + n // 2
    for s in range(sections):
        if s % 3 == 2:  # every third section is a surprise
            kind = rng.choice(["hills", "jump", "straight", "narrow", "pipe"])
        else:
            kind = ["hills", "jump", "straight", "turn"][(s + n) % 4]
        if kind == "hills":  # a run of rolling bumps
            t.straight(10)
            for _ in range(2 + n // 4):  # flat tops and dips, so no crest grounds the car
                rise = rng.choice([2, 3])
                t.ramp(18, rise)
                t.deck(6)
                t.ramp(18, -rise)
                t.deck(6)
        elif kind == "narrow":
            t.straight(10)
            t.plank(24, round(7.0 - 2.0 * d, 2))
            t.straight(10)
        else:
            stunt_section(t, kind, d, hurdles, style)
        if s in (sections // 3, 2 * sections // 3):
            t.straight(14)
            savepoint(t, -7)
        if n % 3 == 0 and s == 1:
            t.straight(30)
            slow_motion(t, -15, "lerpcamtrue")
    t.straight(40)
    if n % 5 == 0:
        slow_motion(t, -30, "lerpcamtrueFinish")
    finish(t, -10)
    t.straight(15)
    # Lamps along the whole park, on every fourth deck piece, sides in turn.
    for i, piece in enumerate([o for o in t.objects if o["name"].startswith("Road")][::4]):
        side = -1 if i % 2 == 0 else 1
        yaw = piece.get("rotation", [0, 0, 0])[1]
        a = math.radians(yaw)
        px, py, pz = piece["position"]
        half = piece["scale"][0] / 2 + 0.2
        t.objects.append(obj(f"NightLamp{i}", position=(px + math.cos(a) * half * side, py + THICK / 2,
                                                        pz - math.sin(a) * half * side),
                             rotation=(0, yaw, 0),
                             children=[obj("post", position=(0, 3.0, 0), scale=(0.2, 6.0, 0.2),
                                           components=[part("cylinder", STEEL, "track.glb",
                                                            side_name("LampPost", side))]),
                                       obj("lamphead", position=(-side * 0.7, 6.1, 0),
                                           scale=(0.7, 0.7, 0.7),
                                           children=[obj("flare", components=[
                                               mesh("sphere", [0.8, 0.9, 1.0]), {"type": "billboard_"},
                                               {"type": "lightFlareEffect"}])])]))
    return level_file(f"Level{n}", t, SNOW, rng)


def demo_level():
    """The guided first level: short, wide and gentle, one slow fan well clear of the lane."""
    rng = random.Random(3000)
    t = GarageTrack(rng, 12.0, DEMO)
    t.straight(30)
    for along in (-24, -6):
        for side in (-1, 1):
            lamp(t, along, side)
    t.straight(30)
    hint(t, -15)
    t.straight(30)
    # The gap takes in the middle of the lane: a first-time player holding the gas gets by.
    fan(t, -15, 1, 8.5, 0.0, HurdleStyle("Crash", True, [0.95, 0.55, 0.1], False))
    t.straight(12)
    t.turn(45, radius=55)
    t.straight(20)
    savepoint(t, -7)
    t.straight(10)
    t.ramp(25, 3)
    t.straight(20)
    t.ramp(25, -3)
    t.straight(30)
    slow_motion(t, -20, "lerpcamtrueFinish")
    t.straight(20)
    finish(t, -10)
    t.straight(15)
    return level_file("Demo", t, DEMO, rng)


def start_points(count):
    """The gameplay scene's spawn and camera points, one per mode-1 level (mode 2 and the demo
    use the first)."""
    return {"name": "Start Points", "objects": [
        obj("_positionInEachLevelMode1",
            children=[obj(str(i), position=START["position"], rotation=START["rotation"])
                      for i in range(count)]),
        obj("_cameraPositionMode1",
            children=[obj(str(i), position=CAMERA["position"], rotation=CAMERA["rotation"])
                      for i in range(count)])]}


def write(path, data):
    file = ROOT / FOLDER / (path + ".json")
    file.parent.mkdir(parents=True, exist_ok=True)
    # Compact: the hundred and more levels stay small in the repository.
    file.write_text(json.dumps(data, separators=(",", ":")) + "\n")


def main():
    global ROOT
    parser = argparse.ArgumentParser(description="Writes the garage flow's level files.")
    parser.add_argument("--out", type=Path, default=ROOT, help="the assets folder to write")
    ROOT = parser.parse_args().out
    for n in range(1, MODE1_LEVELS + 1):
        write(f"Mode1/Level{n}", mode1_level(n))
    for n in range(1, MODE2_LEVELS + 1):
        write(f"Mode2/Level{n}", mode2_level(n))
    write("Demo", demo_level())
    write("Start Points", start_points(MODE1_LEVELS))


if __name__ == "__main__":
    main()
