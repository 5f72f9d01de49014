#!/usr/bin/env python3
"""Refuses includes of the platform libraries outside the folders that wrap them. The rules are
in include-fence.txt beside this script. Prints path:line: message for each refused include.

Usage: include_fence.py FILE...   (paths relative to the repository root)"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def load_rules(path):
    rules = []
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            parts = line.split()
            if len(parts) < 2:
                sys.exit("%s:%d: a rule needs a pattern and at least one allowed path" % (path, n))
            rules.append((re.compile(parts[0]), parts[0], parts[1:]))
    return rules


def allowed(path, prefixes):
    return any(path.startswith(p) if p.endswith("/") else path == p for p in prefixes)


def main():
    rules = load_rules(os.path.join(HERE, "include-fence.txt"))
    bad = 0
    for path in sys.argv[1:]:
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                lines = f.readlines()
        except OSError:
            continue
        for n, line in enumerate(lines, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            name = m.group(2).strip()
            for regex, pattern, prefixes in rules:
                if regex.search(name) and not allowed(path, prefixes):
                    print("%s:%d: include fence: %s%s%s is only for %s (rule %s in "
                          "scripts/lib/include-fence.txt)"
                          % (path, n, m.group(1), name, ">" if m.group(1) == "<" else '"',
                             ", ".join(prefixes), pattern))
                    bad += 1
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
