#!/usr/bin/env python3
"""Writes the object templates that show the game's art (maps, enemies, bosses, servants, the
hero's form model, effects) under assets/templates/ from the art entries under assets/art/.

Collider sizes come from the figures' rough extents, so a new or resized figure only needs
this script run again:  python3 tools/make_art_templates.py
The templates it writes are generated (assets/GENERATED.md): change this script, not them;
scripts/check fails when they differ from what it writes. The battle adds its behaviours to the
objects made from them when it spawns them (battle/BattleTemplates.cpp).
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ART = os.path.join(ROOT, "assets", "art")
OUT = os.path.join(ROOT, "assets", "templates")
BATTLE = os.path.join(ROOT, "assets", "battle", "battle.json")
AREAS = ["Forest", "Mine", "Desert", "Ruins", "Swamp", "Snow"]

# Physics layers (documented in assets/templates/README.md).
LAYER_ENEMY_BODY = 8
LAYER_ENEMY = 9
LAYER_GROUND = 10
LAYER_SERVANT = 12
SERVANT_COUNT = 42
GROUND_TOP = -2.0
PLATFORM = {"center": [4.2, -0.4], "size": [2.2, 0.3]}


def load(path):
    with open(path) as f:
        return json.load(f)


def entries():
    out = {}
    d = os.path.join(ART, "entries")
    for name in sorted(os.listdir(d)):
        if name.endswith(".json"):
            for k, v in load(os.path.join(d, name)).items():
                if k != "comment":
                    out[k] = v
    return out


def extent(entry):
    """Left, bottom, right, top of a figure entry's parts (rough: boxes of the parts)."""
    fig = load(os.path.join(ART, "figures", entry["figure"] + ".json"))
    tags = set(entry.get("tags", []))
    s = entry.get("scale", 1.0)
    l = b = 1e9
    r = t = -1e9
    for p in fig["parts"]:
        tag = p.get("tag", "")
        if tag and ((tag[0] == "!") == (tag.lstrip("!") in tags)):
            continue
        if p.get("fill") == "shadow":
            continue
        at = p.get("at", [0, 0])
        pts = p.get("points")
        if pts:
            xs = [at[0] + q[0] for q in pts]
            ys = [at[1] + q[1] for q in pts]
        else:
            size = p.get("size", 0.2)
            w, h = (size, size) if isinstance(size, (int, float)) else size
            xs = [at[0] - w / 2, at[0] + w / 2]
            ys = [at[1] - h / 2, at[1] + h / 2]
        l, r = min(l, min(xs)), max(r, max(xs))
        b, t = min(b, min(ys)), max(t, max(ys))
    return [v * s for v in (l, b, r, t)]


def rnd(v):
    return round(v, 3)


def clip(name, length, loop, frames, events=None, tracks=None):
    c = {"name": name, "length": length, "loop": loop, "frames": frames}
    if tracks:
        c["tracks"] = tracks
    if events:
        c["events"] = events
    return c


def enemy_clips():
    return [
        clip("Idle", 1.0, True, [[0, 0], [0.5, 1]]),
        clip("Walk", 0.8, True, [[0, 2], [0.2, 3], [0.4, 4], [0.6, 5]]),
        clip("Hurt", 0.3, False, [[0, 6], [0.08, 7], [0.22, 0]]),
        clip("Death", 0.6, False, [[0, 8], [0.2, 9], [0.4, 10]],
             events=[{"time": 0.6, "name": "OnEndEventListener"}],
             tracks=[{"path": "Body", "property": "positionY", "keys": [[0, 0], [0.6, -0.25]]}]),
    ]


def enemy_template(key, entry, comment):
    l, b, r, t = extent(entry)
    w, h = r - l, t - b
    body = [rnd(min(0.6, w * 0.55)), rnd(min(0.7, h * 0.6))]
    hit = [rnd(w * 0.8), rnd(h * 0.85)]
    return {
        "comment": comment,
        "layer": LAYER_ENEMY_BODY,
        "components": [
            {"type": "Rigidbody2D", "bodyType": "Dynamic", "freezeRotation": True},
            {"type": "BoxCollider2D", "size": body, "offset": [0, rnd(body[1] / 2)]},
            {"type": "Animator", "defaultClip": "Idle", "clips": enemy_clips()},
        ],
        "children": [
            {"name": "Body", "components": [{"type": "ArtSprite", "art": key}]},
            {"name": "HitBox", "layer": LAYER_ENEMY, "components": [
                {"type": "BoxCollider2D", "size": hit, "offset": [rnd((l + r) / 2), rnd(b + hit[1] / 2 + h * 0.05)],
                 "isTrigger": True}]},
        ],
    }


def servant_template(n, entry, scene):
    """Servant n: a hovering familiar. The clip lengths, the throw time of the attack and the
    body box come from the battle's scene values; the attack holds the mana orb over the head
    (cast1) until the throw event, when the orb leaves as the bullet (cast2)."""
    sv = scene["servant"]
    t = sv["animations"]
    throw = t["throwFrame"]
    attack = t["Attack"]
    w, h = sv["body"]["size"]
    return {
        "comment": "Servant %d (%s): body on layer %d, Idle, Walk and Attack (throw event at %.2f s)." % (
            n, entry["figure"], LAYER_SERVANT, throw),
        "layer": LAYER_SERVANT,
        "components": [
            {"type": "Rigidbody2D", "bodyType": "Dynamic", "freezeRotation": True},
            {"type": "BoxCollider2D", "size": [w, h], "offset": [0, rnd(h / 2)]},
            {"type": "Animator", "defaultClip": "Idle", "clips": [
                clip("Idle", t["Idle"], True, [[0, 0], [rnd(t["Idle"] / 2), 1]]),
                clip("Walk", t["Walk"], True, [[rnd(t["Walk"] * i / 4), 2 + i] for i in range(4)]),
                clip("Attack", attack, False, [[0, 11], [rnd(throw), 12], [rnd(throw + (attack - throw) * 0.5), 0]],
                     events=[{"time": throw, "name": "OnThrowDamageEventListener"}]),
            ]},
        ],
        "children": [{"name": "Body", "components": [{"type": "ArtSprite", "art": "Servant/%d" % n}]}],
    }


def map_template(area, idx, has_platform):
    children = []
    for layer in ["Sky", "Far", "Ground", "Props", "Front"]:
        o = {"name": layer, "components": [{"type": "ArtSprite", "art": "Map/%s/%d/%s" % (area, idx, layer)}]}
        if layer == "Ground":
            o["layer"] = LAYER_GROUND
            o["components"].append({"type": "BoxCollider2D", "size": [18, 2.5], "offset": [0, GROUND_TOP - 1.25]})
        children.append(o)
    if has_platform:
        children.append({"name": "Platform", "layer": LAYER_GROUND, "position": PLATFORM["center"],
                         "components": [{"type": "BoxCollider2D", "size": PLATFORM["size"]}]})
    return {"comment": "%s map %d: sky, far, ground (collider top at y %.1f), props, front." % (area, idx, GROUND_TOP),
            "children": children}


def hero_template():
    attack = lambda name, frames: clip(name, 0.35, False, frames, events=[{"time": 0.15, "name": "OnThrowSkillEvent"}])
    return {
        "comment": "The hero's form model: child 0 draws the wizard, child 1 marks the cast point (the staff's gem at the cast frame).",
        "components": [
            {"type": "Animator", "defaultClip": "Idle", "clips": [
                clip("Idle", 1.2, True, [[0, 0], [0.6, 1]]),
                attack("Attack", [[0, 11], [0.12, 12], [0.3, 0]]),
                attack("Attack1", [[0, 11], [0.12, 12], [0.3, 0]]),
                attack("Attack2", [[0, 13], [0.12, 14], [0.3, 0]]),
                attack("Attack3", [[0, 15], [0.12, 12], [0.3, 0]]),
            ]},
        ],
        "children": [
            {"name": "Body", "components": [{"type": "ArtSprite", "art": "Hero"}]},
            {"name": "CastPoint", "position": [0.6, 0.6]},
        ],
    }


def effect_template(art, frames, length, comment):
    step = length / frames
    return {
        "comment": comment,
        "components": [{"type": "Animator", "defaultClip": "Effect", "clips": [
            clip("Effect", length, False, [[rnd(i * step), i] for i in range(frames)])]}],
        "children": [{"name": "Body", "components": [{"type": "ArtSprite", "art": art}]}],
    }


def pretty(v, ind=""):
    """Objects one member a line; arrays of numbers (or of number pairs) on one line."""
    flat = lambda x: not isinstance(x, (dict, list)) or (isinstance(x, list) and all(not isinstance(y, (dict, list)) for y in x))
    if isinstance(v, dict):
        inner = ind + "  "
        return "{\n" + ",\n".join(inner + json.dumps(k) + ": " + pretty(x, inner) for k, x in v.items()) + "\n" + ind + "}"
    if isinstance(v, list) and v and not all(flat(x) for x in v):
        inner = ind + "  "
        return "[\n" + ",\n".join(inner + pretty(x, inner) for x in v) + "\n" + ind + "]"
    return json.dumps(v)


def write(path, doc):
    full = os.path.join(OUT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(pretty(doc) + "\n")


def main():
    es = entries()
    for area in AREAS:
        maps = load(os.path.join(ART, "maps", area + ".json"))["maps"]
        for i, m in enumerate(maps):
            plat = any(p[0] == "platform" for p in m.get("Props", []))
            write("Maps/%s/%d" % (area, i + 1), map_template(area, i + 1, plat))
        for k in range(1, 7):
            key = "Enemy/%s/%d" % (area, k)
            write("Enemys/%s/%d" % (area, k), enemy_template(key, es[key], "%s enemy %d (%s)." % (area, k, es[key]["figure"])))
        for n in range(1, 4):
            key = "Boss/%s/%d" % (area, n)
            e = es[key]
            write("Bosss/%s/%d" % (area, n), enemy_template(key, e, "%s boss %d (%s with %s)." % (area, n, e["figure"], e.get("mark", "no mark"))))
    scene = load(BATTLE)
    for n in range(1, SERVANT_COUNT + 1):
        write("Servants/%d" % n, servant_template(n, es["Servant/%d" % n], scene))
    write("Polymorphs/1", hero_template())
    write("Effects/LevelUp", effect_template("Effect/LevelUp", 4, 0.8, "Level-up effect at the hero's feet."))
    write("Effects/ManaPotion", effect_template("Effect/ManaPotion", 4, 0.8, "Mana restore effect round the hero."))
    write("Effects/ManaBullet", {
        "comment": "The servant's mana bullet; it flies along +x (the flight turns the object).",
        "children": [{"name": "Body", "components": [{"type": "ArtSprite", "art": "Effect/ManaBullet"}]}]})
    write("Effects/HpBar", {
        "comment": "Enemy hit-point bar: scale ImageBar's x by the fill (0..1); it grows from the bar's left end.",
        "children": [
            {"name": "Back", "components": [{"type": "ArtSprite", "art": "UI/HpBar"}]},
            {"name": "ImageBar", "position": [-0.3, 0], "components": [{"type": "ArtSprite", "art": "UI/HpBarFill"}]},
        ]})


if __name__ == "__main__":
    main()
