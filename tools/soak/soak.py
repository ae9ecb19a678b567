#!/usr/bin/env python3
"""Long soak of the release build: autoplay runs over every mode, each with an accuracy and an ad
outcome drawn from the soak's seed, several at once, each on its own data folder. Prints one
summary: stages per mode, wins, losses, crashes, broken invariants (the autoplay exits 3, or the
saved profile leaves its bounds), peak memory and its growth per 1,000 stages.

Usage: soak.py QUIZRACE STAGES [--jobs N] [--seed S] [--work DIR] [--chunk N]
Exit status 0 when no run crashed, stalled or broke an invariant.
"""
import argparse
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import threading
import time
from concurrent.futures import ThreadPoolExecutor

# Share of the stages each mode gets; tutorial levels are short and few.
MODE_SHARES = [("leagues", 0.4), ("survival", 0.25), ("bonus", 0.25), ("tutorial", 0.1)]
ADS = ["watch", "skip", "unavailable", "mix"]
FRAME_TIME = "0.05"  # game timings are in seconds of game time; this only thins frames


def rss_kib(pid):
    """(VmRSS, VmHWM) of a running process in KiB, or None once it is gone."""
    try:
        with open(f"/proc/{pid}/status") as f:
            fields = dict(line.split(":", 1) for line in f if ":" in line)
        return int(fields["VmRSS"].split()[0]), int(fields["VmHWM"].split()[0])
    except (OSError, KeyError, ValueError):
        return None


def count_stages(path):
    try:
        with open(path, "rb") as f:
            return f.read().count(b'"event":"stage"')
    except OSError:
        return 0


def run_one(quizrace, job, work):
    """One autoplay process; samples its memory against the stages it has played."""
    folder = os.path.join(work, f"run{job['index']:03d}")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    out_path = os.path.join(folder, "out.jsonl")
    err_path = os.path.join(folder, "err.txt")
    args = [quizrace, "--headless", "--autoplay", job["mode"], "--stages", str(job["stages"]),
            "--accuracy", f"{job['accuracy']:.2f}", "--ads", job["ads"], "--seed",
            str(job["seed"]), "--frame-time", FRAME_TIME, "--data-dir",
            os.path.join(folder, "data"), "--log-level", "warn"]
    samples = []  # (stages played, RSS KiB)
    peak = 0
    with open(out_path, "wb") as out, open(err_path, "wb") as err:
        proc = subprocess.Popen(args, stdout=out, stderr=err)
        while proc.poll() is None:
            mem = rss_kib(proc.pid)
            if mem:
                samples.append((count_stages(out_path), mem[0]))
                peak = max(peak, mem[1])
            time.sleep(0.25)
    code = proc.returncode
    with open(os.path.join(folder, "memory.tsv"), "w") as f:
        f.write("stages\trss_kib\n")
        for played, rss in samples:
            f.write(f"{played}\t{rss}\n")
    with open(out_path, "rb") as f:
        lines = [json.loads(l) for l in f.read().splitlines() if l.startswith(b"{")]
    stages = [l for l in lines if l.get("event") == "stage"]
    with open(err_path, "r", errors="replace") as f:
        err_text = f.read()
    result = {
        "job": job, "code": code, "played": len(stages),
        "won": sum(1 for s in stages if s.get("result") == "won"),
        "lost": sum(1 for s in stages if s.get("result") == "lost"),
        "peak_kib": peak, "samples": samples, "folder": folder,
        "crashed": code < 0 or "Sanitizer" in err_text or "runtime error" in err_text,
        "broken": code == 3, "failed": code not in (0, 3) and code >= 0,
        "stderr_tail": err_text.strip().splitlines()[-3:],
    }
    # The saved profile must load and stay in bounds.
    show = subprocess.run([quizrace, "profile", "show", "--data-dir", os.path.join(folder, "data"),
                           "--log-level", "error"], capture_output=True, text=True)
    try:
        profile = json.loads(show.stdout)
        if not (0 <= profile["coins"] <= 99999 and 0 <= profile["stars"] <= 999):
            result["broken"] = True
            result["stderr_tail"].append(f"profile out of bounds: {profile['coins']} coins, "
                                         f"{profile['stars']} stars")
    except (ValueError, KeyError):
        result["broken"] = True
        result["stderr_tail"].append("the saved profile does not load: " + show.stderr.strip())
    return result


def growth_per_1000(samples):
    """RSS growth in KiB per 1,000 stages over the second half of a run: by then the pictures a
    mode shows have been loaded once (the picture cache fills over the first stages and then
    stays), so steady growth there is a leak. None for short runs."""
    if not samples:
        return None
    last_stage = samples[-1][0]
    if last_stage < 100:
        return None
    start = next((s for s in samples if s[0] >= last_stage // 2), None)
    end = samples[-1]
    if start is None or end[0] <= start[0]:
        return None
    return (end[1] - start[1]) * 1000.0 / (end[0] - start[0])


def last_rise(samples):
    """The stage of the last sample where memory rose more than 2 % above all before it: a cache
    that fills (the pictures of a league shown for the first time) stops rising, a leak never
    does. (stage, stages played) or None."""
    if not samples:
        return None
    top, at = 0, 0
    for played, rss in samples:
        if rss > top * 1.02:
            at = played
        top = max(top, rss)
    return at, samples[-1][0]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("quizrace")
    ap.add_argument("stages", type=int)
    ap.add_argument("--jobs", type=int, default=3)
    ap.add_argument("--seed", type=int, default=2027)
    ap.add_argument("--chunk", type=int, default=1000, help="most stages one process plays")
    ap.add_argument("--work", default=None)
    a = ap.parse_args()
    work = a.work or tempfile.mkdtemp(prefix="quizrace-soak-")
    os.makedirs(work, exist_ok=True)
    rng = random.Random(a.seed)
    jobs = []
    for mode, share in MODE_SHARES:
        left = max(1, round(a.stages * share))
        while left > 0:
            n = min(a.chunk, left)
            left -= n
            jobs.append({"index": len(jobs), "mode": mode, "stages": n,
                         "accuracy": rng.uniform(0.3 if mode == "leagues" else 0.0, 1.0),
                         "ads": rng.choice(ADS), "seed": rng.randrange(1, 2**31)})
    print(f"soak: {a.stages} stages in {len(jobs)} runs, {a.jobs} at once, in {work}", flush=True)
    started = time.time()
    lock = threading.Lock()
    done = []

    def task(job):
        r = run_one(a.quizrace, job, work)
        with lock:
            done.append(r)
            j = r["job"]
            status = "ok" if not (r["crashed"] or r["broken"] or r["failed"]) else f"FAILED ({r['code']})"
            print(f"soak: run {j['index']:3d} {j['mode']:8s} {r['played']:4d}/{j['stages']} stages "
                  f"acc {j['accuracy']:.2f} ads {j['ads']:11s} seed {j['seed']}: {status}", flush=True)
            if status != "ok":
                for line in r["stderr_tail"]:
                    print(f"soak:     {line}", flush=True)
        return r

    with ThreadPoolExecutor(max_workers=a.jobs) as pool:
        list(pool.map(task, jobs))

    print()
    print(f"{'mode':10s} {'runs':>5s} {'stages':>7s} {'wins':>6s} {'losses':>7s} {'crashes':>8s} "
          f"{'broken':>7s} {'failed':>7s} {'peak MiB':>9s} {'growth KiB/1000 st':>19s} "
          f"{'last rise':>10s}")
    print("(growth: over the second half of each run, the largest of the mode's runs; last rise: "
          "the latest stage, of the run's stages, where memory rose 2 % above all before it, "
          "latest relative to its run; each run's memory by stage is in its folder's memory.tsv)")
    bad = 0
    for mode, _ in MODE_SHARES:
        rs = [r for r in done if r["job"]["mode"] == mode]
        growths = [g for g in (growth_per_1000(r["samples"]) for r in rs) if g is not None]
        growth = f"{max(growths):+.0f} (max)" if growths else "n/a"
        rises = [x for x in (last_rise(r["samples"]) for r in rs) if x]
        rise = max(rises, key=lambda x: x[0] / max(x[1], 1)) if rises else None
        rise_text = f"{rise[0]}/{rise[1]}" if rise else "n/a"
        crashes = sum(r["crashed"] for r in rs)
        broken = sum(r["broken"] for r in rs)
        failed = sum(r["failed"] and not r["crashed"] for r in rs)
        bad += crashes + broken + failed
        print(f"{mode:10s} {len(rs):5d} {sum(r['played'] for r in rs):7d} {sum(r['won'] for r in rs):6d} "
              f"{sum(r['lost'] for r in rs):7d} {crashes:8d} {broken:7d} {failed:7d} "
              f"{max((r['peak_kib'] for r in rs), default=0) / 1024:9.1f} {growth:>19s} "
              f"{rise_text:>10s}")
    print(f"\nsoak: {sum(r['played'] for r in done)} stages played in {time.time() - started:.0f} s; "
          f"{'clean' if bad == 0 else f'{bad} run(s) failed'}")
    return 0 if bad == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
