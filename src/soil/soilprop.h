// Soil properties at a point of the vertical axis.
//
// The lookups read the working soil profile (rc.soil).  Those that take a
// status word set it (22 to 27) only when X lies below the deepest point of
// the profile, after writing their warning through the sink: at once when
// the sink is serial, into the pile's buffer inside a parallel loop.  They
// never reset the status word and never allocate.
#pragma once

#include "core/sink.h"
#include "frame/context.h"

namespace tolve {

/// The layer that holds X: the first layer whose bottom lies below X, so
/// that a depth on a boundary shared by two layers belongs to the layer
/// below; the first layer above the profile, the deepest at and below its
/// bottom; 0 without layers.  Every lookup by depth takes its layer so.
int SOILLAYER(const RunContext& rc, double x);
/// Whether X lies in layer l: l is SOILLAYER's layer of X and X lies
/// between l's top and bottom (not above the profile, below it or in a gap).
bool SOILINLAYER(const RunContext& rc, int l, double x);
/// Soil-type code of the layer holding X (SOILINLAYER); 0 above, below or
/// between layers.
int SOILTYP(const RunContext& rc, double x);
/// Depth of node m of a pile whose head lies at `head` and whose nodes lie
/// hv apart in depth: head + (m - 1) hv, computed from the head, never
/// summed node by node; a node within a millionth of hv of a layer's top
/// lies on that top, so that the node belongs to the layer below however
/// the boundary and the increment round (English and SI alike).
double NODEDEPTH(const RunContext& rc, double head, int m, double hv);
/// Average effective unit weight from the ground surface down to X (status 22).
double GAMAVG(const RunContext& rc, Sink& sink, double x, int& status);
/// The effective unit weight of the soil at X: its layer's own, between
/// the layer's top and bottom rows (0 below the profile, without a warning).
double SOILGAM(const RunContext& rc, double x);
/// The same from a pile's ground line at X coordinate `ground` down to X, where
/// that lies below the ground surface (the soil above a pile's ground line
/// is not over the pile: a pile on a sloping bed, a profile given from above
/// the pile's ground line).
double GAMAVG(const RunContext& rc, Sink& sink, double x, int& status, double ground);
/// The same average from a pile's ground line (or the ground surface, where
/// that lies below it) for a point within the profile, without a warning or
/// a status: the unit weight at the ground line itself, 0 above it.
double gamavg_within(const RunContext& rc, double x, double ground);
/// Cohesion (strength) at X (status 23).
double SOILC(const RunContext& rc, Sink& sink, double x, int& status);
/// Average cohesion from the ground surface down to X (status 23 near the surface).
double CAVGDEP(const RunContext& rc, Sink& sink, double x, int& status);
/// Friction angle at X, radians (status 24).
double SOILPHI(const RunContext& rc, Sink& sink, double x, int& status);
/// p-y subgrade modulus k at X (0 below the profile, without a warning).
double SOILK(const RunContext& rc, double x);
/// k at X, or a default k from the cohesion at X where k is not given.
double SOILKC(const RunContext& rc, Sink& sink, double x);
double SOILER(const RunContext& rc, double x);
double SOILE50(const RunContext& rc, double x);
double SOILRQD(const RunContext& rc, double x);
/// The J factor of the soft-clay criteria (the RQD column).
double SOILJ(const RunContext& rc, double x);
/// Ultimate unit side friction at X (status 25).
double SOILFMAX(const RunContext& rc, Sink& sink, double x, int& status);
/// Ultimate unit tip resistance at X (status 26).
double SOILQMAX(const RunContext& rc, Sink& sink, double x, int& status);
/// Friction angle at X by the rule of SOILFMAX (status 27).
double SOILBPHI(const RunContext& rc, Sink& sink, double x, int& status);

/// Coefficients at the relative depth (X - ZGRND(g)) / b from the six-point
/// and the four-point tables; b is the pile width at X (SECDIAM) or given.
double PYCOF6(const RunContext& rc, int g, int t, double x);
double PYCOF4(const RunContext& rc, int g, int t, double x);
double PYCOF6B(const RunContext& rc, int g, double x, double b);
double PYCOF4B(const RunContext& rc, int g, double x, double b);
/// The same from a ten-point table y[0..9] against relative depths r[0..9].
double PYCOF10(const RunContext& rc, int g, int t, double x, const double* y, const double* r);
double PYCOF10B(const RunContext& rc, int g, double x, double b, const double* y, const double* r);

/// sqrt(a^2 + b^2), a component below 1e-24 in magnitude counting as 0.
double VECMAG2(double a, double b);

}  // namespace tolve
