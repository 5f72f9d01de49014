#!/usr/bin/env python3
"""Gives the profile stored in a data folder a hero worth looking at: currencies, stat
upgrades (one at its cap), magics at levels 120, 100, 45, 12 and 5, and the language.
Usage: make_profile.py TOOL LANGUAGE_CODE PREFS_FILE (23 Korean, 10 English)."""
import json
import math
import sqlite3
import subprocess
import sys
import tempfile

tool, lang, db = sys.argv[1], int(sys.argv[2]), sys.argv[3]
con = sqlite3.connect(db)
stored = con.execute("select value from prefs where key='UserInfoDataBase'").fetchone()[0]
with tempfile.NamedTemporaryFile("w", suffix=".b64", delete=False) as f:
    f.write(stored)
d = json.loads(subprocess.run([tool, "save", "dump", f.name], capture_output=True, text=True, check=True).stdout)


def big(v):
    if v == 0:
        return {"mantissa": 0.0, "exponent": 0}
    e = math.floor(math.log10(v))
    return {"mantissa": v / 10**e, "exponent": e}


def lv(i, level):
    return {"$type": "UserInfoDataBase+UpgradeLevelData", "idx": i, "level": level}


d.update(language=lang, languageSelectClear=True, agreeClear=True, tutorialClear=True, level=35)
d["moneys"] = [[0, big(2.4e7)], [1, big(3.2e9)], [2, big(12000)], [3, big(0)]]
ups = dict((k, v) for k, v in d["upgradeLevels"])
ups[0] = [lv(1, 10), lv(2, 5), lv(3, 8), lv(4, 100)]
ups[1] = [lv(1, 120), lv(2, 100), lv(3, 45), lv(4, 12), lv(5, 5)] + [lv(i, 0) for i in range(6, 11)]
d["upgradeLevels"] = sorted(ups.items())
d["selectSkillLevels"] = [[1, 120], [2, 100], [3, 45], [4, 12], [5, 5]]
d["_magicExps"] = [[1, big(3.1e21)]]
with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
    json.dump(d, f)
text = subprocess.run([tool, "save", "write", f.name], capture_output=True, text=True, check=True).stdout.strip()
con.execute("update prefs set value=? where key='UserInfoDataBase'", (text,))
con.commit()
