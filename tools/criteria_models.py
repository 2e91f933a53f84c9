#!/usr/bin/env python3
"""Writes input files that put every lateral soil criterion (codes 1 to 4
and 6 to 14) into layered soil, for comparing two runners with
tools/compare_outputs.sh:

    tools/criteria_models.py DIR
    tools/compare_outputs.sh BEFORE AFTER DIR/*.inp

Each model is a shipped example whose three soil layers are replaced: a
code in the middle layer, the code before it (in the order below) above
and the code after it below, so that every code is evaluated at the ground
line, below another soil (with the equivalent depth) and as the deepest
layer.  The second load case of each model is cyclic with 50 load cycles;
the report prints p-y curves in each layer.
A second family repeats the middle code in the top layer with the control
item for the real depth of a layer of the same type switched on."""
import argparse
import re
from pathlib import Path

root = Path(__file__).resolve().parent.parent
CODES = [1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14]

# The nine values of a layer's top and bottom rows: unit weight, cohesion
# (strength of rock, stress limit of the elastic subgrade), friction angle,
# k, Er, e50 (krm), RQD (J); the unit side friction and tip resistance
# stay the example's.  The elastic subgrade has an e50 as well: as the
# deepest layer it holds the pile tips, and a tip in soil of some cohesion
# and no friction is clay to the load-settlement curve, whose tip curve
# then needs the strain (the subgrade has no default of its own).
SI = {
    1: ([6.0, 20.0, 0, 8000, 0, 0.02, 0], [6.0, 30.0, 0, 8000, 0, 0.02, 0]),
    2: ([9.5, 100.0, 0, 135000, 0, 0.005, 0], [10.0, 150.0, 0, 135000, 0, 0.004, 0]),
    3: ([9.5, 100.0, 0, 135000, 0, 0.005, 0], [10.0, 150.0, 0, 135000, 0, 0.004, 0]),
    4: ([9.0, 0, 33.0, 24400, 0, 0, 0], [9.5, 0, 35.0, 24400, 0, 0, 0]),
    6: ([12.0, 10000.0, 0, 0, 0, 0, 0], [12.5, 14000.0, 0, 0, 0, 0, 0]),
    7: ([9.0, 15.0, 28.0, 16000, 0, 0.01, 0], [9.5, 20.0, 30.0, 16000, 0, 0.01, 0]),
    8: ([9.0, 0, 33.0, 24400, 0, 0, 0], [9.5, 0, 35.0, 24400, 0, 0, 0]),
    9: ([12.0, 10000.0, 0, 0, 7.0e5, 0.0005, 50.0], [12.5, 14000.0, 0, 0, 1.0e6, 0.0005, 60.0]),
    10: ([9.5, 100.0, 0, 135000, 0, 0.005, 0], [10.0, 150.0, 0, 135000, 0, 0.004, 0]),
    11: ([9.0, 0, 0, 0, 0, 0, 0], [9.5, 0, 0, 0, 0, 0, 0]),
    12: ([9.0, 50.0, 0, 30000, 0, 0.01, 0], [9.5, 70.0, 0, 30000, 0, 0.01, 0]),
    13: ([6.0, 20.0, 0, 8000, 0, 0.02, 0.5], [6.0, 30.0, 0, 8000, 0, 0.02, 0.5]),
    14: ([6.0, 20.0, 0, 8000, 0, 0.02, 0.25], [6.0, 30.0, 0, 8000, 0, 0.02, 0.25]),
}
ENGLISH = {
    1: ([50.0, 400.0, 0, 30, 0, 0.02, 0], [50.0, 600.0, 0, 30, 0, 0.02, 0]),
    2: ([55.0, 1500.0, 0, 500, 0, 0.007, 0], [55.0, 2000.0, 0, 500, 0, 0.006, 0]),
    3: ([62.0, 2000.0, 0, 500, 0, 0.005, 0], [64.0, 3000.0, 0, 500, 0, 0.004, 0]),
    4: ([60.0, 0, 34.0, 90, 0, 0, 0], [62.0, 0, 36.0, 90, 0, 0, 0]),
    6: ([70.0, 1500.0, 0, 0, 0, 0, 0], [72.0, 2000.0, 0, 0, 0, 0, 0]),
    7: ([55.0, 300.0, 28.0, 60, 0, 0.01, 0], [56.0, 400.0, 30.0, 60, 0, 0.01, 0]),
    8: ([60.0, 0, 34.0, 90, 0, 0, 0], [62.0, 0, 36.0, 90, 0, 0, 0]),
    9: ([70.0, 1500.0, 0, 0, 1.0e5, 0.0005, 50.0], [72.0, 2000.0, 0, 0, 1.5e5, 0.0005, 60.0]),
    10: ([62.0, 2000.0, 0, 500, 0, 0.005, 0], [64.0, 3000.0, 0, 500, 0, 0.004, 0]),
    11: ([60.0, 0, 0, 0, 0, 0, 0], [62.0, 0, 0, 0, 0, 0, 0]),
    12: ([60.0, 300.0, 0, 100, 0, 0.02, 0], [62.0, 400.0, 0, 100, 0, 0.02, 0]),
    13: ([50.0, 400.0, 0, 30, 0, 0.02, 0.5], [50.0, 600.0, 0, 30, 0, 0.02, 0.5]),
    14: ([50.0, 400.0, 0, 30, 0, 0.02, 0.25], [50.0, 600.0, 0, 30, 0, 0.02, 0.25]),
}
# The examples, with a depth in each of their three layers (metres or feet)
# at which the report prints the p-y curves of group 1.
BASES = [("bridge_pier_3d_si", SI, [4.0, 10.0, 16.0]),
         ("wharf_bent_2d_english", ENGLISH, [10.0, 30.0, 50.0])]
# The models keep the pier's pile layout of their first comparisons, all
# four corner piles leaning towards +Y (ALPHA 0, THETA turned), so that the
# reports of a runner stay comparable with those of runners before the
# example's corner piles were battered outwards.
FROZEN = {"bridge_pier_3d_si": [(f"0.0 {y} {z} {a} 80.54 0.0 2.0", f"0.0 {y} {z} 0.0 80.54 {a} 2.0")
                                for y, z, a in (("-1.5", "-1.5", "225.0"), ("-1.5", "1.5", "135.0"),
                                                ("1.5", "-1.5", "315.0"), ("1.5", "1.5", "45.0"))]}


def row(v, old):
    """Seven values of the table, then the unit side friction and tip
    resistance of the example's own row."""
    return " ".join(repr(float(x)) for x in v) + " " + " ".join(old.split("!")[0].split()[7:9])


def soil(lines, codes, table):
    """The soil section with the codes of the three layers replaced."""
    a = next(i for i, l in enumerate(lines) if l.startswith("* SOIL LAYERS"))
    b = next(i for i in range(a + 1, len(lines)) if lines[i].startswith("*"))
    old = lines[a + 2:b]
    out = [lines[a], "3"]
    for k, code in enumerate(codes):
        top, bot = old[5 * k + 1].split("!")[0].split()[:2]
        t, u = table[code]
        out += [f"{k + 1} {code}", f"{top} {bot}", "2 9", row(t, old[5 * k + 3]),
                row(u, old[5 * k + 4])]
    return lines[:a] + out + lines[b:]


def cyclic_second_case(lines):
    """The option record of the second load case: cyclic, 50 cycles."""
    n = 0
    for i, l in enumerate(lines):
        if re.match(r"^0 0 0 1 0 100 100", l):
            n += 1
            if n == 2:
                lines[i] = "0 0 0 0 50 100 100" + l[len("0 0 0 1 0 100 100"):]
    return lines


def printed_curves(lines, depths):
    """The p-y curves of group 1 printed at the depths, each with the
    criterion's own deflections and with three given ones."""
    lines = control(lines, 12, 1)
    i = next(i for i, l in enumerate(lines) if l.startswith("* GENERATED LOAD-SETTLEMENT"))
    sec = ["* P-Y CURVES TO PRINT", str(2 * len(depths))]
    for d in depths:
        sec += [f"1 {d}", "0", f"1 {d}", "3", "0.001 0.01 0.1"]
    return lines[:i] + sec + lines[i:]


def control(lines, item, value):
    i = next(i for i, l in enumerate(lines) if l.startswith("* CONTROL DATA")) + 1
    words = lines[i].split("!")[0].split()
    words[item - 1] = str(value)
    lines[i] = " ".join(words)
    return lines


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("dir", help="folder the models are written into (created if missing)")
    out = Path(ap.parse_args().dir)
    out.mkdir(parents=True, exist_ok=True)
    for base, table, depths in BASES:
        src = (root / "examples" / f"{base}.inp").read_text()
        for now, then in FROZEN.get(base, []):
            assert now in src, now
            src = src.replace(now, then)
        src = src.splitlines()
        for j, code in enumerate(CODES):
            above, below = CODES[j - 1], CODES[(j + 1) % len(CODES)]
            lines = cyclic_second_case(soil(list(src), [above, code, below], table))
            lines = printed_curves(lines, depths)
            (out / f"{base}_{code:02d}.inp").write_text("\n".join(lines) + "\n")
            lines = cyclic_second_case(soil(list(src), [code, code, below], table))
            lines = printed_curves(control(lines, 17, 1), depths)
            (out / f"{base}_{code:02d}s.inp").write_text("\n".join(lines) + "\n")


main()
