"""The pieces every vehicle model is made of: a lofted body with wheel arches, its greenhouse,
lights and trims, and the swappable parts (wheels, spoilers, exhausts, plate frame).

All in the vehicle's frame (Y up, +Z the front, standing on y = 0) except the wheels, which are
centred on their axle with the axle along X and the face of the rim towards +X; a wheel on the
-X side is the same wheel turned half round.
"""

import math

from gltf import Mesh, material, normalize
from shapes import box, extrude, lathe, loft

# Materials other than "paint" and "glass" keep their own looks in every scene.
TRIM = material("trim", (0.035, 0.035, 0.04), roughness=0.75)
INTERIOR = material("interior", (0.05, 0.05, 0.06), roughness=0.9)
CHROME = material("chrome", (0.92, 0.92, 0.95), metallic=1.0, roughness=0.15)
RIM = material("rim", (0.8, 0.81, 0.84), metallic=1.0, roughness=0.28)
RIM_DARK = material("rim_dark", (0.12, 0.12, 0.13), metallic=0.8, roughness=0.4)
RUBBER = material("rubber", (0.035, 0.035, 0.035), roughness=0.92)
HEADLIGHT = material("headlight", (1.0, 0.98, 0.9), roughness=0.1, emissive=(1.0, 0.95, 0.8))
TAILLIGHT = material("taillight", (0.75, 0.02, 0.02), roughness=0.2, emissive=(0.9, 0.04, 0.02))
AMBER = material("indicator", (1.0, 0.5, 0.05), roughness=0.2, emissive=(0.8, 0.35, 0.02))
PLATE_FRAME = material("plate_frame", (0.06, 0.06, 0.07), metallic=0.5, roughness=0.5)


def paint(colour):
    return material("paint", colour, roughness=0.35, clearcoat=1.0)


GLASS = material("glass", (0.08, 0.11, 0.14), alpha=0.6, roughness=0.05)


def lerp(a, b, t):
    return a + (b - a) * t


def curve(points, x):
    """Piecewise-linear value of (x, y) points sorted by x, held flat past the ends."""
    if x <= points[0][0]:
        return points[0][1]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        if x <= x1:
            t = (x - x0) / (x1 - x0) if x1 > x0 else 1.0
            return lerp(y0, y1, t)
    return points[-1][1]


def ring(half_width, bottom, top, count=20, top_round=3.0, bottom_round=6.0, tumble=0.0):
    """A rounded cross-section (a superellipse, rounder above than below), counter-clockwise
    seen from the front; `tumble` narrows the top, as a car's sides lean in."""
    centre, half = (top + bottom) / 2, max((top - bottom) / 2, 0.005)
    points = []
    for i in range(count):
        t = -2 * math.pi * i / count
        c, s = math.cos(t), math.sin(t)
        p = top_round if s > 0 else bottom_round
        x = math.copysign(abs(c) ** (2 / p), c) * half_width
        y = math.copysign(abs(s) ** (2 / p), s)
        if y > 0:
            x *= 1 - tumble * y
        points.append((x, centre + y * half))
    return points


def side_uv(mesh, length, height=1.6):
    """Projects the body's picture from the side: u runs from the nose back, v up the flank, so
    a vinyl reads along it and camouflage keeps its scale."""
    mesh.uv = [((length / 2 - p[2]) / length, p[1] / height) for p in mesh.p]
    return mesh


def beam(a, b, thick=0.06, deep=None):
    """A bar of square-ish section from point a to point b."""
    deep = thick if deep is None else deep
    d = [b[k] - a[k] for k in range(3)]
    length = math.sqrt(sum(v * v for v in d))
    m = box((thick, deep, length))
    yaw = math.degrees(math.atan2(d[0], d[2]))
    pitch = -math.degrees(math.asin(d[1] / length)) if length > 1e-9 else 0.0
    mid = tuple((a[k] + b[k]) / 2 for k in range(3))
    return m.moved(mid, rotate=[("x", pitch), ("y", yaw)])


def blob(centre, size, rings=6, segments=10):
    """A squashed sphere (lamps, mirrors, scoops)."""
    profile = [(math.sin(math.pi * j / rings), -math.cos(math.pi * j / rings)) for j in range(rings + 1)]
    m = lathe(profile, segments)
    m.n = [normalize(p) for p in m.p]
    out = m.moved(centre, scale=(size[0] / 2, size[1] / 2, size[2] / 2))
    return out


class Body:
    """A vehicle's painted shell, described by its outline along the length:
    `top` and `bottom` are (z, y) points of the shoulder line and the sill, `width` the
    (z, half-width) plan; the wheel arches are cut into the sill over every axle."""

    def __init__(self, length, top, bottom, width, axles, wheel_radius, arch_gap=0.06,
                 top_round=3.0, tumble=0.08, flare=0.0):
        self.length = length
        self.top, self.bottom, self.width = top, bottom, width
        self.axles = axles  # z of each axle
        self.radius = wheel_radius
        self.arch = wheel_radius + arch_gap
        self.top_round, self.tumble, self.flare = top_round, tumble, flare

    def half_width(self, z):
        w = curve(self.width, z)
        # Flared arches swell the sides over the wheels.
        for az in self.axles:
            d = abs(z - az) / (self.arch * 1.3)
            if d < 1:
                w += self.flare * math.cos(d * math.pi / 2) ** 2
        return w

    def sill(self, z):
        y = curve(self.bottom, z)
        for az in self.axles:
            d = z - az
            if abs(d) < self.arch:
                y = max(y, self.radius + math.sqrt(self.arch * self.arch - d * d) * 0.92)
        return y

    def shoulder(self, z):
        return curve(self.top, z)

    def stations(self):
        half = self.length / 2
        zs = {round(-half + self.length * i / 20, 4) for i in range(21)}
        for end in (-half, half):
            for d in (0.03, 0.08, 0.15, 0.25):
                zs.add(round(end - math.copysign(d, end), 4))
        for az in self.axles:
            for i in range(-5, 6):
                zs.add(round(az + self.arch * i / 5, 4))
        return sorted(z for z in zs if -half <= z <= half)

    def shell(self):
        sections = []
        for z in self.stations():
            sections.append([(x, y, z) for x, y in ring(self.half_width(z), self.sill(z),
                                                        self.shoulder(z), 20, self.top_round,
                                                        tumble=self.tumble)])
        return side_uv(loft(sections), self.length)

    def wells(self, track, tyre_width):
        """Dark liners that fill each arch, so a wheel sits in a well, not in a hole."""
        m = Mesh()
        for az in self.axles:
            top = self.radius + self.arch
            m.extend(box((track - tyre_width * 0.6, top - self.radius * 0.6, self.arch * 2.0),
                         (0, (top + self.radius * 0.6) / 2, az)))
        return m


class Greenhouse:
    """The cabin above the shoulder line: glass all round under a painted roof, between the
    rear window's foot `z_rear` and the windscreen's foot `z_front`; `roof` is (z, y) points."""

    def __init__(self, body, z_rear, z_front, roof, narrow=0.86, top_narrow=0.78, pillars=True):
        self.body, self.z_rear, self.z_front, self.roof = body, z_rear, z_front, roof
        self.narrow, self.top_narrow, self.pillars = narrow, top_narrow, pillars

    def height(self, z):
        return curve(self.roof, z)

    def glass(self):
        sections = []
        count = 14
        for i in range(count + 1):
            z = lerp(self.z_rear, self.z_front, i / count)
            base = self.body.shoulder(z) - 0.04
            top = max(self.height(z), base + 0.03)
            w = self.body.half_width(z) * self.narrow
            sections.append([(x, y, z) for x, y in ring(w, base, top, 18, 5.0, 8.0,
                                                         tumble=1 - self.top_narrow)])
        return loft(sections)

    def interior(self):
        """A dark cabin inside the glass, so the windows read as windows, not as tinted paint."""
        sections = []
        for i in range(7):
            z = lerp(self.z_rear, self.z_front, 0.08 + 0.84 * i / 6)
            base = self.body.shoulder(z) - 0.06
            top = max(self.height(z) - 0.1, base + 0.02)
            w = self.body.half_width(z) * self.narrow * 0.9
            sections.append([(x, y, z) for x, y in ring(w, base, top, 12, 5.0, 8.0,
                                                         tumble=1 - self.top_narrow)])
        return loft(sections)

    def roof_panel(self):
        """The painted roof: the flat top of the cabin, a little proud of the glass."""
        flat = [p for p in self.roof if p[1] >= max(y for _, y in self.roof) - 0.04]
        z0, z1 = flat[0][0] - 0.06, flat[-1][0] + 0.06
        sections = []
        for i in range(9):
            z = lerp(z0, z1, i / 8)
            top = self.height(z) + 0.02
            w = self.body.half_width(z) * self.narrow * self.top_narrow * 1.03
            sections.append([(x, y, z) for x, y in ring(w, top - 0.07, top, 14, 4.0, 8.0)])
        m = loft(sections)
        if self.pillars:
            m.extend(self.pillar_bars(z0, z1))
        return side_uv(m, self.body.length)

    def pillar_bars(self, z0, z1):
        m = Mesh()
        for side in (-1, 1):
            for z_foot, z_head in ((self.z_front, z1), (self.z_rear, z0)):
                foot_w = self.body.half_width(z_foot) * self.narrow * 0.97
                head_w = self.body.half_width(z_head) * self.narrow * self.top_narrow * 0.99
                m.extend(beam((side * foot_w, self.body.shoulder(z_foot) - 0.02, z_foot),
                              (side * head_w, self.height(z_head), z_head), 0.07, 0.05))
            # The door pillar halfway.
            zb = lerp(z0, z1, 0.45)
            wb = self.body.half_width(zb) * self.narrow
            m.extend(beam((side * wb * 0.99, self.body.shoulder(zb) - 0.02, zb),
                          (side * wb * self.top_narrow * 1.0, self.height(zb), zb), 0.06, 0.08))
        return m


def lamps(body, front_y, rear_y, size=(0.34, 0.12, 0.16), rear_size=(0.42, 0.13, 0.12),
          spread=0.66):
    """Head lamps on the nose, tail lamps on the tail, each at the body's surface."""
    half = body.length / 2
    heads, tails = Mesh(), Mesh()
    # Set into the nose and tail caps, standing a little proud of them.
    zf, zr = half - size[2] * 0.3, -half + rear_size[2] * 0.15
    for side in (-1, 1):
        heads.extend(blob((side * body.half_width(half) * spread, front_y, zf), size))
        tails.extend(blob((side * body.half_width(-half) * spread, rear_y, zr), rear_size))
    return heads, tails


def bumpers(body, height=0.16, grille=(0.7, 0.14)):
    """Bumpers in the body's paint, each with a dark lip under it, and a dark grille between
    the head lamps: (painted, dark) meshes."""
    half = body.length / 2
    painted, dark = Mesh(), Mesh()
    for end in (half, -half):
        z = end - math.copysign(0.08, end)
        # As wide as the nose's tip, so the corners stay inside the body's rounded plan.
        w = body.half_width(end) * 2 * 1.02
        yb = body.sill(z) + height / 2
        painted.extend(box((w, height, 0.14), (0, yb, end - math.copysign(0.045, end))))
        dark.extend(box((w * 0.9, 0.05, 0.2), (0, yb - height / 2 - 0.02, end - math.copysign(0.055, end))))
    gy = body.sill(half) + height + grille[1] * 0.6
    # A nose too low for a grille breathes through its bumper instead.
    if gy + grille[1] / 2 < body.shoulder(half) - 0.01:
        dark.extend(box((grille[0], grille[1], 0.1), (0, gy, half - 0.035)))
    return painted, dark


def skirts(body):
    """Dark sills along the flanks between the arches."""
    m = Mesh()
    front, rear = max(body.axles), min(body.axles)
    z0, z1 = rear + body.arch + 0.04, front - body.arch - 0.04
    if z1 <= z0:
        return m
    mid = (z0 + z1) / 2
    w = body.half_width(mid)
    y = curve(body.bottom, mid)
    for side in (-1, 1):
        m.extend(box((0.05, 0.09, z1 - z0), (side * (w - 0.005), y + 0.045, mid)))
    return m


def mirrors(body, z, y):
    m = Mesh()
    w = body.half_width(z)
    for side in (-1, 1):
        m.extend(blob((side * (w + 0.09), y + 0.06, z), (0.14, 0.1, 0.16)))
        m.extend(beam((side * (w - 0.05), y, z), (side * (w + 0.06), y + 0.05, z), 0.04, 0.05))
    return m


# --- wheels -------------------------------------------------------------------------------------

def _axle_x(mesh):
    """Turns a part lathed about Y so its axis runs along X, its top face towards +X."""
    return mesh.moved(rotate=("z", -90))


def tyre(radius, width, sidewall, segments=20):
    """A tyre lathed about Y: rounded shoulders and a grooved tread."""
    r_in = radius - sidewall
    hw = width / 2
    shoulder = min(0.035, sidewall * 0.4)
    profile = [(r_in, -hw), (radius - shoulder, -hw), (radius - 0.008, -hw + shoulder * 0.6)]
    grooves = 4
    for g in range(1, grooves * 2):
        y = -hw + shoulder + (width - 2 * shoulder) * g / (grooves * 2)
        profile.append((radius - (0.012 if g % 2 == 0 else 0.0), y))
    profile += [(radius - 0.008, hw - shoulder * 0.6), (radius - shoulder, hw), (r_in, hw)]
    return lathe(profile, segments)


def rim(radius, width, style):
    """The rim seen from outside: a dish with spokes over a dark barrel."""
    hw = width / 2
    face = hw - 0.025
    m_rim, m_dark = Mesh(), Mesh()
    # Barrel and the dark back of the dish between the spokes.
    m_dark.extend(lathe([(radius * 0.98, -hw + 0.02), (radius * 0.98, face - 0.03)], 20,
                        smooth=False))
    m_dark.extend(lathe([(radius * 0.97, face - 0.07), (0.0, face - 0.07)], 20))
    lip = [(radius * 1.02, face - 0.015), (radius * 1.02, face + 0.01), (radius * 0.9, face + 0.012),
           (radius * 0.86, face - 0.01)]
    m_rim.extend(lathe(lip, 24))
    hub = radius * 0.26
    m_rim.extend(lathe([(hub, face - 0.05), (hub, face + 0.015), (hub * 0.55, face + 0.03),
                        (0.0, face + 0.032)], 14))
    spokes, twin = {"five": (5, False), "mesh": (10, True), "steel": (0, False)}[style]
    for i in range(spokes):
        a = 360.0 * i / spokes
        thick = 0.05 if not twin else 0.022
        spoke = beam((0, face - 0.005, 0), (0, face - 0.035, radius * 0.88), thick, 0.03)
        # Lying in the face plane: along z from the hub, turned about the axle (y).
        m_rim.extend(spoke.moved(rotate=("y", a + (6 if twin else 0))))
    if style == "steel":
        # A pressed steel disc with round vents.
        m_rim.extend(lathe([(radius * 0.88, face - 0.02), (radius * 0.6, face - 0.01),
                            (radius * 0.34, face + 0.01), (hub, face + 0.01)], 24))
        for i in range(6):
            a = math.radians(60 * i)
            m_dark.extend(lathe([(0.035, face + 0.004), (0.0, face + 0.004)], 8,
                                axis_centre=(math.cos(a) * radius * 0.5, 0.0,
                                             math.sin(a) * radius * 0.5)))
    return m_rim, m_dark


WHEEL_STYLES = {
    # name: (rim style, rim share of the radius, tyre width, lugged tread, rim material)
    "street": ("five", 0.64, 0.24, False, RIM),
    "sport": ("mesh", 0.74, 0.26, False, RIM_DARK),
    "offroad": ("steel", 0.56, 0.3, True, CHROME),
}


def wheel(radius, style, width_scale=1.0):
    """A wheel's parts [(mesh, material)], axle along X, rim face towards +X."""
    rim_style, share, width, lugs, rim_material = WHEEL_STYLES[style]
    width *= width_scale
    r_in = radius * share
    rubber = tyre(radius, width, radius - r_in)
    if lugs:
        rubber.extend(_lugs(radius, width))
    face, dark = rim(r_in, width, rim_style)
    parts = [(_axle_x(rubber), RUBBER), (_axle_x(face), rim_material), (_axle_x(dark), RIM_DARK)]
    return parts


def _lugs(radius, width):
    """Blocks on an off-road tread, staggered from side to side."""
    m = Mesh()
    count = 14
    for i in range(count):
        side = 1 if i % 2 else -1
        lug = box((0.08, width * 0.6, 0.035), (0, side * width * 0.16, radius + 0.01))
        m.extend(lug.moved(rotate=("y", 360.0 * i / count)))
    return m


# --- swappable parts in the vehicle's frame ------------------------------------------------------

def _wing_section(chord, thick):
    """An airfoil outline in side view, (-z, y) pairs counter-clockwise, leading edge first."""
    n = 8
    pts = [(-chord / 2 + chord * i / n, -thick * 0.2 * math.sin(math.pi * i / n)) for i in range(n + 1)]
    pts += [(-chord / 2 + chord * i / n, thick * 0.8 * math.sin(math.pi * (i / n) ** 0.7))
            for i in range(n - 1, 0, -1)]
    return pts


def _across(outline, width, centre):
    """An outline drawn in the side view ((-z, y) pairs) pushed across the car."""
    m = extrude(outline, width)
    return m.moved(rotate=("y", 90)).moved(centre)


def spoilers(body, deck_z, deck_y, width):
    """Three rear spoilers in order: a ducktail lip, a wing on struts, a tall GT wing."""
    lip = _across([(-0.15, 0.0), (0.12, 0.0), (0.14, 0.1), (0.0, 0.05)], width * 0.92,
                  (0, deck_y - 0.02, deck_z))
    wing = Mesh()
    wing.extend(_across(_wing_section(0.3, 0.05), width * 0.9, (0, deck_y + 0.2, deck_z)))
    for side in (-1, 1):
        wing.extend(beam((side * width * 0.3, deck_y - 0.02, deck_z + 0.02),
                         (side * width * 0.3, deck_y + 0.2, deck_z - 0.02), 0.04, 0.1))
    gt = Mesh()
    gt.extend(_across(_wing_section(0.42, 0.07), width * 1.02, (0, deck_y + 0.42, deck_z - 0.1)))
    for side in (-1, 1):
        gt.extend(box((0.02, 0.2, 0.5), (side * width * 0.52, deck_y + 0.42, deck_z - 0.12)))
        gt.extend(beam((side * width * 0.26, deck_y - 0.02, deck_z + 0.1),
                       (side * width * 0.26, deck_y + 0.44, deck_z - 0.06), 0.04, 0.12))
    return [(lip, None), (wing, TRIM), (gt, TRIM)]


def pipe(x, y, z, radius=0.045, length=0.22):
    tube = lathe([(radius, 0.0), (radius, length), (radius * 0.75, length), (radius * 0.75, length * 0.4)],
                 12)
    return tube.moved((x, y, z), rotate=("x", -90))


def exhausts(body, y):
    """Single, twin and quad tail pipes, poking out under the rear bumper."""
    z = -body.length / 2 + 0.12
    w = body.half_width(z)
    single = pipe(w * 0.55, y, z)
    twin = pipe(w * 0.55, y, z).extend(pipe(-w * 0.55, y, z))
    quad = Mesh()
    for x in (0.45, 0.62):
        for side in (-1, 1):
            quad.extend(pipe(side * w * x, y, z, radius=0.04))
    return [single, twin, quad]


def plate_frame(centre):
    """The frame round the number plate; the plate and its text are drawn by the game."""
    x, y, z = centre
    m = box((0.56, 0.16, 0.02), (x, y, z + 0.012))
    return m
