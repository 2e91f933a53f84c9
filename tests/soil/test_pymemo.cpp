// The node constants the lateral soil criteria keep between evaluations:
// an evaluation that reads them writes, bit for bit, what a fresh run
// context evaluating the same deflections writes (reactions, moduli,
// soil-movement terms, layer sums, equivalent depths, cap value, status and
// messages), whatever changed in between among the words they are formed
// from; and nothing kept hides a warning the evaluation writes every time.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "soil/soil_fixture.h"
#include "support/rows.h"
#include "support/spare_routines.h"

namespace tolve {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
constexpr int kNodes = 71;

/// Thirteen layers of 60 in, one per soil-type code but the user curves,
/// each with the values its criterion reads, under the equivalent depth.
void every_code(SoilState& s) {
    const int order[13] = {1, 2, 4, 3, 7, 8, 10, 11, 12, 13, 14, 6, 9};
    for (int l = 0; l < 13; ++l) {
        const int code = order[l];
        test::End e{.gam = 0.035 + 0.001 * l, .c = 6.0 + l, .phi = (30.0 + l) * kDeg};
        if (code == 12) e.k = 200;
        if (code == 13 || code == 14) e.rqd = 0.5;
        if (code == 6 || code == 9) e = {.gam = 0.05, .c = 800.0 + 10 * l, .er = 2e5, .e50 = 0.0005, .rqd = 40};
        test::End b = e;
        b.c *= 1.2;
        b.phi *= 1.05;
        test::add_layer(s, code, 60.0 * l, 60.0 * (l + 1), e, b);
    }
}

/// Pile 1 (type 1, 70 increments of 11 in, 20 in wide) with its head 12 in
/// above the ground line at X = 0; pile type 2 is the same 26 in wide.
std::unique_ptr<RunContext> world() {
    auto rc = test::make_context(2);
    RunContext& r = *rc;
    every_code(r.soil);
    test::setup_pile(r, 1, 1, kNodes - 1, 11.0, -12.0, 12.0, 20.0);
    test::uniform_pile(r.soil, 2, 770.0, kNodes - 1, 26.0);
    r.inp.c.KLAYER = 1;
    r.ctl.cc.STATIC = true;
    r.ctl.cc.NCYCLE = 10;
    r.inp.CAPWZ = 60.0;
    return rc;
}

/// What one evaluation writes.
struct Outcome {
    test::NodeCols cols;
    double pusum[MXLAY + 1] = {}, eqdpl[MXLAY + 1] = {};
    double pcap = 0;
    int status = 0, kfail = 0;
    std::string report, log;
};

/// Evaluates pile 1 of type t at deflection set k (1 or 2), with the soil
/// movement columns of the pile when `move`; the modulus, reaction and
/// soil-movement columns hold `held` before the evaluation.
Outcome evaluate(RunContext& rc, int k, bool move = false, int t = 1, double held = 0.0,
                 PyUse use = PyUse::Analysis) {
    Outcome o;
    o.cols.es.fill(held);
    o.cols.p.fill(held);
    o.cols.pm.fill(held);
    for (int i = 1; i <= kNodes; ++i) {
        o.cols.Y(i) = (k == 1 ? 0.3 : 0.9) * std::exp(-i / 25.0) * (1 + 0.1 * std::sin(i)) - 0.01;
        if (move) o.cols.SA(i) = 0.002 * i, o.cols.SB(i) = -0.05;
    }
    test::Captured cap;
    PYSOIL(rc, tolve::test::Rows(rc, 1), cap.sink, use, t, 1, o.cols.nodes(), o.status, o.kfail);
    for (int l = 1; l <= MXLAY; ++l) o.pusum[l] = rc.wk.PUSUM(1, l), o.eqdpl[l] = rc.wk.EQDPL(1, l);
    o.pcap = rc.wk.PCAP(1);
    o.report = cap.bytes(16);
    o.log = cap.bytes(10);
    return o;
}

/// Bit for bit (a NaN fails too).
void expect_same(const Outcome& a, const Outcome& b, const std::string& what) {
    EXPECT_EQ(a.status, b.status) << what;
    EXPECT_EQ(a.kfail, b.kfail) << what;
    for (std::size_t i = 0; i < a.cols.es.size(); ++i) {
        EXPECT_EQ(a.cols.es[i], b.cols.es[i]) << what << " es at position " << i;
        EXPECT_EQ(a.cols.p[i], b.cols.p[i]) << what << " p at position " << i;
        EXPECT_EQ(a.cols.pm[i], b.cols.pm[i]) << what << " pm at position " << i;
    }
    for (int l = 1; l <= MXLAY; ++l) {
        EXPECT_EQ(a.pusum[l], b.pusum[l]) << what << " PUSUM of layer " << l;
        EXPECT_EQ(a.eqdpl[l], b.eqdpl[l]) << what << " EQDPL of layer " << l;
    }
    EXPECT_EQ(a.pcap, b.pcap) << what;
    EXPECT_EQ(a.report, b.report) << what;
    EXPECT_EQ(a.log, b.log) << what;
}

/// Layers of pile 1 whose constants are in place.
int kept(const RunContext& rc) {
    int n = 0;
    for (int l = 1; l <= rc.soil.SLCNT; ++l) n += rc.soil.memo_layer(1, l).epoch == rc.soil.memo_epoch;
    return n;
}

TEST(PyMemo, ReadConstantsGiveTheFreshEvaluation) {
    // Settings of the pile and the case, each evaluated at one deflection
    // set and then at another: the second evaluation reads every layer's
    // constants and must write what a fresh context writes at once.
    struct Setting {
        const char* name;
        std::function<void(RunContext&)> set;
        bool move;
        int kept = 13;  // layers whose constants are kept
    } settings[] = {
        {"static", [](RunContext&) {}, false},
        {"cyclic", [](RunContext& r) { r.ctl.cc.STATIC = false; }, false},
        {"soil movement", [](RunContext& r) { r.wk.NSMNOD(1) = 1; }, true},
        {"group factors and factors along depth",
         [](RunContext& r) {
             r.wk.PFAC(1) = 0.7;
             r.wk.YFAC(1) = 1.3;
             r.inp.c.KJ1 = 1;
             r.wk.GRFL(1) = 1;
             r.inp.J1NPT(1) = 2;
             r.inp.J1DEP(1, 1) = 0, r.inp.J1PF(1, 1) = 0.6, r.inp.J1YF(1, 1) = 1.2;
             r.inp.J1DEP(1, 2) = 400, r.inp.J1PF(1, 2) = 1.0, r.inp.J1YF(1, 2) = 1.0;
         },
         false},
        {"a pile cap at the head", [](RunContext& r) { r.inp.c.ICAP = 1; }, false},
        {"real depths of the layers", [](RunContext& r) { r.inp.c.KLAYER = 0; }, false},
        {"no group resistance (Y-FACTOR 0)", [](RunContext& r) { r.wk.YFAC(1) = 0.0; }, false},
        {"no resistance along depth (a Y ratio of 0 down to 300 in)",
         [](RunContext& r) {
             r.inp.c.KJ1 = 1;
             r.wk.GRFL(1) = 1;
             r.inp.J1NPT(1) = 3;
             r.inp.J1DEP(1, 1) = -20, r.inp.J1PF(1, 1) = 0.8, r.inp.J1YF(1, 1) = 0.0;
             r.inp.J1DEP(1, 2) = 300, r.inp.J1PF(1, 2) = 0.8, r.inp.J1YF(1, 2) = 0.0;
             r.inp.J1DEP(1, 3) = 500, r.inp.J1PF(1, 3) = 1.1, r.inp.J1YF(1, 3) = 0.9;
         },
         false},
    };
    for (const Setting& s : settings) {
        auto kept_rc = world(), fresh = world();
        s.set(*kept_rc);
        s.set(*fresh);
        const Outcome first = evaluate(*kept_rc, 1, s.move);
        ASSERT_EQ(first.status, 0) << s.name;
        EXPECT_EQ(kept(*kept_rc), s.kept) << s.name;
        expect_same(evaluate(*kept_rc, 2, s.move), evaluate(*fresh, 2, s.move), s.name);
    }
}

TEST(PyMemo, ANodeOnTheGroundLineIsTreatedAsAFreshEvaluationTreatsIt) {
    // Every code alone in the soil, with node 2 exactly on the ground line
    // (no depth below it) and the columns holding an old value: the
    // evaluation that reads the kept constants writes (or leaves) at every
    // node what a fresh evaluation writes (or leaves).
    for (int code : {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14}) {
        auto build = [&] {
            auto rc = test::make_context(2);
            test::End e{.gam = 0.036, .c = 8, .phi = 33 * kDeg, .e50 = 0.01};
            if (code == 12) e.k = 200;
            if (code == 13 || code == 14) e.rqd = 0.5;
            if (code == 6 || code == 9) e = {.gam = 0.05, .c = 900, .er = 2e5, .e50 = 0.0005, .rqd = 40};
            test::add_layer(rc->soil, code, 0, 1200, e, e);
            test::setup_pile(*rc, 1, 1, kNodes - 1, 12.0, -12.0, 12.0, 20.0);
            rc->ctl.cc.STATIC = true;
            rc->ctl.cc.NCYCLE = 10;
            return rc;
        };
        auto kept_rc = build(), fresh = build();
        ASSERT_EQ(kept_rc->wk.NDEPTH(1, 2), kept_rc->wk.GHEAD(1) + kept_rc->wk.GGRND(1));
        ASSERT_EQ(evaluate(*kept_rc, 1, false, 1, -7.5).status, 0) << code;
        ASSERT_EQ(kept(*kept_rc), 1) << code;
        expect_same(evaluate(*kept_rc, 2, false, 1, -7.5), evaluate(*fresh, 2, false, 1, -7.5),
                    "code " + std::to_string(code));
    }
}

TEST(PyMemo, ConstantsFormedAgainWhenWhatTheyDependOnChanges) {
    // A change between the two evaluations.  The fresh context evaluates
    // once, after the same change, with the equivalent depths the first
    // evaluation established (they stay in force for the run).
    struct Change {
        const char* name;
        std::function<void(RunContext&)> apply;
        std::function<void(RunContext&)> before = [](RunContext&) {};
        int t = 1;
        PyUse second = PyUse::Analysis;  // what the second evaluation is for
    } changes[] = {
        {"loading type of a new case", [](RunContext& r) { r.ctl.cc.STATIC = false; }},
        {"number of load cycles", [](RunContext& r) { r.ctl.cc.NCYCLE = 100; },
         [](RunContext& r) { r.ctl.cc.STATIC = false; }},
        {"the run constant pi", [](RunContext& r) { r.inp.k.PI = std::numbers::pi; }},
        {"the pile moved down",
         [](RunContext& r) { test::setup_pile(r, 1, 1, kNodes - 1, 11.0, 30.0, 6.0, 20.0); }},
        {"another pile type", [](RunContext&) {}, [](RunContext&) {}, 2},
        {"the cap's width at every node", [](RunContext&) {}, [](RunContext&) {}, 1, PyUse::CapMember},
        {"curve generation for the printed report", [](RunContext&) {}, [](RunContext&) {}, 1,
         PyUse::Report},
        {"an equivalent depth established elsewhere",
         [](RunContext& r) {
             for (int l = 2; l <= 13; ++l) r.wk.EQDPL(1, l) = 37.0 + l;
         }},
        {"the soil table, then the kept constants cleared",
         [](RunContext& r) {
             for (int i = 1; i <= r.soil.SLNPT; ++i) r.soil.SLGAM(i) *= 1.1, r.soil.SLC(i) *= 0.9;
             PYMEMOCLR(r.soil);
         }},
    };
    for (const Change& ch : changes) {
        auto kept_rc = world(), fresh = world();
        ch.before(*kept_rc);
        ch.before(*fresh);
        ASSERT_EQ(evaluate(*kept_rc, 1).status, 0) << ch.name;
        for (int l = 1; l <= MXLAY; ++l) fresh->wk.EQDPL(1, l) = kept_rc->wk.EQDPL(1, l);
        ch.apply(*kept_rc);
        ch.apply(*fresh);
        expect_same(evaluate(*kept_rc, 2, false, ch.t, 0.0, ch.second), evaluate(*fresh, 2, false, ch.t, 0.0, ch.second),
                    ch.name);
    }
}

TEST(PyMemo, LayersSharingNodesKeepNothingOfEachOther) {
    // Layer 3's nodes start five nodes above the end of layer 2's.  Between
    // the evaluations layer 2 takes another equivalent depth, so that it is
    // formed again while layer 3 is not: the nodes both share must not be
    // read by layer 3 as layer 2 left them.
    for (int codes : {0, 1}) {
        auto build = [&] {
            auto rc = test::make_context(2);
            const int mid = codes ? 4 : 7, low = codes ? 1 : 3;
            const test::End a{.gam = 0.035, .c = 6, .phi = 32 * kDeg, .e50 = 0.01};
            const test::End b{.gam = 0.037, .c = 9, .phi = 34 * kDeg, .e50 = 0.01};
            test::add_layer(rc->soil, 1, 0, 100, a, b);
            test::add_layer(rc->soil, mid, 100, 300, a, b);
            test::add_layer(rc->soil, low, 300, 900, b, b);
            test::setup_pile(*rc, 1, 1, kNodes - 1, 11.0, -12.0, 12.0, 20.0);
            rc->wk.LNTOP(1, 3) = rc->wk.LNBOT(1, 2) - 5;
            rc->inp.c.KLAYER = 1;
            return rc;
        };
        auto kept_rc = build(), fresh = build();
        ASSERT_EQ(evaluate(*kept_rc, 1).status, 0);
        for (int l = 1; l <= MXLAY; ++l) fresh->wk.EQDPL(1, l) = kept_rc->wk.EQDPL(1, l);
        kept_rc->wk.EQDPL(1, 2) = fresh->wk.EQDPL(1, 2) = 41.0;
        expect_same(evaluate(*kept_rc, 2), evaluate(*fresh, 2), codes ? "sand over soft clay" : "silt over stiff clay");
    }
}

TEST(PyMemo, WarningsBelowTheProfileWrittenAtEveryEvaluation) {
    // The tip lies 5e-9 in below the deepest profile point: inside the range
    // tolerance of the cohesion, beyond the average cohesion's, which warns
    // (without a status) at every evaluation.
    for (int code : {3, 6, 10}) {
        auto rc = test::make_context(2);
        const test::End e{.gam = 0.05, .c = code == 6 ? 900.0 : 8.0, .e50 = 0.005};
        test::add_layer(rc->soil, code, 0, 1200, e, e);
        test::setup_pile(*rc, 1, 1, 100, 12.0 + 5e-11, 0.0, 0.0, 20.0);
        rc->wk.LNBOT(1, 1) = 101;
        const Outcome a = evaluate(*rc, 1), b = evaluate(*rc, 2);
        EXPECT_EQ(a.status, 0) << code;
        EXPECT_NE(a.report.find("INPUT FOR AVERAGE COHESION"), std::string::npos) << code;
        EXPECT_EQ(b.report, a.report) << code;
    }
}

}  // namespace
}  // namespace tolve
