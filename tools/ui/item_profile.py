#!/usr/bin/env python3
"""Gives a dumped player profile (brambleway-tool save dump) what the item screenshots need:
every staff, sword and artifact made, every other portal staff at level 10, two portal swords in
three made, every portal artifact made, and the hero holding portal staff 169 (the top tier)
and sword 50, past the first start (language chosen, terms agreed). Reads the JSON on standard
input, writes it to standard output."""
import json
import sys

STAFF, SWORD, ARTIFACT, PORTAL_STAFF, PORTAL_SWORD, PORTAL_ARTIFACT = 2, 3, 4, 10, 11, 12


def main():
    record = json.load(sys.stdin)
    # A player past the first start: the language chosen and the terms agreed.
    record["languageSelectClear"] = record["agreeClear"] = True
    levels = dict((k, v) for k, v in record["upgradeLevels"])

    def set_level(kind, idx, level):
        rows = levels.setdefault(kind, [])
        row = next((r for r in rows if r["idx"] == idx), None)
        if row is None:
            row = {"$type": "UserInfoDataBase+UpgradeLevelData", "idx": idx, "level": 0}
            rows.append(row)
        row["level"] = level

    for i in range(1, 51):
        set_level(STAFF, i, 10)
        set_level(SWORD, i, 10)
    for i in range(1, 171):
        set_level(PORTAL_STAFF, i, 10 if i % 2 else 0)
    for i in range(1, 103):
        set_level(PORTAL_SWORD, i, 1 if i % 3 else 0)
    for i in range(1, 16):
        set_level(ARTIFACT, i, 1)
    for i in range(1, 11):
        set_level(PORTAL_ARTIFACT, i, 1)
    record["upgradeLevels"] = [[k, v] for k, v in levels.items()]
    record["equipStaffType"], record["equipedStaffIdx"] = PORTAL_STAFF, 169
    record["equipSwordType"], record["equipedSwordIdx"] = SWORD, 50
    json.dump(record, sys.stdout, indent=2)


if __name__ == "__main__":
    main()
