"""The campaign: the twenty levels from one table, and what stands on their tracks.

scripts/make_content writes the level kit and the assets, then asks this module for the levels:
the soap blocks (cut by `sudsy soap`, the pre-slicer run as a designer runs it), the walls in their
kinds, the decorations, and one scene (or template) per row of LEVELS.
"""
import json
import os
import shutil
import subprocess

from content_json import call, component, instance, obj, renderer, write

REPO = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")

# ---- Colours ----
# Soap in soft pastels with a little glow; each theme picks the soaps its levels cycle through.
SOAP_COLOURS = {
    "pink": ([1.0, 0.62, 0.78], [0.08, 0.02, 0.04]),
    "mint": ([0.6, 0.95, 0.8], [0.02, 0.08, 0.05]),
    "lilac": ([0.78, 0.68, 1.0], [0.05, 0.03, 0.08]),
    "lemon": ([1.0, 0.93, 0.55], [0.08, 0.07, 0.02]),
    "sky": ([0.58, 0.82, 1.0], [0.02, 0.05, 0.08]),
    "peach": ([1.0, 0.76, 0.6], [0.08, 0.04, 0.02]),
    "coral": ([1.0, 0.55, 0.52], [0.09, 0.03, 0.03]),
}

# A theme: the sky (top, horizon), the track and the ground under it, and the soaps.
THEMES = {
    "sunrise": {"sky": [0.62, 0.74, 0.98], "horizon": [1.0, 0.86, 0.9], "track": [0.52, 0.56, 0.74],
                "ground": [0.86, 0.8, 0.96], "soaps": ["pink", "lemon", "sky", "mint", "lilac"]},
    "lagoon": {"sky": [0.36, 0.74, 0.86], "horizon": [0.84, 0.98, 0.94], "track": [0.4, 0.6, 0.66],
               "ground": [0.66, 0.88, 0.86], "soaps": ["mint", "sky", "lilac", "lemon"]},
    "candy": {"sky": [0.82, 0.56, 0.9], "horizon": [1.0, 0.88, 0.82], "track": [0.6, 0.46, 0.66],
              "ground": [0.96, 0.8, 0.9], "soaps": ["pink", "lilac", "lemon", "peach"]},
    "dusk": {"sky": [0.3, 0.28, 0.58], "horizon": [1.0, 0.66, 0.52], "track": [0.42, 0.36, 0.56],
             "ground": [0.6, 0.48, 0.66], "soaps": ["peach", "coral", "lilac", "lemon"]},
    "night": {"sky": [0.06, 0.08, 0.24], "horizon": [0.34, 0.3, 0.56], "track": [0.3, 0.32, 0.48],
              "ground": [0.18, 0.2, 0.34], "soaps": ["sky", "mint", "pink", "lemon"]},
}


def theme_materials():
    """Every soap colour (plain and with a shine band) and each theme's track and ground."""
    materials = {}
    for name, (base, glow) in SOAP_COLOURS.items():
        materials[soap_material(name)] = {"colors": {"_BaseColor": base + [1], "_EmissionColor": glow + [1]}}
        # The shine: the block's own colour with a white band swept across it (ShinyShader).
        materials[shine_material(name)] = {
            "colors": {"_BaseColor": base + [1], "_EmissionColor": glow + [1], "MAIN_COLOR": [1, 1, 1, 0.85]},
            "floats": {"EDGE_1": 0, "EDGE_2": 0, "TEXTURE_OFFSET": 0, "TEXTURE_ROTATION": 35,
                       "_Smoothness": 0.8}}
    for name, theme in THEMES.items():
        materials[f"Track {name.title()}"] = {"colors": {"_BaseColor": theme["track"] + [1]},
                                              "floats": {"_Smoothness": 0.2}}
        materials[f"Ground {name.title()}"] = {"colors": {"_BaseColor": theme["ground"] + [1]},
                                               "floats": {"_Smoothness": 0.1}}
    return materials


def soap_material(colour):
    return "Soap" + colour.title()


def shine_material(colour):
    return f"Soap{colour.title()} Shine"


# ---- The level table ----
# Pieces per block of each shape, as `sudsy soap` cuts them (checked against the bake).
PIECES = {"bar": 36, "slab": 56, "tower": 48, "log": 52, "oval": 16, "jelly": 10}


def soap(z, shape, look="plain"):
    """A soap block at z: a shape of the bake, plain or shiny (a shine sweeps it as the player
    nears); a jelly block always squashes when first cut."""
    return {"kind": "soap", "z": z, "shape": shape, "look": "jelly" if shape == "jelly" else look}


def wall(z, kind="plain", **params):
    """A wall at z. Kinds: plain; bob (rises out of the track and sinks back on a timer); slide
    (slides to and fro across the track); shake (shakes as the player nears); closing (slides in
    from the side as the player nears); gate (sinks into the track when the countdown ends)."""
    return {"kind": "wall", "z": z, "type": kind, **params}


def course(*steps, start=10.0):
    """What stands on a track, from `start` on, in order:
        ("soap", count, shapes[, step[, look]])  blocks `step` apart (4.8 unless given), their
                                                 shapes cycling through `shapes`;
        ("wall", kind[, params])                 a wall, with room before and after it;
        ("gap", length)                          open track.
    """
    items, z = [], start
    for step in steps:
        if step[0] == "soap":
            count, shapes = step[1], step[2]
            spacing = step[3] if len(step) > 3 else 4.8
            look = step[4] if len(step) > 4 else "plain"
            for i in range(count):
                items.append(soap(z, shapes[i % len(shapes)], look))
                z += spacing
        elif step[0] == "wall":
            # Clear of the block before it (its back is at most 1.05 behind its middle) and of the
            # one after, so a lift just in time takes no soap and the next press finds soap.
            z += 0.8
            items.append(wall(z, step[1], **(step[2] if len(step) > 2 else {})))
            z += 4.2
        else:
            z += step[1]
    return items


def level(title, theme, course_items, news="", speed=0.0, fever_speed=0.0, finish_gap=12, countdown=False,
          erupt=False, ducks=False, bubbles=False):
    finish = max(item["z"] for item in course_items) + finish_gap
    return {"title": title, "theme": theme, "course": sorted(course_items, key=lambda item: item["z"]),
            "news": news, "speed": speed, "fever_speed": fever_speed, "finish": finish, "countdown": countdown,
            "erupt": erupt, "ducks": ducks, "bubbles": bubbles}


W = ("wall", "plain")


def kind(name, **params):
    return ("wall", name, params)


LEVELS = [
    # 1-4, sunrise: a gentle start. No walls, then single walls, then the first fever.
    # Light on purpose: the first level is also what the game loads first.
    level("FIRST CUTS", "sunrise", course(("soap", 8, ["bar"], 6)), news="HOLD TO CUT THE SOAP"),
    level("MIND THE WALL", "sunrise",
          course(("soap", 6, ["bar"], 6), W, ("soap", 5, ["bar"], 6), W, ("soap", 3, ["bar"], 6)),
          news="LIFT BEFORE THE WALLS!"),
    level("FEVER!", "sunrise",
          course(("soap", 12, ["slab"], 4.6), W, ("soap", 2, ["bar"]), W, ("soap", 4, ["bar"]), W,
                 ("soap", 3, ["bar"])),
          news="FILL THE BAR, THEN LET GO!"),
    level("ROUND SOAP", "sunrise",
          course(("soap", 14, ["log", "log", "oval"], 4.4), W, ("soap", 4, ["log", "oval"]), W, ("soap", 3, ["log"]),
                 W, ("soap", 2, ["oval", "log"])),
          news="NEW: ROUND SOAP", erupt=True),
    # 5-8, lagoon: new things, one at a time.
    level("TALL STACKS", "lagoon",
          course(("soap", 11, ["tower", "log"], 4.3), W, ("soap", 5, ["tower", "log"]), W,
                 ("soap", 4, ["tower", "log"]), W, ("soap", 3, ["tower"])),
          news="NEW: TALL STACKS"),
    level("WOBBLY WALLS", "lagoon",
          course(("soap", 7, ["slab"], 4.6), kind("shake"), ("soap", 6, ["slab", "bar"], 4.6), kind("shake"),
                 ("soap", 4, ["bar"]), kind("shake"), ("soap", 3, ["bar", "log"])),
          news="NEW: WOBBLY WALLS"),
    level("POP-UP WALLS", "lagoon",
          course(("soap", 7, ["slab"], 4.6), kind("bob", duration=0.9), ("soap", 6, ["slab", "log"], 4.6),
                 kind("bob", duration=0.8), ("soap", 4, ["log"]), kind("bob", duration=0.7),
                 ("soap", 3, ["bar"])),
          news="NEW: WALLS THAT POP UP"),
    level("SLIDING WALLS", "lagoon",
          course(("soap", 7, ["slab", "log"], 4.6), kind("slide", duration=1.1), ("soap", 6, ["slab"], 4.6),
                 kind("slide", duration=1.0), ("soap", 4, ["log"]), kind("slide", duration=0.9),
                 ("soap", 3, ["bar"])),
          news="NEW: SLIDING WALLS", erupt=True),
    # 9-12, candy: a little faster; soap and walls with something to them.
    level("SHINY SOAP", "candy",
          course(("soap", 4, ["slab"], 4.6), ("soap", 3, ["bar"], 4.6, "shiny"), kind("bob", duration=0.8),
                 ("soap", 5, ["slab", "log"], 4.6), W, ("soap", 3, ["bar"], 4.8, "shiny"), kind("bob", duration=0.7),
                 ("soap", 3, ["slab"]), W, ("soap", 3, ["log"], 4.8, "shiny")),
          news="SHINY SOAP GLEAMS AS YOU COME", speed=7.5),
    level("JELLY SOAP", "candy",
          course(("soap", 4, ["slab"], 4.6), ("soap", 1, ["jelly"]), ("soap", 4, ["slab"], 4.6), ("soap", 1, ["jelly"]),
                 ("soap", 3, ["slab"], 4.6), kind("shake"), ("soap", 1, ["jelly"]), ("soap", 4, ["slab", "bar"]),
                 kind("slide", duration=1.0), ("soap", 2, ["jelly"]), ("soap", 3, ["bar"]), W,
                 ("soap", 2, ["jelly", "bar"])),
          news="NEW: JELLY SOAP", speed=7.5),
    level("COUNTDOWN", "candy",
          course(("soap", 5, ["bar"]), kind("gate"), ("soap", 8, ["slab"], 4.6), W, ("soap", 4, ["log"]),
                 kind("bob", duration=0.8), ("soap", 3, ["slab"]), W, ("soap", 3, ["bar"])),
          news="WAIT FOR GO!", speed=7.5, countdown=True),
    level("CLOSING WALLS", "candy",
          course(("soap", 8, ["slab", "tower"], 4.6), kind("closing"), ("soap", 5, ["slab"], 4.6), kind("closing"),
                 ("soap", 4, ["tower", "bar"]), W, ("soap", 3, ["slab"]), kind("closing"), ("soap", 3, ["bar"])),
          news="NEW: WALLS CLOSE IN", speed=7.5, erupt=True),
    # 13-16, dusk: faster still, and the walls come in twos.
    level("DUCK PARADE", "dusk",
          course(("soap", 9, ["oval", "slab", "slab"], 4.6), kind("bob", duration=0.8), ("soap", 5, ["slab"], 4.6), W,
                 ("soap", 4, ["log", "log"]), kind("slide", duration=0.9), ("soap", 3, ["slab"]), W,
                 ("soap", 3, ["bar"])),
          news="QUACK!", speed=8.0, ducks=True, bubbles=True),
    level("FAST LANE", "dusk",
          course(("soap", 9, ["slab"], 4.8), W, ("soap", 3, ["bar", "slab"]), W, ("soap", 3, ["log"]),
                 kind("shake"), ("soap", 2, ["slab"]), W, ("soap", 3, ["bar"]), kind("shake"), ("soap", 2, ["slab"]), W,
                 ("soap", 2, ["bar"]), W, ("soap", 2, ["slab"])),
          news="FASTER!", speed=9.0, fever_speed=13.5),
    level("DOUBLE WALLS", "dusk",
          course(("soap", 9, ["slab", "bar"], 4.8), W, W, ("soap", 4, ["slab"]), W, W, ("soap", 3, ["log", "bar"]),
                 kind("shake"), kind("shake"), ("soap", 3, ["slab"]), kind("bob", duration=0.8), W,
                 ("soap", 3, ["bar"]), W, W, ("soap", 2, ["slab"])),
          news="NEW: WALLS IN PAIRS", speed=9.0, fever_speed=13.5),
    level("WALL FLING", "dusk",
          course(("soap", 10, ["slab"], 4.6), W, ("soap", 1, ["bar"]), W, ("soap", 1, ["bar"]), W,
                 ("soap", 6, ["slab", "log"], 4.6), kind("shake"), ("soap", 3, ["bar", "slab"]),
                 kind("slide", duration=0.75), ("soap", 3, ["slab"]), kind("bob", duration=0.7), ("soap", 3, ["bar"]), W,
                 ("soap", 2, ["slab"]), kind("bob", duration=0.6), ("soap", 2, ["bar"])),
          news="FEVER FLINGS WALLS AWAY", speed=9.0, fever_speed=13.5, erupt=True),
    # 17-20, night: everything, together, fast.
    level("POP-UP RUSH", "night",
          course(("soap", 9, ["slab", "tower"], 4.8), kind("bob", duration=0.7), ("soap", 3, ["slab"]),
                 kind("bob", duration=0.6), ("soap", 3, ["log", "slab"]), kind("bob", duration=0.65),
                 kind("bob", duration=0.55), ("soap", 3, ["slab"]), kind("bob", duration=0.6), ("soap", 2, ["bar"]),
                 W, ("soap", 2, ["slab"]), kind("bob", duration=0.5), ("soap", 2, ["bar"]),
                 kind("bob", duration=0.55), ("soap", 2, ["slab"])),
          news="POP-UPS, FAST", speed=9.0, fever_speed=13.5, ducks=True),
    level("SLIDE AND SHAKE", "night",
          course(("soap", 9, ["slab", "log"], 4.8), kind("slide", duration=0.8), ("soap", 3, ["slab"]),
                 kind("shake"), kind("closing"), ("soap", 3, ["log", "slab"]), kind("slide", duration=0.7),
                 ("soap", 3, ["slab"]), kind("closing"), kind("shake"), ("soap", 2, ["bar"]),
                 kind("slide", duration=0.7), ("soap", 2, ["slab"]), kind("closing"), ("soap", 2, ["bar"]),
                 kind("shake"), ("soap", 2, ["slab"])),
          news="EVERYTHING MOVES", speed=9.5, fever_speed=14.0, bubbles=True),
    level("THE GAUNTLET", "night",
          course(("soap", 9, ["slab", "tower"], 4.8), W, W, ("soap", 3, ["slab"], 4.8, "shiny"),
                 kind("bob", duration=0.6), ("soap", 3, ["jelly", "slab"]), kind("closing"), kind("slide", duration=0.7),
                 ("soap", 3, ["slab"]), W, kind("bob", duration=0.55), ("soap", 2, ["bar"]), kind("shake"), W,
                 ("soap", 2, ["slab"]), kind("slide", duration=0.6), ("soap", 2, ["bar"]), W, ("soap", 2, ["slab"])),
          news="HOLD YOUR NERVE", speed=9.5, fever_speed=14.0),
    level("GRAND FINALE", "night",
          course(("soap", 5, ["bar"], 4.8, "shiny"), kind("gate"), ("soap", 8, ["slab", "log"], 4.8), W, W,
                 ("soap", 3, ["slab", "jelly"]), kind("bob", duration=0.6), ("soap", 3, ["tower"]), kind("closing"),
                 ("soap", 3, ["slab"]), kind("slide", duration=0.7), kind("shake"), ("soap", 3, ["log"], 4.8, "shiny"),
                 W, kind("bob", duration=0.5), ("soap", 3, ["slab"]), W, W, ("soap", 2, ["bar"]),
                 kind("closing"), ("soap", 2, ["slab"]), kind("slide", duration=0.6), ("soap", 2, ["bar"])),
          news="THE LAST ONE!", speed=10.0, fever_speed=14.5, countdown=True, erupt=True, ducks=True,
          bubbles=True),
]


def pieces_before(layout, z):
    return sum(PIECES[item["shape"]] for item in layout["course"] if item["kind"] == "soap" and item["z"] < z)


def check(levels):
    """The rules the table keeps: fever within reach before the middle of every level from the
    third on (501 cuts fill the bar, with room for a lift or two), walls never on a block."""
    for number, layout in enumerate(levels, 1):
        before = pieces_before(layout, layout["finish"] / 2)
        walls = sum(1 for item in layout["course"] if item["kind"] == "wall")
        print(f"level {number:2} {layout['title']:<16} {layout['finish']:6.1f} long, "
              f"{pieces_before(layout, 1e9):5} pieces ({before} before the middle), {walls} walls")
        if number >= 3 and before < 560:
            raise SystemExit(f"level {number} ({layout['title']}): only {before} pieces before its middle; "
                             "fever needs 501, and a lift or two takes some")
        soaps = [item["z"] for item in layout["course"] if item["kind"] == "soap"]
        for item in layout["course"]:
            if item["kind"] == "wall" and any(abs(item["z"] - z) < 2.4 for z in soaps):
                raise SystemExit(f"level {number}: the wall at z {item['z']} stands on a block")


# ---- Soap blocks, from the pre-slicer ----
def bake_soap():
    """Cuts the soap shapes as a designer does: `sudsy soap` lays the pre-slicer's grid over each
    and cuts it with the mesh slicer (see app/soap_bake.h)."""
    sudsy = os.environ.get("SUDSY", os.path.join(REPO, "build", "sudsy"))
    if not os.access(sudsy, os.X_OK):
        raise SystemExit(f"make_content: {sudsy} is not built; run scripts/build first (or set SUDSY)")
    baked = json.loads(subprocess.run([sudsy, "soap", "--out", "-"], check=True, capture_output=True,
                                      text=True).stdout)
    for name, count in PIECES.items():
        got = len(baked["shapes"][name.title()]["pieces"])
        if got != count:
            raise SystemExit(f"make_content: the bake cuts a {name} into {got} pieces, the table counts {count}")
    return baked


def soap_prefab_path(shape, colour, look):
    return f"prefabs/soap/{shape}_{colour}" + ("" if look == "plain" else f"_{look}") + ".json"


def soap_shape_path(shape, look):
    return f"prefabs/soap/shapes/{shape}" + ("" if look == "plain" else f"_{look}") + ".json"


def soap_colour_prefab(baked, shape, colour, look):
    """A soap block of `shape` in `colour`: its shape's block (read once, however many colours a level
    places) with the colour put on its base, its pieces and its glaze."""
    data = baked["shapes"][shape.title()]
    overrides = {"Bottom": {"MeshRenderer": {"sharedMaterials": [soap_material(colour)]}}}
    for piece in data["pieces"]:
        overrides[piece["name"]] = {"MeshRenderer": {"sharedMaterials": [soap_material(colour)]}}
    if look == "shiny":
        overrides["Shine"] = {"MeshRenderer": {"sharedMaterials": [shine_material(colour)]}}
    return {"version": 1, "root": {"prefab": soap_shape_path(shape, look), "overrides": overrides}}


def soap_prefab(baked, shape, colour, look):
    """A soap block of `shape` in `colour`: its pieces, each with a box collider, a frozen body, its
    mesh, and a SoapPiece; tagged "Sliceable" on the soap layer."""
    data = baked["shapes"][shape.title()]
    size = data["size"]
    material = soap_material(colour)
    root = "Soap"
    pieces = []
    for piece in data["pieces"]:
        extent = piece["size"]
        volume = extent[0] * extent[1] * extent[2]
        parts = [
            # A hair smaller than the piece, so still pieces never touch (no contacts to solve).
            component("BoxCollider", size=[round(max(e - 0.012, e * 0.94), 3) for e in extent]),
            component("Rigidbody", mass=round(min(1.2, max(0.15, volume * 4.8)), 3), constraints="FreezeAll"),
            *renderer(piece["mesh"], material),
            component("SoapPiece"),
        ]
        if look == "jelly":
            # The block's one squash, reshaping this piece's own mesh while the wobble lasts.
            parts.append(component("Deformable", enabled=False,
                                   deformers=[{"object": root, "component": "SquashAndStretchDeformer"}]))
        pieces.append(obj(piece["name"], parts, position=piece["position"], tag="Sliceable", layer=9))
    bottom = obj("Bottom", renderer("Cube", material), position=[0, 0.02, 0],
                 scale=[size[0] + 0.1, 0.04, size[2] + 0.1])
    children = [bottom] + pieces
    parts = [component("Soap", bottom=f"{root}/Bottom", pieces=[f"{root}/{p['name']}" for p in data["pieces"]],
                       materials=[soap_material(c) for c in SOAP_COLOURS], destroyDelay=1.3)]
    if look == "jelly":
        half = size[1] / 2
        parts += [component("SquashAndStretchDeformer", curvature=0, top=half, bottom=-half),
                  component("SquashOnCut", soap=root, deformer=root,
                            pieces=[{"object": f"{root}/{p['name']}", "component": "Deformable"}
                                    for p in data["pieces"]],
                            squash=-0.45, time=0.7)]
    if look == "shiny":
        # A glaze over the whole block that a band of light sweeps across as the player nears.
        grow = 1.015
        children.append(obj("Shine", [*renderer(data["whole"], shine_material(colour)), component("ShinyShader")],
                            scale=[grow, grow, grow]))
        parts.append(component("LevelTrigger", when="PlayerNear", distance=15.0, once=True,
                               actions=[call(f"{root}/Shine", "ShinyAndBlink", component_type="ShinyShader")]))
    return {"version": 1, "root": obj(root, parts, children)}


# ---- Walls ----
WALL_SIZE = [4.4, 2.5, 0.4]
WALL_Y = 1.25  # its middle, standing on the track
SUNK = -2.7    # how far a wall drops to lie wholly under the track


def wall_body(name="Wall", size=None, material="Wall", extra=(), **placement):
    return obj(name, [
        component("BoxCollider", size=[1, 1, 1]),
        component("Rigidbody", mass=2, constraints="FreezeAll"),
        *renderer("Cube", material),
        component("WallKnock"),
        *extra,
    ], scale=size or WALL_SIZE, tag="Wall", layer=10, **placement)


def wall_prefabs():
    """The wall kinds, each a prefab; a level places them and sets their timing by overrides."""
    half = [2.0, 2.5, 0.4]
    return {
        "plain": wall_body(position=[0, WALL_Y, 0]),
        # Up, then down into the track and up again, one swing every `duration` seconds.
        "bob": wall_body(position=[0, WALL_Y, 0],
                         extra=[component("FloatingObject", offset=[0, SUNK, 0], duration=0.9, autoStart=True)]),
        # Narrower, sliding from one edge of the track to the other and back.
        "slide": wall_body(size=half, position=[-2.2, WALL_Y, 0],
                           extra=[component("FloatingObject", offset=[4.4, 0, 0], duration=1.0, autoStart=True)]),
        # Shakes hard as the player nears: a warning that it is there.
        "shake": wall_body(position=[0, WALL_Y, 0], extra=[
            component("Vibrator", shakeAmount=0.2, shakeInterval=0.08, repeatTimes=6, _x=True, _y=True),
            component("LevelTrigger", when="PlayerNear", distance=14.0, once=True,
                      actions=[call("Wall", "Shake", component_type="Vibrator")])]),
        # Waits beside the track and slides across it as the player nears.
        "closing": obj("Closing Wall", [
            component("LevelTrigger", when="PlayerNear", distance=15.0, once=True,
                      actions=[call("Closing Wall/Wall", "Begin", component_type="ApproachStarter")]),
        ], [
            wall_body(position=[5.2, WALL_Y, 0], extra=[
                component("Approacher"),
                component("ApproachStarter", target="Closing Wall/Stop", smoothTime=0.22, stopThreshold=0.02)]),
            obj("Stop", position=[0, WALL_Y, 0]),
        ]),
        # Stands across the track until the countdown ends, then sinks into it.
        "gate": obj("Gate", [
            component("LevelTrigger", when="Event", event="CountDownEnd", once=True,
                      actions=[call("Gate/Wall", "Begin", component_type="ApproachStarter")]),
        ], [
            wall_body(position=[0, WALL_Y, 0], extra=[
                component("Approacher"),
                component("ApproachStarter", target="Gate/Down", smoothTime=0.15, stopThreshold=0.02)]),
            obj("Down", position=[0, WALL_Y + SUNK, 0]),
        ]),
    }


def wall_instance(item, index):
    kind = item["type"]
    # An instance's position replaces its prefab root's: a wall's own keeps it standing on the track.
    root = wall_prefabs()[kind]["transform"]["position"] if "transform" in wall_prefabs()[kind] else [0, 0, 0]
    placed = instance(f"prefabs/walls/{kind}.json", f"Wall {index}", [root[0], root[1], item["z"]])
    if kind in ("bob", "slide") and "duration" in item:
        placed["overrides"] = {"": {"FloatingObject": {"duration": item["duration"]}}}
    return placed


# ---- Decorations and moments ----
def ducks(length, at):
    """Rubber ducks swimming a loop beside the track (a path they follow)."""
    def duck(i, side):
        return obj(f"Duck {i + 1}", [
            *renderer("Sphere", "Duck"),
            component("PathFollower", pathCreator=f"{at}Ducks/Pond", speed=3.0 + 0.4 * i, updateRotation=True,
                      endOfPath="Loop", distanceTravelled=i * length / 3),
        ], [obj("Head", renderer("Sphere", "Duck"), position=[0, 0.55, 0.35], scale=[0.6, 0.6, 0.6]),
            obj("Beak", renderer("Cube", "Beak"), position=[0, 0.5, 0.72], scale=[0.25, 0.1, 0.3])],
                   scale=[1.05, 0.75, 1.35])
    # Up one side of the track and back down the other, a little below its edge.
    anchors = [[-3.3, -0.1, 4], [-3.3, -0.1, length - 4], [3.3, -0.1, length - 4], [3.3, -0.1, 4]]
    return obj("Ducks", [], [
        obj("Pond", [component("PathCreator", anchors=anchors, autoControlLength=0.3)]),
        *[duck(i, i % 2) for i in range(6)],
    ])


def bubbles(length, at):
    """A row of bubbles along each edge of the track, laid out on a path when the level starts."""
    def row(name, x):
        count = int((length - 10) / 6)
        children = [obj(f"Bubble {i + 1}", renderer("Sphere", "Bubble"), scale=[0.7, 0.7, 0.7])
                    for i in range(count)]
        return obj(name, [
            component("PathCreator", anchors=[[x, 0.6, 6], [x, 0.6, length - 4]], autoControlLength=0),
            component("ObjectPlacer", pathCreator=f"{at}Bubbles/{name}", updateChild=True,
                      gap=[0, 0, 6], count=[1, 1, count]),
        ], children)
    return obj("Bubbles", [component("LevelTrigger", when="Start", once=True, actions=[
        call(f"{at}Bubbles/Left", "UpdateChildren", component_type="ObjectPlacer"),
        call(f"{at}Bubbles/Right", "UpdateChildren", component_type="ObjectPlacer")])],
        [row("Left", -2.9), row("Right", 2.9)])


def eruption(at):
    """A burst of soap bubbles from the finish line, on the level's completion."""
    here = f"{at}Eruption"
    return obj("Eruption", [
        component("ObjectPool", prefab=f"{here}/Bubble"),
        component("ObjectErupt", objectPool=here, target=f"{here}/Target", spreadRadius=5),
        component("LevelTrigger", when="Event", event="LevelComplete", once=True,
                  actions=[call(here, "Spread", component_type="ObjectErupt")]),
    ], [
        obj("Bubble", renderer("Sphere", "Bubble"), scale=[0.5, 0.5, 0.5], active=False),
        obj("Target", position=[0, 5, 9]),
    ], position=[0, 1, 0])


def countdown():
    """3, 2, 1, GO! on the in-game panel from the first touch; its end sinks the gates."""
    return obj("Countdown", [component("CountDownLabel", label="Level Kit/UI/In Game Panel/Countdown",
                                       stringList=["3", "2", "1", "GO!"], UID="gate", startEvent="LevelStart",
                                       endEvent="CountDownEnd")])


# ---- Levels ----
def level_objects(number, layout, at=""):
    """The objects of level `number`: its track, course, finish and record. `at` is the path of the
    object holding them ("" at the top of a scene)."""
    theme = THEMES[layout["theme"]]
    length = layout["finish"] + 20
    name = layout["theme"].title()
    objects = [obj("Track", [component("BoxCollider"), *renderer("Cube", f"Track {name}")],
                   position=[0, -0.5, length / 2 - 5], scale=[5, 1, length], static=True),
               obj("Ground", renderer("Plane", f"Ground {name}"), position=[0, -3, length / 2],
                   scale=[16, 1, length / 10 + 8], static=True)]
    palette = theme["soaps"]
    blocks = walls = 0
    for item in layout["course"]:
        if item["kind"] == "soap":
            colour = palette[(blocks + number) % len(palette)]
            blocks += 1
            objects.append(instance(soap_prefab_path(item["shape"], colour, item["look"]), f"Soap {blocks}",
                                    [0, 0, item["z"]]))
        else:
            walls += 1
            objects.append(wall_instance(item, walls))
    finish = layout["finish"]
    objects.append(instance("prefabs/finish.json", "Finish", [0, 0, finish]))
    if layout["erupt"]:
        objects.append(eruption(at) | {"transform": {"position": [0, 1, finish]}})
    if layout["countdown"]:
        objects.append(countdown())
    if layout["ducks"]:
        objects.append(ducks(finish, at))
    if layout["bubbles"]:
        objects.append(bubbles(finish, at))
    objects.append(obj("Level Start", position=[0, 0, 0]))
    objects.append(obj("Level Info", [
        component("LevelInfo", number=number, title=layout["title"], news=layout["news"],
                  normalSpeed=layout["speed"], feverSpeed=layout["fever_speed"]),
        component("LevelTheme", skyColor=theme["sky"], horizonColor=theme["horizon"]),
    ]))
    return objects


def used_soaps(levels):
    """(shape, colour, look) of every block the levels place."""
    used = set()
    for number, layout in enumerate(levels, 1):
        palette = THEMES[layout["theme"]]["soaps"]
        blocks = 0
        for item in layout["course"]:
            if item["kind"] == "soap":
                used.add((item["shape"], palette[(blocks + number) % len(palette)], item["look"]))
                blocks += 1
    return sorted(used)


def write_prefabs(baked, levels):
    """The soap blocks the levels use, and the wall kinds."""
    soap_dir = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "prefabs", "soap")
    if os.path.isdir(soap_dir):
        shutil.rmtree(soap_dir)
    shapes = {}  # (shape, look): the first colour used, which the shape's own block is made in
    for shape, colour, look in used_soaps(levels):
        shapes.setdefault((shape, look), colour)
        write(soap_prefab_path(shape, colour, look), soap_colour_prefab(baked, shape, colour, look), compact=True)
    for (shape, look), colour in shapes.items():
        write(soap_shape_path(shape, look), soap_prefab(baked, shape, colour, look), compact=True)
    for kind, root in wall_prefabs().items():
        write(f"prefabs/walls/{kind}.json", {"version": 1, "root": root})


def soap_meshes(baked, levels):
    """The bake's meshes the levels use, for the asset library: the pieces of every shape placed,
    and the whole shape only where a shine glazes it."""
    used = used_soaps(levels)
    wanted = set()
    for shape, _, look in used:
        data = baked["shapes"][shape.title()]
        wanted.update(piece["mesh"] for piece in data["pieces"])
        if look == "shiny":
            wanted.add(data["whole"])
    return {name: mesh for name, mesh in baked["meshes"].items() if name in wanted}
