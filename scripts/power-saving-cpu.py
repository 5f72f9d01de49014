#!/usr/bin/env python3
"""Measures the game's CPU use in a running battle with and without power saving, in one run.

    scripts/power-saving-cpu.py [BUILD_DIR] [SECONDS]

Starts the time server and the real game (SDL dummy drivers, real-time frames) on a fresh data
folder, plays a new player's first start into Forest 1-1 with automatic attack on, then reads
the game's CPU time (/proc/PID/stat) over SECONDS (default 20) of battle, enters power saving
from the battle screen's button, reads it over the same span again and leaves. Prints both
figures."""
import os, re, subprocess, sys, tempfile

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build")
span = float(sys.argv[2]) if len(sys.argv) > 2 else 20.0
app = os.path.join(os.path.abspath(build), "app")

START = """wait 3
press LanguageView/ButtonSelect:23
wait 0.3
press AgreeView/ButtonAgree
wait 0.3
press PopupView/TextPopup/CloseButton
wait 0.3
click 1145 155
wait 0.5
click 640 497
wait 0.3
click 640 476
wait 0.3
click 378 310
wait 1
click 640 497
wait 0.5
click 909 642
wait 3
"""
MEASURE = f"""screenshot m0.png
wait {span}
screenshot m1.png
press BattleHudView/ButtonPowerSaving
wait 2
screenshot m2.png
wait {span}
screenshot m3.png
""" + "press PowerSavingView/ButtonCancelSaving\n" * 5 + "wait 1\nscreenshot m4.png\nquit\n"


def main():
    work = tempfile.mkdtemp(prefix="bw-saving-cpu-")
    with open(os.path.join(work, "run.txt"), "w") as f:
        f.write(START + MEASURE)
    server = subprocess.Popen([os.path.join(app, "brambleway-server"), "--host", "127.0.0.1",
                               "--port", "0"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              text=True)
    port = None
    while port is None:
        line = server.stdout.readline()
        if not line:
            sys.exit("power-saving-cpu: the time server did not start")
        m = re.search(r"127\.0\.0\.1:(\d+)/", line)
        port = m.group(1) if m else None
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    # Line-buffered output, so each screenshot line arrives as it happens.
    game = subprocess.Popen(["stdbuf", "-oL", os.path.join(app, "brambleway"), "--script",
                             os.path.join(work, "run.txt"), "--data-dir",
                             os.path.join(work, "data"), "--time-source",
                             f"http://127.0.0.1:{port}/"], cwd=work, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True, env=env)
    tick = os.sysconf("SC_CLK_TCK")

    def cpu():
        fields = open(f"/proc/{game.pid}/stat").read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / tick

    marks = {}
    for line in game.stdout:
        m = re.match(r"screenshot: (m\d)\.png", line.strip())
        if m:
            marks[m.group(1)] = (os.times().elapsed, cpu())
    game.wait()
    server.terminate()
    if game.returncode != 0 or len(marks) < 4:
        sys.exit(f"power-saving-cpu: the run failed (status {game.returncode}); see {work}")

    def share(a, b):
        (t0, c0), (t1, c1) = marks[a], marks[b]
        return c1 - c0, t1 - t0, 100.0 * (c1 - c0) / (t1 - t0)

    print("battle without power saving: %.2f s CPU in %.2f s = %.1f%%" % share("m0", "m1"))
    print("battle with power saving:    %.2f s CPU in %.2f s = %.1f%%" % share("m2", "m3"))
    print(f"screenshots in {work}")


if __name__ == "__main__":
    main()
