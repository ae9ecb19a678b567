#!/usr/bin/env python3
"""The headline figures of the game in one table, each beside its goal.

    bench/headline.py [BUILD_DIR]      (default build/release; `make bench` runs it last)

Frame figures are ratios to the reference scene (a plain-GL lit cube and quad, read back every
frame) measured in the same process, so they hold across machines; "2 cores" runs pin the process
to two cores (taskset -c 0,1) with LP_NUM_THREADS=2, as a phone-class machine has. Start-up and
memory are compared with the same reference as a program of its own. Frame and autoplay figures
are the median of RUNS runs (default 3, `--runs N`), each run a process of its own that measures
its reference anew: on a shared machine one run's ratio swings by a third, the median much less.
"""

import json
import os
import re
import resource
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ARGS = sys.argv[1:]
RUNS = 3
if "--runs" in ARGS:
    at = ARGS.index("--runs")
    try:
        RUNS = int(ARGS[at + 1])
    except (IndexError, ValueError):
        sys.exit("headline: --runs takes a whole number of runs, 1 or more")
    if RUNS < 1:
        sys.exit("headline: --runs takes a whole number of runs, 1 or more")
    del ARGS[at:at + 2]
BUILD = Path(ARGS[0]) if ARGS else ROOT / "build" / "release"
GAME = BUILD / "quizrace"
ENV = dict(os.environ, SDL_VIDEODRIVER=os.environ.get("SDL_VIDEODRIVER", "offscreen"),
           SDL_AUDIODRIVER="dummy")
TWO_CORES = ["taskset", "-c", "0,1"]
ENV_TWO = dict(ENV, LP_NUM_THREADS="2")

rows = []


def row(figure, value, goal, met):
    rows.append((figure, value, goal, "yes" if met else ("no" if met is not None else "-")))


def run(cmd, env=ENV, **kw):
    return subprocess.run(cmd, env=env, capture_output=True, text=True, **kw)


def bench(binary, pattern, two_cores):
    cmd = ([*TWO_CORES] if two_cores else []) + [
        str(BUILD / "bench" / binary), f"--benchmark_filter={pattern}", "--benchmark_format=json"]
    out = run(cmd, env=ENV_TWO if two_cores else ENV)
    try:
        return {b["name"]: b for b in json.loads(out.stdout)["benchmarks"]}
    except (ValueError, KeyError):
        sys.stderr.write(f"headline: {binary} gave no figures:\n{out.stderr[-2000:]}\n")
        return {}


def find(results, prefix):
    return next((v for k, v in results.items() if k.startswith(prefix)), None)


def median_run(binary, pattern, two_cores, prefixes):
    """For each prefix, the result of the run whose ratio is the median over RUNS runs."""
    runs = [bench(binary, pattern, two_cores) for _ in range(RUNS)]
    picked = {}
    for prefix in prefixes:
        found = [f for f in (find(r, prefix) for r in runs) if f and "ratio" in f]
        if found:
            found.sort(key=lambda f: f["ratio"])
            picked[prefix] = found[len(found) // 2]
    return picked


def timed(cmd, env=ENV):
    """Wall seconds and peak resident kilobytes of one run of `cmd` (a child of its own)."""
    start = time.monotonic()
    pid = os.fork()
    if pid == 0:
        os.setsid()
        devnull = os.open(os.devnull, os.O_WRONLY)
        os.dup2(devnull, 1)
        os.dup2(devnull, 2)
        os.execvpe(cmd[0], cmd, env)
    _, status, usage = os.wait4(pid, 0)
    return time.monotonic() - start, usage.ru_maxrss, status


def median(values):
    values = sorted(values)
    return values[len(values) // 2]


def frame_rows():
    two = median_run("render/bench_render",
                     "BM_ReferenceScene|BM_GameSceneFrame/GameSceneBeach|BM_ShowcaseFrame", True,
                     ["BM_GameSceneFrame/GameSceneBeach", "BM_ShowcaseFrame"])
    beach = two.get("BM_GameSceneFrame/GameSceneBeach")
    if beach:
        r = beach["ratio"]
        row("Game scene frame, Beach, 2 cores",
            f"{beach['ms_per_frame']:.1f} ms: {r:.1f}x (reference {beach['reference_ms']:.1f} ms)",
            "at most 4x", r <= 4.0)
    many = median_run("render/bench_render", "BM_GameSceneFrame/GameSceneBeach", False,
                      ["BM_GameSceneFrame/GameSceneBeach"]).get("BM_GameSceneFrame/GameSceneBeach")
    if many:
        r = many["ratio"]
        row("Game scene frame, Beach, all cores",
            f"{many['ms_per_frame']:.1f} ms: {r:.1f}x (reference {many['reference_ms']:.1f} ms)",
            "at most 8x", r <= 8.0)
    hud = median_run("hud/bench_hud", "BM_StageWonChainRender", True,
                     ["BM_StageWonChainRender"]).get("BM_StageWonChainRender")
    if hud:
        r = hud["ratio"]
        row("Stage-won chain render, 2 cores", f"{hud['ms_per_frame']:.1f} ms: {r:.1f}x",
            "at most 4x", r <= 4.0)
    show = two.get("BM_ShowcaseFrame")
    if show:
        r = show["ratio"]
        row("Engine showcase, 2 cores", f"{show['ms_per_frame']:.1f} ms: {r:.1f}x", "at most 4x",
            r <= 4.0)


def children_cpu():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def autoplay_once():
    """(game seconds, wall seconds, CPU seconds) of one run, or None when it failed."""
    data = tempfile.mkdtemp(prefix="quizrace-headline-")
    cpu_before = children_cpu()
    start = time.monotonic()
    out = run([str(GAME), "--headless", "--autoplay", "leagues", "--stages", "10", "--data-dir",
               data])
    wall = time.monotonic() - start
    cpu = children_cpu() - cpu_before
    shutil.rmtree(data, ignore_errors=True)
    match = re.search(r"in ([0-9.]+) s of game time", out.stderr)
    return (float(match.group(1)), wall, cpu) if match else None


def autoplay_row():
    runs = [autoplay_once() for _ in range(RUNS)]
    if not all(runs):
        row("Whole-flow headless autoplay, 10 league stages", "failed", "at least 1000x", False)
        return
    runs.sort(key=lambda r: r[0] / r[1])
    game, wall, cpu = runs[len(runs) // 2]
    # Every save is flushed to the disk before the next frame: on a busy or slow disk the wait
    # for those flushes is most of what the wall time has beyond the CPU time.
    row("Whole-flow headless autoplay, 10 league stages",
        f"{game / wall:.0f}x real time ({game:.0f} s of game time in {wall:.2f} s; "
        f"{game / cpu:.0f}x of CPU time, {cpu:.2f} s)" if cpu > 0 else
        f"{game / wall:.0f}x real time ({game:.0f} s of game time in {wall:.2f} s)",
        "at least 1000x", game / wall >= 1000)


def startup_and_memory_rows():
    reference = str(BUILD / "bench" / "render" / "bench_reference_program")
    bare = [timed([reference, "--frames", "1"]) for _ in range(3)]
    bare_start = median([b[0] for b in bare])
    bare_kb = median([b[1] for b in bare])
    data = tempfile.mkdtemp(prefix="quizrace-headline-")
    shot = os.path.join(data, "menu.png")
    menu = [timed([str(GAME), "--data-dir", data, "--screenshot", shot, "--scene", "MainMenu",
                   "--frames", "1"]) for _ in range(3)]
    menu_start = median([m[0] for m in menu])
    row("Start to the interactive main menu",
        f"{menu_start:.2f} s: {menu_start / bare_start:.1f}x a bare GL program ({bare_start:.2f} s)",
        "at most 1.5x", menu_start / bare_start <= 1.5)
    # The built-in player in a real window, from a new profile: the tutorial, the menus and the
    # first league stage (about two minutes: a window runs in real time). A still screenshot of a
    # game scene peaks some 25 MB lower, as it never meets the menus, the sounds or the rounds'
    # pictures.
    stage_data = tempfile.mkdtemp(prefix="quizrace-headline-")
    _, stage_kb, _ = timed([str(GAME), "--data-dir", stage_data, "--autoplay", "leagues",
                            "--stages", "1"])
    shutil.rmtree(stage_data, ignore_errors=True)
    above = (stage_kb - bare_kb) / 1024
    row("Peak memory, a league stage in a window (built-in player)",
        f"{stage_kb / 1024:.0f} MB: {above:.0f} MB above the bare program ({bare_kb / 1024:.0f} MB)",
        "at most 50 MB above", above <= 50)
    _, headless_kb, _ = timed([str(GAME), "--headless", "--autoplay", "leagues", "--stages", "1",
                               "--data-dir", data])
    row("Peak memory, a league stage headless", f"{headless_kb / 1024:.0f} MB", "at most 80 MB",
        headless_kb / 1024 <= 80)
    shutil.rmtree(data, ignore_errors=True)


def save_row():
    out = run(["cmake", "--build", str(BUILD), "--target", "bench_serialization_compare"])
    write = re.search(r"^write\s.*?([0-9.]+)x\s*$", out.stdout, re.M)
    read = re.search(r"^read\s.*?([0-9.]+)x\s*$", out.stdout, re.M)
    if not (write and read):
        row("Save record vs Mono's BinaryFormatter", "not measured (needs mono)", "both 20x", None)
        return
    w, r = float(write.group(1)), float(read.group(1))
    row("Save record vs Mono's BinaryFormatter", f"write {w:.1f}x, read {r:.1f}x faster",
        "both at least 20x", w >= 20 and r >= 20)


def ci_row():
    record = ROOT / "build" / "ci-time.txt"
    if record.is_file():
        minutes = float(record.read_text().split()[0]) / 60
        row("`.ci/run` from a clean clone, 2 cores (bench/ci-time.sh)", f"{minutes:.1f} min",
            "at most 8 min", minutes <= 8)
    else:
        row("`.ci/run` from a clean clone, 2 cores", "not measured: run bench/ci-time.sh",
            "at most 8 min", None)


def main():
    if not GAME.is_file():
        sys.exit(f"headline: no {GAME}; build the release preset first")
    frame_rows()
    autoplay_row()
    startup_and_memory_rows()
    save_row()
    ci_row()
    widths = [max(len(r[i]) for r in rows + [("Figure", "Measured", "Goal", "Met")])
              for i in range(4)]
    line = "| " + " | ".join(f"{{:<{w}}}" for w in widths) + " |"
    print()
    print(line.format("Figure", "Measured", "Goal", "Met"))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for r in rows:
        print(line.format(*r))


if __name__ == "__main__":
    main()
