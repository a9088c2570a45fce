#!/usr/bin/env python3
"""The browser build's engine against the native one: the same headless play, timed side by side.

Usage: web_bench.py NATIVE_SUDSY HEADLESS_JS CONTENT_DIR [LEVEL] [ROUNDS]

Plays LEVEL (default 7) once with the bot at seed 1, start-up included, natively and in node from the
WebAssembly build, ROUNDS times each (default 7), alternating so that both see the same machine; each
figure is its best round. `scripts/web bench` builds both sides with the same build type and runs this.

More timings show where the time goes, in the same rounds: each side's start-up alone (the same
command stopped after a tenth of a second of game time), each side's loading alone (`--help`, answered
before any content is read: for the wasm side, loading and compiling the module) and node starting on
an empty script. Node's
own start is no part of the game (a page runs in a browser that is already up), so the last line,
`ratio <wasm time / native time>`, leaves it out of the wasm time; the line before it keeps it in.

A play's time runs from launching the process until its summary is complete (the process closes its
output as it exits). Node then still tears down its engine, which waits for optimising compiles of the
hottest code that were still under way; that is no part of the play (a page never waits for it), so it
is shown beside the figure but not counted.

Both sides must play the level alike (the same summary); when they do not, both summaries are shown
and the exit status is 1.
"""
import json
import os
import subprocess
import sys
import tempfile
import time


def timed(args):
    """Seconds until the process has closed its output, seconds until it is gone, and the output."""
    start = time.perf_counter()
    child = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    out = child.stdout.read()  # to the end: the process has closed its output
    done = time.perf_counter() - start
    err = child.stderr.read()
    child.wait()
    gone = time.perf_counter() - start
    if child.returncode != 0:
        sys.exit(f"web bench: {' '.join(args)} failed ({child.returncode}):\n{err}")
    return done, gone, out


def play_args(command, content, level, prefs, seconds=None):
    if os.path.exists(prefs):
        os.remove(prefs)
    args = command + ["play", "--headless", "--level", str(level), "--autoplay", "--runs", "1",
                      "--seed", "1", "--prefs", prefs, "--content", content]
    return args + (["--seconds", str(seconds)] if seconds is not None else [])


class Best:
    """The best (shortest) round of each timing, with the process's exit time of that round."""

    def __init__(self):
        self.seconds, self.gone = {}, {}

    def add(self, name, seconds, gone):
        if seconds < self.seconds.get(name, float("inf")):
            self.seconds[name], self.gone[name] = seconds, gone


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    native, headless, content = sys.argv[1:4]
    level = int(sys.argv[4]) if len(sys.argv) > 4 else 7
    rounds = int(sys.argv[5]) if len(sys.argv) > 5 else 7
    node = ["node", "--no-experimental-fetch"]
    sides = {"native": [native], "wasm": node + [headless]}
    best, summaries = Best(), {}
    with tempfile.TemporaryDirectory() as scratch:
        prefs = os.path.join(scratch, "prefs.json")
        empty = os.path.join(scratch, "empty.js")
        with open(empty, "w", encoding="utf-8"):
            pass
        for _ in range(rounds):
            for name, command in sides.items():
                seconds, gone, out = timed(play_args(command, content, level, prefs))
                best.add(name, seconds, gone)
                summaries[name] = json.loads(out)
            for name, command in sides.items():
                seconds, gone, _ = timed(play_args(command, content, level, prefs, 0.1))
                best.add(name + " start", seconds, gone)
            for name, command in sides.items():
                seconds, gone, _ = timed(command + ["--help"])
                best.add(name + " load", seconds, gone)
            seconds, gone, _ = timed(node + [empty])
            best.add("node", seconds, gone)
    t = best.seconds
    for name in sides:
        frames = summaries[name]["frames"]
        game_seconds = frames / 60.0
        print(f"{name:6} level {level}: {frames} frames ({game_seconds:.1f} s of game time) in "
              f"{t[name]:.3f} s, {game_seconds / t[name]:.0f}x real time "
              f"(the process gone after {best.gone[name]:.3f} s); start-up {t[name + ' start']:.3f} s")
    print(f"node alone (an empty script): {t['node']:.3f} s")
    # Where each side's time goes: loading (the help, answered before any content is read), the
    # game's start-up, the play; node's own start is the first part of the wasm side's loading.
    for name in sides:
        load, start, whole = t[name + " load"], t[name + " start"], t[name]
        own = f"node's own start {t['node']:.3f} s, then " if name == "wasm" else ""
        print(f"{name:6} {own}loading {load - (t['node'] if name == 'wasm' else 0):.3f} s, "
              f"start-up {start - load:.3f} s, play {whole - start:.3f} s")
    wasm_net = t["wasm"] - t["node"]
    start_net = t["wasm start"] - t["node"]
    print(f"start-up, wasm/native: {t['wasm start'] / t['native start']:.2f} with node's own start, "
          f"{start_net / t['native start']:.2f} without")
    print(f"the play after start-up, wasm/native: "
          f"{(t['wasm'] - t['wasm start']) / (t['native'] - t['native start']):.2f}")
    print(f"with node's own start-up: {t['wasm'] / t['native']:.2f}")
    alike = summaries["native"]["levels"] == summaries["wasm"]["levels"]
    if not alike:
        print("the two builds did not play the level alike:")
        for name in sides:
            print(f"  {name}: {json.dumps(summaries[name]['levels'])}")
    print(f"ratio {wasm_net / t['native']:.2f}")
    return 0 if alike else 1


if __name__ == "__main__":
    sys.exit(main())
