#!/usr/bin/env python3
"""Writes the placeholder skeletons the game loads (JSON + atlas) into assets/.

No skeleton art exists, so every pair the game names is generated here from
the table at the bottom: a root bone (plus any bones an entry adds), one slot
per name the game looks up, each with a region attachment in its own colour
placed where the game expects that part to show, and the animations the game
plays. Run it again after changing the table; the output is deterministic.

The atlas page pictures ("<name>.png") are left missing on purpose: the
engine draws a placeholder for a missing picture, and the size table
(assets/placeholder-sizes.tsv) makes each page plain white, so a region shows
exactly its attachment's colour.

Usage: scripts/make_placeholder_skeletons.py [--out DIR] [NAME ...]
"""
import argparse
import colorsys
import json
import os
import sys
import zlib

PAGE_SIZE = 256
REGION_SIZE = 8  # pixels of the (white) page each region samples
REGION_PITCH = 12
REGION_MARGIN = 4  # keeps clear of the placeholder's darker border


# --- helpers -------------------------------------------------------------------

def rgba(r, g, b, a=1.0):
    return "%02x%02x%02x%02x" % tuple(max(0, min(255, round(v * 255))) for v in (r, g, b, a))


def hue_colour(hue, sat=0.65, val=0.95):
    return rgba(*colorsys.hsv_to_rgb(hue % 1.0, sat, val))


def name_hue(name):
    """A stable hue per name, so neighbouring slots differ."""
    return (zlib.crc32(name.encode()) % 997) / 997.0


class Part:
    """One slot: its region (centre x, centre y, width, height in skeleton
    units), its colour, its bone, and whether it shows in the set-up pose."""

    def __init__(self, name, rect, colour, bone="root", shown=True):
        self.name, self.rect, self.colour, self.bone, self.shown = name, rect, colour, bone, shown


def to_skeleton(rect, origin, scale):
    """A design rectangle as (centre x, centre y, width, height) in the
    skeleton's own units, for a node at `origin` drawn at `scale`."""
    x0, y0, x1, y1 = rect
    ox, oy = origin
    return ((x0 + x1) / 2 - ox) / scale, ((y0 + y1) / 2 - oy) / scale, (x1 - x0) / scale, (y1 - y0) / scale


# --- hair --------------------------------------------------------------------------
# Design rectangles around the bride's head: her face stands at (380, 840),
# an oval 200 wide from the chin at 774 to the hairline at 880, so hair frames
# it (a cap from the hairline up, locks at the sides) rather than covering it,
# and the crown (its foot at about 875) stands on the cap.

CAP = (268, 876, 492, 1000)
STYLE_PARTS = {
    1: [(238, 640, 284, 965), (476, 640, 522, 965)],  # long locks
    2: [(338, 1000, 422, 1062), (254, 820, 284, 960), (476, 820, 506, 960), (290, 868, 470, 890)],  # bun, sides, fringe
    3: [(234, 722, 284, 962), (476, 722, 526, 962), (300, 1004, 460, 1032)],  # waves, top wave
    4: [(488, 700, 560, 985), (256, 860, 282, 962)],  # ponytail, side lock
}
HAIR_BROWN = {1: 0.07, 2: 0.09, 3: 0.05, 4: 0.11}  # hue of each plain style
HAIR_COLOURS = {1: 0.0, 2: 0.14, 3: 0.9, 4: 0.6, 5: 0.77, 6: 0.33}  # hue of colours 1..6
DECORATION_RECT = (286, 966, 330, 1006)
PIN_RECT = (436, 950, 470, 986)


def hair_style_parts(origin, scale):
    """The style skeleton "Hair_": every slot the salon lists, in draw order
    (plain under coloured, decorations and pins on top), plus the extra
    coloured pieces the scenes fade in by style."""
    parts = []

    def add(name, rect, colour, shown=True):
        parts.append(Part(name, to_skeleton(rect, origin, scale), colour, shown=shown))

    for s in range(1, 5):
        add("%d_D" % s, CAP, hue_colour(HAIR_BROWN[s], 0.7, 0.55))
    for s in range(1, 5):
        for k, rect in enumerate(STYLE_PARTS[s], 1):
            add("%d_D_%d" % (s, k), rect, hue_colour(HAIR_BROWN[s] + 0.01 * k, 0.7, 0.45 + 0.05 * k))
    for s in range(1, 5):
        for c in range(1, 7):
            add("%d_C%d" % (s, c), CAP, hue_colour(HAIR_COLOURS[c], 0.75, 0.95))
    for s in range(1, 5):
        for c in range(1, 7):
            for k, rect in enumerate(STYLE_PARTS[s], 1):
                add("%d_C%d_%d" % (s, c, k), rect, hue_colour(HAIR_COLOURS[c] + 0.02 * k, 0.6, 0.9))
    # Extra pieces: colour 3's shine and colour 4's streak on each style. The
    # salon hides only the slots it lists, so these start hidden.
    add("3_C_3", (340, 980, 420, 994), hue_colour(HAIR_COLOURS[3], 0.3, 1.0), shown=False)
    for s in range(1, 5):
        add("4_C%d_4" % s, (300 + 12 * s, 940, 316 + 12 * s, 1000), hue_colour(HAIR_COLOURS[4] + 0.05 * s, 0.4, 1.0),
            shown=False)
    for s in range(1, 5):
        for d in range(1, 6):
            add("%d_De_%d" % (s, d), DECORATION_RECT, hue_colour(0.12 + 0.17 * d, 0.5, 1.0))
    for s in range(1, 5):
        for p in range(1, 7):
            add("%d_%d" % (s, p), PIN_RECT, hue_colour(0.5 + 0.13 * p, 0.45, 1.0))
    return parts


def hair_grow_parts(origin, scale):
    """The grow skeleton "Hair_Psd": the hair that grows from the potion."""
    rects = [
        ("Hair", (226, 876, 534, 1010), 0.08, 0.6),  # the combed hair, one piece
        ("Hair_1", (224, 520, 282, 992), 0.06, 0.5),  # left curtain
        ("Hair_2", (478, 520, 536, 992), 0.06, 0.5),  # right curtain
        ("Hair_3", (258, 878, 502, 1012), 0.07, 0.55),  # top
        ("Hair_2_", (284, 866, 476, 892), 0.09, 0.6),  # fringe
        ("2_Hair_1", (204, 450, 234, 900), 0.05, 0.45),
        ("2_Hair_2", (526, 450, 556, 900), 0.05, 0.45),
        ("2_Hair_3", (238, 430, 270, 522), 0.1, 0.5),
        ("2_Hair_4", (490, 430, 522, 522), 0.1, 0.5),
    ]
    return [Part(n, to_skeleton(r, origin, scale), hue_colour(h, 0.75, v)) for n, r, h, v in rects]


# --- jewellery -----------------------------------------------------------------------
# The character of the jewellery series, in design units: the saved crown is
# laid on at (389, 560) and the bracelet at (220, 258) at a tenth of the board's
# size, so her head stands under the crown's place and her left wrist under the
# bracelet's.

JEWELLERY_PARTS = [
    ("legs", (330, -100, 418, 110), 0.08, 0.55, 0.85),
    ("skirt", (262, 90, 486, 330), 0.92, 0.55, 0.95),
    ("body", (300, 310, 448, 520), 0.9, 0.45, 0.95),
    ("left_arm", (180, 270, 226, 500), 0.07, 0.45, 0.95),
    ("right_arm", (522, 270, 568, 500), 0.07, 0.45, 0.95),
    ("left_shoulder", (180, 456, 306, 510), 0.9, 0.45, 0.95),
    ("right_shoulder", (442, 456, 568, 510), 0.9, 0.45, 0.95),
    ("hair_back", (286, 560, 462, 740), 0.08, 0.75, 0.5),
    ("neck", (356, 500, 392, 560), 0.07, 0.4, 0.95),
    ("head", (306, 540, 442, 720), 0.07, 0.35, 0.98),
    ("left_eye", (336, 626, 356, 646), 0.6, 0.7, 0.5),
    ("right_eye", (392, 626, 412, 646), 0.6, 0.7, 0.5),
    ("mouth", (358, 578, 390, 592), 0.98, 0.7, 0.85),
    ("fringe", (300, 690, 448, 728), 0.08, 0.75, 0.55),
]


def jewellery_parts(origin, scale):
    return [Part(n, to_skeleton(r, origin, scale), hue_colour(h, sat, val)) for n, r, h, sat, val in JEWELLERY_PARTS]


# --- photo show companions -------------------------------------------------------
# In each skeleton's own units with the feet at the origin; the show places
# them at their feet (the horse and the prince mirrored, so "front" is +x).
# Each animation moves the whole figure its own way, so a player can tell
# which one plays.

COMPANION_PARTS = {
    # Mirrored at x 189, so -150..170 here lies between the window's left edge
    # and the bride's bag.
    "Horse_Sitting": [
        ("tail", (-150, 40, -112, 200), 0.07, 0.6, 0.35),
        ("body", (-125, 0, 92, 180), 0.08, 0.55, 0.75),
        ("back_leg", (-116, 0, -24, 80), 0.08, 0.6, 0.6),
        ("front_leg", (40, 0, 86, 150), 0.08, 0.6, 0.65),
        ("neck", (48, 130, 110, 290), 0.08, 0.5, 0.8),
        ("mane", (24, 170, 58, 310), 0.07, 0.7, 0.4),
        ("head", (56, 250, 170, 320), 0.08, 0.45, 0.85),
        ("eye", (128, 290, 140, 302), 0.6, 0.7, 0.2),
    ],
    "Prince": [
        ("legs", (-60, 0, 60, 330), 0.62, 0.5, 0.4),
        ("boots", (-70, 0, 70, 60), 0.05, 0.6, 0.3),
        ("coat", (-100, 300, 100, 600), 0.6, 0.65, 0.75),
        ("arm_back", (-145, 330, -95, 580), 0.6, 0.65, 0.6),
        ("arm_front", (95, 330, 145, 580), 0.6, 0.65, 0.6),
        ("sash", (-100, 440, 100, 470), 0.0, 0.7, 0.85),
        ("head", (-70, 600, 70, 760), 0.07, 0.35, 0.98),
        ("hair", (-78, 720, 78, 790), 0.1, 0.8, 0.45),
        ("eye", (25, 680, 40, 695), 0.6, 0.7, 0.3),
        ("crown", (-45, 785, 45, 835), 0.14, 0.8, 1.0),
    ],
    "Witch_story": [
        ("broom", (150, 0, 172, 600), 0.08, 0.6, 0.45),
        ("robe", (-130, 0, 130, 520), 0.78, 0.6, 0.4),
        ("arm_back", (-175, 280, -125, 500), 0.78, 0.6, 0.35),
        ("arm_front", (125, 280, 175, 500), 0.78, 0.6, 0.35),
        ("hair", (-95, 430, 95, 650), 0.33, 0.5, 0.35),
        ("head", (-65, 520, 65, 680), 0.3, 0.35, 0.8),
        ("eye", (15, 600, 30, 615), 0.0, 0.8, 0.8),
        ("hat_brim", (-135, 660, 135, 690), 0.78, 0.5, 0.2),
        ("hat", (-60, 690, 60, 870), 0.78, 0.5, 0.25),
    ],
}


def companion_parts(name):
    return lambda origin, scale: [Part(n, to_skeleton(r, origin, scale), hue_colour(h, sat, val))
                                  for n, r, h, sat, val in COMPANION_PARTS[name]]


# Root keys (time, x, y, angle) of every animation the show plays.
COMPANION_ANIMATIONS = {
    "Idle": [(0, 0, 0, 0), (1, 0, 6, 0), (2, 0, 0, 0)],
    "Idle_EB": [(0, 0, 0, 0), (1, 0, 0, 2), (2, 0, 0, 0), (3, 0, 0, -2), (4, 0, 0, 0)],
    "Down": [(0, 0, 0, 0), (0.4, 0, -40, 0), (0.8, 0, 0, 0)],
    "Up": [(0, 0, 0, 0), (0.4, 0, 50, 0), (0.8, 0, 0, 0)],
    "Left": [(0, 0, 0, 0), (0.4, -50, 0, 4), (0.8, 0, 0, 0)],
    "Right": [(0, 0, 0, 0), (0.4, 50, 0, -4), (0.8, 0, 0, 0)],
    "Happy": [(0, 0, 0, 0), (0.25, 0, 40, 0), (0.5, 0, 0, 0), (0.75, 0, 40, 0), (1, 0, 0, 0)],
}
WITCH_ANIMATIONS = dict(COMPANION_ANIMATIONS, **{
    "Angry": [(0, 0, 0, 0), (0.1, 0, 0, 6), (0.2, 0, 0, -6), (0.3, 0, 0, 6), (0.4, 0, 0, -6), (0.5, 0, 0, 0)],
    "Laugh": [(0, 0, 0, 0), (0.25, 0, 15, 0), (0.5, 0, 0, 0), (0.75, 0, 15, 0), (1, 0, 0, 0), (1.25, 0, 15, 0),
              (1.5, 0, 0, 0)],
})


# --- the table ---------------------------------------------------------------------
# name: the pair's file stem. parts(origin, scale): the slots. origin and scale:
# where the game draws the node (design units), so parts can be written in
# design units. animations: name -> list of root keys (time, x, y, angle);
# one key pair at rest when empty.

SKELETONS = [
    {
        "name": "Hair_Psd",
        "origin": (304, 20),  # the salon's grow skeleton, at 0.8
        "scale": 0.8,
        "parts": hair_grow_parts,
        "animations": {"Idle": []},
    },
    {
        "name": "Hair_",
        "origin": (393, 137),  # the style skeleton in the salon and the dress-up, at 0.72
        "scale": 0.72,
        "parts": hair_style_parts,
        "animations": {"Idle": []},
    },
    {
        "name": "jewellery",
        "origin": (374, -100),  # the character scene's node, at 1
        "scale": 1,
        "parts": jewellery_parts,
        # Breathing: a small bob and sway, small enough that the designs laid
        # over her head and wrist stay in place.
        "animations": {"simple idle": [(0, 0, 0, 0), (1, 0, 5, 0.4), (2, 0, 0, 0), (3, 0, 5, -0.4), (4, 0, 0, 0)]},
    },
    {"name": "Horse_Sitting", "origin": (0, 0), "scale": 1, "parts": companion_parts("Horse_Sitting"),
     "animations": COMPANION_ANIMATIONS},
    {"name": "Prince", "origin": (0, 0), "scale": 1, "parts": companion_parts("Prince"),
     "animations": COMPANION_ANIMATIONS},
    {"name": "Witch_story", "origin": (0, 0), "scale": 1, "parts": companion_parts("Witch_story"),
     "animations": WITCH_ANIMATIONS},
]


# --- writers -----------------------------------------------------------------------

def region_xy(index):
    per_row = (PAGE_SIZE - 2 * REGION_MARGIN) // REGION_PITCH
    if index >= per_row * per_row:
        sys.exit("too many regions for one %d-pixel page" % PAGE_SIZE)
    return REGION_MARGIN + (index % per_row) * REGION_PITCH, REGION_MARGIN + (index // per_row) * REGION_PITCH


def atlas_text(name, parts):
    lines = ["%s.png" % name, "size: %d,%d" % (PAGE_SIZE, PAGE_SIZE), "format: RGBA8888",
             "filter: Linear,Linear", "repeat: none"]
    for i, part in enumerate(parts):
        x, y = region_xy(i)
        lines += [part.name, "  rotate: false", "  xy: %d, %d" % (x, y), "  size: %d, %d" % (REGION_SIZE, REGION_SIZE),
                  "  orig: %d, %d" % (REGION_SIZE, REGION_SIZE), "  offset: 0, 0", "  index: -1"]
    return "\n".join(lines) + "\n"


def animation_json(keys, bones):
    if not keys:
        keys = [(0, 0, 0, 0), (1, 0, 0, 0)]
    return {"bones": {bone: {
        "rotate": [{"time": t, "angle": a} for t, _, _, a in keys],
        "translate": [{"time": t, "x": x, "y": y} for t, x, y, _ in keys],
    } for bone in bones}}


def skeleton_json(entry, parts):
    names = [p.name for p in parts]
    if len(set(names)) != len(names):
        sys.exit("%s: a slot is listed twice" % entry["name"])
    bones = [{"name": "root"}] + entry.get("bones", [])
    xs = [p.rect[0] - p.rect[2] / 2 for p in parts] + [p.rect[0] + p.rect[2] / 2 for p in parts]
    ys = [p.rect[1] - p.rect[3] / 2 for p in parts] + [p.rect[1] + p.rect[3] / 2 for p in parts]
    doc = {
        "skeleton": {"x": round(min(xs), 2), "y": round(min(ys), 2),
                     "width": round(max(xs) - min(xs), 2), "height": round(max(ys) - min(ys), 2)},
        "bones": bones,
        "slots": [dict({"name": p.name, "bone": p.bone, "attachment": p.name},
                       **({} if p.shown else {"color": "ffffff00"})) for p in parts],
        "skins": {"default": {p.name: {p.name: {
            "x": round(p.rect[0], 2), "y": round(p.rect[1], 2),
            "width": round(p.rect[2], 2), "height": round(p.rect[3], 2), "color": p.colour,
        }} for p in parts}},
        "animations": {name: animation_json(keys, ["root"]) for name, keys in entry["animations"].items()},
    }
    return json.dumps(doc, indent=1) + "\n"


def write(path, text):
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets"))
    parser.add_argument("names", nargs="*", help="only these pairs (default: all)")
    args = parser.parse_args()
    wanted = set(args.names)
    unknown = wanted - {e["name"] for e in SKELETONS}
    if unknown:
        sys.exit("unknown skeleton(s): " + ", ".join(sorted(unknown)))
    for entry in SKELETONS:
        if wanted and entry["name"] not in wanted:
            continue
        parts = entry["parts"](entry["origin"], entry["scale"])
        write(os.path.join(args.out, entry["name"] + ".json"), skeleton_json(entry, parts))
        write(os.path.join(args.out, entry["name"] + ".atlas"), atlas_text(entry["name"], parts))
        print("%s: %d slots" % (entry["name"], len(parts)))


if __name__ == "__main__":
    main()
