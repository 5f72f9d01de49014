#!/usr/bin/env python3
"""Gives dumped records (brambleway-tool save dump) what the guild and servant screenshots
need. `guild_profile.py info` (the player profile): Money2 and Money3 to raise fellow 2 and
buy servant 1, area resources, every fellow but fellow 2 and every animal at some level, fellow
4 one level short of its boss-key bonus. `guild_profile.py battle` (the battle progress): Snow
level 2 cleared to stage 50, which opens the servants. `guild_profile.py info empty` leaves
every companion at 0 (the empty garden). Reads the JSON on standard input, writes it to standard
output."""
import json
import sys

MONEY = {1: (5.0, 6), 2: (5.0, 4)}  # Money2 5e6, Money3 5e4
for area in range(1, 7):  # 500 of each area resource
    for n in range(1, 6):
        MONEY[area * 100 + n] = (5.0, 2)
FELLOWS = {1: 2, 3: 1, 4: 3, 5: 4, 6: 1, 7: 2, 8: 1}  # fellow 2 stays at 0: the run raises it
ANIMALS = {1: 1, 2: 2, 3: 1, 4: 4, 5: 1, 6: 3, 7: 1, 8: 2}


def levels(record, kind, items):
    table = dict((k, v) for k, v in record["upgradeLevels"])
    rows = table.setdefault(kind, [])
    for idx, level in items.items():
        row = next((r for r in rows if r["idx"] == idx), None)
        if row is None:
            row = {"$type": "UserInfoDataBase+UpgradeLevelData", "idx": idx, "level": 0}
            rows.append(row)
        row["level"] = level
    rows.sort(key=lambda r: r["idx"])
    record["upgradeLevels"] = [[k, v] for k, v in table.items()]


def info(record, empty):
    moneys = dict((k, v) for k, v in record["moneys"])
    for k, (m, e) in MONEY.items():
        moneys[k] = {"mantissa": m, "exponent": e}
    record["moneys"] = [[k, v] for k, v in sorted(moneys.items())]
    if not empty:
        levels(record, 5, FELLOWS)  # UpgradeType Fellow
        levels(record, 6, ANIMALS)  # UpgradeType Animal


def battle(record):
    for c in record["clearStageData"]:
        if (c["battleModeType"], c["areaType"], c["stageLevelType"]) == (0, 6, 2):
            c["clearStageNum"] = 50
            return
    record["clearStageData"].append(
        {"$type": "UserBattleDataBase+ClearStageData", "battleModeType": 0, "areaType": 6,
         "stageLevelType": 2, "clearStageNum": 50, "bossClearDatas": []})


def main():
    which = sys.argv[1] if len(sys.argv) > 1 else "info"
    record = json.load(sys.stdin)
    if which == "battle":
        battle(record)
    else:
        info(record, len(sys.argv) > 2 and sys.argv[2] == "empty")
    json.dump(record, sys.stdout, indent=2)


if __name__ == "__main__":
    main()
