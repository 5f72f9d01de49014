#!/usr/bin/env python3
"""Writes the art entries of the hero's forms (assets/art/entries/polymorphs.json): the 35
forms of the shop and the gacha, the 32 portal forms and an icon of each. The looks are the
tables below: robed tiers (apprentice, adept, mage, archmage, grand magus) re-cut by the tags
of figures/form_robe.json, then creature forms of figures/form_beast.json; portal forms wear
the same cuts with the rift's glow, shards and violet outline.
Usage: python3 tools/make_polymorph_art.py   (generated: see assets/GENERATED.md)"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "art", "entries", "polymorphs.json")

# Robe colour schemes: robe, robe shade, hat, hat shade, trim.
SCHEMES = {
    "violet": ("#5b4fcf", "#4339a8", "#4a3fb0", "#372e8a", "#f5c542"),
    "moss": ("#3f8f4f", "#2c6a3a", "#356f3e", "#24522c", "#e8d27a"),
    "crimson": ("#b8333c", "#8a222b", "#9a2a32", "#6e1a22", "#f5c542"),
    "amber": ("#d08a2a", "#a8661a", "#b8741e", "#8a5414", "#fff0a0"),
    "teal": ("#2a9aa8", "#1e7480", "#237f8a", "#185a62", "#f2f2f2"),
    "plum": ("#7a3a8a", "#5a2668", "#6a3078", "#4a1e56", "#f0b8ff"),
    "slate": ("#56607a", "#3e465c", "#485068", "#32384a", "#c9d1dc"),
    "ice": ("#8ec8f0", "#5c9cd0", "#6fb0e0", "#4a84b8", "#ffffff"),
    "rose": ("#e07aa8", "#b8567e", "#c8628e", "#9a4068", "#fff0f6"),
    "night": ("#2a2640", "#1a1730", "#221e38", "#141126", "#f5c542"),
    "snow": ("#eef0f6", "#c4cad8", "#dde2ec", "#aeb6c8", "#f5c542"),
    "emerald": ("#1f9a6a", "#15724e", "#178058", "#0f5a3e", "#f5c542"),
    "sapphire": ("#2f5fd8", "#2145a8", "#2850c0", "#1a3890", "#dfe8f2"),
    "ruby": ("#d82850", "#a81a3a", "#c02046", "#8a1430", "#ffd84a"),
    "obsidian": ("#1c1c24", "#0e0e14", "#18181f", "#0a0a10", "#b46cff"),
    "sun": ("#f0c040", "#c89420", "#e0ac30", "#b07e18", "#ffffff"),
    "dawn": ("#f08a5a", "#c8643a", "#e07848", "#b0542a", "#fff0c8"),
    "rift": ("#5a2aa8", "#3e1a7a", "#4a2290", "#301260", "#7af0e0"),
    "deep": ("#1e3a6a", "#14284c", "#1a325c", "#10203e", "#2ee6d0"),
    "void": ("#241640", "#140a28", "#1e1236", "#100820", "#c8a8ff"),
    "aurora": ("#2aa89a", "#1a7a70", "#228a80", "#146058", "#c8a8ff"),
    "nebula": ("#c83aa8", "#962480", "#b02e94", "#7a1a66", "#7af0e0"),
    "starlight": ("#d8d4f4", "#a8a2d8", "#c4bef0", "#8e86c8", "#2ee6d0"),
}

# Robed tiers: the forms of each and the cut they wear.
TIERS = [
    ("apprentice", ["hat"]),
    ("adept", ["hood", "sash"]),
    ("mage", ["hat", "cape", "collar", "long"]),
    ("archmage", ["tallhat", "cape", "pads", "long", "amulet"]),
    ("grand magus", ["hood", "crown", "halo", "cape", "collar", "long", "pads", "amulet"]),
]
ROBED = [  # form: (tier, scheme)
    (0, "violet"), (0, "moss"), (0, "crimson"), (0, "amber"),
    (1, "teal"), (1, "plum"), (1, "slate"), (1, "ice"),
    (2, "rose"), (2, "night"), (2, "emerald"), (2, "sapphire"),
    (3, "ruby"), (3, "obsidian"), (3, "snow"), (3, "sun"),
    (4, "dawn"), (4, "night"), (4, "snow"),
]

# Creature forms: species tag, fur, fur shade, inner/muzzle, robe scheme, extra tags.
FUR = {
    "ginger": ("#f0923a", "#c86a20", "#fff0e0"), "soot": ("#3a3448", "#24202e", "#d8d0e8"),
    "bark": ("#9a6a40", "#6e4a2a", "#f0dcc0"), "frost": ("#e8f0fa", "#b8c8dc", "#ffffff"),
    "leaf": ("#5cc85a", "#3a9a3c", "#e8f8b0"), "bog": ("#8a9a3a", "#647024", "#e8e0a0"),
    "honey": ("#b87a3a", "#8a5624", "#f0d8b0"), "ink": ("#f4f4f4", "#2a2a32", "#ffffff"),
    "cream": ("#f6efe4", "#d8c8b4", "#ffd8e0"), "moon": ("#d8d0f8", "#a898e0", "#fff0f8"),
    "jade": ("#3aa86a", "#247a4a", "#c8f0a8"), "ember": ("#d8402a", "#a02a1a", "#ffd08a"),
    "glacier": ("#7ac8e8", "#4a98c0", "#e8fbff"), "gilt": ("#f0c040", "#c08a20", "#fff4c0"),
    "dusk": ("#6a4ab8", "#48308a", "#e0d0ff"), "tealfur": ("#2ab8a8", "#1a8478", "#d0fff4"),
}
CREATURES = [
    ("cat", "ginger", "violet", ["wizhat"]), ("cat", "soot", "plum", ["wizhat", "cape"]),
    ("owl", "bark", "moss", ["long"]), ("owl", "frost", "ice", ["halo", "long"]),
    ("fox", "ginger", "teal", ["sash"]), ("fox", "frost", "sapphire", ["cape", "collar"]),
    ("frog", "leaf", "amber", ["wizhat"]), ("frog", "bog", "ruby", ["crown", "cape"]),
    ("bear", "honey", "slate", ["sash"]), ("bear", "ink", "emerald", ["panda", "wizhat"]),
    ("rabbit", "cream", "rose", ["wizhat"]), ("rabbit", "moon", "night", ["halo", "cape"]),
    ("dragon", "jade", "moss", ["long"]), ("dragon", "ember", "obsidian", ["cape", "long"]),
    ("dragon", "glacier", "snow", ["cape", "collar", "long"]),
    ("dragon", "gilt", "crimson", ["crown", "halo", "cape", "long", "pads"]),
]

# Portal forms: robed tiers in rift colours, then creatures, all with the rift's glow.
PORTAL_ROBED = [(t, s) for t in (0, 1, 2, 3) for s in ("rift", "aurora", "nebula", "starlight")]
PORTAL_CREATURES = [
    ("cat", "dusk", "aurora", ["wizhat"]), ("cat", "tealfur", "nebula", ["wizhat", "cape"]),
    ("owl", "dusk", "starlight", ["long"]), ("owl", "tealfur", "rift", ["halo", "long"]),
    ("fox", "dusk", "aurora", ["sash"]), ("fox", "tealfur", "void", ["cape", "collar"]),
    ("frog", "tealfur", "nebula", ["wizhat"]), ("frog", "dusk", "aurora", ["crown", "cape"]),
    ("bear", "dusk", "starlight", ["sash"]), ("bear", "tealfur", "rift", ["wizhat"]),
    ("rabbit", "moon", "nebula", ["wizhat"]), ("rabbit", "tealfur", "deep", ["halo", "cape"]),
    ("dragon", "dusk", "aurora", ["long"]), ("dragon", "tealfur", "nebula", ["cape", "long"]),
    ("dragon", "moon", "rift", ["cape", "collar", "long"]),
    ("dragon", "gilt", "void", ["crown", "halo", "cape", "long", "pads"]),
]

RIFT = {"riftGlow": "#8a4cff", "riftGlow2": "#2ee6d0", "shard": "#c8a8ff", "shard2": "#7af0e0",
        "riftLine": "#3b1f6e", "outline": "#3b1a6e"}
PLAIN_RIFT = {"riftGlow": "#8a4cff", "riftGlow2": "#2ee6d0", "shard": "#c8a8ff",
              "shard2": "#7af0e0", "riftLine": "#3b1f6e"}


def darker(hexc, f):
    r, g, b = (int(hexc[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % (int(r * f), int(g * f), int(b * f))


def robe_colors(scheme):
    robe, shade, hat, hatShade, trim = SCHEMES[scheme]
    return {"robe": robe, "robeShade": shade, "hat": hat, "hatShade": hatShade, "robeTrim": trim,
            "cape": darker(robe, 0.62), "capeShade": darker(robe, 0.45), "trim2": trim,
            "sash": trim, "gem2": "#6ee7ff"}


def robed(tier, scheme, portal):
    tags = list(TIERS[tier][1])
    colors = robe_colors(scheme)
    colors.update(RIFT if portal else PLAIN_RIFT)
    if portal:
        tags.append("rift")
    return {"figure": "form_robe", "colors": colors, "tags": tags}


def creature(species, fur, scheme, extra, portal):
    f, fs, inner = FUR[fur]
    colors = robe_colors(scheme)
    colors.update({"fur": f, "furShade": fs, "furInner": inner, "muzzle": inner,
                   "nose": "#5a1e28", "eyeIris": "#f5c542", "wing": darker(f, 0.75)})
    colors.update(RIFT if portal else PLAIN_RIFT)
    tags = [species] + extra + (["rift"] if portal else [])
    return {"figure": "form_beast", "colors": colors, "tags": tags}


def main():
    out = {"comment": "The hero's forms and their icons. Generated by tools/make_polymorph_art.py: change the script and rerun it; do not edit this file."}
    forms = [robed(t, s, False) for t, s in ROBED] + [creature(*c, False) for c in CREATURES]
    portal = [robed(t, s, True) for t, s in PORTAL_ROBED] + [creature(*c, True) for c in PORTAL_CREATURES]
    assert len(forms) == 35 and len(portal) == 32
    for n, e in enumerate(portal, 1):
        if n > 8 and n % 2 == 0 or n > 24:
            e["tags"].append("rift2")  # the higher portal forms carry more shards
    for family, entries in (("Polymorph", forms), ("PortalPolymorph", portal)):
        for n, e in enumerate(entries, 1):
            out["%s/%d" % (family, n)] = dict(e, sortingOrder=10)
            # The icon shows the form without its staff and sword, so the figure fills it.
            out["Icon/%s_%d" % (family, n)] = dict(e, tags=e["tags"] + ["icon"])
    with open(OUT, "w") as f:
        f.write("{\n" + ",\n".join("  %s: %s" % (json.dumps(k), json.dumps(v)) for k, v in out.items()) + "\n}\n")


if __name__ == "__main__":
    main()
