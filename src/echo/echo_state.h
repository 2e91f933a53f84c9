// What the input echo derives and keeps for the analysis: the cap record,
// the working copies of the user head curves, the counts of the generated
// head curves and the working moment-curvature sets.
//
// Written once by ECHOINP (single-threaded, before the analysis) and only
// read afterwards, also from the parallel loops over piles.  Every table is
// zero at construction: an entry the echo does not write reads as "not set".
// The per-group attributes, the generated head-curve tables and the
// load-settlement tables are work arrays (frame/workarrays.h); the pile
// section table, the soil layer table and the working p-y curve table live
// with their readers in SoilState.
#pragma once

#include "core/array.h"

namespace tolve {

inline constexpr int MXUCW = 50;    // user head curves, and points of one curve
inline constexpr int MXMCU = 150;   // user moment-curvature sets
inline constexpr int MXMCX = 200;   // computed sets: two per nonlinear section of 100
inline constexpr int MXMCSW = MXMCU + MXMCX;  // working sets, user and computed
inline constexpr int MXMCCW = 25;   // curves of one set
inline constexpr int MXMCPW = 400;  // points of one curve
inline constexpr int MXNLPW = 10;   // points of one elastic-plastic form

struct EchoState {
    EchoState() {
        MCNCRV.allocate(MXMCSW);
        MCNLSEC.allocate(MXMCSW);
        MCLOAD.allocate(MXMCSW, MXMCCW);
        MCNPT.allocate(MXMCSW, MXMCCW);
        NLNPT.allocate(MXMCSW, MXMCCW);
        MCMOM.allocate(MXMCSW, MXMCCW, MXMCPW);
        MCCURV.allocate(MXMCSW, MXMCCW, MXMCPW);
        NLMOM.allocate(MXMCSW, MXMCCW, MXNLPW);
        NLCURV.allocate(MXMCSW, MXMCCW, MXNLPW);
    }
    EchoState(const EchoState&) = delete;
    EchoState& operator=(const EchoState&) = delete;

    /// The shared value of pi, stored by the echo for the routines that read it.
    double PIVAL = 0;

    // ---- the pile cap as the analysis sees it
    double CAPHEAD = 0;  // head coordinate of the cap's own member: top of the cap
    double CAPTHK = 0;   // cap thickness
    double CAPWID = 0;   // effective cap width

    // ---- working copies of the user head curves (curve c, point p)
    int UAXCNT = 0;                          // user axial curves
    Fixed<int, MXUCW> UAXPTS;                // points of curve c
    Fixed<double, MXUCW, MXUCW> UAXDSP, UAXLD;  // displacement, axial load
    int UTRCNT = 0;                          // user torque-rotation curves
    Fixed<int, MXUCW> UTRPTS;
    Fixed<double, MXUCW, MXUCW> UTRROT, UTRTOR;  // rotation (radians), torque

    // ---- generated head curves: counts of the working group lists LSGRPW,
    // TRGRPW (work arrays) and the point count of every load-settlement table
    int LSGCNT = 0, TRGCNT = 0;
    int LSNPT = 0;

    // ---- working moment-curvature sets: the user sets 1..MCSETW, then the
    // computed sets of the nonlinear sections (set k, curve c, point j)
    int MCSETW = 0;            // user sets
    int MCSETN = 0;            // every set, user and computed (for the reference checks)
    Array<int, 1> MCNCRV;      // (k) curves of the set
    Array<int, 1> MCNLSEC;     // (k) 1: the set has an elastic-plastic form
    Array<double, 2> MCLOAD;   // (k, c) axial load of the curve
    Array<int, 2> MCNPT;       // (k, c) points of the curve
    Array<int, 2> NLNPT;       // (k, c) points of the elastic-plastic form (3 or 5)
    Array<double, 3> MCMOM, MCCURV;  // (k, c, j) moment and curvature
    Array<double, 3> NLMOM, NLCURV;  // (k, c, j) the elastic-plastic form
};

}  // namespace tolve
