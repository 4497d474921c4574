#!/usr/bin/env python3
"""Draws the game's icon: a red car on an elevated skyway with its ramp, in the track's colours.

Writes packaging/icons/skyway-<size>.png at 48, 64, 128 and 256 px, and skyway.svg from the same
shapes for any other size. Standard library only; each PNG is drawn from the shapes (not scaled
down from the largest) with 4x4 samples a pixel.
Run from anywhere: python3 tools/make_icon.py
"""
import math
import pathlib
import struct
import zlib

SIZES = (48, 64, 128, 256)
SAMPLES = 4

# The same colours the levels use (tools/make_assets.py).
ASPHALT = (0.22, 0.23, 0.26)
GREY = (0.55, 0.57, 0.6)
STRIPE = (0.95, 0.8, 0.15)
CAR_RED = (0.85, 0.1, 0.1)
SKY_TOP = (0.16, 0.45, 0.9)
SKY_LOW = (0.62, 0.84, 1.0)
SUN = (1.0, 0.86, 0.35)
GLASS = (0.7, 0.88, 1.0)
TYRE = (0.1, 0.1, 0.12)
WHITE = (1.0, 1.0, 1.0)


def in_rounded_square(x, y, radius):
    """The icon's outline: the unit square with rounded corners."""
    cx = min(max(x, radius), 1 - radius)
    cy = min(max(y, radius), 1 - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius and 0 <= x <= 1 and 0 <= y <= 1


def in_polygon(x, y, points):
    inside = False
    for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


def in_circle(x, y, cx, cy, r):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def deck_top(x):
    """Height of the track's surface (y grows downwards): flat, then the kicker ramp."""
    return 0.76 if x < 0.6 else 0.76 - (x - 0.6) * 0.62


# The car leans back a little, as if about to take the ramp; its shapes are drawn in its own frame.
CAR_X, CAR_Y, CAR_TILT = 0.37, 0.705, math.radians(-4)
CAR_BODY = [(-0.23, 0.02), (-0.23, -0.05), (-0.17, -0.07), (-0.1, -0.07), (-0.05, -0.15),
            (0.08, -0.15), (0.14, -0.07), (0.22, -0.055), (0.24, 0.0), (0.24, 0.02)]
CAR_WINDOWS = [[(-0.085, -0.075), (-0.045, -0.13), (0.01, -0.13), (0.01, -0.075)],
               [(0.03, -0.075), (0.03, -0.13), (0.07, -0.13), (0.115, -0.075)]]
CAR_WHEELS = [(-0.13, 0.025), (0.14, 0.025)]


def car_colour(x, y):
    """The car's colour at a point of the icon, or None off the car."""
    c, s = math.cos(-CAR_TILT), math.sin(-CAR_TILT)
    dx, dy = x - CAR_X, y - CAR_Y
    u, v = dx * c - dy * s, dx * s + dy * c
    for wx, wy in CAR_WHEELS:
        if in_circle(u, v, wx, wy, 0.022):
            return GREY
        if in_circle(u, v, wx, wy, 0.05):
            return TYRE
    if any(in_polygon(u, v, w) for w in CAR_WINDOWS):
        return GLASS
    if in_polygon(u, v, CAR_BODY):
        # A lighter band along the flank reads as shine at every size.
        return tuple(min(1.0, ch + 0.12) for ch in CAR_RED) if -0.045 < v < -0.025 else CAR_RED
    return None


def scene(x, y):
    """The icon's colour and opacity at (x, y) in the unit square, y downwards."""
    if not in_rounded_square(x, y, 0.2):
        return (0.0, 0.0, 0.0, 0.0)
    car = car_colour(x, y)
    if car:
        return car + (1.0,)
    # Speed lines behind the car.
    for ly, lx0, lx1 in ((0.6, 0.04, 0.13), (0.655, 0.0, 0.11), (0.55, 0.07, 0.15)):
        if abs(y - ly) < 0.011 and lx0 < x < lx1:
            return WHITE + (1.0,)
    top = deck_top(x)
    if top <= y < top + 0.022:
        return STRIPE + (1.0,)
    if top + 0.022 <= y < top + 0.095:
        return ASPHALT + (1.0,)
    for px in (0.2, 0.52, 0.84):
        if abs(x - px) < 0.045 and y >= top + 0.095:
            return GREY + (1.0,)
    if in_circle(x, y, 0.76, 0.25, 0.11):
        return SUN + (1.0,)
    t = y
    sky = tuple(a + (b - a) * t for a, b in zip(SKY_TOP, SKY_LOW))
    return sky + (1.0,)


def render(size):
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    cr, cg, cb, ca = scene((px + (sx + 0.5) / SAMPLES) / size,
                                           (py + (sy + 0.5) / SAMPLES) / size)
                    r, g, b, a = r + cr * ca, g + cg * ca, b + cb * ca, a + ca
            n = SAMPLES * SAMPLES
            if a > 0:
                r, g, b = r / a, g / a, b / a  # straight alpha, as PNG stores it
            row += bytes(round(min(1.0, ch) * 255) for ch in (r, g, b, a / n))
        rows.append(bytes(row))
    return rows


def png(size, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def hex_colour(colour):
    return "#" + "".join(f"{round(ch * 255):02x}" for ch in colour)


def svg_points(points):
    return " ".join(f"{x:.4g},{y:.4g}" for x, y in points)


def svg():
    """The same picture as scene(), as SVG in a 256 px box."""
    deck = [(x, deck_top(x)) for x in (0.0, 0.6, 1.0)]

    def band(offset, depth):
        top = [(x, y + offset) for x, y in deck]
        return svg_points(top + [(x, y + depth) for x, y in reversed(top)])

    parts = [f'<rect width="1" height="1" fill="url(#sky)"/>',
             f'<circle cx="0.76" cy="0.25" r="0.11" fill="{hex_colour(SUN)}"/>']
    for px in (0.2, 0.52, 0.84):
        pillar = [(px - 0.045, deck_top(px - 0.045) + 0.09), (px + 0.045, deck_top(px + 0.045) + 0.09),
                  (px + 0.045, 1.0), (px - 0.045, 1.0)]
        parts.append(f'<polygon points="{svg_points(pillar)}" fill="{hex_colour(GREY)}"/>')
    parts.append(f'<polygon points="{band(0.02, 0.075)}" fill="{hex_colour(ASPHALT)}"/>')
    parts.append(f'<polygon points="{band(0.0, 0.022)}" fill="{hex_colour(STRIPE)}"/>')
    for ly, lx0, lx1 in ((0.6, 0.04, 0.13), (0.655, 0.0, 0.11), (0.55, 0.07, 0.15)):
        parts.append(f'<rect x="{lx0}" y="{ly - 0.011}" width="{lx1 - lx0:.3g}" height="0.022" '
                     f'fill="#ffffff"/>')
    shine = tuple(min(1.0, ch + 0.12) for ch in CAR_RED)
    car = [f'<polygon points="{svg_points(CAR_BODY)}" fill="{hex_colour(CAR_RED)}"/>',
           f'<rect x="-0.23" y="-0.045" width="0.47" height="0.02" fill="{hex_colour(shine)}" '
           f'clip-path="url(#body)"/>']
    car += [f'<polygon points="{svg_points(w)}" fill="{hex_colour(GLASS)}"/>' for w in CAR_WINDOWS]
    for wx, wy in CAR_WHEELS:
        car.append(f'<circle cx="{wx}" cy="{wy}" r="0.05" fill="{hex_colour(TYRE)}"/>')
        car.append(f'<circle cx="{wx}" cy="{wy}" r="0.022" fill="{hex_colour(GREY)}"/>')
    parts.append(f'<g transform="translate({CAR_X} {CAR_Y}) rotate({math.degrees(CAR_TILT):.3g})">'
                 + "".join(car) + "</g>")
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">\n'
            "<defs>"
            f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{hex_colour(SKY_TOP)}"/>'
            f'<stop offset="1" stop-color="{hex_colour(SKY_LOW)}"/></linearGradient>'
            '<clipPath id="outline"><rect width="1" height="1" rx="0.2"/></clipPath>'
            f'<clipPath id="body"><polygon points="{svg_points(CAR_BODY)}"/></clipPath>'
            "</defs>\n"
            '<g transform="scale(256)" clip-path="url(#outline)">\n'
            + "\n".join(parts) + "\n</g>\n</svg>\n")


def main():
    out = pathlib.Path(__file__).resolve().parent.parent / "packaging" / "icons"
    out.mkdir(parents=True, exist_ok=True)
    for size in SIZES:
        path = out / f"skyway-{size}.png"
        path.write_bytes(png(size, render(size)))
        print(path)
    path = out / "skyway.svg"
    path.write_text(svg())
    print(path)


if __name__ == "__main__":
    main()
