#include "pile/piledivs.h"

#include <algorithm>
#include <cmath>

#include "core/numeric.h"
#include "core/run_status.h"
#include "frame/noderows.h"
#include "pile/nodes.h"
#include "soil/soilprop.h"

namespace tolve {

namespace {

/// The three-character length label of the unit system.
const char* length_label3(const RunContext& rc) { return rc.inp.c.si_units() ? "  M" : " IN"; }

void fatal_length(const RunContext& rc, Sink& sink, double len) {
    static const io::Format F(
        "(///5X,'**** FATAL ERROR ****'/5X,'THE PILE LENGTH, ',D10.2,'(',A3,')',"
        "', EXTENDS BELOW THE'/5X,'BOTTOM OF THE DEEPEST LAYER.')");
    const char* lab = length_label3(rc);
    sink.unit(kResults).write(F, {len, lab});
    sink.unit(kLog).write(F, {len, lab});
}

void fatal_division(const RunContext& rc, Sink& sink, int t, int n, double len) {
    static const io::Format F(
        "(///5X,'**** FATAL ERROR ****'/5X,'PILE TYPE',I4,' HAS',I6,' INCREMENTS AND LENGTH',"
        "D10.2,'(',A3,')'/5X,'THE INCREMENTS MUST BE 1 TO 200 AND THE LENGTH ABOVE 0.')");
    const char* lab = length_label3(rc);
    sink.unit(kResults).write(F, {t, n, len, lab});
    sink.unit(kLog).write(F, {t, n, len, lab});
}

void piledivide(const RunContext& rc, PileRows& own, Sink& sink, int g, int& status, double head,
                int fatal_code) {
    const WorkArrays& wk = rc.wk;
    const SoilState& so = rc.soil;
    const int t = pile_type(rc, g);
    const int n = pile_incs(rc, t);
    const double len = so.TYPLEN(t);
    const int NL = std::clamp(so.SLCNT, 0, MXLAY);

    for (int L = 1; L <= NL; ++L) own.LNTOP(L) = own.LNBOT(L) = 0;
    if (n < 1 || n > MXNODE - 1 || !(len > 0.0)) {
        fatal_division(rc, sink, t, n, len);
        status = fatal_code;
        return;
    }
    const double h = len / n;
    const double hv = rc.inp.c.batter_depth() ? h * std::cos(wk.GBATR(g)) : h;
    // Every node from the head (a node on a layer's top lies on it exactly).
    auto node = [&](int m) {
        own.NDIST(m) = head + node_distance(m, h);
        own.NDEPTH(m) = NODEDEPTH(rc, head, m, hv);
    };
    node(1);

    // Piles on user p-y curves, and piles in a profile without layers: the
    // nodes only, no layer ranges and no length check.
    if ((rc.inp.c.user_py_curves() && wk.GPYC(g) > 0) || NL == 0) {
        for (int m = 2; m <= n + 1; ++m) node(m);
        return;
    }

    // The walk may name the layer after the last one (its top is the bottom
    // of the deepest layer): it runs on a local copy with that extra entry.
    int lt[MXLAY + 2] = {};
    int lb[MXLAY + 2] = {};
    auto top = [&](int L) { return L <= NL ? so.SLTOP(L) : so.SLBOT(NL); };
    const double bottom = so.SLBOT(NL);

    int i = 1;
    for (int m = 1; m <= n + 1; ++m) {
        if (m >= 2) {
            node(m);
            if (own.NDEPTH(m) > bottom + sp(1e-8f)) {
                fatal_length(rc, sink, len);
                status = fatal_code;
                return;
            }
        }
        const double d = own.NDEPTH(m);
        lt[i] = m;
        // a node may pass the tops of several layers: those between holds no node
        while (!(top(i) > d) && i <= NL) {
            ++i;
            lt[i] = m;
        }
    }
    for (int L = i + 1; L <= NL; ++L) lt[L] = lt[i];

    // Virtual nodes above a head that lies below the ground surface, k = 0,
    // -1, ..., each from the head; a pile lying (almost) flat has no such
    // nodes.
    const double d1 = own.NDEPTH(1);
    if (d1 > top(1) && hv > 0.0 && (d1 - top(1)) / hv <= 1.0e6) {
        int L = 0;
        for (int k = 1; k <= NL; ++k)
            if (top(k) < d1) L = k;
        int k = 0;
        double d = NODEDEPTH(rc, head, k, hv);
        while (d >= top(1) && L >= 1) {
            if (d > top(L))
                lt[L] = k;
            else
                --L;
            --k;
            d = NODEDEPTH(rc, head, k, hv);
        }
    }

    const double tip = own.NDEPTH(n + 1);
    for (int L = 1; L <= NL; ++L) lb[L] = lt[L + 1] - 1;
    for (int L = 1; L <= NL; ++L)
        if (so.SLBOT(L) >= tip) lb[L] = n + 1;
    lb[NL] = n + 1;
    for (int L = NL; L >= 2; --L)
        if (lt[L] == lb[L] && lb[L - 1] == lb[L]) lt[L] = lb[L] = 0;

    for (int L = 1; L <= NL; ++L) {
        own.LNTOP(L) = lt[L];
        own.LNBOT(L) = lb[L];
    }
}

}  // namespace

void PILEPREP(RunContext& rc) {
    for (int t = 1; t <= MXPTYPW; ++t) rc.pile.INCLEN(t) = pile_inc_length(rc, t);
}

void PILEDIV(const RunContext& rc, PileRows& own, Sink& sink, int g, int& status) {
    piledivide(rc, own, sink, g, status, rc.wk.GXCOR(g), kStatusPileBelowLayers);
}

void PILEDIV2D(const RunContext& rc, PileRows& own, Sink& sink, int g, int& status) {
    piledivide(rc, own, sink, g, status, rc.wk.GHEAD(g), kStatusPileBelowLayers2d);
}

}  // namespace tolve
