"""Shapes the model generators build from: boxes, cylinders, spheres, tori, lathed profiles,
extruded outlines and lofted sections, plus a baked ambient-occlusion shade."""

import math

from gltf import Mesh, normalize


def box(size=(1, 1, 1), centre=(0, 0, 0), uv_scale=1.0):
    """A box with flat faces; uvs in metres times `uv_scale`."""
    m = Mesh()
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    faces = [((1, 0, 0), (0, 0, -1), (0, 1, 0)), ((-1, 0, 0), (0, 0, 1), (0, 1, 0)),
             ((0, 1, 0), (1, 0, 0), (0, 0, -1)), ((0, -1, 0), (1, 0, 0), (0, 0, 1)),
             ((0, 0, 1), (1, 0, 0), (0, 1, 0)), ((0, 0, -1), (-1, 0, 0), (0, 1, 0))]
    for n, u, v in faces:
        corners = []
        for su, sv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            p = tuple(centre[i] + (n[i] + u[i] * su + v[i] * sv) * (hx, hy, hz)[i] for i in range(3))
            du = sum(p[i] * u[i] for i in range(3)) * uv_scale
            dv = sum(p[i] * v[i] for i in range(3)) * uv_scale
            corners.append(m.vertex(p, n, (du, dv)))
        m.quad(*corners)
    return m


def lathe(profile, segments=24, axis_centre=(0, 0, 0), smooth=True, cap_ends=False):
    """Turns a profile of (radius, y) points, bottom to top, about the y axis."""
    m = Mesh()
    cx, cy, cz = axis_centre
    rings = []
    for j, (r, y) in enumerate(profile):
        # The profile's slope gives the normal's tilt.
        a = profile[max(j - 1, 0)]
        b = profile[min(j + 1, len(profile) - 1)]
        dr, dy = b[0] - a[0], b[1] - a[1]
        ring = []
        for i in range(segments + 1):
            t = 2 * math.pi * i / segments
            c, s = math.cos(t), math.sin(t)
            n = (dy * c, -dr, dy * s) if smooth else (c, 0, s)
            ring.append(m.vertex((cx + r * c, cy + y, cz + r * s), n, (i / segments, j / max(1, len(profile) - 1))))
        rings.append(ring)
    for j in range(len(rings) - 1):
        for i in range(segments):
            m.quad(rings[j][i], rings[j + 1][i], rings[j + 1][i + 1], rings[j][i + 1])
    if cap_ends:
        for ring_index, (r, y), up in ((0, profile[0], -1), (-1, profile[-1], 1)):
            if r <= 1e-6:
                continue
            centre = m.vertex((cx, cy + y, cz), (0, up, 0), (0.5, 0.5))
            edge = [m.vertex((cx + r * math.cos(2 * math.pi * i / segments), cy + y,
                              cz + r * math.sin(2 * math.pi * i / segments)), (0, up, 0),
                             (0.5 + 0.5 * math.cos(2 * math.pi * i / segments),
                              0.5 + 0.5 * math.sin(2 * math.pi * i / segments)))
                    for i in range(segments + 1)]
            for i in range(segments):
                if up > 0:
                    m.tri(centre, edge[i + 1], edge[i])
                else:
                    m.tri(centre, edge[i], edge[i + 1])
    return m


def cylinder(radius=0.5, height=1.0, segments=24, centre=(0, 0, 0)):
    """Axis along y, with flat caps."""
    h = height / 2
    side = lathe([(radius, -h), (radius, h)], segments, centre, smooth=False)
    caps = lathe([(radius, -h), (radius, h)], segments, centre, smooth=False, cap_ends=True)
    # lathe with caps repeats the side; keep only the caps from the second.
    caps.idx = caps.idx[segments * 6:]
    return side.extend(caps)


def sphere(radius=0.5, rings=12, segments=24, centre=(0, 0, 0)):
    profile = [(radius * math.sin(math.pi * j / rings), -radius * math.cos(math.pi * j / rings))
               for j in range(rings + 1)]
    m = lathe(profile, segments, centre)
    # On a sphere the true normal is the direction from the centre.
    m.n = [normalize((p[0] - centre[0], p[1] - centre[1], p[2] - centre[2])) for p in m.p]
    return m


def torus(radius=1.0, tube=0.2, segments=24, sides=10, centre=(0, 0, 0)):
    """A ring about the y axis."""
    m = Mesh()
    grid = []
    for i in range(segments + 1):
        t = 2 * math.pi * i / segments
        row = []
        for j in range(sides + 1):
            u = 2 * math.pi * j / sides
            d = radius + tube * math.cos(u)
            p = (centre[0] + d * math.cos(t), centre[1] + tube * math.sin(u), centre[2] + d * math.sin(t))
            n = (math.cos(u) * math.cos(t), math.sin(u), math.cos(u) * math.sin(t))
            row.append(m.vertex(p, n, (i / segments, j / sides)))
        grid.append(row)
    for i in range(segments):
        for j in range(sides):
            m.quad(grid[i][j], grid[i][j + 1], grid[i + 1][j + 1], grid[i + 1][j])
    return m


def extrude(outline, depth, centre_z=0.0):
    """An outline of (x, y) points, counter-clockwise, pushed along z; the caps are fanned from
    the first point, so the outline should be convex or star-shaped from it."""
    m = Mesh()
    z0, z1 = centre_z - depth / 2, centre_z + depth / 2
    count = len(outline)
    for i in range(count):
        a, b = outline[i], outline[(i + 1) % count]
        n = (b[1] - a[1], -(b[0] - a[0]), 0)
        v = [m.vertex((a[0], a[1], z1), n, (0, 0)), m.vertex((a[0], a[1], z0), n, (0, 1)),
             m.vertex((b[0], b[1], z0), n, (1, 1)), m.vertex((b[0], b[1], z1), n, (1, 0))]
        m.quad(v[0], v[1], v[2], v[3])
    for z, nz in ((z1, 1), (z0, -1)):
        ids = [m.vertex((x, y, z), (0, 0, nz), (x, y)) for x, y in outline]
        for i in range(1, count - 1):
            if nz > 0:
                m.tri(ids[0], ids[i], ids[i + 1])
            else:
                m.tri(ids[0], ids[i + 1], ids[i])
    return m


def loft(sections, closed=True, cap_ends=True):
    """Joins rings of points: `sections` is a list of rings, each a list of (x, y, z) with the
    same count, ordered back to front and each ring counter-clockwise seen from the front.
    Normals are averaged over the neighbouring faces, so the skin reads as rounded."""
    m = Mesh()
    count = len(sections[0])
    rows = len(sections)
    normals = [[(0.0, 0.0, 0.0)] * count for _ in range(rows)]

    def add(j, i, n):
        a = normals[j][i]
        normals[j][i] = (a[0] + n[0], a[1] + n[1], a[2] + n[2])

    span = count if closed else count - 1
    for j in range(rows - 1):
        for i in range(span):
            i2 = (i + 1) % count
            p0, p1, p2 = sections[j][i], sections[j + 1][i], sections[j][i2]
            u = [p1[k] - p0[k] for k in range(3)]
            v = [p2[k] - p0[k] for k in range(3)]
            n = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
            for jj, ii in ((j, i), (j + 1, i), (j, i2), (j + 1, i2)):
                add(jj, ii, n)
    ids = []
    for j in range(rows):
        row = []
        for i in range(count):
            p = sections[j][i]
            row.append(m.vertex(p, normals[j][i], (p[2], p[1])))
        ids.append(row)
    for j in range(rows - 1):
        for i in range(span):
            i2 = (i + 1) % count
            m.quad(ids[j][i], ids[j + 1][i], ids[j + 1][i2], ids[j][i2])
    if cap_ends:
        for j, nz in ((0, -1), (rows - 1, 1)):
            ring = sections[j]
            c = tuple(sum(p[k] for p in ring) / count for k in range(3))
            centre = m.vertex(c, (0, 0, nz), (c[0], c[1]))
            edge = [m.vertex(p, (0, 0, nz), (p[0], p[1])) for p in ring]
            for i in range(span):
                i2 = (i + 1) % count
                # The ring runs counter-clockwise seen from the front, so the front cap's
                # triangles turn the other way round to face out along +z.
                if nz > 0:
                    m.tri(centre, edge[i2], edge[i])
                else:
                    m.tri(centre, edge[i], edge[i2])
    return m


def bake_ao(meshes, cell=0.1, rays=14, reach=0.7, strength=0.75):
    """Darkens the vertex colours of `meshes` where other surfaces close around them: the
    surfaces are stamped into a grid of cells, and each vertex looks along a few directions of
    its hemisphere for a filled cell within `reach` metres."""
    filled = set()
    for mesh in meshes:
        for t in range(0, len(mesh.idx), 3):
            a, b, c = (mesh.p[mesh.idx[t + k]] for k in range(3))
            edge = max(_dist(a, b), _dist(b, c), _dist(c, a))
            steps = max(1, int(edge / (cell * 0.5)))
            for i in range(steps + 1):
                for j in range(steps + 1 - i):
                    u, v = i / steps, j / steps
                    w = 1 - u - v
                    filled.add(tuple(int(math.floor((a[k] * w + b[k] * u + c[k] * v) / cell))
                                     for k in range(3)))
    directions = _hemisphere(rays)
    marches = max(2, int(reach / cell))
    for mesh in meshes:
        for vi, (p, n) in enumerate(zip(mesh.p, mesh.n)):
            # Build a frame around the normal and march each direction out of the own cell.
            t1 = normalize((n[1], -n[0], 0) if abs(n[2]) < 0.9 else (0, n[2], -n[1]))
            t2 = (n[1] * t1[2] - n[2] * t1[1], n[2] * t1[0] - n[0] * t1[2], n[0] * t1[1] - n[1] * t1[0])
            blocked = 0.0
            for dx, dy, dz in directions:
                d = tuple(t1[k] * dx + t2[k] * dy + n[k] * dz for k in range(3))
                for s in range(2, marches + 1):
                    r = s * cell
                    key = tuple(int(math.floor((p[k] + n[k] * cell * 0.6 + d[k] * r) / cell))
                                for k in range(3))
                    if key in filled:
                        blocked += 1.0 - (s - 2) / marches
                        break
            shade = 1.0 - strength * blocked / len(directions)
            c = mesh.c[vi]
            mesh.c[vi] = (c[0] * shade, c[1] * shade, c[2] * shade, c[3])


def _dist(a, b):
    return math.sqrt(sum((a[k] - b[k]) ** 2 for k in range(3)))


def _hemisphere(count):
    """Evenly spread directions over the upper hemisphere (z up), cosine-weighted."""
    out = []
    golden = math.pi * (3 - math.sqrt(5))
    for i in range(count):
        r = math.sqrt((i + 0.5) / count)
        t = golden * i
        out.append((r * math.cos(t), r * math.sin(t), math.sqrt(max(0.0, 1 - r * r))))
    return out
