#!/usr/bin/env python3
"""Gives a dumped player profile (brambleway-tool save dump) what the weapon-screen screenshots
need: enough Money1 and Money2 to make staff 2, some Money3, staff 1 at level 10 and sword 1 at
level 9, past the first start (language chosen, terms agreed). Reads the JSON on standard
input, writes it to standard output."""
import json
import sys

MONEY = {0: (5.0, 6), 1: (2.0, 3), 2: (3.0, 2)}  # Money1 5e6, Money2 2000, Money3 300
LEVELS = {2: {1: 10}, 3: {1: 9}}  # UpgradeType Staff: staff 1 at 10; Sword: sword 1 at 9


def main():
    record = json.load(sys.stdin)
    # A player past the first start: the language chosen and the terms agreed.
    record["languageSelectClear"] = record["agreeClear"] = True
    moneys = dict((k, v) for k, v in record["moneys"])
    for k, (m, e) in MONEY.items():
        moneys[k] = {"mantissa": m, "exponent": e}
    record["moneys"] = [[k, v] for k, v in sorted(moneys.items())]
    levels = dict((k, v) for k, v in record["upgradeLevels"])
    for kind, items in LEVELS.items():
        rows = levels.setdefault(kind, [])
        for idx, level in items.items():
            row = next((r for r in rows if r["idx"] == idx), None)
            if row is None:
                row = {"$type": "UserInfoDataBase+UpgradeLevelData", "idx": idx, "level": 0}
                rows.append(row)
            row["level"] = level
    record["upgradeLevels"] = [[k, v] for k, v in levels.items()]
    json.dump(record, sys.stdout, indent=2)


if __name__ == "__main__":
    main()
