#!/usr/bin/env python3
"""Rewrites dumped records (brambleway-tool save dump) for the invasion screenshots.
Usage: invasion_profile.py battle < UserBattleDataBase.json > out.json
       invasion_profile.py hero LANGUAGE_CODE < UserInfoDataBase.json > out.json
battle: Forest and Mine level 1 with 50 normal stages cleared (the invasion is open), no
invasion stage cleared yet, 7 of 8 invasion keys with the next due in 2 minutes 3 seconds.
hero: stats and magic 1 at level 1000 (strong enough for the first invasion stages), the
first-battle tutorials and the review request seen and the language (23 Korean, 10 English)."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from stage_progress import TICKS_PER_SECOND, clear  # noqa: E402


def battle(record):
    now = record["_portalBossStageData"]["keyAddTime"]["ticks"]  # written "now" by the first run
    for area in (1, 2):
        clear(record, 0, area, 1)["clearStageNum"] = 50
    inv = record.get("_devildomInvasionStageData") or {
        "$type": "UserBattleDataBase+DevildomInvasionStageData", "keyCount": 4,
        "keyAddTime": {"ticks": 0, "kind": 0}, "clearStageNum": 0, "selectStageNum": 1,
        "devildomInvasionBossData": []}
    record["_devildomInvasionStageData"] = inv
    inv["keyCount"] = 7
    inv["keyAddTime"] = {"ticks": now + (2 * 60 + 3) * TICKS_PER_SECOND, "kind": 1}
    inv["clearStageNum"] = 0
    inv["selectStageNum"] = 1
    return record


def hero(d, lang):
    d["language"] = lang
    lv = lambda i, level: {"$type": "UserInfoDataBase+UpgradeLevelData", "idx": i, "level": level}
    ups = dict((k, v) for k, v in d["upgradeLevels"])
    ups[0] = [lv(1, 1000), lv(2, 1000), lv(3, 1), lv(4, 1)]
    ups[1] = [lv(1, 1000)] + [lv(i, 0) for i in range(2, 11)]
    d["upgradeLevels"] = sorted(ups.items())
    d["selectSkillLevels"] = [[1, 1]]
    d["lastSelectSlotNum"] = 1
    d["autoAttack"] = True
    d["reviewClear"] = True  # no review request when the levelled hero comes home
    d["languageSelectClear"] = d["agreeClear"] = True  # past the first start
    # The other modes the Mine opens have introduced themselves already: the run dismisses
    # the invasion's introduction only.
    d["_allowContentPopups"] = sorted(set(d.get("_allowContentPopups") or []) | {"Polymorph"})
    d["_tutorialNumbers"] = sorted(set(d.get("_tutorialNumbers", [])) | {1, 2, 3, 4})
    return d


def main():
    kind = sys.argv[1]
    d = json.load(sys.stdin)
    d = battle(d) if kind == "battle" else hero(d, int(sys.argv[2]))
    json.dump(d, sys.stdout, indent=2)


if __name__ == "__main__":
    main()
