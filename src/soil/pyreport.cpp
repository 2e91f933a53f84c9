// The printed p-y curves: for every requested curve either the reason why it
// is not generated, or its heading and the points that the criterion of the
// soil layer at its depth generates (on the output echo file), with a short
// copy on the plot output file.
#include <algorithm>

#include "frame/units_conv.h"
#include "io/format.h"
#include "soil/pycrit.h"
#include "soil/pyplot.h"
#include "soil/pysoil.h"

namespace tolve {
namespace {


const char* criterion_name(int code) {
    switch (code) {
        case 1: return "SOFT CLAY CRITERIA";
        case 2: return "STIFF CLAY WITH FREE WATER CRITERIA";
        case 3: return "STIFF CLAY WITHOUT FREE WATER CRITERIA";
        case 4: return "SAND CRITERIA";
        case 6: return "VUGGY LIMESTONE CRITERIA";
        case 7: return "SILT CRITERIA";
        case 8: return "API SAND CRITERIA";
        case 9: return "WEAK ROCK CRITERIA";
        case 10: return "STIFF CLAY W/O FREE WATER, WITH INITIAL K VALUE";
        case 11: return "LIQUEFIED SAND CRITERIA";
        case 12: return "ELASTIC SUBGRADE CRITERIA";
        case 13: return "SOFT CLAY WITH USER DEFINED J CRITERIA";
        case 14: return "MOD. SOFT CLAY WITH INITIAL K VALUE CRITERIA";
        default: return nullptr;
    }
}

/// The three-integer record of a curve on the plot output file.
void plot_record(io::Units& u, int h, int g, int n) {
    static const io::Format F("(3I5)");
    u[kPlotOut].write(F, {h, g, n});
}

/// "CURVE NUMBER" and "PILE GROUP NUMBER", each after a blank line, and a
/// blank line: the head of every message but the cap-level one.
void common_head(io::Unit& e, int h, int g) {
    static const io::Format F(
        "(//9X,'CURVE NUMBER              =',I5//9X,'PILE GROUP NUMBER         =',I5/)");
    e.write(F, {h, g});
}

/// The two message lines "... REQUIRED DEPTH, X," and text, value.
void depth_message(io::Unit& e, const char* first, double x, const char* second, double v,
                   const char* lab) {
    static const io::Format F("(9X,A,F10.2,1X,A2,','/9X,A,F10.2,1X,A2)");
    e.write(F, {first, x, lab, second, v, lab});
}

/// The loading the curves are generated under, the last analysis's: the
/// curves take its controls (static, or cyclic with its number of cycles).
void loading_line(const RunContext& rc, io::Unit& e) {
    static const io::Format FST("(5X,'THE LOADING OF THE LAST ANALYSIS IS STATIC')");
    static const io::Format FCY("(5X,'THE LOADING OF THE LAST ANALYSIS IS CYCLIC, NO. OF CYCLES =',F10.0)");
    if (rc.ctl.cc.STATIC)
        e.write(FST, {});
    else
        e.write(FCY, {rc.ctl.cc.NCYCLE});
}

}  // namespace

void PYREPORT(RunContext& rc, int& status) {
    auto& wk = rc.wk;
    SoilState& so = rc.soil;
    io::Units& u = rc.units;
    io::Unit& e = u[kEcho];
    const pyf::Labels lb = pyf::labels(rc);
    const bool embedded = rc.inp.c.cap_embedded(), passive_cap = rc.inp.cap_passive();
    const double captx = rc.inp.CAPTX;
    const int ncur = std::clamp(rc.inp.NPYPRT, 0, MXPYPRT);
    const int nl = std::clamp(so.SLCNT, 0, MXLAY);

    // status of every curve before any line is written
    auto group_ok = [&](int g) { return g >= 1 && g <= rc.inp.NGRP; };
    Fixed<int, MXPYPRT> st;
    int ncap = 0;
    for (int h = 1; h <= ncur; ++h) {
        const int g = rc.inp.PYPGRP(h);
        st(h) = 0;
        if (!group_ok(g)) {
            st(h) = 7;
            continue;
        }
        const double x = rc.inp.PYPDEP(h), head = wk.GHEAD(g);
        if (x - wk.GGRND(g) - head <= sp(1e-6f)) st(h) = 3;
        if (head + so.TYPLEN(wk.GPROP(g)) < x) st(h) = 4;
        if (!embedded) {
            if (x <= head) st(h) = 6;
        } else if (x <= head - captx) {
            st(h) = 5;
        }
        if (embedded && st(h) == 0 && x >= head - captx && x <= head) {
            ++ncap;
            st(h) = passive_cap && ncap >= 2 ? 2 : 1;
        }
    }

    static const io::Format T1("(//5X,'* GENERATED P-Y CURVES *')");
    static const io::Format T2("(/5X,'NUMBER OF CURVES  :',I5)");
    static const io::Format P1("(5X,'* GENERATED P-Y CURVES *')");
    static const io::Format P2("(5X,I5)");
    e.write(T1, {});
    loading_line(rc, e);
    e.write(T2, {rc.inp.NPYPRT});
    u[kPlotOut].write(P1, {});
    u[kPlotOut].write(P2, {rc.inp.NPYPRT});

    static const char* kDepth = "CURVE NOT GENERATED SINCE REQUIRED DEPTH,  ";
    static const char* kDepth5 = "CURVE NOT GENERATED SINCE REQUIRED DEPTH,     ";
    for (int h = 1; h <= ncur; ++h) {
        const int g = rc.inp.PYPGRP(h);
        const double x = rc.inp.PYPDEP(h);
        const double xf = CVFT(rc, x);
        if (st(h) == 7) {
            // a request naming a pile group that the input does not have
            static const io::Format F(
                "(//9X,'CURVE NUMBER              =',I5//9X,'PILE GROUP NUMBER         =',I5/"
                "/9X,'CURVE NOT GENERATED SINCE THE PILE GROUP IS NOT DEFINED')");
            e.write(F, {h, g});
            plot_record(u, h, g, 0);
            continue;
        }
        const int t = wk.GPROP(g);
        const double head = wk.GHEAD(g);
        // the curve is not generated: the request's depth against the limit at lim
        const auto not_generated = [&](const char* first, const char* why, double lim) {
            common_head(e, h, g);
            depth_message(e, first, xf, why, CVFT(rc, lim), lb.biglen);
            plot_record(u, h, g, 0);
        };

        // node 1 to the curve's coordinate, node 2 by the same shift
        wk.NDEPTH(g, 2) += x - wk.NDEPTH(g, 1);
        wk.NDEPTH(g, 1) = x;
        wk.NDIST(g, 2) += x - wk.NDIST(g, 1);
        wk.NDIST(g, 1) = x;
        so.NPYPTS = rc.inp.PYPNPT(h);
        so.IPYCRV = h;
        const int n = so.NPYPTS > 0 ? std::min(so.NPYPTS, MXPYDEF) : 17;

        // the layer that makes the curve, and names it
        const int named = one_curve_layer(rc, g, x);

        switch (st(h)) {
            case 2: {
                static const io::Format F(
                    "(//9X,'CURVE NUMBER              =',I5//9X,'AT PILE CAP LEVEL, DEPTH  =',F10.2,"
                    "1X,A2//9X,'CURVE NOT GENERATED SINCE ONLY ONE CURVE '/"
                    "9X,'AT PILE CAP LEVEL CAN BE PRINTED ')");
                e.write(F, {h, xf, lb.biglen});
                plot_record(u, h, g, 0);
                continue;
            }
            case 3:
                not_generated(kDepth, "IS ABOVE OR EQUAL TO THE SOIL GROUND FOR REQUIRED PILE, ",
                              head + wk.GGRND(g));
                continue;
            case 4:
                not_generated(kDepth, "IS BELOW TIP OF REQUIRED PILE, ", head + so.TYPLEN(t));
                continue;
            case 5:
                not_generated(kDepth, "IS ABOVE TOP OF PILE CAP, ", head - captx);
                continue;
            case 6:
                not_generated(kDepth, "IS ABOVE TOP OF REQUIRED PILE, ", head);
                continue;
            default: break;
        }
        if (nl < 1 || !(x > so.SLTOP(1))) {
            not_generated(kDepth, "IS ABOVE OR EQUAL TO THE DEFINED SOIL TOP, ",
                          nl >= 1 ? so.SLTOP(1) : 0.0);
            continue;
        }
        if (!(x < so.SLBOT(nl))) {
            not_generated(kDepth5, "IS BELOW OR EQUAL TO THE DEFINED SOIL BOTTOM, ", so.SLBOT(nl));
            continue;
        }
        if (wk.GPYC(g) > 0 && rc.inp.c.user_py_curves()) {
            static const io::Format F(
                "(9X,'CURVE NOT GENERATED SINCE A USER DEFINED P-Y CURVE'/"
                "9X,'IS SET FOR THIS PILE (',I3,')')");
            common_head(e, h, g);
            e.write(F, {wk.GPYC(g)});
            plot_record(u, h, g, 0);
            continue;
        }
        if (named >= 1 && so.SLTYPE(named) == 5) {
            static const io::Format F(
                "(9X,A,F10.2,1X,A2,','/9X,'IS WITHIN LAYER ',I3,"
                "', WHICH IS SET AS USER DEFINED P-Y CURVES')");
            common_head(e, h, g);
            e.write(F, {kDepth5, xf, lb.biglen, named});
            plot_record(u, h, g, 0);
            continue;
        }

        // generation
        if (st(h) == 0) {
            static const io::Format F(
                "(//9X,'CURVE NUMBER              =',I5//9X,'PILE GROUP NUMBER         =',I5/"
                "/9X,'DEPTH BELOW ORIGIN        =',F10.2,1X,A2//9X,'NUMBER OF POINTS ON CURVE =',I5)");
            e.write(F, {h, g, xf, lb.biglen, n});
        } else {
            static const io::Format F(
                "(//9X,'CURVE NUMBER              =',I5//9X,'AT PILE CAP LEVEL, DEPTH  =',F10.2,"
                "1X,A2//9X,'NUMBER OF POINTS ON CURVE =',I5)");
            e.write(F, {h, xf, lb.biglen, n});
        }
        plot_record(u, h, g, n);
        if (const char* name = criterion_name(named >= 1 ? so.SLTYPE(named) : 0)) {
            static const io::Format F("(/9X,'P-Y CURVE COMPUTED USING ',A)");
            e.write(F, {name});
        }
        Sink sink(u);
        generate_py_curves(rc, sink, PyUse::Report, t, g, status);
    }
}

}  // namespace tolve
