#!/usr/bin/env python3
"""Reruns the asset generators listed in assets/GENERATED.md into a temporary copy of the tree
(tracked files of assets/ and tools/ as they are in the working tree) and compares what they
write with assets/. Prints one line per difference: the file and the generator to rerun.

Usage: generated_assets.py   (run from the repository root)"""
import filecmp
import fnmatch
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

MANIFEST = "assets/GENERATED.md"


def read_manifest():
    """(command, [glob...]) per table row whose first cell is a backticked command."""
    rows = []
    with open(MANIFEST, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if len(cells) != 3 or not re.fullmatch(r"`[^`]+`", cells[0]):
                continue
            globs = re.findall(r"`([^`]+)`", cells[2])
            if not globs:
                sys.exit("%s:%d: a generator row names no files it writes" % (MANIFEST, n))
            rows.append((cells[0].strip("`"), globs, n))
    if not rows:
        sys.exit("%s: no generators listed" % MANIFEST)
    return rows


def tracked(paths):
    out = subprocess.run(["git", "ls-files", "-z", "--"] + paths, capture_output=True, check=True)
    return [p for p in out.stdout.decode().split("\0") if p and os.path.isfile(p)]


def files_under(root, sub):
    out = []
    for d, _, names in os.walk(os.path.join(root, sub)):
        for name in names:
            out.append(os.path.relpath(os.path.join(d, name), root))
    return out


def matches(path, globs):
    return any(fnmatch.fnmatchcase(path, g) and path.count("/") == g.count("/") for g in globs)


def main():
    rows = read_manifest()
    problems = []
    with tempfile.TemporaryDirectory(prefix="bw-generated-") as tmp:
        for path in tracked(["assets", "tools"]):
            os.makedirs(os.path.join(tmp, os.path.dirname(path)), exist_ok=True)
            shutil.copy2(path, os.path.join(tmp, path))
        repo_assets = set(tracked(["assets"]))
        for command, globs, line in rows:
            before = {p: os.stat(os.path.join(tmp, p)).st_mtime_ns for p in files_under(tmp, "assets")}
            time.sleep(0.01)
            p = subprocess.run(shlex.split(command), cwd=tmp, capture_output=True, text=True)
            if p.returncode != 0:
                err = (p.stderr.strip().splitlines() or ["exit status %d" % p.returncode])[-1]
                problems.append("%s:%d: generator failed: %s: %s" % (MANIFEST, line, command, err))
                continue
            written = {q for q in files_under(tmp, "assets")
                       if before.get(q) != os.stat(os.path.join(tmp, q)).st_mtime_ns}
            for q in sorted(written):
                if not matches(q, globs):
                    problems.append("%s:1: written by '%s' but not listed for it in %s"
                                    % (q, command, MANIFEST))
                elif q not in repo_assets:
                    problems.append("%s:1: generated file missing from the tree: rerun '%s' and add it"
                                    % (q, command))
                elif not filecmp.cmp(q, os.path.join(tmp, q), shallow=False):
                    problems.append("%s:1: differs from what its generator writes: edit the generator, "
                                    "not the file, then rerun '%s'" % (q, command))
            for q in sorted(repo_assets):
                if matches(q, globs) and q not in written:
                    problems.append("%s:1: listed as written by '%s' in %s, but it no longer writes it"
                                    % (q, command, MANIFEST))
    for problem in problems:
        print(problem)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
