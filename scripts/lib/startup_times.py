#!/usr/bin/env python3
"""Launches the game N times with BW_STARTUP_TIMES=1 and prints, per run, the milliseconds from
launch (just before the process starts) to each start-up milestone the game writes to stderr
("first-frame", "scene-frame", "home"), then the median of each.

usage: startup_times.py RUNS -- GAME ARGS...
"""
import os
import statistics
import subprocess
import sys
import time


def main():
    runs = int(sys.argv[1])
    command = sys.argv[sys.argv.index("--") + 1:]
    env = dict(os.environ, BW_STARTUP_TIMES="1")
    seen = {}
    for _ in range(runs):
        start = time.monotonic() * 1000.0
        done = subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                              text=True, check=False)
        end = time.monotonic() * 1000.0
        for line in done.stderr.splitlines():
            parts = line.split()
            if len(parts) == 3 and parts[0] == "startup:":
                seen.setdefault(parts[1], []).append(float(parts[2]) - start)
        seen.setdefault("exit", []).append(end - start)
    for event in ("first-frame", "scene-frame", "home", "exit"):
        if event in seen:
            values = " ".join(f"{v:.0f}" for v in seen[event])
            print(f"{event:12s} median {statistics.median(seen[event]):6.0f} ms  (runs: {values})")


if __name__ == "__main__":
    main()
