#!/usr/bin/env python3
"""Gives dumped records (brambleway-tool save dump) what the reward-screen screenshots need.
`info`: achievements part-way (boss kills at level 3 with 10 of 7, equipment upgrades at 40 of
32, play time near its first level), 25 points on VIP track 1 and 11 on track 2.
`battle`: Desert level 1 with its 50 normal stages cleared, which opens the daily reward.
Reads the JSON on standard input, writes it to standard output."""
import json
import sys

ACHIEVEMENT = "UserInfoDataBase+AchievementData"
# type: (completeCount, point)
ACHIEVEMENTS = {1: (0, 900), 2: (2, 150), 3: (3, 10), 4: (0, 40), 5: (3, 40), 6: (0, 0)}


def big(v):
    if v == 0:
        return {"mantissa": 0.0, "exponent": 0}
    e = len(str(int(v))) - 1
    return {"mantissa": v / 10 ** e, "exponent": e}


def info(record):
    rows = dict((k, v) for k, v in record["achievements"])
    for t, (count, point) in ACHIEVEMENTS.items():
        rows[t] = {"$type": ACHIEVEMENT, "achievementType": t, "point": big(point), "completeCount": big(count)}
    record["achievements"] = [[k, v] for k, v in sorted(rows.items())]
    record["vip1Exp"], record["vip2Exp"], record["vip2Level"] = 25, 11, 2


def battle(record):
    for c in record["clearStageData"]:
        if (c["battleModeType"], c["areaType"], c["stageLevelType"]) == (0, 3, 1):
            c["clearStageNum"] = 50
            return
    record["clearStageData"].append({"$type": "UserBattleDataBase+ClearStageData", "battleModeType": 0,
                                     "areaType": 3, "stageLevelType": 1, "clearStageNum": 50, "bossClearDatas": []})


def main():
    record = json.load(sys.stdin)
    {"info": info, "battle": battle}[sys.argv[1]](record)
    json.dump(record, sys.stdout, indent=2, ensure_ascii=False)


if __name__ == "__main__":
    main()
