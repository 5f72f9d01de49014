#!/usr/bin/env python3
"""Compiles every tracked header on its own (a translation unit that includes only it) with the
project's include paths and definitions from compile_commands.json, in parallel. Prints one
line per header that does not compile alone: path:line: the first error.

A header that passed is remembered in BUILD_DIR/check-cache/headers-alone, keyed by the compiler,
the flags and the text of the header and of every project header it reaches, so a second run
only compiles what changed.

Usage: headers_alone.py BUILD_DIR JOBS HEADER..."""
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def project_flags(build_dir):
    """The union of include paths and definitions over the build, in first-seen order."""
    with open(os.path.join(build_dir, "compile_commands.json")) as f:
        entries = json.load(f)
    flags, seen = [], set()
    for e in entries:
        args = e["arguments"] if "arguments" in e else shlex.split(e["command"])
        i = 0
        while i < len(args):
            a, pair = args[i], None
            if a in ("-I", "-isystem", "-D", "-iquote"):
                pair = (a, args[i + 1]) if i + 1 < len(args) else None
                i += 2
            elif a.startswith(("-I", "-D", "-std=")):
                pair = (a,)
                i += 1
            else:
                i += 1
            if pair and pair not in seen:
                seen.add(pair)
                flags.extend(pair)
    return flags


QUOTED = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def cache_key(header, salt, texts):
    """A digest of the header and the project headers it includes, directly or not."""
    digest = hashlib.sha1(salt.encode())
    todo, seen = [header], set()
    while todo:
        path = todo.pop()
        if path in seen:
            continue
        seen.add(path)
        if path not in texts:
            try:
                with open(os.path.join(ROOT, path), "rb") as f:
                    texts[path] = f.read()
            except OSError:
                texts[path] = b""
        digest.update(path.encode() + b"\0" + texts[path] + b"\0")
        for name in QUOTED.findall(texts[path].decode("utf-8", "replace")):
            for candidate in (name, os.path.normpath(os.path.join(os.path.dirname(path), name))):
                if os.path.isfile(os.path.join(ROOT, candidate)):
                    todo.append(candidate)
                    break
    return digest.hexdigest()


def first_error(text, header):
    for line in text.splitlines():
        if ": error:" in line or ": fatal error:" in line:
            return line.replace(ROOT + "/", "")
    lines = [l for l in text.splitlines() if l.strip()]
    return "%s:1: %s" % (header, lines[0] if lines else "does not compile alone")


def check(header, flags, tmp):
    src = os.path.join(tmp, re.sub(r"[^A-Za-z0-9]", "_", header) + ".cpp")
    with open(src, "w") as f:
        f.write('#include "%s"\n' % header)
    p = subprocess.run(["g++", "-fsyntax-only", "-Wall", "-Wextra", "-Wpedantic", "-Werror"] + flags + [src],
                       cwd=ROOT, capture_output=True, text=True)
    if p.returncode == 0:
        return None
    error = first_error(p.stderr, header)
    m = re.match(r"(%s:\d+(?::\d+)?): (?:fatal )?error: (.*)$" % re.escape(header), error)
    if m:
        return "%s: does not compile alone: %s" % (m.group(1), m.group(2))
    return "%s:1: does not compile alone: %s" % (header, error)


def main():
    build_dir, jobs, headers = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    flags = project_flags(build_dir)
    version = subprocess.run(["g++", "--version"], capture_output=True, text=True).stdout
    salt = version + "\0".join(flags)
    cache_path = os.path.join(build_dir, "check-cache", "headers-alone")
    try:
        with open(cache_path) as f:
            passed = set(f.read().split())
    except OSError:
        passed = set()
    texts = {}
    keys = {h: cache_key(h, salt, texts) for h in headers}
    todo = [h for h in headers if keys[h] not in passed]
    failures = 0
    with tempfile.TemporaryDirectory() as tmp, concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for header, result in zip(todo, pool.map(lambda h: check(h, flags, tmp), todo)):
            if result:
                print(result)
                failures += 1
            else:
                passed.add(keys[header])
    os.makedirs(os.path.dirname(cache_path), exist_ok=True)
    with open(cache_path, "w") as f:
        f.write("\n".join(sorted(passed & set(keys.values()))) + "\n")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
