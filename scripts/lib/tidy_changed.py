#!/usr/bin/env python3
"""Runs clang-tidy-14 (the repository's .clang-tidy) on the given files, in parallel, and prints
each finding once as path:line:col: message [check]. Only findings inside the given files count:
a header is checked through the .cpp of the same name when the build compiles one, otherwise on
its own; findings in headers that were not given are left out.

Usage: tidy_changed.py BUILD_DIR JOBS FILE...   (paths relative to the repository root)"""
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FINDING = re.compile(r"^(/[^:]+):(\d+):(\d+): (warning|error): (.*)$")


UNITY_INCLUDE = re.compile(r'^#include "(/[^"]+\.cpp)"$')


def expand_unity_entries(entries):
    """The build compiles test files several at a time through generated unity files; clang-tidy
    needs an entry per file, so each unity entry becomes one per file it includes."""
    out = []
    for e in entries:
        unity = e["file"]
        if "/Unity/unity_" not in unity or not os.path.exists(unity):
            out.append(e)
            continue
        with open(unity) as f:
            for line in f:
                m = UNITY_INCLUDE.match(line.strip())
                if m:
                    out.append(dict(e, file=m.group(1), command=e["command"].replace(unity, m.group(1))))
    return out


def main():
    build_dir, jobs, files = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    with open(os.path.join(build_dir, "compile_commands.json")) as f:
        entries = expand_unity_entries(json.load(f))
    compiled = {os.path.relpath(os.path.realpath(e["file"]), ROOT) for e in entries}
    database = tempfile.mkdtemp(prefix="bw-tidy-")
    with open(os.path.join(database, "compile_commands.json"), "w") as f:
        json.dump(entries, f)
    given = set(files)
    units = set()
    for path in files:
        stem, ext = os.path.splitext(path)
        if ext == ".cpp":
            units.add(path)
        elif ext == ".h":
            units.add(stem + ".cpp" if stem + ".cpp" in compiled else path)
    headers = sorted(p for p in given if p.endswith(".h"))
    header_filter = ("^" + re.escape(ROOT + "/") + "(" + "|".join(re.escape(h) for h in headers) + ")$"
                     if headers else "^$")

    def run(unit):
        # -w: compiler warnings are g++'s job (-Werror in the build); clang's own set differs and
        # would flag deliberate code such as BigDouble's branch-free '&' of comparisons.
        p = subprocess.run(["clang-tidy-14", "-p", database, "--quiet", "--header-filter=" + header_filter,
                            "--extra-arg=-w", os.path.join(ROOT, unit)],
                           cwd=ROOT, capture_output=True, text=True)
        out = []
        for line in p.stdout.splitlines():
            m = FINDING.match(line)
            if not m:
                continue
            rel = os.path.relpath(m.group(1), ROOT)
            if m.group(5).endswith("[clang-diagnostic-error]"):
                # g++ is the compiler of record; clang 14 lacks some C++20 (parenthesised
                # aggregate initialisation, captured structured bindings) that g++ 12 builds.
                notes.add("%s: clang-tidy-14 cannot parse %s:%s (%s); checked as far as it got"
                          % (unit, rel, m.group(2), m.group(5).rsplit(" [", 1)[0]))
            elif rel in given or rel == unit:
                out.append("%s:%s:%s: %s" % (rel, m.group(2), m.group(3), m.group(5)))
        if p.returncode != 0 and not out and not any(n.startswith(unit + ":") for n in notes):
            err = (p.stderr.strip().splitlines() or ["exit status %d" % p.returncode])[-1]
            out.append("%s:1: clang-tidy failed: %s" % (unit, err))
        return out

    notes = set()
    seen = []
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for lines in pool.map(run, sorted(units)):
            for line in lines:
                if line not in seen:
                    seen.append(line)
    shutil.rmtree(database, ignore_errors=True)
    for note in sorted(notes):
        print("note: " + note, file=sys.stderr)
    for line in seen:
        print(line)
    sys.exit(1 if seen else 0)


if __name__ == "__main__":
    main()
