"""Writes every vehicle of the game as a .glb under assets/models/vehicles/: the ten cars of the
main flow (Car1..Car10), its bus, and the fifteen vehicles of the garage flow (by name).

    python3 tools/models/vehicles.py [--out DIR]

Each model has the top-level nodes the scenes draw: "Body" (paint and trims), "Glass",
"Spoiler0".."Spoiler2", "Exhaust0".."Exhaust2", "Wheel0".."Wheel2" (wheel styles, centred on
the axle), "Plate" (the number plate's frame), and empty nodes "Axle0".."Axle3" and
"PlateMount" whose translations say where the wheels and the plate go (wheel order: front left,
front right, rear left, rear right; left is -X).
"""

import argparse
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from gltf import Mesh, Node, glb, material  # noqa: E402
from shapes import bake_ao, box  # noqa: E402
import vehicle_parts as vp  # noqa: E402
from make_garage_vehicles import FLOOR, WHEEL_RADIUS, catalogue  # noqa: E402

REPO = Path(__file__).resolve().parents[2]
OUT = REPO / "assets" / "models" / "vehicles"

WHEEL_STYLES = ["street", "sport", "offroad"]


# --- the vehicles ---------------------------------------------------------------------------------

def main_car_size(number):
    """Length, width, height, wheel radius, mass of main-flow car `number` (1-10); the car files'
    physics is built from these, so the model and the driving agree."""
    return 4.0 + 0.05 * number, 1.8, 1.2 + 0.02 * (number % 3), 0.34, 1200 + 40 * number


BUS_SIZE = (10.0, 2.5, 3.0, 0.55, 6000)

# Style of each main-flow car, cheapest first, as the garage names them.
MAIN_STYLES = ["sedan", "hatch", "roadster", "muscle", "rally", "coupe", "drifter", "interceptor",
               "wedge", "gt"]
MAIN_PAINT = [(0.85, 0.1, 0.1), (0.1, 0.35, 0.85), (0.95, 0.75, 0.1), (0.1, 0.7, 0.3),
              (0.95, 0.45, 0.1), (0.6, 0.1, 0.7), (0.9, 0.9, 0.92), (0.12, 0.12, 0.14),
              (0.1, 0.75, 0.8), (0.8, 0.75, 0.6)]

# Shoulder and roof heights of each main-flow style, as shares of the car's height over the axle.
MAIN_HEIGHTS = {"sedan": (0.55, 0.98), "hatch": (0.56, 1.02), "roadster": (0.5, 0.8),
                "muscle": (0.54, 0.9), "rally": (0.58, 1.04), "coupe": (0.52, 0.9),
                "drifter": (0.5, 0.86), "interceptor": (0.56, 0.97), "wedge": (0.42, 0.74),
                "gt": (0.47, 0.8)}

# Style of each garage-flow vehicle, in line-up order (tools/make_garage_vehicles.py).
FLOW_STYLES = ["hatch", "bubble", "roadster", "pickup", "sedan", "sports", "coupe", "muscle",
               "wagon", "rally", "gt", "wedge", "sports_wing", "wedge", "wedge_fins"]


class Plan:
    """What a model is built from: its size, the axles the physics uses, and its style."""

    def __init__(self, name, style, length, width, wheel_radius, wheel_base, track, sill, belt,
                 roof, paint):
        self.name, self.style = name, style
        self.length, self.width, self.radius = length, width, wheel_radius
        self.wheel_base, self.track = wheel_base, track
        self.sill, self.belt, self.roof = sill, belt, roof
        self.paint = paint

    def axles(self):
        x, z = self.track / 2, self.wheel_base / 2
        return [(-x, self.radius, z), (x, self.radius, z), (-x, self.radius, -z), (x, self.radius, -z)]


def plans():
    out = []
    for n in range(1, 11):
        length, width, height, radius, _ = main_car_size(n)
        style = MAIN_STYLES[n - 1]
        belt_share, roof_share = MAIN_HEIGHTS[style]
        belt = radius + height * belt_share
        roof = radius + height * roof_share
        out.append(Plan(f"Car{n}", style, length, width, radius, length * 0.62, width * 0.86,
                        0.3, belt, roof, MAIN_PAINT[n - 1]))
    length, width, height, radius, _ = BUS_SIZE
    out.append(Plan("Bus", "bus", length, width, radius, length * 0.62, width * 0.86, 0.42,
                    1.55, radius + height * 0.95, (0.95, 0.7, 0.08)))
    for i, (name, paint, size) in enumerate(catalogue()):
        w, h, length = size
        out.append(Plan(name, FLOW_STYLES[i], length, w, WHEEL_RADIUS, length * 0.62, w * 0.86,
                        0.3, FLOOR + h, FLOOR + h * 1.7, paint))
    return out


# --- shapes of each style -------------------------------------------------------------------------

# Fractions of the length (rear -0.5 .. front 0.5): rear window foot, roof rear, roof front,
# windscreen foot; then the nose and tail heights relative to the shoulder.
STYLES = {
    "sedan": dict(cabin=(-0.34, -0.2, 0.02, 0.17), nose=-0.12, tail=-0.03),
    "interceptor": dict(cabin=(-0.34, -0.2, 0.02, 0.17), nose=-0.1, tail=-0.02),
    "hatch": dict(cabin=(-0.47, -0.39, 0.04, 0.2), nose=-0.12, tail=0.0),
    "bubble": dict(cabin=(-0.47, -0.36, 0.08, 0.26), nose=-0.16, tail=0.0, round=2.2),
    "rally": dict(cabin=(-0.46, -0.38, 0.04, 0.19), nose=-0.08, tail=0.0, flare=0.07),
    "roadster": dict(cabin=None, nose=-0.14, tail=-0.02),
    "coupe": dict(cabin=(-0.37, -0.12, 0.0, 0.16), nose=-0.14, tail=-0.04),
    "sports": dict(cabin=(-0.33, -0.12, -0.01, 0.13), nose=-0.2, tail=-0.04),
    "sports_wing": dict(cabin=(-0.33, -0.12, -0.01, 0.13), nose=-0.2, tail=-0.04),
    "drifter": dict(cabin=(-0.35, -0.14, 0.0, 0.15), nose=-0.15, tail=-0.02, flare=0.06),
    "muscle": dict(cabin=(-0.36, -0.24, -0.1, 0.04), nose=-0.04, tail=0.0),
    "gt": dict(cabin=(-0.38, -0.18, -0.08, 0.06), nose=-0.16, tail=-0.04),
    "wedge": dict(cabin=(-0.3, -0.1, 0.03, 0.2), nose=-0.3, tail=0.02, flare=0.04),
    "wedge_fins": dict(cabin=(-0.3, -0.1, 0.03, 0.2), nose=-0.32, tail=0.04, flare=0.05),
    "wagon": dict(cabin=(-0.47, -0.43, 0.03, 0.18), nose=-0.12, tail=0.0),
    "pickup": dict(cabin=(-0.1, -0.06, 0.12, 0.22), nose=-0.04, tail=-0.08),
    "bus": dict(cabin=(-0.495, -0.485, 0.475, 0.49), nose=0.0, tail=0.0, round=9.0),
}


def body_of(plan):
    look = STYLES[plan.style]
    half = plan.length / 2
    L = plan.length
    belt = plan.belt
    nose = belt + look["nose"] * (1.6 if plan.style == "bus" else 1.0)
    tail = belt + look["tail"]
    if look["cabin"]:
        rw, _, _, ws = look["cabin"]
    else:
        rw, ws = -0.3, 0.1
    end = 0.08 if plan.style == "bus" else 0.18
    top = [(-half, tail - end * 0.5), (-half + 0.1, tail - 0.01), (-half + 0.3, tail),
           (rw * L, belt + 0.01), (ws * L, belt), (half - 0.45, (belt + nose) / 2 + 0.02),
           (half - 0.12, nose), (half, nose - end * 0.7)]
    lift = 0.06 if plan.style == "bus" else 0.12
    # A low nose still keeps a face for its lamps above the sill.
    top = [(z, max(y, plan.sill + lift + 0.16)) for z, y in top]
    bottom = [(-half, plan.sill + lift), (-half + 0.3, plan.sill), (half - 0.35, plan.sill),
              (half, plan.sill + lift)]
    w = plan.width / 2
    corner = 0.18 if plan.style == "bus" else 0.55
    outline = []
    for i in range(7):
        s = i / 6
        k = 0.8 + 0.2 * math.sqrt(max(0.0, 1 - (1 - s) ** 2))
        outline.append((-half + corner * s, w * k))
    for i in range(6, -1, -1):
        s = i / 6
        k = 0.76 + 0.24 * math.sqrt(max(0.0, 1 - (1 - s) ** 2))
        outline.append((half - corner * s, w * k))
    flare = look.get("flare", 0.0)
    outline = [(z, v - flare) for z, v in outline]  # flares swell back to the full width
    return vp.Body(L, top, bottom, outline, [plan.wheel_base / 2, -plan.wheel_base / 2], plan.radius,
                   arch_gap=0.05 if flare else 0.07, top_round=look.get("round", 3.0),
                   tumble=0.02 if plan.style == "bus" else 0.1, flare=flare)


def cabin_of(plan, body):
    look = STYLES[plan.style]
    if not look["cabin"]:
        return None
    rw, rr, rf, ws = (f * plan.length for f in look["cabin"])
    roof = plan.roof
    points = [(rw, body.shoulder(rw)), (rr, roof), (rf, roof), (ws, body.shoulder(ws))]
    if plan.style == "bus":
        return vp.Greenhouse(body, rw, ws, points, narrow=0.985, top_narrow=0.97, pillars=True)
    narrow = 0.93 if plan.style in ("pickup", "bubble", "wagon", "rally", "sedan", "interceptor") else 0.88
    return vp.Greenhouse(body, rw, ws, points, narrow=narrow,
                         top_narrow=0.86 if plan.style in ("pickup", "wagon") else 0.78)


def build(plan):
    """The model's top-level nodes."""
    body = body_of(plan)
    cabin = cabin_of(plan, body)
    paint = vp.paint(plan.paint)
    half = plan.length / 2
    bus = plan.style == "bus"

    painted = body.shell()
    trims = Mesh()
    trims.extend(body.wells(plan.track, 0.3 if bus else 0.26))
    trims.extend(vp.skirts(body))
    glass = Mesh()
    cockpit = Mesh()
    if cabin:
        glass.extend(cabin.glass())
        cockpit.extend(cabin.interior())
        painted.extend(cabin.roof_panel())
        if bus:
            painted.extend(_bus_pillars(plan, body, cabin))
    else:
        glass.extend(_windscreen(plan, body))
        cockpit.extend(_open_cockpit(plan, body))
    nose_y = body.shoulder(half - 0.12)
    front_y = (body.sill(half - 0.1) + nose_y) / 2 + (0.02 if not bus else 0.2)
    rear_y = plate_of(plan, body)[1] + (0.14 if not bus else 0.5)
    heads, tails = vp.lamps(body, front_y, rear_y,
                            size=(0.27, 0.08, 0.1) if not bus else (0.36, 0.22, 0.12),
                            spread=0.66 if not bus else 0.78)
    bumper_paint, bumper_dark = vp.bumpers(body, 0.16 if not bus else 0.3,
                                           grille=(0.5, 0.09) if not bus else (1.4, 0.3))
    painted.extend(bumper_paint)
    trims.extend(bumper_dark)
    if cabin and not bus:
        ws = STYLES[plan.style]["cabin"][3] * plan.length
        painted.extend(vp.mirrors(body, ws - 0.06, body.shoulder(ws) + 0.02))
    extras_paint, extras_trim, extras_lamp = _extras(plan, body, cabin)
    painted.extend(extras_paint)
    trims.extend(extras_trim)
    vp.side_uv(painted, plan.length)

    # Shade once, with every fixed part in place, so the wells and the underside darken.
    bake_ao([painted, trims, cockpit, glass, heads, tails] + [m for m, _ in extras_lamp],
            cell=0.08, rays=12, reach=0.6, strength=0.7)
    body_parts = [(painted, paint), (trims, vp.TRIM), (cockpit, vp.INTERIOR),
                  (heads, vp.HEADLIGHT), (tails, vp.TAILLIGHT)]
    body_parts += extras_lamp
    nodes = [Node("Body", body_parts), Node("Glass", [(glass, vp.GLASS)])]

    deck_z = -half + (0.35 if plan.style not in ("hatch", "bubble", "rally", "wagon") else 0.2)
    deck_y = body.shoulder(deck_z)
    if plan.style in ("hatch", "bubble", "rally", "wagon") and cabin:
        deck_z, deck_y = cabin.z_rear + 0.12, cabin.height(cabin.z_rear + 0.12) - 0.04
    if not bus:
        for i, (mesh, own) in enumerate(vp.spoilers(body, deck_z, deck_y, plan.width)):
            bake_ao([mesh], cell=0.06, rays=8, reach=0.3, strength=0.5)
            nodes.append(Node(f"Spoiler{i}", [(mesh, own or paint)]))
    pipe_y = body.sill(-half + 0.12) + 0.06
    pipes = vp.exhausts(body, pipe_y)
    for i, mesh in enumerate(pipes[:1] if bus else pipes):
        nodes.append(Node(f"Exhaust{i}", [(mesh, vp.CHROME)]))
    for i, style in enumerate(["steel"] if bus else WHEEL_STYLES):
        parts = vp.wheel(plan.radius, "offroad" if bus else style, 1.25 if bus else 1.0)
        bake_ao([m for m, _ in parts], cell=0.04, rays=8, reach=0.2, strength=0.6)
        nodes.append(Node(f"Wheel{i}", parts))
    plate = plate_of(plan, body)
    nodes.append(Node("Plate", [(vp.plate_frame(plate), vp.PLATE_FRAME)]))
    for i, axle in enumerate(plan.axles()):
        nodes.append(Node(f"Axle{i}", translation=axle))
    nodes.append(Node("PlateMount", translation=plate))
    return nodes


def plate_of(plan, body):
    """The number plate's centre, on the tail below the lamps."""
    half = plan.length / 2
    tail_top = body.shoulder(-half + 0.1)
    rear_y = (body.sill(-half + 0.1) + tail_top) / 2 + 0.06
    return (0.0, round(rear_y - (0.14 if plan.style != "bus" else 0.5), 4), round(-half - 0.042, 4))


def plan_of(name):
    return next(s for s in plans() if s.name == name)


def marks(name):
    """Where model `name` puts its wheels (Axle0..3) and its number plate, for the car files."""
    plan = plan_of(name)
    return plan.axles(), plate_of(plan, body_of(plan))


def _windscreen(plan, body):
    """An open car's screen: a curved pane leaning back from the scuttle."""
    z = 0.1 * plan.length
    y = body.shoulder(z)
    w = body.half_width(z) * 0.85
    m = Mesh()
    for side in (-1, 1):
        m.extend(vp.beam((side * w * 0.5, y, z), (side * w * 0.45, y + 0.3, z - 0.22), w, 0.012)
                 .moved((-side * w * 0.25, 0, 0)))
    return m


def _open_cockpit(plan, body):
    """Seats and roll hoops in an open car's tub."""
    m = Mesh()
    z = -0.08 * plan.length
    y = body.shoulder(z)
    for side in (-1, 1):
        m.extend(box((0.46, 0.5, 0.14), (side * 0.38, y + 0.08, z - 0.25)))
        m.extend(box((0.46, 0.12, 0.5), (side * 0.38, y - 0.1, z)))
        m.extend(vp.beam((side * 0.58, y - 0.02, z - 0.5), (side * 0.5, y + 0.32, z - 0.5), 0.06))
        m.extend(vp.beam((side * 0.5, y + 0.32, z - 0.5), (side * 0.26, y + 0.36, z - 0.5), 0.06))
    m.extend(box((plan.width * 0.8, 0.04, 1.3), (0, y - 0.02, z - 0.05)))
    return m


def _bus_pillars(plan, body, cabin):
    m = Mesh()
    count = int(plan.length / 1.25)
    for i in range(1, count):
        z = cabin.z_rear + (cabin.z_front - cabin.z_rear) * i / count
        w = body.half_width(z) * cabin.narrow + 0.01
        for side in (-1, 1):
            m.extend(box((0.03, plan.roof - body.shoulder(z), 0.14),
                         (side * w, (plan.roof + body.shoulder(z)) / 2, z)))
    return m


RED_LAMP = material("beacon_red", (0.9, 0.05, 0.05), roughness=0.2, emissive=(1.0, 0.05, 0.05))
BLUE_LAMP = material("beacon_blue", (0.05, 0.2, 0.95), roughness=0.2, emissive=(0.1, 0.3, 1.0))


def _extras(plan, body, cabin):
    """What sets a style apart beyond its outline: scoops, bars, beds, fins, light pods."""
    paint, trim, lamps = Mesh(), Mesh(), []
    half = plan.length / 2
    style = plan.style
    if style == "muscle":
        z = half * 0.45
        paint.extend(vp.blob((0, body.shoulder(z) + 0.02, z), (0.55, 0.16, 0.9)))
        trim.extend(box((0.4, 0.05, 0.06), (0, body.shoulder(z) + 0.08, z + 0.35)))
    if style in ("rally", "pickup") and cabin:
        for side in (-1, 1):
            x = body.half_width(0) * cabin.narrow * cabin.top_narrow * 0.95
            trim.extend(vp.beam((side * x, plan.roof + 0.05, cabin.z_rear + 0.2),
                                (side * x, plan.roof + 0.05, cabin.z_front - 0.5), 0.04))
    if style == "rally" and cabin:
        pods = Mesh()
        zf = cabin.z_front - 0.55
        for x in (-0.45, -0.15, 0.15, 0.45):
            pods.extend(vp.blob((x, plan.roof + 0.1, zf), (0.16, 0.16, 0.08)))
        lamps.append((pods, vp.HEADLIGHT))
        trim.extend(box((1.2, 0.04, 0.05), (0, plan.roof + 0.06, zf - 0.03)))
    if style == "interceptor" and cabin:
        zb = (cabin.z_rear + cabin.z_front) / 2 - 0.1
        trim.extend(box((1.1, 0.06, 0.26), (0, plan.roof + 0.04, zb)))
        red = box((0.5, 0.1, 0.22), (-0.28, plan.roof + 0.11, zb))
        blue = box((0.5, 0.1, 0.22), (0.28, plan.roof + 0.11, zb))
        lamps += [(red, RED_LAMP), (blue, BLUE_LAMP)]
        trim.extend(box((plan.width * 0.7, 0.28, 0.08), (0, plan.sill + 0.3, half + 0.12)))
    if style == "pickup":
        z0, z1 = -half + 0.15, cabin.z_rear - 0.05
        y = body.shoulder((z0 + z1) / 2)
        trim.extend(box((plan.width * 0.82, 0.03, z1 - z0), (0, y + 0.005, (z0 + z1) / 2)))
    if style in ("wedge", "wedge_fins", "drifter", "sports", "sports_wing"):
        for side in (-1, 1):
            z = -half * 0.15
            trim.extend(vp.blob((side * body.half_width(z), (plan.belt + plan.sill) / 2 + 0.05, z),
                                (0.08, 0.16, 0.6)))
        trim.extend(box((plan.width * 0.7, 0.06, 0.3), (0, plan.sill + 0.02, -half + 0.12)))
    if style == "wedge_fins":
        for side in (-1, 1):
            paint.extend(vp.beam((side * 0.55, body.shoulder(-half + 0.6) - 0.02, -half + 0.9),
                                 (side * 0.55, body.shoulder(-half + 0.6) + 0.2, -half + 0.2),
                                 0.04, 0.3))
    if style == "gt":
        for side in (-1, 1):
            z = half * 0.55
            trim.extend(box((0.12, 0.02, 0.35), (side * 0.35, body.shoulder(z) + 0.01, z)))
    if style == "bus":
        # A destination board over the screen and a door on the right-hand side.
        lamps.append((box((1.4, 0.22, 0.04), (0, plan.roof - 0.25, half + 0.01)), vp.AMBER))
        trim.extend(box((0.04, 1.9, 1.1), (-plan.width / 2 - 0.005, plan.sill + 1.0, half - 1.6)))
    if style == "bubble":
        paint.extend(box((0.3, 0.04, 0.5), (0, plan.roof + 0.02, 0)))
    return paint, trim, lamps


def write_all(out):
    out.mkdir(parents=True, exist_ok=True)
    for plan in plans():
        (out / f"{plan.name}.glb").write_bytes(glb(build(plan)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=OUT)
    write_all(parser.parse_args().out)


if __name__ == "__main__":
    main()
