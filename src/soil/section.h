// Pile-section properties at a point of a pile.
//
// Every lookup takes the pile group g (whose head coordinate GHEAD(g) turns
// the coordinate X into a depth below the head), the pile type t (a row of
// the section table; the row after the last pile type is the cap's member)
// and the coordinate X.  Interpolated members are linear inside a segment;
// at a boundary between two segments they take the upper segment's bottom
// value, while the stepped members take the lower segment.  Above the
// first segment the first segment's top value applies, below the last one
// its bottom value.  The lookups only read the table and never fail.
#pragma once

#include "frame/context.h"

namespace tolve {

double SECDIAM(const RunContext& rc, int g, int t, double x);  // width (diameter)
double SECIZ(const RunContext& rc, int g, int t, double x);  // moment of inertia, bending about z
double SECIY(const RunContext& rc, int g, int t, double x);  // moment of inertia, bending about y
double SECAREA(const RunContext& rc, int g, int t, double x);  // area
double SECGJ(const RunContext& rc, int g, int t, double x);  // torsional rigidity
double SECEIZ(const RunContext& rc, int g, int t, double x);  // flexural rigidity about z
double SECEIY(const RunContext& rc, int g, int t, double x);  // flexural rigidity about y
double SECMN(const RunContext& rc, int g, int t, double x);  // moment capacity (space: resultant)
double SECVN(const RunContext& rc, int g, int t, double x);  // shear capacity (space: resultant)
double SECMNZ(const RunContext& rc, int g, int t, double x);  // moment capacity about z
double SECMNY(const RunContext& rc, int g, int t, double x);  // moment capacity about y
double SECVNZ(const RunContext& rc, int g, int t, double x);  // shear capacity, direction y (with Mnz)
double SECVNY(const RunContext& rc, int g, int t, double x);  // shear capacity, direction z (with Mny)
/// Limit curvature about z (y) of a section with a given moment capacity,
/// Mn(x) / EI(x) at the point (along a taper too); 0 without one.
double SECCRZ(const RunContext& rc, int g, int t, double x);
double SECCRY(const RunContext& rc, int g, int t, double x);
/// Two per-segment values that no table of the system fills: always 0.
/// The stress checks read them.
double SECTBC(const RunContext& rc, int g, int t, double x);
double SECTBD(const RunContext& rc, int g, int t, double x);
/// Stepped: the modulus of the segment.
double SECEMOD(const RunContext& rc, int g, int t, double x);
/// Stepped integers: bending-stiffness table indices, moment-capacity flag.
int SECIXZ(const RunContext& rc, int g, int t, double x);
int SECIXY(const RunContext& rc, int g, int t, double x);
int SECNLF(const RunContext& rc, int g, int t, double x);
/// Whether the section at the point is the same in every direction across
/// the pile (InputData::section_round: an elastic circular or AISC pipe, a
/// nonlinear round shaft, cased shaft, prestressed pile or pipe); the
/// stepped segment's section.
bool SECROUND(const RunContext& rc, int g, int t, double x);
/// Bracketed integers (segment chosen as the interpolated members do).
int SECINTA(const RunContext& rc, int g, int t, double x);
int SECINTB(const RunContext& rc, int g, int t, double x);

/// Stores the sentinel top depth (slot n + 1 = 1.2 x L) of pile type t; the
/// table filler calls it once per row after the segments are in place.
void SECSENT(SoilState& s, int t);

}  // namespace tolve
