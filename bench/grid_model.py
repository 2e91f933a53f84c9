#!/usr/bin/env python3
"""Grows the shipped bridge pier (examples/bridge_pier_3d_si.inp, a 3 x 3
group in space) into an N x N grid of vertical piles at the same 1.5 m
centres, for whole-run timings of large groups:

    bench/grid_model.py 32 > pier32.inp

The cap grows with the grid and the loads with the number of piles; the
soil, the pile type, the section and the curves stay those of the pier."""
import sys
from pathlib import Path

n = int(sys.argv[1]) if len(sys.argv) > 1 else 32
src = Path(__file__).resolve().parent.parent / "examples" / "bridge_pier_3d_si.inp"
lines = src.read_text().splitlines()
scale = n * n / 9.0
out = []
in_cases = False
i = 0
while i < len(lines):
    line = lines[i]
    if line.startswith("* PILE CAP"):
        side = 1.5 * n + 0.5
        out += [line, f"{side:.1f} {side:.1f} 1.5 0.0 0.0 0"]
        i += 2
        continue
    if line.startswith("* PILE GROUPS"):
        out += [line, str(n * n)]
        # the four corners battered outwards as the pier's, the rest vertical
        # (ALPHA, the plan direction of the batter from +Y towards +Z)
        alpha = {(0, 0): 225.0, (0, n - 1): 135.0, (n - 1, 0): 315.0, (n - 1, n - 1): 45.0}
        for a in range(n):
            for b in range(n):
                y = (a - (n - 1) / 2.0) * 1.5
                z = (b - (n - 1) / 2.0) * 1.5
                if (a, b) in alpha:
                    out += ["2 2 1 0 0 0 0 0 2 1", "0.0 0.0 1.0 1.0 1.0 1.0 1.0",
                            f"0.0 {y:.3f} {z:.3f} {alpha[(a, b)]:.1f} 80.54 0.0 2.0"]
                else:
                    out += ["2 2 1 0 0 0 0 0 1 1", "0.0 0.0 1.0 1.0 1.0 1.0 1.0",
                            f"0.0 {y:.3f} {z:.3f} 0.0 90.0 0.0 2.0"]
        i += 2 + 3 * 9
        continue
    if line.startswith("*"):
        in_cases = line.startswith("* LOAD CASES")
    words = line.split("!")[0].split()
    # the load records of the cases: nine reals, forces and moments scaled
    if in_cases and len(words) == 9 and all("." in w for w in words):
        vals = [float(w) for w in words]
        vals[:6] = [v * scale for v in vals[:6]]
        out.append(" ".join(f"{v:.1f}" for v in vals))
        i += 1
        continue
    out.append(line)
    i += 1
print("\n".join(out))
