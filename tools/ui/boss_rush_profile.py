#!/usr/bin/env python3
"""Rewrites dumped records (brambleway-tool save dump) for the boss rush screenshots and runs.
Usage: boss_rush_profile.py info LANGUAGE_CODE < profile.json > profile.json
       boss_rush_profile.py battle < progress.json > progress.json
info: a level-100 hero with every stat at level 100 and every magic at level 50 (cast at
that level), strong enough for the first four rush stages, who has seen the introductions of
the other modes the same progress opens; LANGUAGE_CODE 23 Korean, 10 English.
battle: the first 50 normal stages of Forest to Ruins level 1 cleared (the rush screen is
open), the Money2 rush with 1 key of 3 and the next due 7:59:03 after the record's "now",
the Money3 rush with its best stage 4 and 2 keys."""
import json
import sys

TICKS_PER_SECOND = 10_000_000


def lv(i, level):
    return {"$type": "UserInfoDataBase+UpgradeLevelData", "idx": i, "level": level}


def info(d, lang):
    d["language"] = lang
    d["level"] = 100
    ups = dict((k, v) for k, v in d["upgradeLevels"])
    ups[0] = [lv(i, 100) for i in range(1, 5)]
    ups[1] = [lv(i, 50) for i in range(1, 11)]
    d["upgradeLevels"] = sorted(ups.items())
    d["selectSkillLevels"] = [[i, 50] for i in range(1, 11)]
    d["lastSelectSlotNum"] = 1
    d["autoAttack"] = True
    d["languageSelectClear"] = d["agreeClear"] = True  # past the first-run views
    # The other modes opened by the same progress were introduced before: only the boss
    # rush's introduction is new.
    shown = set(d.get("_allowContentPopups") or [])
    shown.update(["DevildomInvasion", "Polymorph", "DailyRewardView"])
    d["_allowContentPopups"] = sorted(shown)
    return d


def battle(d):
    now = d["_portalBossStageData"]["keyAddTime"]["ticks"]  # written "now" by the first run
    for area in range(1, 5):
        found = [c for c in d["clearStageData"]
                 if (c["battleModeType"], c["areaType"], c["stageLevelType"]) == (0, area, 1)]
        if found:
            found[0]["clearStageNum"] = 50
        else:
            d["clearStageData"].append({"$type": "UserBattleDataBase+ClearStageData", "battleModeType": 0,
                                        "areaType": area, "stageLevelType": 1, "clearStageNum": 50,
                                        "bossClearDatas": []})
    m2, m3 = d["_bossRushStageDataM2"], d["_bossRushStageDataM3"]
    m2["keyCount"] = 1
    m2["keyAddTime"] = {"ticks": now + (7 * 3600 + 59 * 60 + 3) * TICKS_PER_SECOND, "kind": 1}
    m3["clearStageNum"] = 4
    m3["keyCount"] = 2
    m3["keyAddTime"] = {"ticks": now + 3 * 3600 * TICKS_PER_SECOND, "kind": 1}
    return d


def main():
    d = json.load(sys.stdin)
    d = info(d, int(sys.argv[2])) if sys.argv[1] == "info" else battle(d)
    json.dump(d, sys.stdout, indent=1)


if __name__ == "__main__":
    main()
