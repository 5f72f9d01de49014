#!/usr/bin/env python3
"""Gives a dumped battle-progress record (brambleway-tool save dump) some adventure progress
for the stage-screen screenshots: Forest level 1 with 12 normal stages and bosses 1 and 2
beaten, boss 1 holding a full stock, boss 2 one key with the next due in 17 minutes and its
first-clear reward waiting. Reads the JSON on standard input, writes it to standard output."""
import json
import sys

TICKS_PER_SECOND = 10_000_000


def clear(record, mode, area, level):
    for c in record["clearStageData"]:
        if (c["battleModeType"], c["areaType"], c["stageLevelType"]) == (mode, area, level):
            return c
    c = {"$type": "UserBattleDataBase+ClearStageData", "battleModeType": mode, "areaType": area,
         "stageLevelType": level, "clearStageNum": 0, "bossClearDatas": []}
    record["clearStageData"].append(c)
    return c


def boss(owner, idx, keys, due, first):
    return {"$type": "UserBattleDataBase+ClearStageData+BossClearData", "areaType": owner["areaType"],
            "battleModeType": owner["battleModeType"], "stageLevelType": owner["stageLevelType"], "idx": idx,
            "keyCount": keys, "keyAddTime": {"ticks": due, "kind": 1}, "firstRewarded": first}


def main():
    record = json.load(sys.stdin)
    now = record["_portalBossStageData"]["keyAddTime"]["ticks"]  # written "now" by the first run
    clear(record, 0, 1, 1)["clearStageNum"] = 12
    bosses = clear(record, 1, 1, 1)
    bosses["clearStageNum"] = 2
    bosses["bossClearDatas"] = [boss(bosses, 1, 4, now, 2),
                                boss(bosses, 2, 1, now + 17 * 60 * TICKS_PER_SECOND, 1)]
    json.dump(record, sys.stdout, indent=2)


if __name__ == "__main__":
    main()
