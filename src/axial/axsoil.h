// Unit side friction, tip capacity and the pile geometry that the axial and
// torsional curve builders share.
#pragma once

#include "core/sink.h"
#include "frame/context.h"

namespace tolve {

/// Geometry of one pile type standing at one group's head.
struct AxGeom {
    int kinst = 1;     // installation type: 1 driven pile, 2 drilled shaft
    int N = 0;         // increments along the pile
    int NS = 0;        // section segments
    double L = 0;      // length along the pile
    double Lv = 0;     // vertical length (L cos(batter) when batter adjustment is on)
    double h = 0;      // increment along the pile, L / N
    double hv = 0;     // vertical increment, Lv / N
    double D = 0;      // head width: top width of the first segment
    double Dt = 0;     // tip width: top width of the last segment
    double A = 0;      // tip area: bottom area of the last segment
    double xhead = 0;  // X coordinate of the head, GHEAD(g)
    double xgrnd = 0;  // X coordinate of the pile's ground line, GHEAD(g) + GGRND(g)
};

/// Fills the geometry of pile type p for group g.
void AXGEOM(const RunContext& rc, int g, int p, AxGeom& geo);
/// True when the increments (1..200) and segments (1..20) are within the
/// limits of the working storage, which the input reader enforces.
inline bool AXGEOMOK(const AxGeom& geo) {
    return geo.N >= 1 && geo.N <= 200 && geo.NS >= 1 && geo.NS <= 20;
}
/// The runtime file's reason when a head curve cannot be built on a pile
/// that AXGEOMOK refuses: the curve ("LS CURVE", "TR CURVE") and its
/// number r, the pile group g, the pile property p and its counts.
void axgeom_refused(Sink& sink, const char* curve, int r, int g, int p, const AxGeom& geo);

/// Ultimate unit side friction tmax and friction angle phi (degrees) at a
/// curve point with coordinate x and soil-type code `code` (set to 0 above
/// the pile's ground line).  x1 is the origin of the drilled-shaft depth
/// factor.  A lookup failure leaves its status and returns at once.
void TZFRIC(const RunContext& rc, Sink& sink, int g, const AxGeom& geo, double x, double x1,
            int& code, double& tmax, double& phi, int& status);

/// What the tip rules give: the tip code (after the cohesive-tip rule), the
/// capacity, e50 (after its default) and cohesion at the tip.
struct AxTip {
    double xt = 0;  // X coordinate of the tip
    int code = 0;
    double qmax = 0;
    double e50 = 0;
    double c = 0;
    double phi = 0;  // friction angle at the tip, radians
};

/// Tip rules of the load-settlement curve and the axial response for the tip
/// area `area` (the uplift branch passes 0.0001).  A profile e50 of zero or
/// less is replaced by the default by soil type and strength.
void QWCAP(const RunContext& rc, Sink& sink, int g, const AxGeom& geo, double area, AxTip& tip,
           int& status);

/// Soil layer of the tip: the layer that holds xt (SOILLAYER: on a boundary
/// the layer below, at and below the deepest bottom the deepest layer).
int TIPLAYER(const RunContext& rc, double xt);

/// Soil-type code at the tip: the code of the first layer whose bottom lies
/// below xt, or the last layer's; 0 without layers.
int TIPCODE(const RunContext& rc, double xt);

/// Writes a curve builder's warning (an empty line, the banner, the text)
/// to the output results file and then the runtime file.
void AXWARN(Sink& sink, const char* text);

}  // namespace tolve
