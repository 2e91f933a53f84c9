// A run context for the cap-solver tests: work arrays allocated, the
// report units in memory, the progress, stop, scratch files in a scratch
// directory, and builders of linear and soft-clay pile groups.
#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "cap/piletran.h"
#include "cap/solve3d.h"
#include "core/matrix.h"
#include "frame/context.h"
#include "pile/pile_fixture.h"
#include "support/rundir.h"

namespace tolve::test {

constexpr double kHalfPi = 1.5707963267948966;

/// Occurrences of `what` in `text` (a heading a writer prints once per call,
/// the iteration lines of the log).
inline std::size_t occurrences(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

struct CapCase {
    RunDir dir{"cap"};
    std::unique_ptr<RunContext> rc = pile_context();
    // pile and soil of the linear cases: EI, width, length, increments, Es
    double EI = 1e10, b = 10, L = 800, Es = 400;
    int n = 200;
    double ka = 2e5;  // axial head stiffness (force per length)
    double kt = 5e8;  // torsional head stiffness (moment per radian)

    static constexpr int kUnits[] = {10, 11, 12, 14, 16, 18, 19, 23, 26, 30};

    explicit CapCase(int idim) {
        RunContext& r = *rc;
        r.inp.c.IDIM = idim;
        for (int rec : {13, 17, 18, 21}) r.files.rec[rec] = dir.path(rec).string();
        for (int u : kUnits) r.units[u].open_memory();
        CaseRecord& cc = r.ctl.cc;
        cc.TOLCAP = 1e-8;
        cc.MAXITF = 100;
        cc.DTFAC = 1.0;
        cc.DTFMIN = 0.01;
        cc.TOLPIL = 1e-12;
        cc.MAXITP = 200;
        cc.STATIC = true;
        cc.RFBEND = cc.RFSHEAR = 1.0;
        cc.NENVAN = 1;
        cc.NLOOP = cc.ILOOP = cc.IPOINT = 1;
        cc.ICASE = 1;
        cc.NPROCL = 1;
        r.inp.NLC = 1;
        r.tim.NPAVL = 8;
        r.tim.NPCASE = r.tim.NPRUN = 1;
    }

    RunContext& ctx() { return *rc; }
    std::string text(int unit) const { return std::string(rc->units[unit].memory_bytes()); }
    void clear_units() {
        for (int u : kUnits) rc->units[u].clear_memory();
    }
    double beta() const { return std::pow(Es / (4.0 * EI), 0.25); }

    /// Elastic subgrade of modulus Es (k = Es / b, no limit), ground a
    /// little above the heads; one straight axial and torsional curve.
    void linear_soil() {
        SoilState& s = rc->soil;
        s.SLCNT = 0;
        soil_layer(s, 12, -1e-3, L + 50, {1e-3, 0, 0, Es / b}, {1e-3, 0, 0, Es / b});
        pile_type_uniform(s, 1, L, n, b, EI, EI);
        EchoState& p = rc->echo;
        p.UAXPTS(1) = 2;
        p.UAXDSP(1, 1) = -1.0;
        p.UAXDSP(1, 2) = 1.0;
        p.UAXLD(1, 1) = -ka;
        p.UAXLD(1, 2) = ka;
        p.UTRPTS(1) = 2;
        p.UTRROT(1, 1) = -0.1;
        p.UTRROT(1, 2) = 0.1;
        p.UTRTOR(1, 1) = -0.1 * kt;
        p.UTRTOR(1, 2) = 0.1 * kt;
    }

    /// Soft clay over the whole pile; the same straight head curves.
    void soft_clay() {
        linear_soil();
        SoilState& s = rc->soil;
        s.SLCNT = 0;
        soil_layer(s, 1, -1e-3, L + 50, {0.0637, 3.5, 0, 0, 0.01}, {0.0637, 7.0, 0, 0, 0.01});
    }

    /// Pile group g of the three-dimensional model: head at (x, y, z),
    /// inclination beta from the horizontal, head connection conn.
    void pile3(int g, double x, double y, double z, int conn = 2, double beta = kHalfPi,
               double alpha = 0.0) {
        WorkArrays& wk = rc->wk;
        pile_group(wk, g, 1, x, -1e-3, conn, 0.0, conn, 0.0);
        wk.GYCOR(g) = y;
        wk.GZCOR(g) = z;
        wk.GBETA(g) = beta;
        wk.GALPHA(g) = alpha;
        wk.GTHETA(g) = 0.0;
        wk.PFACS(g) = wk.YFACS(g) = 1.0;
        wk.GLSC(g) = 1;
        wk.GTRC(g) = 1;
        rc->inp.NGRP = std::max(rc->inp.NGRP, g);
    }

    /// The result of one analysis point.
    struct Outcome {
        double U[6] = {}, FINL[6] = {}, FIND[6] = {}, P[6] = {}, PD[6] = {};
        int st = 0;
        CapResult res;  // what the solver returned
    };
    /// SOLVE3D, as an analysis under the total load, with origin loads P
    /// and, for a load case with a point of definition, the point's loads,
    /// displacements, coordinates and flags.
    Outcome run3(const double* P, int kcomb = 0, const double* ptl = nullptr,
                 const double* ptd = nullptr, const double* ptx = nullptr,
                 const int* ptf = nullptr) {
        return run3(CapRole::total_load(), P, kcomb, ptl, ptd, ptx, ptf);
    }
    /// The same for an analysis point of the given role.
    Outcome run3(const CapRole& role, const double* P, int kcomb = 0, const double* ptl = nullptr,
                 const double* ptd = nullptr, const double* ptx = nullptr,
                 const int* ptf = nullptr) {
        Outcome o;
        double PL[6] = {}, X[3] = {};
        int F[6] = {1, 1, 1, 1, 1, 1};
        for (int i = 0; i < 6; ++i) {
            o.P[i] = P[i];
            if (ptl) PL[i] = ptl[i];
            if (ptd) o.PD[i] = ptd[i];
            if (ptf) F[i] = ptf[i];
        }
        for (int i = 0; i < 3; ++i)
            if (ptx) X[i] = ptx[i];
        o.res = SOLVE3D(*rc, kcomb, role, o.st, o.FINL, o.FIND, o.P, PL, o.PD, X, F);
        for (int i = 0; i < 6; ++i) o.U[i] = rc->cap.CAPDSP(i + 1);
        return o;
    }
    /// CAPSOL2D likewise (three components, two coordinates).
    Outcome run2(const double* A, int kcomb = 0, const double* ptl = nullptr,
                 const double* ptd = nullptr, const double* ptx = nullptr,
                 const int* ptf = nullptr) {
        return run2(CapRole::total_load(), A, kcomb, ptl, ptd, ptx, ptf);
    }
    Outcome run2(const CapRole& role, const double* A, int kcomb = 0, const double* ptl = nullptr,
                 const double* ptd = nullptr, const double* ptx = nullptr,
                 const int* ptf = nullptr) {
        Outcome o;
        double PL[3] = {}, X[2] = {};
        int F[3] = {1, 1, 1};
        for (int i = 0; i < 3; ++i) {
            o.P[i] = A[i];
            if (ptl) PL[i] = ptl[i];
            if (ptd) o.PD[i] = ptd[i];
            if (ptf) F[i] = ptf[i];
        }
        for (int i = 0; i < 2; ++i)
            if (ptx) X[i] = ptx[i];
        o.res = CAPSOL2D(*rc, kcomb, role, o.st, o.FINL, o.FIND, o.P, PL, o.PD, X, F);
        for (int i = 0; i < 3; ++i) o.U[i] = rc->cap.CAPDSP(i + 1);
        return o;
    }

    /// Pile group g of the two-dimensional model: a row of npile piles with
    /// the head at (x, y), batter angle bat.
    void pile2(int g, double x, double y, double npile = 1.0, int conn = 2, double bat = 0.0) {
        WorkArrays& wk = rc->wk;
        pile_group(wk, g, 1, x, -1e-3, conn, 0.0);
        wk.GYCW(g) = wk.GYCOR(g) = y;
        wk.GBATR(g) = bat;
        wk.GNPIL(g) = npile;
        wk.PFACS(g) = wk.YFACS(g) = 1.0;
        wk.GLSC(g) = 1;
        rc->inp.NGRP = std::max(rc->inp.NGRP, g);
    }
};

/// The resultant at the origin, in the cap's axes, of the forces the pile
/// tops carry (each pile's head forces turned by its transformation), summed
/// in pile order.
inline void pile_top_resultant(RunContext& r, double sum[6]) {
    for (int i = 0; i < 6; ++i) sum[i] = 0.0;
    for (int g = 1; g <= r.inp.NGRP; ++g) {
        double tofft[36], toff[36], trott[36], trot[36], A[6], M[6];
        PILETRAN(r.wk, g, tofft, toff, trott, trot);
        for (int i = 0; i < 6; ++i) A[i] = r.wk.PTCUR1(g, 7 + i);
        MATVEC6(M, tofft, A);
        for (int i = 0; i < 6; ++i) sum[i] += M[i];
    }
}

}  // namespace tolve::test
