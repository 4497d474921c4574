#!/usr/bin/env python3
"""Writes the track's hurdles, pickups and fittings under assets/models/hurdles/.

Each node is drawn by one object of a level file, in that object's own frame. Some of those
objects are scaled (a hammer's pole is a unit box stretched to 6.6 m), and the scale is part of
their collider, so a node is modelled in metres and then divided by its object's scale: what
the player sees is the size the collider has.

    python3 tools/models/props.py [--out DIR]     # default: assets/models/hurdles
"""

import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from gltf import Node, material, png, write_models  # noqa: E402
from shapes import bake_ao, box, cylinder, extrude, lathe, sphere, torus  # noqa: E402

OUT = Path(__file__).resolve().parent.parent.parent / "assets" / "models" / "hurdles"


# Pictures: small, repeating, metres of surface per repeat set by the mesh's uvs.
def hazard_png():
    """Yellow and black stripes at 45 degrees, one pair per repeat."""
    def pixel(x, y):
        return (250, 200, 20, 255) if ((x + y) // 16) % 2 == 0 else (22, 22, 24, 255)
    return png(32, 32, pixel)


def checker_png():
    def pixel(x, y):
        return (245, 245, 245, 255) if (x // 8 + y // 8) % 2 == 0 else (20, 20, 22, 255)
    return png(32, 32, pixel)


HAZARD = hazard_png()
CHECKER = checker_png()

STEEL = material("steel", (0.62, 0.64, 0.68), metallic=0.9, roughness=0.28)
DARK_STEEL = material("dark_steel", (0.16, 0.17, 0.19), metallic=0.8, roughness=0.4)
RED = material("danger_red", (0.78, 0.05, 0.03), metallic=0.3, roughness=0.3, clearcoat=0.6)
YELLOW = material("warning_yellow", (0.95, 0.7, 0.03), roughness=0.4)
STRIPES = material("hazard_stripes", (1.0, 1.0, 1.0), roughness=0.45, texture=HAZARD)
RUBBER = material("rubber", (0.035, 0.035, 0.04), roughness=0.92)
GOLD = material("gold", (1.0, 0.7, 0.18), metallic=1.0, roughness=0.2, emissive=(0.35, 0.22, 0.02))
GREEN = material("canister_green", (0.1, 0.55, 0.18), metallic=0.2, roughness=0.35, clearcoat=0.5)
WHITE = material("white", (0.92, 0.92, 0.9), roughness=0.5)
ORANGE = material("cone_orange", (1.0, 0.3, 0.02), roughness=0.5)
GLOW = material("lamp_glow", (1.0, 0.92, 0.7), emissive=(1.0, 0.85, 0.55))
BLUE = material("marking_blue", (0.1, 0.3, 0.85), roughness=0.4)
CHEQUER = material("chequer", (1.0, 1.0, 1.0), roughness=0.6, texture=CHECKER)


def node(name, parts, scale=(1, 1, 1), ao=True, cell=0.08, reach=0.5):
    """A node from (mesh, material) parts built in metres, shaded, then fitted to its object's
    scale."""
    if ao:
        bake_ao([m for m, _ in parts], cell=cell, reach=reach)
    inverse = (1 / scale[0], 1 / scale[1], 1 / scale[2])
    return Node(name, [(m.moved(scale=inverse), mat) for m, mat in parts])


def beam(a, b, thickness):
    """A square bar from point a to point b in the x-y plane."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dy)
    angle = math.degrees(math.atan2(dy, dx))
    return box((length, thickness, thickness)).moved(
        offset=((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, a[2] if len(a) > 2 else 0), rotate=("z", angle))


def bolts(count, radius, y, size=0.05, segments=6):
    out = None
    for i in range(count):
        a = 2 * math.pi * i / count
        b = cylinder(size, size, segments, centre=(radius * math.cos(a), y, radius * math.sin(a)))
        out = b if out is None else out.extend(b)
    return out


# Fans: a stand the blades turn on, the blades a bar along x (the collider's shape).

def fan_stand():
    base = cylinder(0.55, 0.1, 20, centre=(0, 0.05, 0))
    pole = cylinder(0.12, 1.0, 12, centre=(0, 0.6, 0))
    motor = lathe([(0.0, 0.95), (0.22, 0.97), (0.3, 1.05), (0.3, 1.12), (0.18, 1.16), (0.0, 1.17)], 16,
                  smooth=True)
    band = cylinder(0.31, 0.05, 16, centre=(0, 1.05, 0))
    # A guard ring round the blades' sweep, held by two struts from the motor.
    guard = torus(1.95, 0.04, 48, 6, centre=(0, 1.2, 0))
    struts = beam((0.25, 1.1, 0), (1.93, 1.2, 0), 0.05).extend(beam((-0.25, 1.1, 0), (-1.93, 1.2, 0), 0.05))
    return node("FanStand", [(base, DARK_STEEL), (pole, STEEL), (motor, RED), (band, STRIPES),
                             (bolts(6, 0.42, 0.12), STEEL), (guard, YELLOW), (struts, STEEL)])


def fan_blades():
    parts = []
    hub = lathe([(0.0, -0.12), (0.22, -0.12), (0.25, 0.0), (0.2, 0.1), (0.0, 0.15)], 16)
    parts.append((hub, DARK_STEEL))
    for sign in (-1, 1):
        # A blade: wide near the hub, tapering to a rounded tip, tilted as a propeller's is.
        outline = [(0.2, -0.2), (1.0, -0.25), (1.65, -0.2), (1.8, -0.08), (1.8, 0.08),
                   (1.65, 0.2), (1.0, 0.25), (0.2, 0.2)]
        blade = extrude(outline, 0.06).moved(rotate=[("x", 90), ("x", 12)])
        if sign < 0:
            blade = blade.moved(rotate=("y", 180))
        parts.append((blade, RED))
        tip = box((0.3, 0.07, 0.48), centre=(sign * 1.62, 0, 0))
        parts.append((tip, STRIPES))
    return node("FanBlades", parts, reach=0.3)


# Hammer: a post with a cross bar to the pivot, an arm, and a heavy striped head.

def hammer_pole(side):
    """The post stands 2.2 m to `side` of the pivot; its cross bar reaches back to it."""
    scale = (0.5, 6.6, 0.5)
    post = box((0.5, 6.6, 0.5), uv_scale=1.0)
    foot = box((1.1, 0.25, 1.1), centre=(0, -3.2, 0))
    stripes = box((0.54, 1.2, 0.54), centre=(0, -2.4, 0), uv_scale=2.0)
    bar = box((2.4, 0.35, 0.4), centre=(-side * 1.1, 3.1, 0))
    brace = beam((-side * 1.2, 3.0), (-side * 0.05, 1.8), 0.16)
    return node(f"HammerPole{'Left' if side < 0 else 'Right'}",
                [(post, DARK_STEEL), (foot, STEEL), (stripes, STRIPES), (bar, STEEL), (brace, STEEL)],
                scale=scale, cell=0.15, reach=0.8)


def hammer_arm():
    axle = cylinder(0.28, 0.7, 16).moved(rotate=("x", 90))
    cap = cylinder(0.18, 0.8, 12).moved(rotate=("x", 90))
    shaft = box((0.22, 4.6, 0.22), centre=(0, -2.3, 0))
    collar = cylinder(0.2, 0.3, 12, centre=(0, -4.35, 0))
    return node("HammerArm", [(axle, RED), (cap, STEEL), (shaft, STEEL), (collar, DARK_STEEL)],
                cell=0.1, reach=0.5)


def hammer_head():
    # A drum lying along x, 1.6 wide: striped body, steel faces, banded ends.
    body = cylinder(0.62, 1.2, 24).moved(rotate=("z", 90))
    faces = [cylinder(0.7, 0.2, 24, centre=(0, s * 0.7, 0)).moved(rotate=("z", 90)) for s in (-1, 1)]
    sleeve = box((0.5, 0.3, 0.5), centre=(0, 0.62, 0))
    parts = [(body, STRIPES), (sleeve, DARK_STEEL)] + [(f, STEEL) for f in faces]
    return node("HammerHead", parts, cell=0.1)


# Saw: a toothed disc with a marked hub, so its turn reads even when it is slow.

def saw_blade():
    scale = (2.6, 0.3, 2.6)
    teeth = 28
    outline = []
    for i in range(teeth):
        a0 = 2 * math.pi * i / teeth
        a1 = 2 * math.pi * (i + 0.7) / teeth
        outline.append((1.12 * math.cos(a0), 1.12 * math.sin(a0)))
        outline.append((1.3 * math.cos(a1), 1.3 * math.sin(a1)))
    # Fanned from a centre point (the outline is star-shaped about it).
    outline = [(0.0, 0.0)] + outline + [outline[0]]
    disc = _star_disc(outline[1:-1], 0.06)
    hub = cylinder(0.42, 0.3, 24)
    marks = []
    for i in range(3):
        a = 2 * math.pi * i / 3
        marks.append(box((0.5, 0.32, 0.12), centre=(0.18 * math.cos(a), 0, 0.18 * math.sin(a)))
                     .moved(rotate=("y", -math.degrees(a))))
    ring = torus(0.85, 0.04, 32, 6)
    parts = [(disc, STEEL), (hub, RED), (ring, YELLOW)] + [(m, YELLOW) for m in marks]
    return node("SawBlade", parts, scale=scale, ao=False)


def saw_stand(side):
    """The fixed yoke the blade turns on, in the saw's frame (axle along z, 1.4 m above the
    deck): a striped post on the kerb side of the blade and a stub axle into its hub."""
    z = side * 0.34
    foot = box((0.7, 0.1, 0.5), centre=(0, -1.35, z))
    post = box((0.22, 1.5, 0.16), centre=(0, -0.65, z), uv_scale=2.0)
    axle = cylinder(0.1, 0.36, 12).moved(rotate=("x", 90), offset=(0, 0, side * 0.17))
    cap = cylinder(0.16, 0.08, 12).moved(rotate=("x", 90), offset=(0, 0, z + side * 0.1))
    return node(f"SawStand{'Left' if side < 0 else 'Right'}",
                [(foot, DARK_STEEL), (post, STRIPES), (axle, STEEL), (cap, RED)], ao=False)


def _star_disc(outline, thickness):
    """A flat disc lying in x-z whose rim follows `outline` (x, z points, counter-clockwise)."""
    from gltf import Mesh
    m = Mesh()
    h = thickness / 2
    count = len(outline)
    for y, ny in ((h, 1), (-h, -1)):
        centre = m.vertex((0, y, 0), (0, ny, 0), (0.5, 0.5))
        rim = [m.vertex((x, y, z), (0, ny, 0), (x, z)) for x, z in outline]
        for i in range(count):
            a, b = rim[i], rim[(i + 1) % count]
            if ny > 0:
                m.tri(centre, b, a)
            else:
                m.tri(centre, a, b)
    for i in range(count):
        (x0, z0), (x1, z1) = outline[i], outline[(i + 1) % count]
        n = (z1 - z0, 0, -(x1 - x0))
        v = [m.vertex((x0, h, z0), n), m.vertex((x1, h, z1), n), m.vertex((x1, -h, z1), n),
             m.vertex((x0, -h, z0), n)]
        m.quad(v[0], v[3], v[2], v[1])
    return m


# Rotating box: a steel-framed crate with striped panels and a blue marking on each face.

def hazard_box():
    s = 1.8
    core = box((s - 0.12, s - 0.12, s - 0.12), uv_scale=1.2)
    parts = [(core, STRIPES)]
    frame = None
    for axis in range(3):
        for a in (-1, 1):
            for b in (-1, 1):
                size = [0.16, 0.16, 0.16]
                size[axis] = s
                centre = [a * (s / 2 - 0.08), b * (s / 2 - 0.08), 0]
                centre.insert(axis, centre.pop())
                centre = [centre[0], centre[1], centre[2]]
                bar = box(tuple(size), centre=tuple(centre))
                frame = bar if frame is None else frame.extend(bar)
    parts.append((frame, STEEL))
    for n in ((1, 0, 0), (-1, 0, 0), (0, 1, 0), (0, -1, 0), (0, 0, 1), (0, 0, -1)):
        size = tuple(0.04 if n[k] else 0.5 for k in range(3))
        parts.append((box(size, centre=tuple(n[k] * (s / 2 - 0.04) for k in range(3))), BLUE))
    return node("HazardBox", parts, ao=False)


# Metal ball: banded and spiked; an arm joins it to the point it turns about.

def spiked_ball():
    ball = sphere(0.72, 12, 24)
    band = torus(0.72, 0.06, 32, 6)
    band2 = torus(0.72, 0.06, 32, 6).moved(rotate=("x", 90))
    spikes = None
    directions = [(1, 0, 0), (-1, 0, 0), (0, 1, 0), (0, -1, 0), (0, 0, 1), (0, 0, -1)]
    t = 1 / math.sqrt(3)
    directions += [(x * t, y * t, z * t) for x in (-1, 1) for y in (-1, 1) for z in (-1, 1)]
    for d in directions:
        spike = lathe([(0.14, 0.6), (0.0, 1.0)], 8, smooth=False, cap_ends=True)
        # Turn +y onto d.
        pitch = math.degrees(math.acos(max(-1.0, min(1.0, d[1]))))
        yaw = math.degrees(math.atan2(d[0], d[2]))
        spike = spike.moved(rotate=[("x", pitch), ("y", yaw)])
        spikes = spike if spikes is None else spikes.extend(spike)
    return node("SpikedBall", [(ball, DARK_STEEL), (band, YELLOW), (band2, YELLOW), (spikes, STEEL)],
                ao=False)


def ball_arm():
    hub = cylinder(0.3, 0.5, 16).moved(rotate=("x", 90))
    chain = cylinder(0.08, 1.0, 8, centre=(0, 0.6, 0))
    return node("BallArm", [(hub, RED), (chain, STEEL)], ao=False)


# The rolling tyre: axle along y, 1 m radius, 0.8 m wide, with tread blocks and a rim.

def tyre():
    w = 0.4
    carcass = lathe([(0.55, -w), (0.88, -w), (0.96, -w + 0.06), (0.96, w - 0.06), (0.88, w), (0.55, w)],
                    36, smooth=True)
    tread = None
    blocks = 24
    for i in range(blocks):
        a = 360.0 * i / blocks
        for side in (-1, 1):
            b = box((0.08, 0.3, 0.22), centre=(0.98, side * 0.18, 0)).moved(
                rotate=[("x", side * 20), ("y", a + side * 4)])
            tread = b if tread is None else tread.extend(b)
    rim = lathe([(0.0, -0.22), (0.5, -0.26), (0.56, -0.34), (0.56, 0.34), (0.5, 0.26), (0.0, 0.22)], 24)
    # Spokes on both faces and a yellow ring on each sidewall, so the roll reads.
    spokes = None
    for face in (-1, 1):
        for i in range(5):
            s = box((0.46, 0.08, 0.14), centre=(0.25, face * 0.27, 0)).moved(rotate=("y", 72 * i + 36 * face))
            spokes = s if spokes is None else spokes.extend(s)
    rings = torus(0.74, 0.025, 36, 5, centre=(0, 0.4, 0)).extend(torus(0.74, 0.025, 36, 5, centre=(0, -0.4, 0)))
    return node("Tyre", [(carcass, RUBBER), (tread, RUBBER), (rim, STEEL), (spokes, RED), (rings, YELLOW)],
                ao=False)


# Pickups.

def coin():
    """Faces along z, spins about y."""
    rim = lathe([(0.0, -0.06), (0.36, -0.06), (0.4, -0.03), (0.4, 0.03), (0.36, 0.06), (0.0, 0.06)],
                32).moved(rotate=("x", 90))
    star = []
    for i in range(10):
        a = math.pi / 2 + math.pi * i / 5
        r = 0.25 if i % 2 == 0 else 0.11
        star.append((r * math.cos(a), r * math.sin(a)))
    emboss = _star_disc([(x, -y) for x, y in star], 0.15).moved(rotate=("x", 90))
    return node("Coin", [(rim, GOLD), (emboss, GOLD)], ao=False)


def props_canister():
    """The "Props" pickup: a fuel canister, 0.8 x 1.0 x 0.8, centred."""
    body = lathe([(0.0, -0.5), (0.33, -0.5), (0.36, -0.45), (0.36, 0.3), (0.3, 0.38), (0.12, 0.42),
                  (0.0, 0.42)], 20)
    cap = cylinder(0.1, 0.1, 12, centre=(0, 0.46, 0))
    band = cylinder(0.37, 0.18, 20, centre=(0, -0.05, 0))
    handle = box((0.08, 0.08, 0.4), centre=(0, 0.47, 0))
    return node("PropsCanister", [(body, GREEN), (cap, RED), (band, WHITE), (handle, DARK_STEEL)],
                cell=0.05, reach=0.25)


# Crash objects on the deck.

def explosive_barrel():
    """1 m across, 1.6 m tall, centred: red, with a striped band and steel rims."""
    body = lathe([(0.0, -0.8), (0.46, -0.8), (0.48, -0.7), (0.5, 0.0), (0.48, 0.7), (0.46, 0.8),
                  (0.0, 0.8)], 24)
    rims = [torus(0.49, 0.03, 24, 6, centre=(0, y, 0)) for y in (-0.4, 0.4)]
    band = cylinder(0.505, 0.3, 24)
    parts = [(body, RED), (band, STRIPES)] + [(r, STEEL) for r in rims]
    return node("ExplosiveBarrel", parts, ao=False)


def traffic_cone():
    """0.6 across, 1 m tall, centred."""
    foot = box((0.6, 0.06, 0.6), centre=(0, -0.47, 0))
    cone = lathe([(0.24, -0.44), (0.04, 0.5), (0.0, 0.5)], 16, smooth=False)
    stripe = lathe([(0.16, -0.05), (0.11, 0.18)], 16, smooth=False)
    return node("TrafficCone", [(foot, RUBBER), (cone, ORANGE), (stripe.moved(scale=(1.04, 1, 1.04)), WHITE)],
                ao=False)


# Gates and lamps beside the track.

def gate_post():
    """A post 0.3 x 4 x 0.3, centred, with a foot and a light on top."""
    scale = (0.3, 4.0, 0.3)
    post = box((0.3, 4.0, 0.3), uv_scale=1.5)
    foot = box((0.6, 0.3, 0.6), centre=(0, -1.85, 0))
    lamp = sphere(0.2, 6, 12, centre=(0, 2.05, 0))
    return node("GatePost", [(post, STRIPES), (foot, DARK_STEEL), (lamp, GLOW)], scale=scale,
                ao=False)


def lamp_post(side):
    """A 6 m post, centred, whose arm reaches to the lamp head on the lane side."""
    scale = (0.2, 6.0, 0.2)
    toward = -side
    pole = lathe([(0.14, -3.0), (0.1, -2.6), (0.08, 2.9), (0.0, 3.0)], 10)
    base = cylinder(0.25, 0.3, 10, centre=(0, -2.85, 0))
    arm = beam((0.0, 2.85, 0), (toward * 0.7, 3.05, 0), 0.08)
    shade = lathe([(0.0, 0.0), (0.28, -0.06), (0.3, -0.14), (0.0, -0.16)], 12).moved(
        offset=(toward * 0.7, 3.1, 0))
    return node(f"LampPost{'Left' if side < 0 else 'Right'}",
                [(pole, DARK_STEEL), (base, DARK_STEEL), (arm, DARK_STEEL), (shade, STEEL)],
                scale=scale, ao=False)


# Hurdles no level uses yet, ready for the animators that turn them.

def rod():
    """A bar 4 m along x turning about its middle."""
    bar = box((4.0, 0.3, 0.3), uv_scale=1.5)
    hub = cylinder(0.3, 0.5, 16).moved(rotate=("x", 90))
    return node("Rod", [(bar, STRIPES), (hub, RED)], ao=False)


def ring():
    """A hoop 3 m across standing in x-y, turning about z."""
    hoop = torus(1.5, 0.18, 40, 10).moved(rotate=("x", 90))
    marks = None
    for i in range(4):
        m = box((0.45, 0.45, 0.45), centre=(1.5, 0, 0)).moved(rotate=("z", 90 * i))
        marks = m if marks is None else marks.extend(m)
    return node("Ring", [(hoop, RED), (marks, YELLOW)], ao=False)


def windmill():
    """A four-sailed rotor 5 m across in x-z, turning about y."""
    hub = cylinder(0.35, 0.4, 16)
    sails = None
    for i in range(4):
        s = box((2.3, 0.05, 0.6), centre=(1.4, 0, 0.15)).moved(rotate=("y", 90 * i))
        sails = s if sails is None else sails.extend(s)
    return node("Windmill", [(hub, DARK_STEEL), (sails, WHITE)], ao=False)


FILES = {
    "fan.glb": lambda: [fan_stand(), fan_blades()],
    "hammer.glb": lambda: [hammer_pole(-1), hammer_pole(1), hammer_arm(), hammer_head()],
    "saw.glb": lambda: [saw_blade(), saw_stand(-1), saw_stand(1)],
    "box.glb": lambda: [hazard_box()],
    "ball.glb": lambda: [spiked_ball(), ball_arm()],
    "tyre.glb": lambda: [tyre()],
    "pickups.glb": lambda: [coin(), props_canister()],
    "crash.glb": lambda: [explosive_barrel(), traffic_cone()],
    "track.glb": lambda: [gate_post(), lamp_post(-1), lamp_post(1)],
    "spinners.glb": lambda: [rod(), ring(), windmill()],
}


def main():
    write_models(FILES, OUT, __doc__.splitlines()[0])


if __name__ == "__main__":
    main()
