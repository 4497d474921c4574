"""Meshes, materials and a binary glTF (.glb) writer for the game's model generators.

Standard library only, and byte for byte repeatable: the same script writes the same file on
every machine, so a test can regenerate the models and compare them with what is checked in.
Y is up, metres, +Z is a vehicle's front.
"""

import json
import math
import struct
import zlib


def q(x):
    """Rounds a coordinate so that last-bit differences between maths libraries vanish."""
    v = round(x, 5)
    return 0.0 if v == 0 else v


class Mesh:
    """Triangles with per-vertex normal, uv and colour (the colour carries baked shade)."""

    def __init__(self):
        self.p, self.n, self.uv, self.c, self.idx = [], [], [], [], []

    def vertex(self, p, n, uv=(0.0, 0.0), c=(1.0, 1.0, 1.0, 1.0)):
        self.p.append(tuple(p))
        self.n.append(normalize(n))
        self.uv.append(tuple(uv))
        self.c.append(tuple(c))
        return len(self.p) - 1

    def tri(self, a, b, c):
        self.idx += [a, b, c]

    def quad(self, a, b, c, d):
        """Counter-clockwise a b c d seen from outside."""
        self.idx += [a, b, c, a, c, d]

    def extend(self, other):
        base = len(self.p)
        self.p += other.p
        self.n += other.n
        self.uv += other.uv
        self.c += other.c
        self.idx += [base + i for i in other.idx]
        return self

    def transformed(self, fn_point, fn_normal):
        out = Mesh()
        out.p = [fn_point(p) for p in self.p]
        out.n = [normalize(fn_normal(n)) for n in self.n]
        out.uv, out.c, out.idx = list(self.uv), list(self.c), list(self.idx)
        return out

    def moved(self, offset=(0, 0, 0), scale=(1, 1, 1), rotate=None):
        """Scaled, then turned (rotate: (axis 'x'|'y'|'z', degrees) or a list of them), then
        moved. A negative scale mirrors and keeps the triangles facing out."""
        rots = [] if rotate is None else ([rotate] if isinstance(rotate[0], str) else rotate)

        def turn(v):
            for axis, deg in rots:
                v = rotated(v, axis, deg)
            return v

        def point(p):
            s = (p[0] * scale[0], p[1] * scale[1], p[2] * scale[2])
            s = turn(s)
            return (s[0] + offset[0], s[1] + offset[1], s[2] + offset[2])

        def normal(n):
            return turn((n[0] / scale[0], n[1] / scale[1], n[2] / scale[2]))

        out = self.transformed(point, normal)
        if scale[0] * scale[1] * scale[2] < 0:
            for i in range(0, len(out.idx), 3):
                out.idx[i + 1], out.idx[i + 2] = out.idx[i + 2], out.idx[i + 1]
        return out

    def tinted(self, rgb):
        for i, c in enumerate(self.c):
            self.c[i] = (c[0] * rgb[0], c[1] * rgb[1], c[2] * rgb[2], c[3])
        return self


def normalize(v):
    length = math.sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])
    if length < 1e-12:
        return (0.0, 1.0, 0.0)
    return (v[0] / length, v[1] / length, v[2] / length)


def rotated(v, axis, degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    x, y, z = v
    if axis == "x":
        return (x, y * c - z * s, y * s + z * c)
    if axis == "y":
        return (x * c + z * s, y, -x * s + z * c)
    return (x * c - y * s, x * s + y * c, z)


def material(name, color, metallic=0.0, roughness=0.6, emissive=None, alpha=None, clearcoat=None,
             texture=None, double_sided=False):
    """`color` is linear RGB(A); `texture` a PNG's bytes (see png()); `clearcoat` the coat's
    strength 0..1 (its roughness is kept low, as a lacquer's is)."""
    rgba = list(color) + ([1.0] if len(color) == 3 else [])
    if alpha is not None:
        rgba[3] = alpha
    return {"name": name, "color": [q(v) for v in rgba], "metallic": metallic,
            "roughness": roughness, "emissive": emissive, "clearcoat": clearcoat,
            "texture": texture, "double_sided": double_sided}


class Node:
    """A named part of a model: meshes with their materials, placed by `translation` and
    `rotation` (a quaternion x, y, z, w) relative to its parent."""

    def __init__(self, name, parts=(), children=(), translation=None, rotation=None):
        self.name = name
        self.parts = list(parts)  # [(Mesh, material dict)]
        self.children = list(children)
        self.translation = translation
        self.rotation = rotation


def png(width, height, pixel):
    """A PNG of RGBA8 pixels; `pixel(x, y)` returns (r, g, b, a) in 0..255, row 0 at the top."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            r, g, b, a = pixel(x, y)
            rows += bytes((clamp8(r), clamp8(g), clamp8(b), clamp8(a)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def clamp8(v):
    return max(0, min(255, int(round(v))))


class _Writer:
    def __init__(self):
        self.bin = bytearray()
        self.doc = {"asset": {"version": "2.0", "generator": "skyway tools/models"},
                    "scene": 0, "scenes": [{"nodes": []}], "nodes": [], "meshes": [],
                    "materials": [], "accessors": [], "bufferViews": [], "buffers": []}
        self.materials = {}
        self.images = {}

    def view(self, data, target=None):
        while len(self.bin) % 4:
            self.bin.append(0)
        entry = {"buffer": 0, "byteOffset": len(self.bin), "byteLength": len(data)}
        if target:
            entry["target"] = target
        self.bin += data
        self.doc["bufferViews"].append(entry)
        return len(self.doc["bufferViews"]) - 1

    def accessor(self, values, kind, width, component=5126, target=34962, bounds=False):
        fmt = "<" + ("f" if component == 5126 else "I") * width
        data = b"".join(struct.pack(fmt, *v) for v in values)
        entry = {"bufferView": self.view(data, target), "componentType": component,
                 "count": len(values), "type": kind}
        if bounds:
            entry["min"] = [min(v[i] for v in values) for i in range(width)]
            entry["max"] = [max(v[i] for v in values) for i in range(width)]
        self.doc["accessors"].append(entry)
        return len(self.doc["accessors"]) - 1

    def material(self, m):
        key = json.dumps({k: v for k, v in m.items() if k != "texture"}, sort_keys=True) + \
            str(hash(m["texture"]) if m["texture"] else "")
        if key in self.materials:
            return self.materials[key]
        pbr = {"baseColorFactor": m["color"], "metallicFactor": m["metallic"],
               "roughnessFactor": m["roughness"]}
        out = {"name": m["name"], "pbrMetallicRoughness": pbr}
        if m["texture"]:
            pbr["baseColorTexture"] = {"index": self.texture(m["texture"])}
        if m["emissive"]:
            out["emissiveFactor"] = [q(v) for v in m["emissive"]]
        if m["color"][3] < 1.0:
            out["alphaMode"] = "BLEND"
        if m["double_sided"]:
            out["doubleSided"] = True
        if m["clearcoat"]:
            out["extensions"] = {"KHR_materials_clearcoat": {
                "clearcoatFactor": m["clearcoat"], "clearcoatRoughnessFactor": 0.08}}
            self.doc.setdefault("extensionsUsed", [])
            if "KHR_materials_clearcoat" not in self.doc["extensionsUsed"]:
                self.doc["extensionsUsed"].append("KHR_materials_clearcoat")
        self.doc["materials"].append(out)
        self.materials[key] = len(self.doc["materials"]) - 1
        return self.materials[key]

    def texture(self, data):
        if data in self.images:
            return self.images[data]
        self.doc.setdefault("images", []).append({"bufferView": self.view(data),
                                                  "mimeType": "image/png"})
        self.doc.setdefault("samplers", [{"magFilter": 9729, "minFilter": 9987,
                                          "wrapS": 10497, "wrapT": 10497}])
        self.doc.setdefault("textures", []).append({"sampler": 0,
                                                    "source": len(self.doc["images"]) - 1})
        self.images[data] = len(self.doc["textures"]) - 1
        return self.images[data]

    def mesh(self, name, parts):
        prims = []
        for mesh, mat in parts:
            if not mesh.idx:
                continue
            attrs = {
                "POSITION": self.accessor([tuple(q(v) for v in p) for p in mesh.p], "VEC3", 3,
                                          bounds=True),
                "NORMAL": self.accessor([tuple(q(v) for v in n) for n in mesh.n], "VEC3", 3),
                "TEXCOORD_0": self.accessor([tuple(q(v) for v in t) for t in mesh.uv], "VEC2", 2),
                "COLOR_0": self.accessor([tuple(q(v) for v in c) for c in mesh.c], "VEC4", 4),
            }
            indices = self.accessor([(i,) for i in mesh.idx], "SCALAR", 1, component=5125,
                                    target=34963)
            prims.append({"attributes": attrs, "indices": indices, "material": self.material(mat)})
        if not prims:
            return None
        self.doc["meshes"].append({"name": name, "primitives": prims})
        return len(self.doc["meshes"]) - 1

    def node(self, n):
        entry = {"name": n.name}
        mesh = self.mesh(n.name, n.parts)
        if mesh is not None:
            entry["mesh"] = mesh
        if n.translation:
            entry["translation"] = [q(v) for v in n.translation]
        if n.rotation:
            entry["rotation"] = [q(v) for v in n.rotation]
        self.doc["nodes"].append(entry)
        index = len(self.doc["nodes"]) - 1
        kids = [self.node(c) for c in n.children]
        if kids:
            entry["children"] = kids
        return index

    def glb(self, roots):
        self.doc["scenes"][0]["nodes"] = [self.node(r) for r in roots]
        while len(self.bin) % 4:
            self.bin.append(0)
        self.doc["buffers"] = [{"byteLength": len(self.bin)}]
        text = json.dumps(self.doc, separators=(",", ":"), sort_keys=True).encode()
        while len(text) % 4:
            text += b" "
        body = (struct.pack("<II", len(text), 0x4E4F534A) + text +
                struct.pack("<II", len(self.bin), 0x004E4942) + bytes(self.bin))
        return struct.pack("<III", 0x46546C67, 2, 12 + len(body)) + body


def glb(roots):
    """The .glb bytes of a model whose top-level nodes are `roots`."""
    return _Writer().glb(list(roots))


def write_models(files, default_out, description):
    """The generators' command line: writes each `name: build` of `files` as a .glb into
    `--out` (default `default_out`)."""
    import argparse
    from pathlib import Path

    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--out", type=Path, default=default_out)
    out = parser.parse_args().out
    out.mkdir(parents=True, exist_ok=True)
    for name, build in files.items():
        (out / name).write_bytes(glb(build()))
