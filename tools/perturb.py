#!/usr/bin/env python3
"""Damaged-model hunt: runs the shipped examples with one numeric field damaged.

For every numeric field of every record of each example (title lines, quoted
names and section headers are left alone) the script writes a copy of the
example with that one field replaced by a damage value and runs it with the
runner given (the debug build's, whose arrays check every index):

    0, -1, 1.0E+30, 1.0E-30 and, for an integer field, 99999999

(--values gives other values in their place: 1.0E+4,1.0E-4 for the factors
and stiffnesses that are odd but allowed, under which an iteration runs away).

Every run goes in a temporary folder of its own, at lower priority, at most
JOBS at a time, with a time limit and a limit on the size of any file it
writes. Each run is classified:

    clean-0 .. clean-3  the runner's own exit status (completed, not
                        completed, could not be set up, completed with
                        failed piles)
    crash     a signal, an abort, an exit status other than 0 to 3, or an
              index-fault or sanitizer report on the error stream
    hang      still running at the time limit, and again when run once more
              with four times the limit
    mismatch  exit status 0 or 3 without the reports, without the runtime file's
              completion message, or with an analysis that the completion-code
              file gives as short of its load or without a solution
    noreason  exit status 1 with a runtime file that gives no reason
    runaway   killed for writing a file beyond the size limit
    nonfinite NaN or Infinity in a written file
    overflow  a number printed as asterisks in a row of numbers

Before any damaged run, every example is run once as it stands: unless each
completes (exit status 0 or 3 with its reports, as above), the hunt stops
with the example and what became of it, its files under OUT/faults/, and
exit status 2, since a runner that cannot run the models as they stand (a
build without its shared library) would make every damaged run void.

All (field, value) pairs of the examples take several hours of the debug
build, so the runs go in three tiers, each in a random but reproducible
order, until the time budget is spent: first one record of every kind (its
section and the integer/real pattern of its fields: the records a section
repeats per load case, layer or group are one kind) with every damage value,
the field damaged turning round the record's fields from value to value;
then every other record the same way; then every remaining pair.

Results: OUT/results.tsv (one line per run; its message column holds the
runner's whole reason for a run that did not complete, its lines joined by
" / "), OUT/summary.txt (counts per class, the runs that completed with 0 or
-1 in a field, for review), and for every run that is not clean its damaged
input and outputs under OUT/faults/.

Usage (from the top of the work tree, after
`cmake --preset debug && cmake --build --preset debug -j4`):

    tools/perturb.py [--runner build/debug/tolve] [--jobs 4] [--timeout 20]
                     [--budget-min 60] [--out /tmp/perturb] [--seed 1]
                     [--max-mb 50] [--kinds-only] [EXAMPLE.inp ...]

to go on with a hunt cut short, without the runs it made:

    tools/perturb.py --skip /tmp/perturb/results.tsv --out /tmp/perturb-more ...

and, to check a mend, the faults of an earlier hunt once more:

    tools/perturb.py --replay /tmp/perturb/results.tsv [--classes hang,crash]
                     --out /tmp/perturb-again

Not run by CI: a full hunt takes about an hour of four processors.
"""
import argparse
import concurrent.futures as cf
import glob
import os
import random
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time

NUM = re.compile(r"^[-+]?(\d+\.?\d*|\.\d+)([eEdD][-+]?\d+)?$")
INT = re.compile(r"^[-+]?\d+$")
TOKEN = re.compile(r"[^\s,]+")
REAL_VALUES = ["0.0", "-1.0", "1.0E+30", "1.0E-30"]
INT_VALUES = ["0", "-1", "1.0E+30", "1.0E-30", "99999999"]
NONFINITE = re.compile(r"(^|[^a-z])[-+]?(nan|inf|infinity)([^a-z]|$)", re.I)
STARS = re.compile(r"(^|\s)\*{3,}(\s|$)")
DECIMAL = re.compile(r"\d\.\d")
WORD = re.compile(r"[A-Za-z]{4,}")  # a line of text, not a row of numbers
SKIP_OUT = {"Names.dat", "stdout.txt", "stderr.txt"}
COMPLETED = ("clean-0", "clean-3")  # what every unchanged input must come to


def fields_of(path):
    """(line index, field index, token, is_int) of every numeric field."""
    out = []
    with open(path) as f:
        lines = f.read().split("\n")
    for i, line in enumerate(lines):
        if i < 2 or line.startswith("*"):
            continue
        body = line.split("!")[0]
        toks = TOKEN.findall(body)
        if not toks or not all(NUM.match(t) for t in toks):
            continue
        for k, t in enumerate(toks):
            out.append((i, k, t, bool(INT.match(t))))
    return lines, out


def damaged(lines, li, fk, value):
    line = lines[li]
    cut = line.find("!")
    body, rest = (line, "") if cut < 0 else (line[:cut], line[cut:])
    spans = [m.span() for m in TOKEN.finditer(body)]
    a, b = spans[fk]
    body = body[:a] + value + body[b:]
    copy = list(lines)
    copy[li] = body + rest
    return "\n".join(copy)


def plan(examples, seed, values=None):
    """Ordered runs in three tiers: one record of every kind with every value,
    every record with every value, then every other (field, value) pair.

    A record's kind is its section and the integer/real pattern of its
    fields, so the records a section repeats (one per load case, per layer,
    per group) are one kind."""
    tiers = ([], [], [])
    for ex in examples:
        lines, fields = fields_of(ex)
        section, section_of = "", {}
        for i, line in enumerate(lines):
            if line.startswith("*"):
                section = line
            section_of[i] = section
        by_line = {}
        for (li, fk, tok, isint) in fields:
            by_line.setdefault(li, []).append((fk, tok, isint))
        kinds = set()
        for li, fl in sorted(by_line.items()):
            kind = (section_of[li], "".join("i" if f[2] else "r" for f in fl))
            new_kind = kind not in kinds
            kinds.add(kind)
            for vi, v in enumerate(values or INT_VALUES):
                # the field of this record that takes value v first
                chosen = None
                for j in range(len(fl)):
                    fk, tok, isint = fl[(vi + j) % len(fl)]
                    if v != "99999999" or isint:
                        chosen = fk
                        break
                for (fk, tok, isint) in fl:
                    if v == "99999999" and not isint:
                        continue
                    vv = v if isint else {"0": "0.0", "-1": "-1.0"}.get(v, v)
                    item = (ex, li, fk, tok, vv)
                    if fk != chosen:
                        tiers[2].append(item)
                    else:
                        tiers[0 if new_kind else 1].append(item)
    rng = random.Random(seed)
    for t in tiers:
        rng.shuffle(t)  # a hunt cut short still covers every example
    return tiers, {ex: fields_of(ex)[0] for ex in examples}


def limits(max_bytes):
    def f():
        os.setsid()
        resource.setrlimit(resource.RLIMIT_FSIZE, (max_bytes, max_bytes))
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
        os.nice(10)
    return f


def classify(d, rc, timed_out, stderr):
    if timed_out:
        return "hang"
    if rc == -signal.SIGXFSZ:
        return "runaway"
    if rc < 0 or rc not in (0, 1, 2, 3):
        return "crash"
    if re.search(r"array index .* outside|AddressSanitizer|runtime error:|terminate called|Aborted",
                 stderr):
        return "crash"
    stars = False
    names = sorted(os.listdir(d))
    if rc in (0, 3):
        # a completed run wrote its reports, says so in its runtime file and
        # gives no analysis a completion code that the runner counts as short
        for end in (".out", ".sum", ".run", ".cmp"):
            if not any(n.endswith(end) and os.path.getsize(os.path.join(d, n)) > 0 for n in names):
                return "mismatch"
        for n in names:
            p = os.path.join(d, n)
            if n.endswith(".run") and b"ANALYSIS COMPLETED" not in open(p, "rb").read():
                return "mismatch"
            if n.endswith(".cmp"):
                for line in open(p, "rb").read().decode("latin-1").split("\n"):
                    if re.match(r"^\s+[2367] [A-Z]", line):
                        return "mismatch"
    if rc == 1 and re.search(r"gives no reason|holds no completion message", stderr):
        return "noreason"
    for name in names:
        p = os.path.join(d, name)
        if name in SKIP_OUT or name.endswith(".inp") or not os.path.isfile(p):
            continue
        with open(p, "rb") as f:
            data = f.read()
        if b"\0" in data[:4096]:
            continue  # unformatted scratch
        for line in data.decode("latin-1").split("\n"):
            # the reports print the run's folder, whose random name may
            # hold a word such as "nan" ("/tmp/perturb-nan2ixrh/")
            if NONFINITE.search(line.replace(d, "")):
                return "nonfinite"
            if STARS.search(line) and DECIMAL.search(line) and not WORD.search(line):
                stars = True
    return "overflow" if stars else "clean-%d" % rc


def one(item, runner, timeout, max_bytes, out, texts):
    ex, li, fk, tok, v = item
    stem = os.path.splitext(os.path.basename(ex))[0]
    d = tempfile.mkdtemp(prefix="perturb-")
    try:
        inp = os.path.join(d, stem + ".inp")
        with open(inp, "w") as f:
            f.write("\n".join(texts[ex]) if li is None else damaged(texts[ex], li, fk, v))
        env = dict(os.environ, OMP_NUM_THREADS="1")  # JOBS runs use JOBS processors
        # a run still going at the limit goes once more, from a clean folder,
        # with four times the limit: a slow valid run on a loaded machine is
        # not a hang
        for limit in (timeout, 4 * timeout):
            for name in os.listdir(d):
                if name != os.path.basename(inp):
                    q = os.path.join(d, name)
                    shutil.rmtree(q) if os.path.isdir(q) else os.remove(q)
            t0 = time.time()
            p = subprocess.Popen([runner, "run", inp], cwd=d, env=env, stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE, preexec_fn=limits(max_bytes))
            timed_out = False
            try:
                so, se = p.communicate(timeout=limit)
            except subprocess.TimeoutExpired:
                timed_out = True
                os.killpg(p.pid, signal.SIGKILL)
                so, se = p.communicate()
            dt = time.time() - t0
            if not timed_out:
                break
        so = so.decode("latin-1")
        se = se.decode("latin-1")
        for name, text in (("stdout.txt", so), ("stderr.txt", se)):
            with open(os.path.join(d, name), "w") as f:
                f.write(text)
        cls = classify(d, p.returncode, timed_out, se)
        last = [l for l in so.split("\n") if l.strip() and ":" not in l[:18]]
        msg = (last[-1].strip() if last else (se.strip().split("\n")[-1] if se.strip() else ""))
        # the reason the runner gives on its error stream, whole: a refusal
        # may take two lines ("... = value," then the rule)
        why = [l.strip() for l in se.split("\n")[1:]
               if l.strip() and "**** INPUT ERROR ****" not in l and not l.startswith("(and ")]
        if p.returncode != 0 and se.startswith("tolve:") and why:
            msg = " / ".join(why)
        if li is None:  # the unchanged input: what went wrong is on the error stream first
            msg = se.strip().split("\n")[-1] if se.strip() else msg
            key = stem + ":unchanged"
        else:
            key = "%s:%d:%d:%s" % (stem, li + 1, fk + 1, v)
        if not cls.startswith("clean") or (li is None and cls not in COMPLETED):
            keep = os.path.join(out, "faults", key.replace(":", "_"))
            shutil.rmtree(keep, ignore_errors=True)
            os.makedirs(keep)
            for name in os.listdir(d):
                p2 = os.path.join(d, name)
                if os.path.isfile(p2) and os.path.getsize(p2) < 2_000_000:
                    shutil.copy(p2, keep)
        return (key, tok, cls, p.returncode, "%.1f" % dt, msg[:160],
                "" if li is None else texts[ex][li].split("!")[0].strip()[:80])
    finally:
        shutil.rmtree(d, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("examples", nargs="*")
    ap.add_argument("--runner", default="build/debug/tolve")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--timeout", type=float, default=20)
    ap.add_argument("--budget-min", type=float, default=60)
    ap.add_argument("--max-mb", type=float, default=50)
    ap.add_argument("--out", default="/tmp/perturb")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--values", help="damage values in place of the usual ones (comma-separated)")
    ap.add_argument("--kinds-only", action="store_true",
                    help="run only the tier that covers every kind of record with every value")
    ap.add_argument("--replay", metavar="RESULTS",
                    help="run again the runs of an earlier results.tsv whose class is in --classes")
    ap.add_argument("--skip", metavar="RESULTS", action="append", default=[],
                    help="leave out the runs of an earlier results.tsv (to go on with a hunt cut short)")
    ap.add_argument("--classes", default="crash,hang,runaway,nonfinite,overflow,mismatch,noreason",
                    help="classes replayed (comma-separated; default: every fault class)")
    a = ap.parse_args()
    examples = a.examples or sorted(glob.glob("examples/*.inp"))
    runner = os.path.abspath(a.runner)
    os.makedirs(a.out, exist_ok=True)
    tiers, texts = plan(examples, a.seed, a.values.split(",") if a.values else None)
    todo = tiers[0] + ([] if a.kinds_only else tiers[1] + tiers[2])
    if a.replay:
        wanted = set(a.classes.split(","))
        by_stem = {os.path.splitext(os.path.basename(ex))[0]: ex for ex in examples}
        todo = []
        with open(a.replay) as f:
            next(f)
            for row in f:
                r = row.rstrip("\n").split("\t")
                stem, li, fk, v = r[0].split(":")
                if r[2] in wanted and stem in by_stem:
                    todo.append((by_stem[stem], int(li) - 1, int(fk) - 1, r[1], v))
    done_before = set()
    for path in a.skip:
        with open(path) as f:
            next(f)
            done_before.update(row.split("\t", 1)[0] for row in f)
    if done_before:
        def key(item):
            ex, li, fk, tok, v = item
            return "%s:%d:%d:%s" % (os.path.splitext(os.path.basename(ex))[0], li + 1, fk + 1, v)
        todo = [item for item in todo if key(item) not in done_before]
    # a runner that cannot run the inputs as they stand (a missing shared
    # library, a wrong build, an input it refuses) would make every damaged
    # run a fault, or every one clean for the wrong reason: run each once
    # unchanged first and stop unless it completes with its reports
    with cf.ThreadPoolExecutor(a.jobs) as pool:
        checks = list(pool.map(lambda ex: one((ex, None, None, "", ""), runner, a.timeout,
                                              int(a.max_mb * 2**20), a.out, texts), examples))
    bad = [(ex, r) for ex, r in zip(examples, checks) if r[2] not in COMPLETED]
    for ex, r in bad:
        print("perturb.py: %s unchanged ends %s (exit %s): %s" % (ex, r[2], r[3], r[5] or "no message"),
              file=sys.stderr)
    if bad:
        print("perturb.py: %s does not complete the unchanged inputs above (their files are under "
              "%s); no damaged run made" % (runner, os.path.join(a.out, "faults")), file=sys.stderr)
        return 2
    print("%d examples: %d runs cover every kind of record, %d more every record, "
          "%d more every field" % (len(examples), *map(len, tiers)), flush=True)
    deadline = time.time() + a.budget_min * 60
    counts = {}
    accepted = []
    res = open(os.path.join(a.out, "results.tsv"), "w")
    res.write("run\toriginal\tclass\texit\tseconds\tlast message\trecord\n")
    done = 0
    with cf.ThreadPoolExecutor(a.jobs) as pool:
        it = iter(todo)
        running = set()
        while True:
            while len(running) < a.jobs and time.time() < deadline:
                item = next(it, None)
                if item is None:
                    break
                running.add(pool.submit(one, item, runner, a.timeout, int(a.max_mb * 2**20),
                                        a.out, texts))
            if not running:
                break
            fin, running = cf.wait(running, return_when=cf.FIRST_COMPLETED)
            for f in fin:
                r = f.result()
                done += 1
                counts[r[2]] = counts.get(r[2], 0) + 1
                res.write("\t".join(str(x) for x in r) + "\n")
                res.flush()
                if r[2] == "clean-0" and r[0].rsplit(":", 1)[1] in ("0", "0.0", "-1", "-1.0"):
                    accepted.append(r)
                if not r[2].startswith("clean"):
                    print("%-9s %s (was %s) %s" % (r[2], r[0], r[1], r[5]), flush=True)
    with open(os.path.join(a.out, "summary.txt"), "w") as s:
        s.write("%d runs of %d planned\n" % (done, len(todo)))
        for k in sorted(counts):
            s.write("%-10s %d\n" % (k, counts[k]))
        s.write("\ncompleted with 0 or -1 in a field (review):\n")
        for r in accepted:
            s.write("%s (was %s)  %s\n" % (r[0], r[1], r[6]))
    print(open(os.path.join(a.out, "summary.txt")).read().split("\n\n")[0])
    return 0


if __name__ == "__main__":
    sys.exit(main())
