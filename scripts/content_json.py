"""The JSON shapes content is made of (docs/scene-format.md), for the content scripts."""
import base64
import json
import os
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


def component(type_name, **fields):
    entry = {"type": type_name}
    if "enabled" in fields:
        entry["enabled"] = fields.pop("enabled")
    if fields:
        entry["fields"] = fields
    return entry


def obj(name, components=(), children=(), position=None, rotation=None, scale=None, **extra):
    o = {"name": name}
    o.update(extra)
    transform = {}
    if position is not None:
        transform["position"] = position
    if rotation is not None:
        transform["rotation"] = rotation
    if scale is not None:
        transform["scale"] = scale
    if transform:
        o["transform"] = transform
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def renderer(mesh, material):
    return [component("MeshFilter", sharedMesh=mesh), component("MeshRenderer", sharedMaterials=[material])]


def instance(prefab, name, position, **extra):
    """A prefab instance placed at `position`."""
    o = {"prefab": prefab, "name": name, "transform": {"position": position}}
    o.update(extra)
    return o


def call(target, method, argument=None, component_type=None):
    """One authored call of a callback list: `method` on the object at `target` (or its component)."""
    binding = {"target": {"object": target, "component": component_type} if component_type else target,
               "method": method}
    if argument is not None:
        binding["argument"] = argument
    return binding


def packed_mesh(mesh):
    """`mesh` with its lists packed (docs/scene-format.md): the base64 of little-endian 32-bit floats
    for vertices, normals and uvs, of 16-bit indices for triangles, read in one pass at start-up."""
    packed = {}
    for key, items in mesh.items():
        if key == "triangles":
            packed[key] = base64.b64encode(struct.pack(f"<{len(items)}H", *items)).decode("ascii")
        else:
            flat = [c for item in items for c in item]
            packed[key] = base64.b64encode(struct.pack(f"<{len(flat)}f", *flat)).decode("ascii")
    return packed


def write(relative, document, compact=False):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        if compact:
            json.dump(document, f, separators=(",", ":"))
        else:
            json.dump(document, f, indent=1)
        f.write("\n")
