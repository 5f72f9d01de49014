#!/usr/bin/env python3
"""Rewrites a dumped profile (brambleway-tool save dump) for the play-test screenshots.
Usage: playtest_profile.py KIND LANGUAGE_CODE < profile.json > profile.json
KIND crowd: a level-80 hero with a deep mana pool and magic 8 awakened (level 30) cast at
level 1 in slot 1, so every cast strikes the whole field several times; KIND starved: magic 1 at level 60 cast at level 60, whose mana cost
is beyond a new hero's pool; KIND plain: only the language. LANGUAGE_CODE: 23 Korean, 10 English."""
import json
import sys

kind, lang = sys.argv[1], int(sys.argv[2])
d = json.load(sys.stdin)
d["language"] = lang


def lv(i, level):
    return {"$type": "UserInfoDataBase+UpgradeLevelData", "idx": i, "level": level}


ups = dict((k, v) for k, v in d["upgradeLevels"])
if kind == "crowd":
    d["level"] = 80
    ups[0] = [lv(1, 1), lv(2, 400), lv(3, 1), lv(4, 1)]  # a deep mana pool
    ups[1] = [lv(1, 1)] + [lv(i, 0) for i in range(2, 8)] + [lv(8, 30), lv(9, 0), lv(10, 0)]
    d["selectSkillLevels"] = [[1, 1], [8, 1]]
    d["_placedMagics"] = [[1, 8], [2, 1]] + [[s, 0] for s in range(3, 9)]
elif kind == "starved":
    ups[1] = [lv(1, 60)] + [lv(i, 0) for i in range(2, 11)]
    d["selectSkillLevels"] = [[1, 60]]
    d["_placedMagics"] = [[1, 1]] + [[s, 0] for s in range(2, 9)]
d["upgradeLevels"] = sorted(ups.items())
d["lastSelectSlotNum"] = 1
json.dump(d, sys.stdout)
