#!/usr/bin/env python3
"""Gives dumped records (brambleway-tool save dump) what the polymorph screenshots need.
  polymorph_profile.py profile:  forms 1-14 and 17-22 owned, the gacha at level 14 (so its
      window 15-22 holds two new forms), portal forms 1-2 owned, Money2 1e9 and Money3 1e6.
  polymorph_profile.py progress: the Mine's first level cleared to stage 50 (forms and gacha
      open) and portal stage 30 cleared (portal form 3 needs 50).
Reads the JSON on standard input, writes it to standard output."""
import json
import sys

OWNED = list(range(1, 15)) + list(range(17, 23))
MONEY = {1: (1.0, 9), 2: (1.0, 6)}  # Money2 1e9, Money3 1e6
MINE, NORMAL, LEVEL1 = 2, 0, 1


def profile(record):
    moneys = dict((k, v) for k, v in record["moneys"])
    for k, (m, e) in MONEY.items():
        moneys[k] = {"mantissa": m, "exponent": e}
    record["moneys"] = [[k, v] for k, v in sorted(moneys.items())]
    forms = {f["idx"]: f for f in record["_polymorphDatas"]}
    for n in OWNED:
        forms.setdefault(n, {"$type": "UserInfoDataBase+PolymorphData", "idx": n, "count": 0,
                             "isGetted": False})["isGetted"] = True
    record["_polymorphDatas"] = [forms[k] for k in sorted(forms)]
    record["polymorphGachaUpgradeLevel"] = 14
    record["portalPolymorphLevel"] = 2
    # The other modes the Mine opens have introduced themselves already: the run dismisses
    # the polymorph's introduction only.
    seen = set(record.get("_allowContentPopups") or []) | {"DevildomInvasion"}
    record["_allowContentPopups"] = sorted(seen)


def progress(record):
    for c in record["clearStageData"]:
        if (c["battleModeType"], c["areaType"], c["stageLevelType"]) == (NORMAL, MINE, LEVEL1):
            break
    else:
        c = {"$type": "UserBattleDataBase+ClearStageData", "battleModeType": NORMAL,
             "areaType": MINE, "stageLevelType": LEVEL1, "clearStageNum": 0, "bossClearDatas": []}
        record["clearStageData"].append(c)
    c["clearStageNum"] = 50
    record["_portalStageData"]["clearStageNum"] = 30


def main():
    record = json.load(sys.stdin)
    {"profile": profile, "progress": progress}[sys.argv[1]](record)
    json.dump(record, sys.stdout, indent=2)


if __name__ == "__main__":
    main()
