#!/usr/bin/env python3
"""Runs the model of docs/ACCURACY.md at several increment lengths and
prints the page's tables, the results against the closed forms:

    tools/fd_accuracy.py [RUNNER]           (prints the tables)
    tools/fd_accuracy.py --check [RUNNER]   (says whether the page holds them)

RUNNER is the runner to use (default build/release/tolve).  The model is
the page's block tagged "input"; each run changes only the lines the page
names by their notes: the increments of the pile ("! increments"), the
ground line below the head ("! ... ground line ...") and, for the modulus
growing with depth, the k of the layer's top and bottom rows.  The runs
are made in a temporary folder, so nothing is left beside the sources.
tests/control/test_documents.cpp checks the page's tables against runs of
the same model."""
import math
import re
import subprocess
import sys
import tempfile
from pathlib import Path

root = Path(__file__).resolve().parent.parent
PAGE = root / "docs" / "ACCURACY.md"

EI = 200.0e6 * 1.0633e9 * 1.0e-12  # E (kPa) times I (mm4 -> m4): 212,660 kN-m2
B = 0.610                          # pile width (m)
K = 20000.0                        # subgrade modulus (kN/m3): Es = k b
KGROW = 600000.0                   # k at X = 60 m of the growing modulus: Es = 10000 b z
H = 100.0                          # horizontal load (kN)
L = 30.0                           # pile length (m)


def model_text():
    m = re.search(r"```input\n(.*?)```", PAGE.read_text(), re.S)
    if not m:
        sys.exit("docs/ACCURACY.md holds no input block")
    return m.group(1)


def variant(text, n, ground, grow):
    out = []
    for line in text.splitlines():
        vals, sep, note = line.partition("!")
        if "increments" in note:
            f = vals.split()
            line = " ".join([str(n)] + f[1:]).ljust(51) + sep + note
        elif "ground line" in note:
            f = vals.split()
            line = " ".join(f[:-1] + [ground]).ljust(51) + sep + note
        elif grow and (note.startswith(" top:") or note.startswith(" bottom")):
            f = vals.split()
            f[3] = "0.0" if note.startswith(" top:") else repr(KGROW)
            line = " ".join(f).ljust(51) + sep + note
        out.append(line)
    return "\n".join(out) + "\n"


def run(runner, folder, name, text):
    inp = Path(folder) / (name + ".inp")
    inp.write_text(text)
    r = subprocess.run([runner, "run", str(inp)], capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit(f"{name}: the runner ended with {r.returncode}\n{r.stderr}")
    s = inp.with_suffix(".sum").read_text()
    disp = re.search(r"DISP Y, M .*\n\s+(\S+)\s+(\S+)", s).group(2)
    mx = s.index("* MAXIMUM VALUES AND LOCATIONS *")
    rows = s[mx:].splitlines()
    i = next(k for k, r in enumerate(rows) if r.startswith("        1 "))
    return disp, rows[i].split()[2], rows[i + 1].split()[3]


def pct(v, ref):
    return f"{100.0 * (float(v) / ref - 1.0):+.2f} %"


def tables(runner):
    text = model_text()
    es = K * B
    beta = (es / (4.0 * EI)) ** 0.25
    y0, m0 = 2.0 * H * beta / es, math.exp(-math.pi / 4) * math.sin(math.pi / 4) * H / beta
    lines = ["| increments | h (m) | β·h | ground line | head deflection (m) | error | largest moment (kN-m) | at x (m) | error |",
             "|---:|---:|---:|---|---:|---:|---:|---:|---:|",
             f"| closed form | | | at the head | {y0:.5E} | | {m0:.3f} | {math.pi / 4 / beta:.4f} | |"]
    with tempfile.TemporaryDirectory() as d:
        for ground in ("at the head", "h/2 above"):
            for n in (50, 100, 200):
                h = L / n
                g = "0.0" if ground == "at the head" else f"{-h / 2:g}"
                y, m, x = run(runner, d, f"c{n}{ground[0]}", variant(text, n, g, False))
                lines.append(f"| {n} | {h:g} | {beta * h:.4f} | {ground} | {y} | {pct(y, y0)} | {m} | {x} | {pct(m, m0)} |")
        nh = KGROW / 60.0 * B
        T = (EI / nh) ** 0.2
        y1, m1 = 2.435 * H * T ** 3 / EI, 0.772 * H * T
        lines += ["", "| increments | h (m) | h / T | head deflection (m) | error | largest moment (kN-m) | at x (m) | error |",
                  "|---:|---:|---:|---:|---:|---:|---:|---:|",
                  f"| Matlock-Reese | | | {y1:.5E} | | {m1:.3f} | {1.32 * T:.4f} | |"]
        for n in (50, 100, 200):
            h = L / n
            y, m, x = run(runner, d, f"g{n}", variant(text, n, "0.0", True))
            lines.append(f"| {n} | {h:g} | {h / T:.4f} | {y} | {pct(y, y1)} | {m} | {x} | {pct(m, m1)} |")
    return lines


def main():
    args = [a for a in sys.argv[1:] if a != "--check"]
    runner = args[0] if args else str(root / "build" / "release" / "tolve")
    lines = tables(runner)
    if "--check" not in sys.argv:
        print("\n".join(lines))
        return
    page = PAGE.read_text().splitlines()
    missing = [l for l in lines if l and l not in page]
    for l in missing:
        print("not on the page:", l)
    print("docs/ACCURACY.md holds the tables" if not missing else "docs/ACCURACY.md is out of date")
    sys.exit(1 if missing else 0)


if __name__ == "__main__":
    main()
