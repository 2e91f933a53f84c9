#!/usr/bin/env python3
"""Draws docs/axes.svg, the axes and angles of a model:

    python3 docs/axes.py            (rewrites docs/axes.svg beside it)
    python3 docs/axes.py --check    (says whether docs/axes.svg is what it draws)

Four panels: a pile in space with the global axes, its head coordinates,
ALPHA and BETA; the plan seen from above with ALPHA; the cross-section seen
along the pile with THETA and the local axes; the plane model's elevation
with the batter.  Every direction is computed from the pile transformation
of the solvers (pile axis x = (sin b, cos b cos a, cos b sin a); at THETA = 0
local y = (-cos b, sin b cos a, sin b sin a) and z = (0, -sin a, cos a);
THETA turns y towards z), so the drawing cannot leave the code's
conventions without this script saying otherwise.  Plain SVG, written by
hand: nothing to install."""
import math
import sys
from pathlib import Path

OUT = Path(__file__).resolve().parent / "axes.svg"
W, H = 1100, 1010
parts = []
INK, PILE, ANGLE, NOTE, GHOST = "#1a1a1a", "#8a5a2b", "#c0392b", "#2c5d8f", "#888888"


def esc(t):
    return t.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def line(p, q, color=INK, width=1.6, dash=None, arrow=False):
    d = f' stroke-dasharray="{dash}"' if dash else ""
    m = f' marker-end="url(#arrow-{color[1:]})"' if arrow else ""
    parts.append(f'<line x1="{p[0]:.1f}" y1="{p[1]:.1f}" x2="{q[0]:.1f}" y2="{q[1]:.1f}" '
                 f'stroke="{color}" stroke-width="{width}"{d}{m}/>')


def poly(points, color=INK, width=1.4, dash=None, arrow=False):
    d = f' stroke-dasharray="{dash}"' if dash else ""
    m = f' marker-end="url(#arrow-{color[1:]})"' if arrow else ""
    pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    parts.append(f'<polyline points="{pts}" fill="none" stroke="{color}" stroke-width="{width}"{d}{m}/>')


def text(p, t, size=14, color=INK, anchor="start", weight="normal", style="normal"):
    parts.append(f'<text x="{p[0]:.1f}" y="{p[1]:.1f}" font-size="{size}" fill="{color}" '
                 f'text-anchor="{anchor}" font-weight="{weight}" font-style="{style}">{esc(t)}</text>')


def lines_of_text(p, rows, size=13, color=INK, gap=17):
    for k, r in enumerate(rows):
        text((p[0], p[1] + k * gap), r, size, color)


def dot(p, r=3.5, color=INK):
    parts.append(f'<circle cx="{p[0]:.1f}" cy="{p[1]:.1f}" r="{r}" fill="{color}"/>')


def out_of_page(p, r=8, color=INK):
    """The symbol of an axis pointing out of the page: a circled dot."""
    parts.append(f'<circle cx="{p[0]:.1f}" cy="{p[1]:.1f}" r="{r}" fill="none" stroke="{color}" '
                 f'stroke-width="1.4"/>')
    dot(p, 2.5, color)


def into_page(p, r=8, color=INK):
    """The symbol of an axis pointing into the page: a circled cross."""
    parts.append(f'<circle cx="{p[0]:.1f}" cy="{p[1]:.1f}" r="{r}" fill="none" stroke="{color}" '
                 f'stroke-width="1.4"/>')
    k = r * 0.7
    line((p[0] - k, p[1] - k), (p[0] + k, p[1] + k), color, 1.4)
    line((p[0] - k, p[1] + k), (p[0] + k, p[1] - k), color, 1.4)


def frame(x, y, w, h, title):
    parts.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="none" stroke="#cccccc"/>')
    text((x + 12, y + 24), title, 15, INK, weight="bold")


# ------------------------------------------------------------- the pile axes
def pile_axes(alpha, beta, theta):
    """Pile axis x and the local axes y and z in global (X, Y, Z), as the
    pile transformation of the solvers builds them."""
    sa, ca, sb, cb = math.sin(alpha), math.cos(alpha), math.sin(beta), math.cos(beta)
    st, ct = math.sin(theta), math.cos(theta)
    x = (sb, ca * cb, sa * cb)
    y0 = (-cb, sb * ca, sb * sa)
    z0 = (0.0, -sa, ca)
    y = tuple(ct * a + st * b for a, b in zip(y0, z0))
    z = tuple(-st * a + ct * b for a, b in zip(y0, z0))
    return x, y, z, y0, z0


def add(p, d, s=1.0):
    return tuple(a + s * b for a, b in zip(p, d))


# the checks the drawing rests on: a vertical pile has the global axes, and
# a pile battered by b from the vertical with ALPHA = THETA = 0 leans its tip
# towards +Y; THETA turns y towards z (right-handed about the pile axis)
_x, _y, _z, _, _ = pile_axes(0.0, math.pi / 2, 0.0)
assert max(abs(a - b) for a, b in zip(_x + _y + _z, (1, 0, 0, 0, 1, 0, 0, 0, 1))) < 1e-12
_x, *_ = pile_axes(0.0, math.pi / 2 - 0.2, 0.0)
assert abs(_x[0] - math.cos(0.2)) < 1e-12 and abs(_x[1] - math.sin(0.2)) < 1e-12 and _x[2] == 0.0
_x, _y, _z, _, _ = pile_axes(0.7, 1.1, 0.4)
_c = (_x[1] * _y[2] - _x[2] * _y[1], _x[2] * _y[0] - _x[0] * _y[2], _x[0] * _y[1] - _x[1] * _y[0])
assert max(abs(a - b) for a, b in zip(_c, _z)) < 1e-12

# ------------------------------------------- panel a: a pile in space
AX, AY, AW, AH = 10, 10, 640, 540
frame(AX, AY, AW, AH, "(a) Model in space: global axes, head coordinates, ALPHA and BETA")
K = 92.0  # pixels per unit
O3 = (AX + 170, AY + 95)


def _unit(v):
    n = math.sqrt(sum(a * a for a in v))
    return tuple(a / n for a in v)


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


# A parallel view from above, in front (+Z side) and to the -Y side of the
# model: X points down the page, Y to the right, Z towards the viewer.
_VIEW = _unit((0.4, -0.7, -1.0))
_UP = _unit(tuple(u - sum(a * b for a, b in zip((-1.0, 0.0, 0.0), _VIEW)) * w
                  for u, w in zip((-1.0, 0.0, 0.0), _VIEW)))
_RIGHT = _cross(_VIEW, _UP)


def P(X, Y, Z):
    v = (X, Y, Z)
    return (O3[0] + K * sum(a * b for a, b in zip(v, _RIGHT)), O3[1] - K * sum(a * b for a, b in zip(v, _UP)))


origin = (0.0, 0.0, 0.0)
line(P(*origin), P(2.5, 0, 0), INK, 2, arrow=True)
text(add(P(2.5, 0, 0), (-12, 6)), "X", 16, anchor="end", weight="bold")
text(add(P(2.5, 0, 0), (-12, 24)), "down, along the piles", 12, NOTE, "end")
line(P(*origin), P(0, 2.3, 0), INK, 2, arrow=True)
text(add(P(0, 2.3, 0), (6, 5)), "Y", 16, weight="bold")
line(P(*origin), P(0, 0, 1.9), INK, 2, arrow=True)
text(add(P(0, 0, 1.9), (-6, 20)), "Z", 16, weight="bold")
text(add(P(0, 0, 1.9), (-6, 36)), "towards you", 12, NOTE)
dot(P(*origin))
text(add(P(*origin), (-14, -8)), "O", 15, anchor="end", weight="bold")
text(add(P(*origin), (-14, 10)), "origin of the cap loads", 12, NOTE, "end")

alpha, beta = math.radians(30.0), math.radians(60.0)
head = (0.8, 1.9, 0.5)
L = 2.0
px, py, pz, py0, pz0 = pile_axes(alpha, beta, 0.0)
tip = add(head, px, L)
# head coordinates: along Y, then Z, then down X
a1, a2 = (0.0, head[1], 0.0), (0.0, head[1], head[2])
line(P(*origin), P(*a1), NOTE, 1.2, "5,4")
line(P(*a1), P(*a2), NOTE, 1.2, "5,4")
line(P(*a2), P(*head), NOTE, 1.2, "5,4")
text(add(P(0, head[1] / 2, 0), (0, -8)), "Y of the head", 12, NOTE, "middle")
text(add(P(0, head[1], head[2] / 2), (8, 10)), "Z of the head", 12, NOTE)
text(add(P(head[0] / 2, head[1], head[2]), (-8, 4)), "X of the head", 12, NOTE, "end")
# the pile
line(P(*head), P(*tip), PILE, 7)
dot(P(*head), 5, PILE)
text(add(P(*head), (10, -8)), "head", 13, PILE)
text(add(P(*tip), (10, 8)), "tip", 13, PILE)
# its horizontal projection, the plane of the head, the +Y reference
proj = add(head, (0.0, math.cos(alpha), math.sin(alpha)), L * math.cos(beta))
line(P(*head), P(*proj), ANGLE, 1.2, "3,3")
line(P(*proj), P(*tip), GHOST, 1.0, "3,3")
refy = add(head, (0.0, 1.0, 0.0), 1.7)
line(P(*head), P(*refy), GHOST, 1.2, "6,3", arrow=True)
text(add(P(*refy), (4, 4)), "+Y", 12, GHOST)
arc_a = [P(*add(head, (0.0, math.cos(t), math.sin(t)), 1.35)) for t in
         [alpha * k / 24 for k in range(25)]]
poly(arc_a, ANGLE, 1.8, arrow=True)
text(add(arc_a[12], (4, 22)), "ALPHA", 14, ANGLE, weight="bold")
arc_b = [P(*add(head, (math.sin(t), math.cos(t) * math.cos(alpha), math.cos(t) * math.sin(alpha)), 0.9))
         for t in [beta * k / 24 for k in range(25)]]
poly(arc_b, ANGLE, 1.8, arrow=True)
text(add(arc_b[8], (-10, 2)), "BETA", 14, ANGLE, "end", weight="bold")
# local axes at the tip, THETA = 0
for d, name in ((px, "x"), (py0, "y"), (pz0, "z")):
    e = add(tip, d, 0.6)
    line(P(*tip), P(*e), INK, 1.6, arrow=True)
    text(add(P(*e), (-16, 6) if name == "z" else (5, 5)), name, 15, weight="bold", style="italic")
lines_of_text((AX + 14, AY + 460), [
    "BETA: the angle of the pile axis below the horizontal Y-Z plane (90 = vertical pile).",
    "ALPHA: the plan direction of the batter, from +Y towards +Z (tip towards it).",
    "x: along the pile from its head to its tip; y, z: across it (shown at THETA = 0).",
    "Axes right-handed: X x Y = Z. Angles in degrees in the group's third record.",
], 12.5)

# ------------------------------------------- panel b: plan
BX, BY, BW, BH = 660, 10, 430, 540
frame(BX, BY, BW, BH, "(b) Plan, seen from above (looking along +X)")
OB = (BX + 130, BY + 150)
KB = 85.0


def Q(Y, Z):
    return (OB[0] + KB * Y, OB[1] + KB * Z)


line(Q(0, 0), Q(2.5, 0), INK, 2, arrow=True)
text(add(Q(2.5, 0), (6, 5)), "Y", 16, weight="bold")
line(Q(0, 0), Q(0, 1.7), INK, 2, arrow=True)
text(add(Q(0, 1.7), (8, 6)), "Z", 16, weight="bold")
into_page(Q(0, 0), 9)
text(add(Q(0, 0), (8, -14)), "X (into the page, down)", 12, NOTE)
a = math.radians(40.0)
tipb = Q(1.45 * math.cos(a), 1.45 * math.sin(a))
line(Q(0, 0), tipb, PILE, 6)
text(add(tipb, (-4, 18)), "a battered pile, in plan", 12, PILE, "middle")
arc = [Q(0.8 * math.cos(t), 0.8 * math.sin(t)) for t in [a * k / 20 for k in range(21)]]
poly(arc, ANGLE, 1.8, arrow=True)
text(add(arc[14], (12, 16)), "ALPHA", 14, ANGLE, weight="bold")
for deg, lab in ((0, "0"), (90, "90"), (180, "180"), (270, "270")):
    t = math.radians(deg)
    p = Q(1.25 * math.cos(t), 1.25 * math.sin(t))
    if deg in (180, 270):
        line(Q(0, 0), p, GHOST, 1.0, "4,3", arrow=True)
    off = {0: (-4, 18), 90: (8, 0), 180: (-10, 18), 270: (6, -6)}[deg]
    text(add(p, off), lab, 12, GHOST)
# the bridge pier's corners: batter outwards
OC = (BX + 300, BY + 385)
text((BX + 215, BY + 300), "3 x 3 group, corner piles", 12, NOTE)
text((BX + 215, BY + 316), "battered outwards:", 12, NOTE)
for (yy, zz) in ((-1, -1), (-1, 0), (-1, 1), (0, -1), (0, 0), (0, 1), (1, -1), (1, 0), (1, 1)):
    c = (OC[0] + 32 * yy, OC[1] + 32 * zz)
    dot(c, 4, PILE)
    if yy and zz:
        deg = math.degrees(math.atan2(zz, yy)) % 360
        e = (c[0] + 22 * math.cos(math.radians(deg)), c[1] + 22 * math.sin(math.radians(deg)))
        line(c, e, ANGLE, 1.6, arrow=True)
        text(add(e, (6 if yy > 0 else -6, 12 if zz > 0 else -4)), f"{deg:.0f}", 11, ANGLE,
             "start" if yy > 0 else "end")
text((OC[0] - 90, OC[1] + 80), "ALPHA = 45, 135, 225, 315", 12, ANGLE)
lines_of_text((BX + 14, BY + 494), [
    "Seen from above, +Z points down the page: ALPHA",
    "turns clockwise here, a positive (right-handed)",
    "turn about the downward X.",
], 12.5)

# ------------------------------------------- panel c: the cross-section
CX, CY, CW, CH = 10, 560, 520, 440
frame(CX, CY, CW, CH, "(c) Across the pile, looking from head to tip: THETA")
OCc = (CX + 190, CY + 175)
parts.append(f'<rect x="{OCc[0] - 45}" y="{OCc[1] - 45}" width="90" height="90" fill="#efe3d3" '
             f'stroke="{PILE}" stroke-width="1.5" transform="rotate(25 {OCc[0]} {OCc[1]})"/>')
into_page(OCc, 9)
text(add(OCc, (-14, -14)), "x", 15, weight="bold", style="italic", anchor="end")
line(OCc, add(OCc, (150, 0)), GHOST, 1.3, "6,3", arrow=True)
text(add(OCc, (156, 5)), "y at THETA = 0", 12, GHOST)
line(OCc, add(OCc, (0, 135)), GHOST, 1.3, "6,3", arrow=True)
text(add(OCc, (6, 150)), "z at THETA = 0", 12, GHOST)
t = math.radians(25.0)
ye = add(OCc, (140 * math.cos(t), 140 * math.sin(t)))
ze = add(OCc, (-125 * math.sin(t), 125 * math.cos(t)))
line(OCc, ye, INK, 2, arrow=True)
text(add(ye, (6, 8)), "y", 15, weight="bold", style="italic")
line(OCc, ze, INK, 2, arrow=True)
text(add(ze, (-14, 10)), "z", 15, weight="bold", style="italic")
arc = [add(OCc, (95 * math.cos(s), 95 * math.sin(s))) for s in [t * k / 16 for k in range(17)]]
poly(arc, ANGLE, 1.8, arrow=True)
text(add(arc[8], (10, 4)), "THETA", 14, ANGLE, weight="bold")
lines_of_text((CX + 14, CY + 372), [
    "THETA turns the section's axes y and z about the pile axis, y towards z.",
    "At THETA = 0, y lies in the vertical plane of the pile, on its upper side,",
    "and z is horizontal, at ALPHA + 90 in plan. The plot data file's orientation",
    "rows give x, y and z at THETA = 0 (THETA left out).",
], 12.5)

# ------------------------------------------- panel d: the plane model
DX, DY, DW, DH = 540, 560, 550, 440
frame(DX, DY, DW, DH, "(d) Plane model: elevation, batter")
OD = (DX + 110, DY + 80)
KD = 90.0


def R(X, Y):
    return (OD[0] + KD * Y, OD[1] + KD * X)


line(R(0, 0), R(2.6, 0), INK, 2, arrow=True)
text(add(R(2.6, 0), (-10, 16)), "X", 16, weight="bold", anchor="end")
line(R(0, 0), R(0, 3.4), INK, 2, arrow=True)
text(add(R(0, 3.4), (6, 5)), "Y", 16, weight="bold")
out_of_page(R(0, 0), 8)
text(add(R(0, 0), (-12, -10)), "Z (out of the page)", 12, NOTE, "end")
# a positive cap rotation about Z turns X towards Y
rot = [R(0.55 * math.cos(s), 0.55 * math.sin(s)) for s in [math.radians(15 + 60 * k / 16) for k in range(17)]]
poly(rot, NOTE, 1.4, arrow=True)
text(add(rot[0], (-8, 8)), "+ rotation", 12, NOTE, "end")
hx, hy, b = 0.9, 1.8, math.radians(14.0)
line(R(0, hy), R(hx, hy), NOTE, 1.2, "5,4")
line(R(hx, 0), R(hx, hy), NOTE, 1.2, "5,4")
text(add(R(hx / 2, hy), (6, 4)), "VERT (X of the head)", 12, NOTE)
text(add(R(hx, hy / 2), (0, 16)), "HOR (Y of the head)", 12, NOTE, "middle")
Lp = 2.0
tipd = (hx + Lp * math.cos(b), hy + Lp * math.sin(b))
line(R(hx, hy), R(*tipd), PILE, 7)
dot(R(hx, hy), 5, PILE)
line(R(hx, hy), R(hx + Lp, hy), GHOST, 1.2, "6,3")
arc = [R(hx + 1.3 * math.cos(s), hy + 1.3 * math.sin(s)) for s in [b * k / 12 for k in range(13)]]
poly(arc, ANGLE, 1.8, arrow=True)
text(add(arc[12], (8, 8)), "batter", 14, ANGLE, weight="bold")
text(add(R(*tipd), (8, 6)), "tip", 13, PILE)
lines_of_text((DX + 14, DY + 372), [
    "The batter is an angle from the vertical, given in degrees in the group's third",
    "record; positive leans the tip towards +Y. The echo's TABLE D prints its",
    "tangent under SLOPE. A group is a row of identical piles across the page, at",
    "its spacing along Z. A positive cap rotation turns X towards Y.",
], 12.5)

defs = "".join(
    f'<marker id="arrow-{c[1:]}" viewBox="0 0 10 10" refX="9" refY="5" markerWidth="7" '
    f'markerHeight="7" orient="auto-start-reverse"><path d="M0,0 L10,5 L0,10 z" fill="{c}"/></marker>'
    for c in (INK, PILE, ANGLE, NOTE, GHOST))
svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}" '
       f'font-family="DejaVu Sans, Arial, sans-serif">\n<defs>{defs}</defs>\n'
       f'<rect width="{W}" height="{H}" fill="white"/>\n' + "\n".join(parts) + "\n</svg>\n")
if "--check" in sys.argv[1:]:
    if not OUT.exists() or OUT.read_text() != svg:
        print(f"{OUT.name} is not what docs/axes.py draws: run python3 docs/axes.py")
        sys.exit(1)
else:
    OUT.write_text(svg)
