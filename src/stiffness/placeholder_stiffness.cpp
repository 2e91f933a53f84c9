// Placeholders of the cap stiffness estimation and pushover: see the header.
#include "stiffness/placeholder_stiffness.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/numeric.h"
#include "report/pilescr.h"

namespace tolve {

void CAPSTFHD(RunContext& /*rc*/, int /*method*/, int /*idim*/) {}

void CAPFLXDF(RunContext& /*rc*/, int /*kind*/, int j, int /*idim*/, int /*npts*/, int ncomp,
              const double* base, int& skip) {
    // j counts from 1, so its load is base[j - 1]. The range test comes first: a j outside
    // 1..ncomp gives skip = 0 and base is not read.
    skip = j >= 1 && j <= ncomp && std::fabs(base[j - 1]) < sp(1e-12f) ? 1 : 0;
}

void CAPSTFRS(RunContext& rc, int kres, int /*klay*/, int /*npts*/, int /*ncomp*/, int /*six*/,
              const double* /*stlev*/) {
    if (kres == 1) rc.units.close(11);
}

void PUSHHD(RunContext& /*rc*/) {}

void PUSHTAB(RunContext& rc, int kpoint, int /*loop*/, int /*npts*/, int /*idim*/, int /*ncomp*/,
             int& kpntopn) {
    if (kpoint != 2) return;
    rc.units.close(12);
    kpntopn = 0;
}

void TARGFAC(RunContext& rc) {
    CaseRecord& c = rc.ctl.cc;
    // The count is held to 0..20 before it is used as an index; pair n is the one recorded last,
    // and slot 0 of both arrays is not used.
    const int n = std::clamp(c.NTGHIS, 0, 20);
    const double T = c.TGDEFL;
    double* D = c.TGHDEF;  // pairs 1..n
    double* F = c.TGHFAC;
    if (n == 0) {
        c.TGFACT = 0.0;
        return;
    }
    if (n == 1) {
        // One pair is scaled in proportion through the origin: a deflection of 2 at factor 1 and a
        // target of 3 give 1.5. A deflection too close to zero to divide by gives factor 1.
        c.TGFACT = std::fabs(D[1]) > sp(1e-4f) ? T * F[1] / D[1] : 1.0;
        return;
    }
    // the newest pair into its place by factor (ties keep the order of recording)
    for (int i = 1; i <= n - 1; ++i)
        if (F[i] > F[n]) {
            // Pairs 1..n-1 are taken as sorted by earlier calls, so one insertion is enough.
            // Factors 0, 1, 0.5 become 0, 0.5, 1, each deflection moving with its factor.
            const double dn = D[n], fn = F[n];
            for (int k = n; k > i; --k) {
                D[k] = D[k - 1];
                F[k] = F[k - 1];
            }
            D[i] = dn;
            F[i] = fn;
            break;
        }
    int lo, hi;
    // A target outside the recorded deflections is extrapolated from the two pairs at that end;
    // one inside is interpolated. Pairs (0, 0) and (2, 1) with target 3 use the last two and give
    // 1.5.
    if (D[1] >= T) {
        lo = 1;
        hi = 2;
    } else if (T >= D[n]) {
        lo = n - 1;
        hi = n;
    } else {
        hi = 2;
        while (hi < n && D[hi] < T) ++hi;
        lo = hi - 1;
    }
    const double dd = D[hi] - D[lo];
    // Two pairs of one deflection give no slope: keep the upper factor.
    c.TGFACT = dd != 0.0 ? F[lo] + (T - D[lo]) * (F[hi] - F[lo]) / dd : F[hi];
}

void EQSTFRD(RunContext& rc) {
    if (rc.units.open(23, rc.files(19)) != 0) return;
    io::Unit& u = rc.units[23];
    const bool twod = rc.inp.c.IDIM == 2;
    std::string line;
    // Passes over n lines; false as soon as one cannot be read, which ends the reading for good.
    auto skip = [&](int n) {
        for (int i = 0; i < n; ++i)
            if (u.read_line(line) != 0) return false;
        return true;
    };
    WorkArrays& wk = rc.wk;
    const int ngrp = std::clamp(rc.inp.NGRP, 0, MXGRP);
    if (skip(twod ? 5 : 8)) {
        for (int p = 1; p <= ngrp; ++p) {
            const int t = wk.GPROP(p);
            // The property type gives the number of node lines, so without a valid one the start
            // of the next group cannot be found and reading stops.
            if (t < 1 || t > MXPTYP1) break;
            const int m = std::min(rc.soil.INCCNT(t), MXNPOS - 1) + 1;
            if (!skip(2) || u.read_line(line) != 0) break;
            wk.EQKP1(p) = field_real(line, 1, 17, 8);
            wk.EQKAX(p) = field_real(line, 18, 17, 8);
            if (!twod) wk.EQKTOR(p) = field_real(line, 35, 17, 8);
            if (!skip(1) || u.read_line(line) != 0) break;
            const double h = field_real(line, 7, 16, 8);
            bool whole = true;
            for (int i = 1; i <= m; ++i) {
                if (u.read_line(line) != 0) {
                    whole = false;
                    break;
                }
                const double a = field_real(line, 24, 17, 8);
                // In space a node line holds two values and the larger one is kept.
                wk.EQKNOD(p, i) = twod ? a : std::max(a, field_real(line, 41, 17, 8));
            }
            if (!whole) break;
            // Each value is weighted by the length its node stands for, half a step at the two
            // ends: h = 12 with three nodes gives weights 6, 12, 6. This waits until the whole
            // group is read.
            for (int i = 1; i <= m; ++i) wk.EQKNOD(p, i) *= (i == 1 || i == m) ? 0.5 * h : h;
        }
    }
    // Each break above leads here, so a file that ends early is closed too.
    rc.units.close(23);
}

void CAPTSTF(RunContext& /*rc*/, int& /*status*/, int /*kax*/, int /*nlev*/, int /*npoint*/,
             double /*level*/, const double* /*loads*/, const double* /*disp*/, double* K) {
    // All 36 places are cleared even for a plane cap, so K must have room for 36 values.
    for (int i = 0; i < 36; ++i) K[i] = 0.0;
}

}  // namespace tolve
