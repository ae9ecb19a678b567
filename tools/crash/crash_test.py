#!/usr/bin/env python3
"""Crash test of the save path: the headless autoplay is killed with SIGKILL at seeded random
moments, again and again on one data folder. After each kill both save files must read (no file
set aside as unreadable), the progress must never go back, and temporary files of interrupted
saves must not pile up (the next start removes the one a kill may leave).

Usage: crash_test.py QUIZRACE KILLS [--seed S] [--work DIR] [--max-delay SECONDS]
Exit status 0 when every check held; prints a summary either way.
"""
import argparse
import glob
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time


def progress_of(quizrace, data):
    """The saved profile's progress as an ordered key, or an error text."""
    shown = subprocess.run([quizrace, "profile", "show", "--data-dir", data, "--log-level", "warn"],
                           capture_output=True, text=True)
    if shown.returncode != 0:
        return None, f"profile show exited {shown.returncode}: {shown.stderr.strip()}"
    if shown.stderr.strip():
        return None, f"profile show warned: {shown.stderr.strip()}"
    p = json.loads(shown.stdout)
    owned = sum(1 for c in p["characterOwnedCollections"] if c)
    return (p["finishedGameAmount"], p["leagueIndex"], p["completedStageIndex"], owned), None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("quizrace")
    ap.add_argument("kills", type=int)
    ap.add_argument("--seed", type=int, default=19)
    ap.add_argument("--work", default=None)
    ap.add_argument("--max-delay", type=float, default=2.0,
                    help="latest moment of a kill after the start, in seconds")
    a = ap.parse_args()
    rng = random.Random(a.seed)
    work = a.work or tempfile.mkdtemp(prefix="quizrace-crash-")
    shutil.rmtree(work, ignore_errors=True)
    data = os.path.join(work, "data")
    os.makedirs(data)
    failures = []
    best = None
    killed_during_save = 0
    started = time.time()
    for kill in range(1, a.kills + 1):
        seed = rng.randrange(1, 2**31)
        delay = rng.uniform(0.05, a.max_delay)
        # The folder as this run found it, kept when the run fails, to replay the failure.
        before = os.path.join(work, "before")
        shutil.rmtree(before, ignore_errors=True)
        shutil.copytree(data, before)
        proc = subprocess.Popen(
            [a.quizrace, "--headless", "--autoplay", "leagues", "--stages", "100000", "--accuracy",
             f"{rng.uniform(0.5, 1.0):.2f}", "--ads", "mix", "--seed", str(seed), "--frame-time",
             "0.05", "--data-dir", data, "--log-level", "error"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        time.sleep(delay)
        ended_early = proc.poll() is not None
        if not ended_early:
            os.kill(proc.pid, signal.SIGKILL)
        _, err = proc.communicate()
        if ended_early:
            kept = os.path.join(work, f"failed-{kill}")
            shutil.rmtree(kept, ignore_errors=True)
            shutil.copytree(before, kept)
            failures.append(f"kill {kill}: the autoplay ended by itself (exit {proc.returncode}, "
                            f"seed {seed}; the folder it started from is {kept}): "
                            f"{err.decode(errors='replace').strip()[-300:]}")
            continue
        temps = glob.glob(os.path.join(data, "*.tmp-*"))
        killed_during_save += len(temps)
        if len(temps) > 1:
            failures.append(f"kill {kill}: {len(temps)} temporary files pile up: {temps}")
        aside = glob.glob(os.path.join(data, "*.unreadable-*"))
        if aside:
            failures.append(f"kill {kill}: a save file was set aside as unreadable: {aside}")
            break
        key, error = progress_of(a.quizrace, data)
        if error:
            failures.append(f"kill {kill}: {error}")
            break
        if best is not None and key < best:
            failures.append(f"kill {kill}: progress went back from {best} to {key}")
        best = key if best is None or key > best else best
        if kill % 50 == 0 or kill == a.kills:
            print(f"crash test: {kill} kills, progress (finished games, league, stage, "
                  f"collections) {best}", flush=True)
    print(f"crash test: {a.kills} kills in {time.time() - started:.0f} s on {data}; "
          f"{killed_during_save} left a temporary file (removed by the next start); "
          f"final progress {best}; {len(failures)} failure(s)")
    for f in failures:
        print(f"crash test: FAILED {f}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
