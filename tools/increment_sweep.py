#!/usr/bin/env python3
"""Runs models at finer load increments and tabulates what became of them.

Users make the load increment finer to help a hard model converge, so a
model that completes must still complete when its increments are finer.
For every model given (default: the shipped examples) and every increment
factor (default 0.1, 0.01, 0.001) the script writes a copy of the model in
which every load case and load combination applies its load with that
factor (the third value of its tolerance record; the minimum factor, the
fourth, is kept unless --min is given), runs it with the runner and prints
one row per run: the model, the factor, the runner's exit status, the
completion lines of the completion-code file (how many analyses completed
of how many) and the run's wall time.

    tools/increment_sweep.py [--runner build/release/tolve] [--jobs 3]
                             [--factors 0.1,0.01,0.001] [--min 0.0001]
                             [--timeout 1800] [--keep DIR] [MODEL.inp ...]

Exit status 0 when every run completed every analysis (runner status 0 or
3, every completion line 1 or 10), 1 otherwise.  Not run by CI: at a
thousandth the flexible-cap example alone takes minutes.
"""
import argparse
import concurrent.futures as cf
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

INT = re.compile(r"^[-+]?\d+$")
NUM = re.compile(r"^[-+]?(\d+\.?\d*|\.\d+)([eEdD][-+]?\d+)?$")


def values(line):
    """The fields of a record before its comment."""
    return line.split("!", 1)[0].split()


def tolerance_records(lines):
    """Indices of the tolerance records of the load cases and combinations:
    four numbers right after a record of seven integers, within the two
    sections."""
    out, inside = [], False
    for i, line in enumerate(lines):
        if line.startswith("*"):
            head = line.upper()
            inside = "LOAD CASES" in head or "LOAD COMBINATIONS" in head
            continue
        if not inside or i == 0:
            continue
        prev, cur = values(lines[i - 1]), values(line)
        if (len(prev) == 7 and all(INT.match(v) for v in prev) and len(cur) == 4
                and all(NUM.match(v) for v in cur)):
            out.append(i)
    return out


def with_factor(lines, factor, minimum):
    """The model with every tolerance record's increment factor (and, when
    given, its minimum) replaced."""
    new = list(lines)
    for i in tolerance_records(lines):
        v = values(lines[i])
        v[2] = repr(factor)
        if minimum is not None:
            v[3] = repr(minimum)
        new[i] = " ".join(v) + "\n"
    return new


def one(model, factor, minimum, runner, timeout, keep):
    name = os.path.splitext(os.path.basename(model))[0]
    tag = f"{name}@{factor}"
    d = tempfile.mkdtemp(prefix="sweep-")
    try:
        with open(model) as f:
            lines = f.readlines()
        inp = os.path.join(d, name + ".inp")
        with open(inp, "w") as f:
            f.writelines(with_factor(lines, factor, minimum))
        t0 = time.monotonic()
        try:
            rc = subprocess.run([runner, "run", inp], cwd=d, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, timeout=timeout).returncode
        except subprocess.TimeoutExpired:
            rc = "timeout"
        dt = time.monotonic() - t0
        codes = []
        cmp = os.path.join(d, name + ".cmp")
        if os.path.exists(cmp):
            with open(cmp) as f:
                for line in f:
                    w = line.split()
                    if w and INT.match(w[0]):
                        codes.append((int(w[0]), line.strip()))
        done = sum(1 for c, _ in codes if c in (1, 10))
        short = [t for c, t in codes if c not in (1, 10)]
        if keep:
            shutil.copytree(d, os.path.join(keep, tag), dirs_exist_ok=True)
        return tag, model, factor, rc, done, len(codes), short, dt
    finally:
        shutil.rmtree(d, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("models", nargs="*")
    ap.add_argument("--runner", default="build/release/tolve")
    ap.add_argument("--jobs", type=int, default=3)
    ap.add_argument("--factors", default="0.1,0.01,0.001")
    ap.add_argument("--min", type=float, default=None, dest="minimum")
    ap.add_argument("--timeout", type=float, default=1800.0)
    ap.add_argument("--keep", default=None, help="keep every run's folder under KEEP/MODEL@FACTOR")
    a = ap.parse_args()
    models = a.models or sorted(glob.glob(os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "examples", "*.inp")))
    runner = os.path.abspath(a.runner)
    factors = [float(x) for x in a.factors.split(",")]
    jobs = [(m, f) for m in models for f in factors]
    rows = []
    with cf.ThreadPoolExecutor(max_workers=a.jobs) as ex:
        futs = [ex.submit(one, m, f, a.minimum, runner, a.timeout, a.keep) for m, f in jobs]
        for fu in cf.as_completed(futs):
            rows.append(fu.result())
    order = {(m, f): i for i, (m, f) in enumerate(jobs)}
    rows.sort(key=lambda r: order[(r[1], r[2])])
    ok = True
    print(f"{'model':36s} {'factor':>7s} {'exit':>7s} {'complete':>9s} {'time s':>8s}  short")
    for tag, model, factor, rc, done, n, short, dt in rows:
        name = os.path.splitext(os.path.basename(model))[0]
        good = rc in (0, 3) and done == n and n > 0
        ok = ok and good
        print(f"{name:36s} {factor:7g} {str(rc):>7s} {done:>4d}/{n:<4d} {dt:8.1f}  "
              + "; ".join(short[:3]) + (" ..." if len(short) > 3 else ""))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
