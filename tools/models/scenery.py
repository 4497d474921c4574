#!/usr/bin/env python3
"""Writes the worlds around the tracks under assets/models/scenery/: one file per environment,
each a handful of nodes that the scene builders scatter (and the renderer instances).

The nodes most often scattered also come as "<name>Far": the same outline in a fraction of the
triangles, which the renderer draws instead once the node is small on screen.

Every node stands on y = 0 at its origin, in metres; the scenes scale them as a whole.

    python3 tools/models/scenery.py [--out DIR]     # default: assets/models/scenery
"""

import math
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from gltf import Mesh, Node, material, normalize, write_models  # noqa: E402
from shapes import bake_ao, box, cylinder, lathe, sphere  # noqa: E402

OUT = Path(__file__).resolve().parent.parent.parent / "assets" / "models" / "scenery"

BARK = material("bark", (0.3, 0.19, 0.1), roughness=0.9)
NEEDLES = material("needles", (0.08, 0.3, 0.12), roughness=0.85)
NEEDLES_DARK = material("needles_dark", (0.05, 0.22, 0.12), roughness=0.85)
SNOW = material("snow", (0.92, 0.95, 1.0), roughness=0.55)
ICE = material("ice", (0.6, 0.82, 0.95), roughness=0.08, metallic=0.1, alpha=0.85)
ROCK = material("rock", (0.42, 0.4, 0.37), roughness=0.9)
RED_ROCK = material("red_rock", (0.62, 0.36, 0.22), roughness=0.9)
SAND = material("sand", (0.86, 0.7, 0.45), roughness=0.95)
CACTUS = material("cactus", (0.2, 0.45, 0.2), roughness=0.7)
GRASS = material("grass", (0.25, 0.5, 0.18), roughness=0.9)
WALL = [material("wall_concrete", (0.62, 0.6, 0.56), roughness=0.8),
        material("wall_brick", (0.55, 0.3, 0.22), roughness=0.85),
        material("wall_blue", (0.35, 0.45, 0.58), roughness=0.5, metallic=0.3)]
ROOF = material("roof", (0.2, 0.2, 0.22), roughness=0.7)
WINDOW_LIT = material("window_lit", (1.0, 0.85, 0.55), emissive=(1.0, 0.78, 0.42))
WINDOW_DARK = material("window_dark", (0.08, 0.12, 0.18), roughness=0.1, metallic=0.6)
POLE = material("pole", (0.2, 0.21, 0.23), metallic=0.8, roughness=0.4)
LAMP = material("lamp", (1.0, 0.92, 0.7), emissive=(1.0, 0.85, 0.55))


def lumpy(radius, seed, rings=7, segments=12, squash=0.7, roughness=0.25):
    """A rock: a sphere pushed in and out by a seeded pattern, flattened, its base at y = 0."""
    rng = random.Random(seed)
    bumps = [(normalize((rng.uniform(-1, 1), rng.uniform(-1, 1), rng.uniform(-1, 1))),
              rng.uniform(-roughness, roughness)) for _ in range(9)]
    m = sphere(radius, rings, segments)
    for i, p in enumerate(m.p):
        d = normalize(p)
        k = 1.0 + sum(a * max(0.0, d[0] * b[0] + d[1] * b[1] + d[2] * b[2]) ** 3 for b, a in bumps)
        m.p[i] = (p[0] * k, max(p[1] * k * squash, -0.2 * radius) + 0.2 * radius, p[2] * k)
    _flat_normals(m)
    return m


def _flat_normals(m):
    """Faceted shading: each triangle gets its own corners, with the face's normal."""
    out = Mesh()
    for t in range(0, len(m.idx), 3):
        a, b, c = (m.p[m.idx[t + k]] for k in range(3))
        u = [b[k] - a[k] for k in range(3)]
        v = [c[k] - a[k] for k in range(3)]
        n = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
        ids = [out.vertex(p, n, (p[0], p[2])) for p in (a, b, c)]
        out.tri(*ids)
    m.p, m.n, m.uv, m.c, m.idx = out.p, out.n, out.uv, out.c, out.idx


def node(name, parts, ao=True, cell=0.3, reach=2.0):
    if ao:
        bake_ao([m for m, _ in parts], cell=cell, reach=reach, rays=10)
    return Node(name, parts)


def pine(name, snowy=False, height=10.0, far=False):
    # Far away, each tier is a plain cone of few sides and the trunk a square post.
    sides = 6 if far else 10
    trunk = cylinder(0.3, height * 0.3, 4 if far else 8, centre=(0, height * 0.15, 0))
    parts = [(trunk, BARK)]
    tiers = 4
    for i in range(tiers):
        y0 = height * (0.2 + 0.18 * i)
        r = height * (0.33 - 0.06 * i)
        profile = [(r, y0), (r * 0.55, y0 + height * 0.14), (0.0, y0 + height * 0.3)]
        cone = lathe(profile[::2] if far else profile, sides, smooth=False)
        parts.append((cone, NEEDLES if i % 2 == 0 else NEEDLES_DARK))
        if snowy:
            # Snow lies on the upper slope of each tier, just outside its needles.
            cap = [(r * 0.8, y0 + height * 0.09), (r * 0.5, y0 + height * 0.17),
                   (0.0, y0 + height * 0.31)]
            parts.append((lathe(cap[::2] if far else cap, sides, smooth=False), SNOW))
    return node(name + ("Far" if far else ""), parts, cell=0.4, reach=2.5)


def rock(name, material_, seed, size=3.0, far=False):
    rings, segments = (4, 7) if far else (7, 12)
    return node(name + ("Far" if far else ""),
                [(lumpy(size, seed, rings=rings, segments=segments), material_)], ao=False)


def cliff(name, seed, material_=ROCK, far=False):
    """A rock outcrop: a few big stones leaning together."""
    rng = random.Random(seed)
    rings, segments = (4, 7) if far else (7, 12)
    parts = []
    for i in range(4):
        r = rng.uniform(4.0, 8.0)
        stone = lumpy(r, seed * 10 + i, rings=rings, segments=segments,
                      squash=rng.uniform(0.9, 1.6)).moved(
            offset=(rng.uniform(-5, 5), 0, rng.uniform(-5, 5)), rotate=("y", rng.uniform(0, 360)))
        parts.append((stone, material_))
    return node(name + ("Far" if far else ""), parts, ao=False)


def cactus(name):
    stem = lathe([(0.45, 0.0), (0.45, 4.2), (0.35, 4.6), (0.0, 4.75)], 10)
    arm_l = lathe([(0.3, 0.0), (0.3, 1.6), (0.22, 1.85), (0.0, 1.9)], 8).moved(offset=(-1.0, 2.2, 0))
    elbow_l = box((1.0, 0.5, 0.5), centre=(-0.6, 2.2, 0))
    arm_r = lathe([(0.28, 0.0), (0.28, 1.1), (0.2, 1.3), (0.0, 1.35)], 8).moved(offset=(0.9, 1.5, 0))
    elbow_r = box((0.9, 0.45, 0.45), centre=(0.5, 1.5, 0))
    return node(name, [(stem, CACTUS), (arm_l, CACTUS), (elbow_l, CACTUS), (arm_r, CACTUS),
                       (elbow_r, CACTUS)], cell=0.2, reach=1.0)


def mound(name, material_, radius, height, segments=24):
    """A dune or a drift: a smooth low hill with one steep side, as wind leaves them."""
    profile = [(radius * (1 - t), height * math.sin(t * math.pi / 2) ** 1.5) for t in
               (i / 8 for i in range(9))]
    m = lathe(profile, segments)
    for i, p in enumerate(m.p):
        lean = 0.35 if p[2] > 0 else -0.1
        m.p[i] = (p[0], p[1], p[2] * (1 + lean))
    return node(name, [(m, material_)], ao=False)


def ice_block(name):
    stone = lumpy(2.2, 77, rings=5, segments=8, squash=1.4, roughness=0.15)
    return node(name, [(stone, ICE)], ao=False)


def grass_tuft(name):
    parts = []
    rng = random.Random(5)
    blades = None
    for i in range(9):
        a = 2 * math.pi * i / 9
        b = box((0.12, 0.9, 0.03), centre=(0, 0.45, 0)).moved(
            offset=(0.25 * math.cos(a), 0, 0.25 * math.sin(a)),
            rotate=[("x", rng.uniform(-25, 25)), ("y", math.degrees(a))])
        blades = b if blades is None else blades.extend(b)
    parts.append((blades, GRASS))
    return node(name, parts, ao=False)


def building(name, width, depth, floors, wall, seed):
    """A block with rows of windows; some of them lit."""
    floor_h = 3.5
    height = floors * floor_h + 1.0
    rng = random.Random(seed)
    body = box((width, height, depth), centre=(0, height / 2, 0))
    roof = box((width + 0.4, 0.6, depth + 0.4), centre=(0, height + 0.3, 0))
    plant = box((width * 0.3, 2.0, depth * 0.3), centre=(width * 0.15, height + 1.6, -depth * 0.1))
    lit, dark = Mesh(), Mesh()
    for face in range(4):
        span = width if face % 2 == 0 else depth
        across = depth if face % 2 == 0 else width
        bays = max(2, int(span / 3.0))
        for f in range(floors):
            for b in range(bays):
                x = -span / 2 + (b + 0.5) * span / bays
                y = 1.0 + f * floor_h + 0.8
                pane = _pane(span / bays * 0.6, floor_h * 0.5, (x, y + floor_h * 0.25, across / 2 + 0.03))
                (lit if rng.random() < 0.4 else dark).extend(pane.moved(rotate=("y", 90 * face)))
    # The lit panes are a node of their own, "<name>Lights", so a scene can switch them on at night.
    return [node(name, [(body, wall), (roof, ROOF), (plant, ROOF), (dark, WINDOW_DARK)], ao=False),
            node(name + "Lights", [(lit, WINDOW_LIT)], ao=False)]


def _pane(width, height, centre):
    """A flat window facing +z: one quad, so a city of them stays small."""
    m = Mesh()
    x, y, z = centre
    w, h = width / 2, height / 2
    ids = [m.vertex((x + dx, y + dy, z), (0, 0, 1), (dx + w, dy + h))
           for dx, dy in ((-w, -h), (w, -h), (w, h), (-w, h))]
    m.quad(*ids)
    return m


def street_light(name):
    pole = lathe([(0.18, 0.0), (0.12, 0.5), (0.09, 7.5), (0.0, 7.6)], 8)
    arm = box((1.6, 0.12, 0.12), centre=(0.8, 7.4, 0))
    head = box((0.7, 0.18, 0.35), centre=(1.5, 7.3, 0))
    glow = box((0.55, 0.05, 0.25), centre=(1.5, 7.19, 0))
    return node(name, [(pole, POLE), (arm, POLE), (head, POLE), (glow, LAMP)], ao=False)


# The garage flow's far ridges and its levels' hills are re-textured by the weather (grass, wet
# rock, snow), so their material is "paint": it takes the scene object's colour and picture.
# Both are modelled in a unit box, as the primitive shapes they replace, and scaled by the scene.
LAND = material("paint", (0.62, 0.64, 0.6), roughness=0.9)


def ridge_slope(name, seed=11, columns=28, rows=8, far=False):
    """A jagged slope rising from the front edge (z = +0.5, y = -0.5) to a crest along the
    back (z = -0.5), within -0.5..0.5 on every axis. The far one keeps every other point of
    the same grid."""
    rng = random.Random(seed)
    crest = [0.55 + 0.45 * rng.random() for _ in range(columns + 1)]
    for _ in range(2):  # soften into peaks and saddles
        crest = [crest[0]] + [(crest[i - 1] + 2 * crest[i] + crest[i + 1]) / 4 for i in range(1, columns)] + \
                [crest[-1]]
    m = Mesh()
    grid = []
    for j in range(rows + 1):
        t = j / rows  # 0 at the crest, 1 at the foot
        row = []
        for i in range(columns + 1):
            x = -0.5 + i / columns
            bump = 0.04 * (rng.random() - 0.5) if 0 < j < rows and 0 < i < columns else 0.0
            y = -0.5 + crest[i] * (1 - t) ** 1.4 + bump
            z = -0.5 + t
            row.append((x, y, z))
        grid.append(row)
    if far:
        grid = [row[::2] for row in grid[::2]]
        rows, columns = len(grid) - 1, len(grid[0]) - 1
    for j in range(rows):
        for i in range(columns):
            a, b, c, d = grid[j][i], grid[j + 1][i], grid[j + 1][i + 1], grid[j][i + 1]
            for tri in ((a, b, c), (a, c, d)):
                u = [tri[1][k] - tri[0][k] for k in range(3)]
                v = [tri[2][k] - tri[0][k] for k in range(3)]
                n = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
                if n[1] < 0:
                    n = (-n[0], -n[1], -n[2])
                    tri = (tri[0], tri[2], tri[1])
                ids = [m.vertex(p, n, (p[0] * 40, (p[1] + p[2]) * 12)) for p in tri]
                m.tri(*ids)
    return node(name + ("Far" if far else ""), [(m, LAND)], ao=False)


def hill(name, far=False):
    """A rounded, faceted hill in a unit box, centred."""
    rings, segments = (5, 8) if far else (8, 16)
    m = lumpy(0.5, 21, rings=rings, segments=segments, squash=1.0, roughness=0.18)
    m.p = [(p[0], p[1] - 0.1, p[2]) for p in m.p]
    m.uv = [(p[0] * 30, p[1] * 12 + p[2] * 30) for p in m.p]
    return node(name + ("Far" if far else ""), [(m, LAND)], ao=False)


def near_and_far(build, *args, **kwargs):
    return [build(*args, **kwargs), build(*args, **kwargs, far=True)]


FILES = {
    "mountain.glb": lambda: [*near_and_far(pine, "Pine"), *near_and_far(pine, "TallPine", height=15.0),
                             *near_and_far(rock, "Rock", ROCK, 1), *near_and_far(cliff, "Cliff", 2),
                             grass_tuft("Grass"), *near_and_far(ridge_slope, "RidgeSlope"),
                             *near_and_far(hill, "Hill")],
    "snow.glb": lambda: [*near_and_far(pine, "SnowyPine", snowy=True),
                         *near_and_far(pine, "TallSnowyPine", snowy=True, height=15.0),
                         mound("Drift", SNOW, 9.0, 2.5), ice_block("IceBlock"),
                         *near_and_far(rock, "SnowRock", ROCK, 3, size=2.5)],
    "desert.glb": lambda: [mound("Dune", SAND, 30.0, 7.0, segments=32), cactus("Cactus"),
                           *near_and_far(rock, "DesertRock", RED_ROCK, 4, size=4.0),
                           *near_and_far(cliff, "Mesa", 5, RED_ROCK)],
    "city.glb": lambda: [*building("Tower", 14.0, 14.0, 12, WALL[2], 6),
                         *building("Office", 22.0, 16.0, 6, WALL[0], 7),
                         *building("Flats", 16.0, 12.0, 4, WALL[1], 8), street_light("StreetLight")],
}


def main():
    write_models(FILES, OUT, __doc__.splitlines()[0])


if __name__ == "__main__":
    main()
