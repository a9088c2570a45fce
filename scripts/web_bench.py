#!/usr/bin/env python3
"""The browser build's engine against the native one: the same headless play, timed side by side.

Usage: web_bench.py NATIVE_SUDSY HEADLESS_JS CONTENT_DIR [LEVEL] [ROUNDS]

Plays LEVEL (default 7) once with the bot at seed 1, start-up included, natively and in node from the
WebAssembly build, ROUNDS times each (default 5), alternating so that both see the same machine. Prints
each side's best round as a real-time factor (game seconds per wall-clock second) and ends with the
line `ratio <wasm time / native time>`. `scripts/web bench` builds both and runs this.

A play's time runs from launching the process until its summary is complete (the process closes its
output as it exits). Node then still tears down its engine, which waits for optimising compiles of the
hottest code that were still under way; that is no part of the play (a page never waits for it), so it
is shown beside the figure but not counted.
"""
import json
import os
import subprocess
import sys
import tempfile
import time


def timed_play(command, content, level, prefs):
    """Seconds until the play's summary is out, seconds until the process is gone, and the summary."""
    if os.path.exists(prefs):
        os.remove(prefs)
    args = command + ["play", "--headless", "--level", str(level), "--autoplay", "--runs", "1",
                      "--seed", "1", "--prefs", prefs, "--content", content]
    start = time.perf_counter()
    child = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    out = child.stdout.read()  # to the end: the process has closed its output
    done = time.perf_counter() - start
    err = child.stderr.read()
    child.wait()
    gone = time.perf_counter() - start
    if child.returncode != 0:
        sys.exit(f"web bench: {' '.join(args)} failed ({child.returncode}):\n{err}")
    return done, gone, json.loads(out)


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    native, headless, content = sys.argv[1:4]
    level = int(sys.argv[4]) if len(sys.argv) > 4 else 7
    rounds = int(sys.argv[5]) if len(sys.argv) > 5 else 5
    sides = {"native": [native], "wasm": ["node", "--no-experimental-fetch", headless]}
    best, exits, summaries = {}, {}, {}
    with tempfile.TemporaryDirectory() as scratch:
        prefs = os.path.join(scratch, "prefs.json")
        for _ in range(rounds):
            for name, command in sides.items():
                seconds, gone, summary = timed_play(command, content, level, prefs)
                if seconds < best.get(name, float("inf")):
                    best[name], exits[name] = seconds, gone
                summaries[name] = summary
    for name in sides:
        frames = summaries[name]["frames"]
        game_seconds = frames / 60.0
        print(f"{name:6} level {level}: {frames} frames ({game_seconds:.1f} s of game time) in "
              f"{best[name]:.3f} s, {game_seconds / best[name]:.0f}x real time "
              f"(the process gone after {exits[name]:.3f} s)")
    if summaries["native"]["levels"] != summaries["wasm"]["levels"]:
        print("note: the two builds did not play the level alike:")
        for name in sides:
            print(f"  {name}: {json.dumps(summaries[name]['levels'])}")
    print(f"ratio {best['wasm'] / best['native']:.2f}")


if __name__ == "__main__":
    main()
