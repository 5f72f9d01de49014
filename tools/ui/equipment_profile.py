#!/usr/bin/env python3
"""Gives dumped records (brambleway-tool save dump) what the equipment-screen screenshots need.
  equipment_profile.py profile  the profile: Forest resources for the level-1 set, and the
                                resources, Money2 and Money4 of the first portal part with 1000
                                too few Forest1 for the second; Money2 2025000 buys ten units of
                                resin (5000) and leaves the portal part's 2000000, but not fifty
                                of resource 5 (2500000)
  equipment_profile.py battle   the battle record: Forest level-1 parts 3 to 7 already made, so
                                two crafts complete the set
Reads the JSON on standard input, writes it to standard output."""
import json
import sys

FOREST = {101: 500, 102: 500, 103: 80, 104: 10, 105: 2}
PORTAL = {101: 24000, 102: 30000, 103: 15000, 104: 2000, 105: 300,
          201: 30000, 202: 30000, 203: 15000, 204: 2000, 205: 300,
          1: 2000000, 3: 40}  # Money2 is 1, Money4 is 3


def amount(v):
    e = len(str(int(v))) - 1
    return {"mantissa": v / 10 ** e, "exponent": e}


def profile(record):
    moneys = dict((k, v) for k, v in record["moneys"])
    for k, v in PORTAL.items():
        moneys[k] = amount(v)
    for k, v in FOREST.items():
        moneys[k] = amount(v + PORTAL.get(k, 0))
    moneys[1] = amount(25000 + PORTAL[1])
    record["moneys"] = [[k, v] for k, v in sorted(moneys.items())]


def battle(record):
    record["equipmentDatas"] = [{"$type": "UserBattleDataBase+EquipmentData", "areaType": 1,
                                 "stageLevelType": 1, "makedList": [3, 4, 5, 6, 7]}]


def main():
    which = sys.argv[1] if len(sys.argv) > 1 else ""
    if which not in ("profile", "battle"):
        sys.exit("usage: equipment_profile.py profile|battle < dump.json")
    record = json.load(sys.stdin)
    profile(record) if which == "profile" else battle(record)
    json.dump(record, sys.stdout, indent=2)


if __name__ == "__main__":
    main()
