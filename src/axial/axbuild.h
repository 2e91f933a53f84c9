// Curve series shared by the axial and torsional builders.
#pragma once

#include "axial/axial.h"

namespace tolve {

/// The series of layer-boundary curves.  Load-settlement series: two points
/// on the pile's ground line, then per layer three points (top + e, middle,
/// bottom - e); the two ground points carry tmax = 1e-6 (unless their code
/// is 0) and the depth factor starts at the ground line.  Torsional series:
/// the three points per layer only; the first carries tmax = 1e-6 and the
/// depth factor starts there.  With `shapes` false only the point rules run
/// (their lookups and warnings), without building the curves.  Returns the
/// number of curves; a lookup failure returns at once with its status.
enum class LayerSeries { LoadSettlement, Torsional };
int TZLAYERS(const RunContext& rc, Sink& sink, int g, const AxGeom& geo, LayerSeries series,
             bool shapes, AxCurves& c, int& status);

/// One branch of n points of a generated head curve (forces F, movements
/// M) into row r of its table (count, force, movement): branch 1 (uplift,
/// or the negative twist) reversed and negated before the origin, branch 2
/// after it, with the origin between; the count 2 n + 1.  AXCURVE and
/// TRCURVES fill their rows with it.
void head_curve_branch(int branch, int r, int n, const HeadVec& F, const HeadVec& M, IArr1& count,
                       RArr2& force, RArr2& movement);

/// The area of the tip in pull-out, where the tip carries next to nothing:
/// 0.0001 in2, and in SI units the same area in m2.
double uplift_tip_area(const RunContext& rc);

/// Node curves k = 1..N+1 at X = head + (k - 1) h' with the depth factor
/// starting at the head; nodes 1..ntop carry tmax = 1e-6 unless their code
/// is 0.  A lookup failure returns at once with its status.
void TZNODES(const RunContext& rc, Sink& sink, int g, const AxGeom& geo, int ntop, AxCurves& c,
             int& status);

/// True when the coordinates of node curves 1..nn never decrease.
bool NODEMONO(const AxCurves& c, int nn);
/// How the unit transfer at coordinate d is read from the node curves
/// 1..nn (coordinates c.CDEP): kind 0 none (d above the first node), 1 node
/// k alone (d on node k, or below the last node), 2 between nodes k - 1 and
/// k with weight fr.  `hint` is the node expected first at or below d; it
/// is trusted only when `mono` (NODEMONO) holds.
void NODEPAIR(const AxCurves& c, int nn, double d, int hint, bool mono, int& k, int& kind,
              double& fr);

/// Unit transfer at movement z read as NODEPAIR settled.
inline double NODET(const AxCurves& c, int k, int kind, double fr, double z) {
    if (kind == 0) return 0.0;
    const double t2 = TZREAD(c, k, z);
    if (kind == 1) return t2;
    const double t1 = TZREAD(c, k - 1, z);
    return t1 + fr * (t2 - t1);
}

/// A value written negated in a listing (a zero stays an unsigned zero).
inline double neg(double x) { return 0.0 - x; }

}  // namespace tolve
