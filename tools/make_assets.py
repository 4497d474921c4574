#!/usr/bin/env python3
"""Writes the game's level and car files under assets/ (checked in; run again after a change).

Levels are elevated stunt tracks built from pieces laid end to end along a heading: straights,
ramps, jumps, drops, turns and narrow planks, over tiles of a "GameOver" fall volume, with
barriers along the edges except where the edge is the risk (planks). Hurdles with their animators
stand in the driving line: spinning ones leave a gap to steer for, sweeping ones (hammers, tyres)
cross the whole lane and have to be timed. Difficulty grows with the level number: narrower gaps,
faster hurdles, tighter bends, longer jumps and drops, narrower planks.

Coordinates: X right, Y up, Z forward; angles in degrees (Y is the heading).

Hurdles, pickups, gates and lamps draw nodes of the models in assets/models/hurdles/ (written by
tools/models/props.py); decks wear surface pictures; pillars hold them up from the ground.

    python3 tools/make_assets.py [--out DIR]   # rewrites assets/ (or DIR)
"""

import argparse
import json
import math
import random
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent / "assets"
HURDLE_MODELS = "models/hurdles/"

DECK = 20.0        # height of the track surface at the start
THICK = 1.0        # deck thickness
WIDTH = 10.0       # lane width of an ordinary piece
NARROW = 5.0       # lane width of a narrow piece
MAX_PIECE = 30.0
BARRIER = (0.4, 1.2)  # width and height of the barriers along the deck edges
PLAZA_OVERLAP = 1.0  # metres the free-mode plaza tiles reach under their neighbours   # static boxes stay well under 100 m (long boxes spoil wheel ray casts)

GREY = [0.55, 0.57, 0.6]
ASPHALT = [0.22, 0.23, 0.26]
STRIPE = [0.95, 0.8, 0.15]
RED = [0.85, 0.15, 0.12]
STEEL = [0.7, 0.72, 0.76]
GREEN = [0.2, 0.75, 0.3]
BLUE = [0.2, 0.45, 0.9]
GOLD = [1.0, 0.82, 0.2]
PIPE = [0.45, 0.7, 1.0]


def r3(v):
    return [round(float(x), 3) for x in v]


def mesh(shape, color, **extra):
    entry = {"type": "Mesh", "shape": shape, "color": color}
    entry.update(extra)
    return entry


def part(shape, color, file, node, **extra):
    """A Mesh drawn by one node of a hurdle model (tools/models/props.py); the shape stays as
    what draws where no model can be loaded."""
    return mesh(shape, color, model=HURDLE_MODELS + file, node=node, **extra)


def side_name(base, side):
    return f"{base}{'Left' if side < 0 else 'Right'}"


# Deck surfaces: the picture each kind of piece wears (src/platform/render/gl/ProceduralTextures.cpp).
SURFACE = {"road": "asphalt", "ramp": "ramp", "kicker": "chevrons", "kerb": "kerb",
           "hazard": "hazard", "pillar": "concrete"}
WHITE = [1.0, 1.0, 1.0]
LINE = [0.95, 0.95, 0.92]
CONCRETE = [0.62, 0.62, 0.6]


def lane_lines(width, centre_color, edges=True):
    """The centre dashes and the two edge lines, children of a deck box (so in its scaled frame)."""
    y = THICK / 2 + 0.01
    lines = [obj("stripe", position=(0, y, 0), scale=(0.3 / width, 0.02, 1),
                 components=[mesh("box", centre_color, texture="dashes")])]
    if not edges:
        return lines
    inset = 0.5 - 0.6 / width
    for s in (-1, 1):
        lines.append(obj("edge", position=(s * inset, y, 0), scale=(0.18 / width, 0.02, 1),
                         components=[mesh("box", LINE)]))
    return lines


def surface(color, kind):
    """The deck's mesh: untinted where the picture carries the colour."""
    return mesh("box", color, texture=SURFACE[kind])


def pillars(objects, ground=0.0, every=2):
    """Concrete supports from the ground up under the deck pieces: scenery, no collider. Named
    apart from the track's running count, so the pieces keep their names."""
    out = []
    roads = [o for o in objects if o["name"].startswith("Road")]
    for i, road in enumerate(roads[::every]):
        x, y, z = road["position"]
        top = y - THICK / 2 - 0.05
        if top - ground < 2.0:
            continue
        out.append(obj(f"Pillar{i}", position=(x, (top + ground) / 2, z),
                       rotation=(0, road.get("rotation", [0, 0, 0])[1], 0),
                       scale=(1.6, top - ground, 1.6),
                       components=[mesh("cylinder", CONCRETE, texture=SURFACE["pillar"])]))
    return out


def box_collider(size, trigger=False, center=(0, 0, 0)):
    entry = {"type": "BoxCollider", "size": r3(size)}
    if trigger:
        entry["isTrigger"] = True
    if any(center):
        entry["center"] = r3(center)
    return entry


def obj(name, position=(0, 0, 0), rotation=(0, 0, 0), scale=None, tag=None, components=None,
        children=None, active=None):
    o = {"name": name, "position": r3(position)}
    if any(rotation):
        o["rotation"] = r3(rotation)
    if scale is not None:
        o["scale"] = r3(scale)
    if tag:
        o["tag"] = tag
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    if active is not None:
        o["active"] = active
    return o


class Track:
    """Lays pieces along a heading, keeping the route the autopilot drives."""

    def __init__(self, rng, width=WIDTH):
        self.rng = rng
        self.width = width
        self.pos = [0.0, DECK, 0.0]  # the middle of the lane at the front of the last piece
        self.yaw = 0.0
        self.objects = []
        self.route = [list(self.pos)]
        self.count = 0
        self.min = [0.0, 0.0]
        self.max = [0.0, 0.0]

    def name(self, base):
        self.count += 1
        return f"{base}{self.count}"

    def forward(self, yaw=None):
        a = math.radians(self.yaw if yaw is None else yaw)
        return [math.sin(a), 0.0, math.cos(a)]

    def right(self):
        a = math.radians(self.yaw)
        return [math.cos(a), 0.0, -math.sin(a)]

    def at(self, along, side=0.0, up=0.0):
        f, r = self.forward(), self.right()
        return [self.pos[0] + f[0] * along + r[0] * side, self.pos[1] + up,
                self.pos[2] + f[2] * along + r[2] * side]

    def grow(self, p):
        self.min = [min(self.min[0], p[0]), min(self.min[1], p[2])]
        self.max = [max(self.max[0], p[0]), max(self.max[1], p[2])]

    def deck(self, length, rise=0.0, width=None, color=ASPHALT, tag=None, kind="road",
             open_edges=False):
        """A straight or sloped piece from the current point; moves the point to its end. Its
        edges have barriers unless it is a risk the level wants (a plank)."""
        width = width or self.width
        pitch = -math.degrees(math.atan2(rise, length))
        run = math.hypot(length, rise)
        mid = self.at(length / 2, up=rise / 2)
        # The box hangs below the surface line, so its top face is the road.
        down = THICK / 2 * math.cos(math.radians(pitch))
        centre = [mid[0], mid[1] - down, mid[2]]
        lines = lane_lines(width, STRIPE, edges=kind == "road")
        self.objects.append(obj(self.name("Road"), position=centre, rotation=(pitch, self.yaw, 0),
                                scale=(width, THICK, run + 0.3), tag=tag,
                                components=[box_collider((1, 1, 1)), surface(color, kind)],
                                children=lines))
        if not open_edges:
            self.barriers(length, rise, width, pitch, run, surface(WHITE, "kerb"))
        self.pos = self.at(length, up=rise)
        self.grow(self.pos)
        self.route.append([round(x, 3) for x in self.pos])

    def barriers(self, length, rise, width, pitch, run, look):
        """Barriers along both edges, tall enough to hold a car that grazes them."""
        for s in (-1, 1):
            at = self.at(length / 2, side=s * (width / 2 + BARRIER[0] / 2), up=rise / 2 + BARRIER[1] / 2)
            self.objects.append(obj(self.name("Kerb"), position=at, rotation=(pitch, self.yaw, 0),
                                    scale=(BARRIER[0], BARRIER[1], run),
                                    components=[box_collider((1, 1, 1)), look]))

    def straight(self, length, width=None):
        while length > MAX_PIECE:
            self.deck(MAX_PIECE, width=width)
            length -= MAX_PIECE
        self.deck(length, width=width)

    def ramp(self, length, rise):
        self.deck(length, rise=rise, color=WHITE, kind="ramp")

    def turn(self, angle, radius=40.0, steps=None):
        steps = steps or max(3, int(abs(angle) / 10))
        arc = math.radians(abs(angle)) * radius / steps
        for _ in range(steps):
            self.yaw += angle / steps / 2
            self.deck(arc + 0.6)
            self.pos = self.at(-0.6)
            self.route[-1] = [round(x, 3) for x in self.pos]
            self.yaw += angle / steps / 2

    def jump(self, gap, drop=1.0):
        self.deck(8.0, rise=1.6, color=WHITE, kind="kicker")
        start = list(self.pos)
        self.pos = self.at(gap, up=-1.6 - drop)
        self.route.append([round(x, 3) for x in self.pos])
        self.deck(6.0)
        return start

    def drop(self, height, gap=1.5):
        """The deck ends at a drop to a lower deck, a longer one to land on."""
        self.pos = self.at(gap, up=-height)
        self.grow(self.pos)
        self.route.append([round(x, 3) for x in self.pos])
        self.straight(24)

    def plank(self, length, width, color=GREY):
        """A narrow piece with open edges: the risk is the point."""
        while length > 0:
            piece = min(length, MAX_PIECE)
            self.deck(piece, width=width, color=color, open_edges=True)
            length -= piece

    def pipe(self, length, floor, radius, wall_angle, look=None):
        """A half-pipe: the floor curves up into walls on both sides instead of barriers, so a
        car at speed can ride up them and come back down."""
        look = look or mesh("box", PIPE, texture=SURFACE["ramp"])
        while length > 0:
            piece = min(length, MAX_PIECE)
            start = (list(self.pos), self.yaw)
            self.deck(piece, width=floor, kind="ramp", open_edges=True)
            end = list(self.pos)
            self.pos, self.yaw = start
            self.pipe_walls(piece, floor, radius, wall_angle, look)
            self.pos = end
            length -= piece

    def pipe_walls(self, length, floor, radius, wall_angle, look):
        steps = max(3, math.ceil(wall_angle / 12))
        slice_ = math.radians(wall_angle) / steps
        for s in (-1, 1):
            for k in range(steps):
                mid = (k + 0.5) * slice_
                # The board's top face follows the curve; it hangs inwards from it by half its
                # thickness, and overlaps its neighbours so no wheel ray meets a seam.
                lateral = s * (floor / 2 + radius * math.sin(mid) + math.sin(mid) * THICK / 2)
                height = radius * (1 - math.cos(mid)) - math.cos(mid) * THICK / 2
                self.objects.append(obj(self.name("Pipe"), position=self.at(length / 2, lateral, height),
                                        rotation=(0, self.yaw, s * math.degrees(mid)),
                                        scale=(2 * radius * math.sin(slice_ / 2) * 1.12, THICK, length + 0.3),
                                        components=[box_collider((1, 1, 1)), look]))
            # A steel coping along the lip, as on any half-pipe: scenery.
            top = s * (floor / 2 + radius * math.sin(math.radians(wall_angle)))
            lip = radius * (1 - math.cos(math.radians(wall_angle)))
            self.objects.append(obj(self.name("Coping"), position=self.at(length / 2, top, lip),
                                    rotation=(90, self.yaw, 0), scale=(0.35, length + 0.3, 0.35),
                                    components=[mesh("cylinder", STEEL)]))

    def lift(self, length, rise, move, rest_home, rest_away, phase, look=None):
        """A gap in the deck with a lift in it that rises out of the road on its rams and comes
        back: it bridges the gap only while it lies level with the road, and a car on it when it
        rises goes up with it. Under it the shaft is open to the void."""
        width = self.width
        look = look or mesh("box", WHITE, texture=SURFACE["hazard"])
        centre = self.at(length / 2, up=-THICK / 2)
        # Rams from the lift's corners down into sleeves on the ground: they show it is a lift
        # and how far it has risen. Scenery, no collider.
        rams = []
        ram = centre[1] - 1.0
        for sx in (-1, 1):
            for sz in (-1, 1):
                x, z = sx * (width / 2 - 0.5), sz * (length / 2 - 0.7)
                rams.append(obj(f"ram{'L' if sx < 0 else 'R'}{'B' if sz < 0 else 'F'}",
                                position=(x, -ram / 2, z), scale=(0.45, ram, 0.45),
                                components=[mesh("cylinder", STEEL)]))
                foot = self.at(length / 2 + z, x)
                self.objects.append(obj(self.name("LiftSleeve"), position=(foot[0], ram * 0.3, foot[2]),
                                        rotation=(0, self.yaw, 0), scale=(0.9, ram * 0.6, 0.9),
                                        components=[mesh("cylinder", CONCRETE, texture=SURFACE["pillar"])]))
        rails = [obj(f"rail{'L' if sx < 0 else 'R'}",
                     position=(sx * (width / 2 + BARRIER[0] / 2), THICK / 2 + BARRIER[1] / 2, 0),
                     scale=(BARRIER[0], BARRIER[1], length - 0.2),
                     components=[box_collider((1, 1, 1)), mesh("box", STRIPE)]) for sx in (-1, 1)]
        slab = obj("slab", scale=(width, THICK, length - 0.1), components=[look])
        self.objects.append(obj(self.name("Lift"), position=centre, rotation=(0, self.yaw, 0),
                                tag="MovingDeck",
                                components=[box_collider((width, THICK, length - 0.1)),
                                            {"type": "MovingPlatform", "travel": [0, rise, 0],
                                             "moveTime": move, "restHome": rest_home,
                                             "restAway": rest_away, "phase": phase}],
                                children=[slab] + rails + rams))
        self.pos = self.at(length)
        self.grow(self.pos)
        self.route.append([round(x, 3) for x in self.pos])

    def place(self, o):
        self.objects.append(o)


# Hurdles stand in the driving line. Those that spin in place ("gap" hurdles: fans, boxes,
# balls, saws) cover the lane from one barrier to within `gap` metres of the other, so a car
# has to steer for the gap; those that sweep across the whole lane ("timed" hurdles: hammers,
# tyres) have to be timed. `pace` from 0 to 1 sets how fast they move.

class HurdleStyle:
    """How a front-end's hurdles end a run: the main flow's are solid "vlc" bodies, the
    garage flow's are "Crash" trigger volumes."""

    def __init__(self, tag, trigger, colour, hammer_effects, sweep=1.0):
        self.tag, self.trigger, self.colour = tag, trigger, colour
        self.hammer_effects = hammer_effects  # the main flow's hammers crack the deck
        self.sweep = sweep  # how fast hammers and tyres cross: slower for a long vehicle

    def box(self, size):
        return box_collider(size, trigger=self.trigger)

    def sphere(self, radius):
        return dict({"type": "SphereCollider", "radius": radius},
                    **({"isTrigger": True} if self.trigger else {}))

    def cylinder(self, radius, height):
        return dict({"type": "CylinderCollider", "radius": radius, "height": height},
                    **({"isTrigger": True} if self.trigger else {}))


MAIN_HURDLES = HurdleStyle("vlc", False, RED, True)
# The bus is ten metres long and slow to get going: its sweeps leave it time to cross.
BUS_HURDLES = HurdleStyle("vlc", False, RED, True, sweep=0.8)


def gap_reach(t, gap_side, gap):
    """Where a gap hurdle's reach ends (across from its barrier) and how wide it is."""
    edge = gap_side * (t.width / 2 - gap)
    span = t.width - gap - 0.3
    return edge, span


def fan(t, along, gap_side, gap, pace, style):
    edge, span = gap_reach(t, gap_side, gap)
    spin = t.rng.choice([("fananim", {"speed": round(50 + 130 * pace)}),
                         ("fan1", {"speed": round(50 + 130 * pace)}),
                         ("platformfananim", {"speed": 2}), ("planefananim", {})])
    upright = spin[0] == "planefananim"  # spins about its own z: stand the blades up
    span = min(span, 6.4) if upright else span
    centre = edge - gap_side * span / 2
    height = span / 2 + 0.3 if upright else 1.2
    blades = obj("blades", position=(0, height, 0), scale=(span / 3.6, 1, 1), tag=style.tag,
                 components=[{"type": spin[0], **spin[1]}, style.box((3.6, 0.3, 0.5)),
                             part("box", style.colour, "fan.glb", "FanBlades")])
    if upright:
        blades["rotation"] = [90, 0, 0]
    t.place(obj(t.name("Fan"), position=t.at(along, centre), rotation=(0, t.yaw, 0),
                components=[box_collider((0.4, height + 1.2, 0.4), center=(0, (height + 1.2) / 2 - 0.6, 0)),
                            part("cylinder", STEEL, "fan.glb", "FanStand")],
                children=[blades]))


def boxes(t, along, gap_side, gap, pace, style):
    """A row of spinning boxes from one barrier to the gap."""
    edge, span = gap_reach(t, gap_side, gap)
    count = max(1, math.ceil(span / 2.6))
    size = 1.8 + 0.4 * pace
    reach = size * 0.71  # half the diagonal: how far a turning box reaches from its middle
    step = (span - 2 * reach) / max(1, count - 1) if count > 1 else 0
    for i in range(count):
        spin = t.rng.choice([("rotatingboxanim", {"speed": round(60 + 120 * pace) * (1 if i % 2 else -1)}),
                             ("scifiboxrotatelevel6", {}), ("boxhurdlerotatelvl12", {}),
                             ("chiphurdlerotatelevel6anim", {})])
        x = edge - gap_side * (reach + i * step)
        t.place(obj(t.name("RotatingBox"), position=t.at(along, x, reach + 0.1),
                    rotation=(0, t.yaw, 0), scale=(size / 1.8,) * 3, tag=style.tag,
                    components=[{"type": spin[0], **spin[1]}, style.box((1.8, 1.8, 1.8)),
                                part("box", style.colour, "box.glb", "HazardBox")]))


def metal_ball(t, along, gap_side, gap, pace, style):
    """A spiked ball on an arm: round a level axle it swings through the lane, round an upright
    one it circles at the height of a car."""
    edge, _ = gap_reach(t, gap_side, gap)
    spin = t.rng.choice(["metalballhurdlerotate", "metalball4rotateanim", "rodhurdlerotateanim",
                         "metalballhurdlerotateanim", "metalballrotatexanim"])
    upright = spin in ("metalballhurdlerotateanim", "metalballrotatexanim")  # turn about y
    centre = edge - gap_side * 2.4
    ball = obj("ball", position=(1.6, 0, 0) if upright else (0, 1.6, 0), tag=style.tag,
               components=[style.sphere(0.8), part("sphere", style.colour, "ball.glb", "SpikedBall")])
    t.place(obj(t.name("MetalBall"), position=t.at(along, centre, 1.1 if upright else 2.4),
                rotation=(0, t.yaw, 0),
                components=[{"type": spin}, part("cylinder", STEEL, "ball.glb", "BallArm")],
                children=[ball]))
    # A second ball fills the rest of a wide lane.
    _, span = gap_reach(t, gap_side, gap)
    if span > 6.5:
        ball2 = obj("ball", position=(0, 1.6, 0), tag=style.tag,
                    components=[style.sphere(0.8),
                                part("sphere", style.colour, "ball.glb", "SpikedBall")])
        t.place(obj(t.name("MetalBall"), position=t.at(along, edge - gap_side * (span - 2.4), 2.4),
                    rotation=(0, t.yaw, 0),
                    components=[{"type": "metalball4rotateanim"},
                                part("cylinder", STEEL, "ball.glb", "BallArm")],
                    children=[ball2]))


def saw(t, along, gap_side, gap, pace, style):
    """A row of saws standing along the lane, too close together to pass between."""
    edge, span = gap_reach(t, gap_side, gap)
    count = max(2, math.ceil(span / 1.4) + 1)
    step = (span - 0.3) / (count - 1)
    spin = t.rng.choice(["sawcogtrack4anim", "roundcirclered1anim", "scififanhurdlerotatelevel9"])
    for i in range(count):
        x = edge - gap_side * (0.15 + i * step)
        # The root spins about its own z, which points across the lane; the disc stands along it.
        disc = obj("disc", rotation=(90, 0, 0), scale=(2.6, 0.3, 2.6), tag=style.tag,
                   components=[style.cylinder(0.5, 1.0),
                               part("cylinder", STEEL, "saw.glb", "SawBlade")])
        name = t.name("Saw")
        t.place(obj(name, position=t.at(along, x, 1.4), rotation=(0, t.yaw + 90, 0),
                    components=[{"type": spin}], children=[disc]))
        t.place(saw_stand(name, t.at(along, x, 1.4), t.yaw + 90, gap_side))


def saw_stand(saw_name, position, yaw, side):
    """The fixed yoke a saw turns on: scenery beside the blade, no collider. Named after its saw,
    apart from the track's running count, so the pieces keep their names."""
    return obj(f"{saw_name}Stand", position=position, rotation=(0, yaw, 0),
               components=[part("box", STEEL, "saw.glb", side_name("SawStand", side))])


def hammer(t, along, side, gap, pace, style):
    """A hammer turning over the middle of the lane on a gantry: the head sweeps across the
    whole lane at the height of a car, so the way through has to be timed."""
    name = t.name("Hammer")
    head = obj("head", position=(0, -5.2, 0), tag=style.tag,
               components=[style.box((1.6, 1.4, 1.6)), part("box", style.colour, "hammer.glb", "HammerHead")])
    # Starts upside down, the head high above the pivot, and swings down across the lane.
    arm = obj("arm", position=(0, 6.5, 0), rotation=(0, 0, 180),
              components=[{"type": "HammerRotation", "rotationValue": round(side * (60 + 70 * pace) * style.sweep)},
                          part("box", STEEL, "hammer.glb", "HammerArm")],
              children=[head])
    post = t.width / 2 + 0.8
    pole = obj("pole", position=(side * post, 3.4, 0), scale=(0.5, 6.8, 0.5),
               components=[box_collider((1, 1, 1)),
                           part("box", STEEL, "hammer.glb", side_name("HammerPole", side))])
    beam = obj("beam", position=(side * post / 2, 6.9, 0), scale=(post + 0.3, 0.4, 0.4),
               components=[mesh("box", STEEL)])
    rope = obj("rope", position=(0, 6.5, 0),
               components=[{"type": "Liner", "OtherObject": f"{name}/arm/head", "RopeWidth": 0.15}])
    children = [pole, beam, arm]
    if style.hammer_effects:
        children.append(obj("hammertrigger", position=(0, 0.6, 0), tag="hammertrigger",
                            components=[box_collider((3.0, 1.2, 3.0), trigger=True)]))
    t.place(obj(name, position=t.at(along), rotation=(0, t.yaw, 0), children=children + [rope]))


def tyre(t, along, side, gap, pace, style):
    """A tyre rolling across the lane and back."""
    # It rolls along world x, so it only goes on pieces that head along z.
    if abs(t.yaw % 360) > 1e-6:
        return hammer(t, along, side, gap, pace, style)
    centre = t.at(along)
    # Not quite to the barriers: no car fits past its ends, and the turn at each end is short.
    # Out and back takes from 3.4 s down to 2.4 s (one step a frame).
    lo, hi = centre[0] - t.width / 2 + 2.0, centre[0] + t.width / 2 - 2.0
    t.place(obj(t.name("Tyre"), position=(hi if side > 0 else lo, centre[1] + 1.0, centre[2]),
                rotation=(90, 0, 0), tag=style.tag,  # axle along z, across its path
                components=[{"type": "tyremovanimlvl13", "x_angle": 0, "y_angle": 4, "z_angle": 0,
                             "speed": round(2 * (hi - lo) / (60 * (3.4 - pace) / style.sweep), 3), "startingpoint": round(lo, 3),
                             "endingpoint": round(hi, 3)},
                            style.cylinder(1.0, 0.8),
                            part("cylinder", [0.1, 0.1, 0.1], "tyre.glb", "Tyre")]))


GAP_HURDLES = [boxes, fan, metal_ball, saw]
TIMED_HURDLES = [hammer, tyre]


def hurdle_kinds(level_share, timed=True, tyres=True):
    """The hurdles a level may use: more kinds as the mode goes on (`level_share` 0 to 1)."""
    kinds = GAP_HURDLES[:1 + round(3 * min(1.0, level_share * 1.6))]
    if timed and level_share > 0.08:
        kinds = kinds + TIMED_HURDLES[:1 + (tyres and level_share > 0.4)]
    return kinds


def hurdle_run(t, length, count, pace, gap, kinds, style, first_blocks=False):
    """`count` hurdles along the last `length` metres, at least 15 m apart so a car can change
    its line between them; gap hurdles on one straight leave their gap on the same side."""
    rng = t.rng
    count = max(1, min(count, int((length - 12) // 15)))
    gap_side = rng.choice([-1, 1])
    spacing = (length - 12) / count
    chosen = [kinds[0] if first_blocks and h == 0 else rng.choice(kinds) for h in range(count)]
    # Sweeps come last: after one the car may be anywhere across the lane, and the room to the
    # next straight's hurdles lets it line up for their gap.
    chosen.sort(key=lambda kind: kind in TIMED_HURDLES)
    for h, kind in enumerate(chosen):
        along = -length + 8 + h * spacing + spacing / 2
        kind(t, along, gap_side, round(gap + rng.uniform(-0.15, 0.15), 2), pace, style)


def half_pipe(t, d):
    """A half-pipe section: longer, with a narrower floor and steeper walls as `d` grows."""
    t.straight(10)
    t.pipe(30 + 10 * round(3 * d), round(t.width * (0.6 - 0.1 * d), 2), 4.0, round(50 + 30 * d))
    t.straight(10)


def lift_gap(t, d):
    """A lift in a gap after a straight run-up: longer, higher, quicker and up for longer as
    `d` grows, so the window to cross shrinks."""
    t.straight(40)
    rise = round(3.5 + 1.5 * d, 2)
    # No quicker than the deck may go with a car standing on it (MovingPlatform: 6 m/s^2).
    move = round(max(1.6 - 0.5 * d, 2 * math.sqrt(rise / 6.0) + 0.01), 2)
    home, away = round(4.0 - 1.3 * d, 2), round(1.2 + 0.8 * d, 2)
    t.lift(round(8 + 4 * d), rise, move, home, away, round(t.rng.uniform(0, 2 * move + home + away), 2))
    t.straight(20)


def keep_heading(t, angle, limit):
    """Turns the other way when a turn would head the track back towards itself: a track that
    always gains ground along z can never cross its own earlier pieces."""
    return -angle if abs(t.yaw + angle) > limit else angle


def pickups(t, along, kind, count=3):
    for i in range(count):
        side = (i - (count - 1) / 2) * 1.8
        if kind == "coin":
            t.place(obj(t.name("coin"), position=t.at(along, side, 1.0), tag="coin",
                        components=[box_collider((0.8, 0.8, 0.2), trigger=True),
                                    part("cylinder", GOLD, "pickups.glb", "Coin"),
                                    {"type": "fan1", "speed": 90}]))
        else:
            t.place(obj(t.name("Props"), position=t.at(along, side, 0.5), tag="Props",
                        components=[box_collider((0.8, 1.0, 0.8), trigger=True),
                                    part("box", GREEN, "pickups.glb", "PropsCanister")]))


def gate(t, along, tag, color, name=None, depth=2.0, banner=False):
    """A trigger across the whole lane."""
    children = []
    if tag == "SavePoint":  # child 0: where a respawn puts the car
        children.append(obj("respawn", position=(0, 0.8, 0)))
    children += [obj("postL", position=(-t.width / 2 - 0.4, 2.0, 0), scale=(0.3, 4.0, 0.3),
                     components=[part("box", color, "track.glb", "GatePost")]),
                 obj("postR", position=(t.width / 2 + 0.4, 2.0, 0), scale=(0.3, 4.0, 0.3),
                     components=[part("box", color, "track.glb", "GatePost")])]
    if banner:  # a chequered band that runs across the top
        children.append(obj("banner", position=(0, 4.3, 0), scale=(t.width + 1.1, 0.8, 0.1),
                            components=[mesh("box", [1, 1, 1], texture="checker"),
                                        {"type": "ScrollingTextures", "horizontalScrollSpeed": 0.25,
                                         "verticalScrollSpeed": 0}]))
    t.place(obj(name or t.name(tag), position=t.at(along), rotation=(0, t.yaw, 0), tag=tag,
                components=[box_collider((t.width, 4.0, depth), trigger=True, center=(0, 2.0, 0))],
                children=children))


def lamp(t, along, side):
    """A street lamp on the kerb whose glow turns to the camera and hides behind what is in the
    way. No collider: it is scenery."""
    flare = obj("flare", components=[mesh("sphere", [1.0, 0.93, 0.65]), {"type": "billboard_"},
                                     {"type": "lightFlareEffect"}])
    # Named apart from the track's running count, so the pieces keep their names.
    t.place(obj(f"Lamp{along:+d}{'L' if side < 0 else 'R'}",
                position=t.at(along, side * (t.width / 2 + 0.2)),
                rotation=(0, t.yaw, 0),
                children=[obj("post", position=(0, 3.0, 0), scale=(0.2, 6.0, 0.2),
                              components=[part("cylinder", STEEL, "track.glb",
                                               side_name("LampPost", side))]),
                          obj("lamphead", position=(-side * 0.7, 6.1, 0), scale=(0.7, 0.7, 0.7),
                              children=[flare])]))


def fall_volume(t):
    """Tiles of "GameOver" under the whole track, each under 100 m a side."""
    tile = 90.0
    x0, z0 = t.min[0] - 60, t.min[1] - 60
    x1, z1 = t.max[0] + 60, t.max[1] + 60
    nx, nz = max(1, math.ceil((x1 - x0) / tile)), max(1, math.ceil((z1 - z0) / tile))
    tiles = []
    for i in range(nx):
        for j in range(nz):
            tiles.append(obj(f"GameOver{i}_{j}", position=(x0 + (i + 0.5) * tile, 2.0,
                                                           z0 + (j + 0.5) * tile),
                             tag="GameOver", components=[box_collider((tile, 4.0, tile), trigger=True)]))
    return tiles


def level_file(name, track, start_pos, start_yaw, extra=()):
    objects = list(track.objects) + list(extra) + fall_volume(track) + pillars(track.objects)
    return {"name": name,
            "start": {"position": r3(start_pos), "rotation": [0, round(start_yaw, 3), 0]},
            "route": track.route, "objects": objects}


def stunt_level(name, number, seed, width=WIDTH, finish="EndPoint", challenge=False, bus=False):
    """Career, challenge and bus levels: `number` 1-20 sets the difficulty. Hurdles stand in the
    line with narrower gaps and move faster, bends tighten, jumps and drops grow, and planks
    narrow as the number grows."""
    rng = random.Random(seed)
    d = (min(number, 20) - 1) / 19
    t = Track(rng, width)
    t.straight(30)
    for along in (-24, -6):
        for side in (-1, 1):
            lamp(t, along, side)
    if number % 3 == 0:
        gate(t, -15, "ActionCam", BLUE)
    t.straight(20)  # up to speed before the first hurdle
    sections = 3 + number // 2
    checkpoint_every = max(2, sections // 3)
    # The bus is longer and slower to get going: wider gaps and slower sweeps.
    gap = (5.4 - 1.2 * d) if bus else (4.8 - 1.2 * d)
    pace = d * (0.6 if bus else 1.0)
    # A tyre rolls out and back across the lane twice a round, too often for ten metres of bus
    # to pass between: the bus's sweeps are hammers.
    kinds = hurdle_kinds(d, tyres=not bus)
    # Ten metres of bus fit on no lift: the bus has the half-pipes but no lifts.
    # Straights twice over: they carry the hurdles, and the more stunts there are to roll the
    # fewer of them a level would get.
    stunts = ["straight", "straight", "turn", "ramp"] + (["jump"] if number > 2 else []) + \
        (["plank"] if number > 4 and not bus else []) + (["drop"] if number > 6 else []) + \
        (["pipe"] if number > 8 else []) + (["lift"] if number > 10 and not bus else [])
    for s in range(sections):
        # Every level opens with hurdles in the line, so no level is a straight drive; from the
        # third a half-pipe follows, and from the fifth a lift comes last.
        kind = "straight" if s == 0 else rng.choice(stunts)
        if s == 1 and number >= 3:
            kind = "pipe"
        elif s == sections - 1 and number >= 5 and not bus:
            kind = "lift"
        if kind == "straight":
            length = rng.choice([45, 55, 65]) + round(25 * d)  # room for more hurdles later on
            t.straight(length)
            hurdle_run(t, length, 1 + number // 5, pace, gap, kinds,
                       BUS_HURDLES if bus else MAIN_HURDLES, first_blocks=s == 0)
            if rng.random() < 0.5:
                pickups(t, -5, rng.choice(["coin", "Props"]))
        elif kind == "turn":
            t.straight(12)
            t.turn(keep_heading(t, rng.choice([-90, -60, -45, 45, 60, 90]), 75),
                   radius=rng.choice([40, 50, 60]) - round(14 * d))
            t.straight(12)
        elif kind == "ramp":
            t.straight(10)
            rise = rng.choice([3, 4, 5])
            t.ramp(25, rise)
            t.straight(20)
            t.ramp(25, -rise * rng.choice([0.5, 1.0]))
            t.straight(10)
        elif kind == "jump":
            t.straight(40)  # run-up
            t.jump(gap=round(4 + 6 * d + rng.uniform(0, 1)))
            t.straight(20)
            if number % 2 == 0:
                t.place(obj(t.name("exp"), position=t.at(-8, -2.5, 0.8), tag="exp",
                            components=[{"type": "RigidBody", "mass": 50},
                                        box_collider((1, 1.6, 1)),
                                        part("cylinder", RED, "crash.glb", "ExplosiveBarrel")]))
        elif kind == "plank":
            t.straight(10)
            t.plank(20 + round(16 * d), round(5.0 - 1.6 * d, 2))
            t.straight(10)
        elif kind == "drop":
            t.straight(30)
            t.drop(round(2.0 + 1.5 * d, 2))
        elif kind == "pipe":
            half_pipe(t, d)
        elif kind == "lift":
            lift_gap(t, d)
        if (s + 1) % checkpoint_every == 0 and s + 1 < sections:
            t.straight(14)
            gate(t, -7, "SavePoint", GREEN)
    t.straight(40)
    gate(t, -10, finish, STRIPE, name=finish, banner=True)
    t.straight(15)
    return level_file(name, t, [0, DECK + 0.8, 4], 0.0)


# Races against computer cars: a wide track the whole field fits on, the player's "EndPoint"
# and the rivals' "finishlinetrig" on the same line, and a grid of rivals whose skill grows
# with the race number.

RACE_WIDTH = 14.0
RACE_PLAYER_SLOT = [-3.0, DECK + 0.8, 18.0]
# Beside the player, then the rows behind.
RACE_SLOTS = [[3.0, 18.0], [-3.0, 10.0], [3.0, 10.0], [-3.0, 2.5], [3.0, 2.5]]


def race_opponents(number, rng):
    """Rivals of race `number` (1-10): how many, their car and their skill. The pace of the
    fastest rival climbs past what a steady driver reaches in the last races."""
    count = min(5, 2 + (number - 1) // 2)
    count = min(count, len(RACE_SLOTS))
    rivals = []
    for i in range(count):
        # The first rival sets the pace; the others trail it.
        lead = 11.5 + 1.2 * (number - 1) - 1.1 * i
        rivals.append({"car": rng.randint(1, 10), "slot": i,
                       "topPace": round(max(lead + rng.uniform(-0.4, 0.4), 10.0), 2),
                       "cornering": round(min(7.0 + 0.45 * number - 0.3 * i, 12.0), 2),
                       "lineOffset": round(rng.choice([-1, 1]) * rng.uniform(0.5, 2.0), 2),
                       "reaction": round(max(0.9 - 0.07 * number + 0.1 * i, 0.2), 2)})
    return rivals


def race_grid(rivals):
    """The rivals' start slots, each with its car and skill, for the gameplay side to fill."""
    slots = []
    for i, r in enumerate(rivals):
        x, z = RACE_SLOTS[r["slot"]]
        slots.append(obj(f"Rival{i + 1}", position=(x, DECK + 0.8, z),
                         components=[{"type": "RaceOpponent", "car": r["car"], "topPace": r["topPace"],
                                      "cornering": r["cornering"], "lineOffset": r["lineOffset"],
                                      "reaction": r["reaction"]}]))
    return obj("RaceGrid", children=slots)


def race_level(name, number, seed):
    rng = random.Random(seed)
    t = Track(rng, RACE_WIDTH)
    t.straight(40)
    for along in (-30, -10):
        for side in (-1, 1):
            lamp(t, along, side)
    sections = 4 + number // 2
    # Gaps to jump only from the fifth race on, once the field is quick enough to clear them.
    kinds = ["straight", "turn", "ramp", "jump"] if number >= 5 else ["straight", "turn", "ramp"]
    for s in range(sections):
        kind = rng.choice(kinds)
        if kind == "straight":
            length = rng.choice([40, 50, 60])
            t.straight(length)
            hurdle_run(t, length, 1 + number // 4, (number - 1) / 9, 6.0 - 0.15 * number,
                       hurdle_kinds((number - 1) / 9), MAIN_HURDLES)
        elif kind == "turn":
            t.straight(12)
            t.turn(keep_heading(t, rng.choice([-90, -60, -45, 45, 60, 90]), 75),
                   radius=rng.choice([45, 55, 65]))
            t.straight(12)
        elif kind == "ramp":
            t.straight(10)
            rise = rng.choice([3, 4])
            t.ramp(25, rise)
            t.straight(20)
            t.ramp(25, -rise)
            t.straight(10)
        else:
            t.straight(40)
            t.jump(gap=rng.choice([4, 5]))
            t.straight(20)
        if s % 2 == 1 and s + 1 < sections:
            t.straight(14)
            gate(t, -7, "SavePoint", GREEN)
    if number >= 2:
        # From the second race on a hammer sweeps the run-in, whatever the roll gave: the lead
        # can be lost waiting for it.
        t.straight(45)
        hammer(t, -22, 1 if number % 2 else -1, 0.0, (number - 1) / 9, MAIN_HURDLES)
    t.straight(40)
    gate(t, -10, "EndPoint", STRIPE, name="EndPoint", banner=True)
    gate(t, -10, "finishlinetrig", STRIPE, name="finishlinetrig")
    t.straight(25)
    level = level_file(name, t, RACE_PLAYER_SLOT, 0.0, extra=[race_grid(race_opponents(number, rng))])
    return level


def parking_level(name, number, seed):
    rng = random.Random(seed)
    t = Track(rng, 12.0)
    t.straight(30)
    d = (number - 1) / 19
    for s in range(1 + number // 5):
        t.turn(keep_heading(t, rng.choice([-90, 90]), 90), radius=30)
        t.straight(35)
        # Rows of cones from a barrier to a gap that narrows along the mode.
        gap_side = rng.choice([-1, 1])
        for i in range(min(2, 1 + number // 8)):
            gap = 4.6 - 1.2 * d + rng.uniform(-0.1, 0.1)
            edge = gap_side * (t.width / 2 - gap)
            for k in range(int((t.width - gap) / 0.9)):
                cone = t.at(-27 + i * 16, edge - gap_side * (0.3 + k * 0.9), 0.5)
                t.place(obj(t.name("Cone"), position=cone, tag="vlc",
                            components=[box_collider((0.6, 1.0, 0.6)),
                                        part("cylinder", [1.0, 0.5, 0.1], "crash.glb", "TrafficCone")]))
    t.straight(30)
    spot = t.at(-12)
    # The bay: walls on three sides and the "park" pad in the middle.
    bay = [obj("park", position=(0, 0.6, 0), tag="park",
               components=[box_collider((2.4, 1.0, 2.4), trigger=True), mesh("box", GREEN, alpha=0.5)])]
    for side in (-1, 1):
        bay.append(obj(f"wall{side}", position=(side * 2.6, 0.6, 0), scale=(0.3, 1.2, 6.0),
                       tag="vlc", components=[box_collider((1, 1, 1)), surface(WHITE, "hazard")]))
    bay.append(obj("back", position=(0, 0.6, 3.2), scale=(5.5, 1.2, 0.3), tag="vlc",
                   components=[box_collider((1, 1, 1)), surface(WHITE, "hazard")]))
    t.route[-1] = r3(t.at(-12))
    t.place(obj("ParkingSpot", position=spot, rotation=(0, t.yaw, 0), children=bay))
    return level_file(name, t, [0, DECK + 0.8, 4], 0.0)


def free_level():
    rng = random.Random(7)
    t = Track(rng, 60.0)
    # An open plaza of tiles with ramps scattered over it.
    extra = []
    # Neighbouring tiles overlap by a metre, so no wheel ray ever lands on a bare seam where
    # two boxes only touch.
    for i in range(-2, 3):
        for j in range(0, 5):
            extra.append(obj(f"Plaza{i}_{j}", position=(i * 30, DECK - THICK / 2, j * 30),
                             scale=(30 + PLAZA_OVERLAP, THICK, 30 + PLAZA_OVERLAP),
                             components=[box_collider((1, 1, 1)), surface(ASPHALT, "road")]))
    for k in range(8):
        extra.append(obj(f"Ramp{k}", position=(rng.uniform(-50, 50), DECK + 0.8, rng.uniform(20, 120)),
                         rotation=(-12, rng.uniform(0, 360), 0), scale=(6, 0.6, 10),
                         components=[box_collider((1, 1, 1)), surface(WHITE, "kicker")]))
    t.min, t.max = [-75, -15], [75, 135]
    t.route = [[0, DECK, 0], [0, DECK, 100]]
    return level_file("free mode lvl", t, [0, DECK + 0.8, 4], 0.0, extra)


CAR_COLOURS = [[0.85, 0.1, 0.1], [0.1, 0.35, 0.85], [0.95, 0.75, 0.1], [0.1, 0.7, 0.3],
               [0.95, 0.45, 0.1], [0.6, 0.1, 0.7], [0.9, 0.9, 0.92], [0.12, 0.12, 0.14],
               [0.1, 0.75, 0.8], [0.8, 0.75, 0.6]]


def car_file(name, number, bus=False, parking=False):
    """A car of the main flow: its physics, and its looks drawn from its model's parts (a
    parking level's car is the same car, tuned gently)."""
    import sys
    sys.path.insert(0, str(Path(__file__).resolve().parent / "models"))
    import vehicles

    model_name = "Bus" if bus else f"Car{number}"
    model = f"models/vehicles/{model_name}.glb"
    plan = vehicles.plan_of(model_name)
    axles, plate = vehicles.marks(model_name)
    # The bus wears no garage paint: a school-bus yellow reads as a bus at a glance.
    colour = [0.95, 0.7, 0.08] if bus else CAR_COLOURS[(number - 1) % 10]
    length, width, height, radius, mass = vehicles.BUS_SIZE if bus else vehicles.main_car_size(number)
    power = 1.0 + 0.06 * (number - 1)
    controller = {"type": "CarController", "wheelBase": round(plan.wheel_base, 3),
                  "trackWidth": round(plan.track, 3), "wheelRadius": radius,
                  "powerScale": round(0.6 if parking else power, 3),
                  "topSpeedScale": round(0.6 if parking else 0.9 + 0.03 * number, 3)}

    def part(node, color, **extra):
        return dict({"type": "Mesh", "model": model, "node": node, "color": color}, **extra)

    body_y = radius + height * 0.35
    children = [
        # Child 0 marks where the nitro flame comes out; gameplay shows it while the boost runs.
        # It has no look of its own: the flame's particles are what a player sees.
        obj("nitro", position=(0, body_y, -length / 2 - 0.4), active=False),
        obj("Body", components=[part("Body", colour)]),
        obj("Glass", components=[part("Glass", [0.08, 0.11, 0.14], alpha=0.6)]),
    ]
    # The dressing's variants: the first of each shows until the garage's choice says otherwise.
    variants = (("Spoiler", 0 if bus else 3), ("Exhaust", 1 if bus else 3))
    for base, count in variants:
        for i in range(count):
            children.append(obj(f"{base}{i}", components=[part(f"{base}{i}", colour)], active=i == 0))
    children.append(obj("Plate", components=[part("Plate", [1, 1, 1])]))
    children.append(obj("NumberPlate", position=plate, scale=(0.5, 0.12, 0.02),
                        components=[mesh("box", [1, 1, 1])]))
    for i, axle in enumerate(axles):
        # Wheels on the left are the same wheel turned half round, rim out.
        children.append(obj(f"Wheel{i}", position=axle, rotation=(0, 180 if axle[0] < 0 else 0, 0),
                            components=[part("Wheel0", [1, 1, 1])]))
    # Camera poses for the slow-motion shots and the finish view, carried with the car.
    reach = length * 1.4
    poses = []
    for i, (x, y, z) in enumerate([(reach, height * 1.6, reach), (-reach, height * 1.2, reach * 0.6),
                                   (reach * 0.8, height * 2.5, -reach), (0, height * 3.0, reach * 1.8)]):
        poses.append(obj(f"pose{i}", position=(x, y, z), rotation=look_at((x, y, z), (0, height * 0.5, 0))))
    back = (0, height * 2.2, -reach * 1.6)
    poses.append(obj("return", position=back, rotation=look_at(back, (0, height * 0.5, 0))))
    children.append(obj("CameraPoses", children=poses))
    player_car = {"type": "PlayerCar",
                  "allposchange": [f"CameraPoses/pose{i}" for i in range(4)],
                  "startposafterchange": "CameraPoses/return"}
    return {"name": name,
            "components": [{"type": "RigidBody", "mass": mass, "drag": 0.05, "angularDrag": 0.3},
                           box_collider((width, height * 0.6, length),
                                        center=(0, radius + height * 0.45, 0)),
                           controller, player_car, {"type": "NosHolder"}],
            "objects": children}


def look_at(eye, target):
    """Euler angles (degrees) that turn +Z from `eye` towards `target`."""
    dx, dy, dz = (target[i] - eye[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return (round(pitch, 3), round(yaw, 3), 0)


def start_points(levels):
    """One spawn point per level of each mode, for the gameplay scene's spawn arrays."""
    groups = []
    for group, files in levels:
        points = []
        for i, data in enumerate(files):
            start = data["start"]
            points.append(obj(str(i), position=start["position"], rotation=start["rotation"]))
        groups.append(obj(group, children=points))
    return {"name": "Start Points", "objects": groups}


def write(path, data):
    file = ROOT / (path + ".json")
    file.parent.mkdir(parents=True, exist_ok=True)
    file.write_text(json.dumps(data, indent=1) + "\n")


# The show a level opens with before the player drives ("intro"): the helicopter brings the
# car in on the first career level of each of the first two decor sets; four views of the
# track open a few others. Levels not listed open at once.
INTROS = {("New", 1): "helicopter", ("New", 11): "helicopter", ("New", 5): "cameras",
          ("Challenge", 1): "cameras", ("Bus", 1): "cameras", ("Parking", 1): "cameras"}


# Layouts rolled again: with these seeds' first roll the autopilot found no way through (a
# sweep timed against a landing; a hammer right after the start that the bus met before it had
# seen a whole round of it), which a player would meet too.
RESEEDED = {("New", 16): 1116, ("New", 17): 917, ("Bus", 5): 1305, ("Bus", 8): 1308,
            ("Bus", 18): 4318, ("Bus", 19): 4319, ("Bus", 20): 5320, ("Race", 5): 1605}


def with_intro(folder, number, data):
    intro = INTROS.get((folder, number))
    return dict(data, intro=intro) if intro else data


def main():
    global ROOT
    parser = argparse.ArgumentParser(description="Writes the level and car files.")
    parser.add_argument("--out", type=Path, default=ROOT, help="the assets folder to write")
    ROOT = parser.parse_args().out
    write("All Levels/free mode lvl", free_level())
    career, challenge, bus, parking = [], [], [], []
    races = [race_level(f"Level{n}", n, seed=RESEEDED.get(("Race", n), 600 + n)) for n in range(1, 11)]
    for n in range(1, 21):
        career.append(stunt_level(f"Level{n}", n, seed=RESEEDED.get(("New", n), 100 + n)))
        bus.append(stunt_level(f"Level{n}", n, seed=RESEEDED.get(("Bus", n), 300 + n), width=14.0,
                               bus=True))
        parking.append(parking_level(f"Level{n}", n, seed=400 + n))
    for n in range(1, 20):
        challenge.append(stunt_level(f"Level{n}", n + 1, seed=200 + n, challenge=True))
    for folder, files in (("New", career), ("Challenge", challenge), ("Bus", bus), ("Parking", parking),
                          ("Race", races)):
        for n, data in enumerate(files, start=1):
            write(f"All Levels/{folder}/Level{n}", with_intro(folder, n, data))
    write("All Levels/Start Points", start_points([("checkpointsaves", career), ("challengepos", challenge),
                                                   ("buspo", bus), ("parkingpos", parking),
                                                   ("racepos", races)]))
    for n in range(1, 11):
        write(f"All Player Cars/Car{n}final", car_file(f"Car{n}final", n))
        write(f"All Parking Cars/Car{n}final", car_file(f"Car{n}final", n, parking=True))
    write("All Player Cars/bus", car_file("bus", 1, bus=True))


if __name__ == "__main__":
    main()
