#!/usr/bin/env python3
"""Gives a dumped battle record (brambleway-tool save dump) what the portal screenshots need:
Snow level 3 cleared to stage 50 (the portal opens), portal level 3 with 40 % of its
experience, normal stages cleared to 12 with stage 5 chosen, boss stages cleared to 3 with one
first reward claimed and 5 keys.
  portal_profile.py battle < dump.json > dump.json"""
import json
import sys


def battle(record):
    clears = [r for r in record["clearStageData"]
              if (r["areaType"], r["battleModeType"], r["stageLevelType"]) == (6, 0, 3)]
    if clears:
        clears[0]["clearStageNum"] = 50
    else:
        record["clearStageData"].append({"$type": "UserBattleDataBase+ClearStageData",
                                         "battleModeType": 0, "areaType": 6, "stageLevelType": 3,
                                         "clearStageNum": 50, "bossClearDatas": []})
    record["plevel"] = 3
    record["plevelExp"] = {"mantissa": 6.76, "exponent": 1}  # 67.6 of 169: 40 %
    record["_portalStageData"]["clearStageNum"] = 12
    record["_portalStageData"]["selectStageNum"] = 5
    boss = record["_portalBossStageData"]
    boss["clearStageNum"] = 3
    boss["selectStageNum"] = 3
    boss["firstRewarded"] = 1
    boss["keyCount"] = 5


def main():
    if sys.argv[1:] != ["battle"]:
        sys.exit("usage: portal_profile.py battle < dump.json")
    record = json.load(sys.stdin)
    battle(record)
    json.dump(record, sys.stdout, indent=2)


if __name__ == "__main__":
    main()
