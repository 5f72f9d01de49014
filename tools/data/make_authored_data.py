#!/usr/bin/env python3
"""Writes the authored records of assets/data from the design rules below.

Run from the repository root: python3 tools/data/make_authored_data.py
The JSON files are the game's data; this script keeps their numbers consistent. They are
generated (assets/GENERATED.md): change the rules here and rerun, never the JSON; scripts/check
compares them with this script's output.
assets/data/README.md explains the intent of every rule.
"""
import json
import math
import os

AREAS = ["Forest", "Mine", "Desert", "Ruins", "Swamp", "Snow"]
PARTS = ["Helmet", "Torso", "Cape", "Leg", "Feet", "Gauntlet", "Shield", "Necklace", "Ring", "Weapon"]
# Parts per adventure set by level and area: 49 + 54 + 60 = 163 parts, the last target of the
# equipment-crafting achievement.
PART_COUNTS = {1: [7, 8, 8, 8, 9, 9], 2: [8, 8, 9, 9, 10, 10], 3: [10] * 6}
OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "data")


def nice(x):
    """Rounds a cost to a number a player can read at a glance (two significant digits)."""
    if x < 20:
        return max(1, round(x))
    digits = int(math.floor(math.log10(x))) - 1
    step = 10 ** digits
    return int(round(x / step) * step)


def stat(name, point):
    return {"statType": name, "point": point}


def cost(name, point):
    return {"moneyType": name, "point": nice(point)}


def adventure_part_stat(part, area, level, s):
    """The bonus of one part; s = 1..18 is the set's place in the order of play."""
    return {
        "Helmet": stat("MagicPowerPer2", 4 * s),
        "Torso": stat("ManaPer2", 5 * s),
        "Cape": stat("CriticalChance", 0.5 * level),
        "Leg": stat("CriticalPower", 5 * s),
        "Feet": stat(area + "ResBonus", 10 * level),
        "Gauntlet": stat("MagicPowerPer2", 4 * s),
        "Shield": stat("ManaRegen", 0.02 * level),
        "Necklace": stat(area + "M3Bonus", 10 * level),
        "Ring": stat(area + "ResDiscount", 5 * level),
        "Weapon": stat("MagicPowerPer2", 6 * s),
    }[part]


def adventure_sets():
    sets = []
    for level in (1, 2, 3):
        for a, area in enumerate(AREAS, start=1):
            s = (level - 1) * 6 + a
            g = 1.35 ** (a - 1) * 4 ** (level - 1)
            parts = []
            for k, part in enumerate(PARTS[: PART_COUNTS[level][a - 1]], start=1):
                f = 1 + 0.3 * (k - 1)
                costs = [cost(area + "1", 12 * g * f), cost(area + "2", 12 * g * f), cost(area + "3", 2 * g * f)]
                if level >= 2:
                    costs.append(cost(area + "4", 0.3 * g * f))
                if level >= 3:
                    costs.append(cost(area + "5", 0.05 * g * f))
                parts.append({
                    "idx": k,
                    "equipmentPartType": part,
                    "icon": "Equipment/%s%d/%s" % (area, level, part),
                    "statDatas": [adventure_part_stat(part, area, level, s)],
                    "costDatas": costs,
                })
            second = {1: stat(area + "ResBonus", 20), 2: stat(area + "M3Bonus", 50), 3: stat(area + "BossKey", 1)}[level]
            sets.append({
                "idx": s,
                "displayName": "EquipmentSet-%s-%d" % (area, level),
                "areaType": area,
                "level": "Level%d" % level,
                "statDatas": [stat("MagicPowerPer2", 10 * s), second],
                "equipmentDatas": parts,
            })
    return sets


def portal_part_stat(part, p):
    return {
        "Helmet": stat("MagicPowerPer2", 100 * p),
        "Torso": stat("SuperCriPower", 100 * p),
        "Cape": stat("SuperCriChance", 0.5 * p),
        "Leg": stat("CriticalPower", 50 * p),
        "Feet": stat("PortalResBonus", 10 * p),
        "Gauntlet": stat("MagicPowerPer2", 100 * p),
        "Shield": stat("ManaPer3", 50 * p),
        "Necklace": stat("PortalMoney2Bonus", 10 * p),
        "Ring": stat("PortalMoney3Bonus", 10 * p),
        "Weapon": stat("MagicPowerPer2", 150 * p),
    }[part]


def portal_sets():
    sets = []
    for p in (1, 2, 3):
        a, b = AREAS[2 * p - 2], AREAS[2 * p - 1]
        parts = []
        for k, part in enumerate(PARTS, start=1):
            h = 2.5 ** (p - 1) * (1 + 0.25 * (k - 1))
            # Twelve entries: five resources of one area, Money2, five of the next area, Money4.
            costs = [cost(a + "1", 20000 * h), cost(a + "2", 20000 * h), cost(a + "3", 10000 * h),
                     cost(a + "4", 1500 * h), cost(a + "5", 200 * h), cost("Money2", 2000000 * h),
                     cost(b + "1", 20000 * h), cost(b + "2", 20000 * h), cost(b + "3", 10000 * h),
                     cost(b + "4", 1500 * h), cost(b + "5", 200 * h), cost("Money4", 20 * h)]
            parts.append({
                "idx": k,
                "equipmentPartType": part,
                "icon": "PortalEquipment/%d/%s" % (p, part),
                "statDatas": [portal_part_stat(part, p)],
                "costDatas": costs,
            })
        sets.append({
            "idx": p,
            "displayName": "PortalEquipmentSet-%d" % p,
            "areaType": "Forest",
            "level": "Level1",
            "statDatas": [stat("MagicPowerPer2", 300 * p), stat("SuperCriPower", 300 * p)],
            "equipmentDatas": parts,
        })
    return sets


def companion_costs(i, money2_base, first_resource, amounts):
    """Level step L costs Money2 and, for companions 1 and 2, Money3; for companion i >= 3 a
    resource of area i - 2, the area whose boss keys that companion hands out."""
    c1, c2 = [], []
    for L in range(4):
        c1.append(cost("Money2", money2_base * 2 ** (i - 1) * 3 ** L))
        if i <= 2:
            c2.append(cost("Money3", 20 * i * 3 ** L))
        else:
            c2.append(cost(AREAS[i - 3] + str(first_resource + L), amounts[L] * 1.3 ** (i - 3)))
    return c1, c2


def fellows():
    out = []
    for i in range(1, 9):
        if i == 1:
            bonuses = [stat("Money1Bonus", v) for v in (10, 20, 30, 40)]
        elif i == 2:
            bonuses = [stat("ExpBonus", v) for v in (10, 15, 20, 25)]
        else:
            area = AREAS[i - 3]
            bonuses = [stat("Money2Bonus", 10), stat(area + "ResBonus", 20), stat(area + "M3Bonus", 30),
                       stat(area + "BossKey", 1)]
        c1, c2 = companion_costs(i, 1000, 2, (40, 20, 10, 5))
        out.append({"idx": i, "displayName": "Fellow-%d" % i, "costDatas1": c1, "costDatas2": c2,
                    "statDatas": bonuses})
    return out


ANIMAL_BONUSES = {
    1: ("MagicPowerPer2", (20, 30, 40, 50)),
    2: ("ManaPer3", (20, 30, 40, 50)),
    3: ("Money3Bonus", (10, 20, 30, 40)),
    4: ("ExpBonus", (15, 20, 25, 30)),
    5: ("Money1Bonus", (20, 30, 40, 50)),
    6: ("Money4Bonus", (5, 10, 15, 20)),
    7: ("MagicPowerPer2", (50, 75, 100, 125)),
    8: ("Money3Bonus", (20, 30, 40, 50)),
}


def animals():
    out = []
    for i in range(1, 9):
        name, values = ANIMAL_BONUSES[i]
        c1, c2 = companion_costs(i, 1500, 1, (60, 30, 15, 8))
        out.append({"idx": i, "displayName": "Animal-%d" % i, "costDatas1": c1, "costDatas2": c2,
                    "statDatas": [stat(name, v) for v in values]})
    return out


def write(name, items):
    path = os.path.join(OUT, name)
    with open(path, "w", encoding="utf-8") as f:
        json.dump({"Items": items}, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    write("equipment_sets.json", adventure_sets())
    write("portal_equipment_sets.json", portal_sets())
    write("fellows.json", fellows())
    write("animals.json", animals())
