// Axial load and movement along a pile for a prescribed head movement.
#include <gtest/gtest.h>
#include <omp.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ax_fixture.h"
#include "axial/axbuild.h"
#include "core/status.h"

namespace {

using namespace tolve;
using test::AxFixture;
using test::LayerEnd;
using test::Section;

constexpr double kL = 600.0;
constexpr int kN = 20;

struct Result {
    int status = 0, kfail = 0;
    AxProfile wmov, pload;
};

// The head response's sequence: the three routines without a status test
// between them, on zeroed profiles.
void respond(AxFixture& f, int g, double wh, AxWork& w, Sink& sink, Result& r) {
    r.wmov.fill(0.0);
    r.pload.fill(0.0);
    const int p = f.wk().GPROP(g);
    TZPILE(f.rc(), sink, g, p, wh, r.status, w);
    QWTIP(f.rc(), sink, g, p, wh, r.status, w);
    AXDIST(f.rc(), g, p, wh, r.status, r.kfail, r.wmov, r.pload, w);
}

void respond(AxFixture& f, int g, double wh, AxWork& w, Result& r) {
    Sink sink(f.rc().units);
    respond(f, g, wh, w, sink, r);
}

// A pile type with its head curves built (as the input echo does).
void build(AxFixture& f, const LayerEnd& soil, int type, int kinst = 1, Section x = Section{},
           double grnd = 0) {
    f.layer(type, 0, 1200, soil);
    f.pile(1, kinst, kL, kN, x);
    f.group(1, 1, 0, grnd);
    int st = 0;
    AXCURVE(f.rc(), 1, st);
    ASSERT_EQ(st, 0);
}

double rel(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

TEST(AxialAxDist, WithoutSideFrictionTheLoadIsTheTipLoad) {
    AxFixture f;
    Section x;
    build(f, {.gam = 0.04, .phi = 30, .qmax = 100}, 12, 1, x);
    auto w = std::make_unique<AxWork>();
    const double AE = x.A * x.E;
    const WorkArrays& wk = f.wk();
    for (double wh : {0.5 * wk.LSTMOV(1, 12), 0.3 * (wk.LSTMOV(1, 15) + wk.LSTMOV(1, 16)),
                      0.9 * wk.LSTMOV(1, 19), 0.7 * wk.LSTMOV(1, 5)}) {
        Result r;
        respond(f, 1, wh, *w, r);
        ASSERT_EQ(r.status, 0);
        EXPECT_EQ(r.kfail, 0) << wh;
        EXPECT_LE(rel(r.wmov(4), wh), 1e-4) << wh;
        const double wt = r.wmov(4 + kN), qt = r.pload(4 + kN);
        EXPECT_EQ(std::fabs(qt), QWREAD(w->WTIP, w->QTIP, std::fabs(wt))) << wh;
        // no friction between head and tip, the two top nodes' included:
        // the head carries the tip's load, the pile shortening under it
        EXPECT_EQ(r.pload(4), qt) << wh;
        EXPECT_NEAR(r.wmov(4), wt + qt * kL / AE, 1e-14 * std::fabs(r.wmov(4))) << wh;
        for (int row = 4 + kN + 1; row <= MXNPOS; ++row) EXPECT_EQ(r.pload(row), 0.0);
        if (wh < 0) {
            EXPECT_LT(qt, 0.0);
            EXPECT_GT(qt, -1.0);  // uplift: tip area 0.0001
        }
    }
}

TEST(AxialAxDist, OnThePlateauTheTopTwoNodesCarryTheirFriction) {
    // the walk takes the head curve's node curves, the two top nodes'
    // included: one pile has one axial behaviour, its force along the pile
    // printed or not
    AxFixture f;
    Section x;
    build(f, {.gam = 0.04, .c = 10, .e50 = 0.01, .fmax = 2}, 1, 1, x);
    const double AE = x.A * x.E, C = x.per, h = kL / kN;
    const double t = 0.93f * 2.0;
    // tip movement past 1.0 in: flat tip curve, every side curve on its plateau
    const double wh = 1.02 * f.wk().LSTMOV(1, 18);
    auto w = std::make_unique<AxWork>();
    Result r;
    respond(f, 1, wh, *w, r);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.kfail, 0);
    EXPECT_LE(rel(r.wmov(4), wh), 1e-4);
    const double Qmax = 9 * 10 * x.A;
    EXPECT_GT(r.wmov(4 + kN), 1.0);
    EXPECT_EQ(r.pload(4 + kN), Qmax);
    // every segment from the tip to the head on the full plateau
    double P = Qmax, W = r.wmov(4 + kN);
    for (int j = 1; j <= kN; ++j) {
        const double dP = t * C * h;
        W += (P + dP / 2) * h / AE;
        P += dP;
        EXPECT_NEAR(r.pload(4 + kN - j), P, 1e-12 * P) << j;
        EXPECT_NEAR(r.wmov(4 + kN - j), W, 1e-12 * W) << j;
    }
    // the head curve's closed form at the same tip movement: the tip's
    // plateau and the side's over the whole length
    EXPECT_NEAR(r.pload(4), Qmax + t * C * kL, 1e-12 * r.pload(4));
}

TEST(AxialAxDist, HeadMovementBeyondTheTableTakesItsLastTipMovement) {
    AxFixture f;
    build(f, {.gam = 0.036, .phi = 32}, 4);
    auto w = std::make_unique<AxWork>();
    const WorkArrays& wk = f.wk();
    for (int col : {1, 19}) {
        Result r;
        respond(f, 1, 3.0 * wk.LSTMOV(1, col), *w, r);
        EXPECT_EQ(r.kfail, 0);
        EXPECT_EQ(r.wmov(4 + kN), wk.LSBMOV(1, col));  // one trial, no iteration
        EXPECT_EQ(std::fabs(r.pload(4 + kN)), QWREAD(w->WTIP, w->QTIP, std::fabs(wk.LSBMOV(1, col))));
    }
    // a head movement of zero walks a tip movement of zero
    Result r;
    respond(f, 1, 0.0, *w, r);
    EXPECT_EQ(r.kfail, 0);
    for (int row = 1; row <= MXNPOS; ++row) {
        EXPECT_EQ(r.wmov(row), 0.0);
        EXPECT_EQ(r.pload(row), 0.0);
    }
}

TEST(AxialAxDist, HeadAboveTheGroundLine) {
    AxFixture f;
    build(f, {.gam = 0.04, .c = 10, .e50 = 0.01, .fmax = 2}, 1, 1, Section{}, 60.0);
    auto w = std::make_unique<AxWork>();
    Result r;
    respond(f, 1, 0.5 * f.wk().LSTMOV(1, 16), *w, r);
    EXPECT_EQ(r.kfail, 0);
    EXPECT_EQ(r.pload(4), r.pload(5));  // nodes 1 and 2 stand in the air
    EXPECT_GT(r.pload(5), r.pload(6));
    EXPECT_EQ(w->c.TMAX(1), 0.0);
    EXPECT_EQ(w->c.TMAX(2), 0.0);
    EXPECT_EQ(w->c.TMAX(3), 2.0);
}

// Load-settlement table whose tip movements are wrong by a factor: the true
// tip movement lies outside every bracket the search may use.
TEST(AxialAxDist, NoMatchingTipMovementGivesKfail4InBoundedTime) {
    AxFixture f;
    build(f, {.gam = 0.04, .c = 10, .e50 = 0.01, .fmax = 2}, 1);
    for (int k = 1; k <= 19; ++k) f.wk().LSBMOV(1, k) *= 0.01;
    auto w = std::make_unique<AxWork>();
    for (double wh : {0.5 * (f.wk().LSTMOV(1, 15) + f.wk().LSTMOV(1, 16)),
                      0.5 * (f.wk().LSTMOV(1, 4) + f.wk().LSTMOV(1, 5))}) {
        Result r;
        const auto t0 = std::chrono::steady_clock::now();
        respond(f, 1, wh, *w, r);
        const double sec = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.kfail, 4) << wh;
        EXPECT_LT(sec, 5.0);  // a guard, not a timing
        EXPECT_GT(rel(r.wmov(4), wh), 1e-3);
        EXPECT_TRUE(std::isfinite(r.pload(4)));
    }
}

// After eleven failed trials a relative difference up to 1e-3 is accepted.
TEST(AxialAxDist, RelaxedToleranceAfterElevenTrials) {
    for (double gap : {5e-4, 2e-3}) {
        AxFixture f;
        build(f, {.gam = 0.04, .c = 10, .e50 = 0.01, .fmax = 2}, 1);
        auto w = std::make_unique<AxWork>();
        Result r0;
        respond(f, 1, f.wk().LSTMOV(1, 17), *w, r0);
        // the walk's own head movement at the table's tip movement of column 17
        AXSEGS(*w);
        AXWALK(*w, f.wk().LSBMOV(1, 17));
        const double w17 = w->WN(kN + 1);
        // the head movement sought lies just beyond the bracket's upper tip
        const double wh = w17 * (1 + gap);
        f.wk().LSTMOV(1, 17) = 1.01 * wh;
        ASSERT_LT(f.wk().LSTMOV(1, 16), wh);
        Result r;
        respond(f, 1, wh, *w, r);
        if (gap < 1e-3) {
            EXPECT_EQ(r.kfail, 0);
            EXPECT_GT(rel(r.wmov(4), wh), 1e-4);
            EXPECT_LE(rel(r.wmov(4), wh), 1e-3);
        } else {
            EXPECT_EQ(r.kfail, 4);
        }
    }
}

TEST(AxialAxDist, TipFailureGoesToThePileBuffer) {
    AxFixture f;
    f.open_units();
    f.layer(6, 0, 1200, {.gam = 0.05, .c = 200});  // vuggy limestone without e50
    f.pile(1, 1, kL, kN, Section{});
    f.group(1, 1, 0, 0);
    auto w = std::make_unique<AxWork>();
    PileSlot slot;
    Sink sink(slot.buf);
    Result r;
    respond(f, 1, 0.1, *w, sink, r);
    EXPECT_EQ(r.status, 32);
    std::string msg(1, '\n');
    msg.append(29, ' ').append("**** WARNING ****\n     THE VALUE OF E50 AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE\n");
    EXPECT_EQ(slot.buf.unit(kResults).memory_bytes(), msg);
    EXPECT_EQ(slot.buf.unit(kLog).memory_bytes(), msg);
    EXPECT_EQ(f.text(16), "");  // nothing reached the real units
    EXPECT_EQ(f.text(10), "");
}

// Piles of different heads and lengths answered in a parallel loop, each
// thread with its own working storage and each pile with its own slot,
// give the bytes of the serial answers whatever the thread count.
TEST(AxialAxDist, ResultsIndependentOfThreadCount) {
    AxFixture f;
    f.layer(1, 0, 300, {.gam = 0.04, .c = 8, .e50 = 0.01}, {.gam = 0.04, .c = 12, .e50 = 0.01});
    f.layer(4, 300, 1500, {.gam = 0.036, .phi = 32});
    const int ng = 12;
    for (int t = 1; t <= 3; ++t) f.pile(t, t == 2 ? 2 : 1, 400 + 200 * t, 10 * t + 5, Section{});
    for (int g = 1; g <= ng; ++g) f.group(g, 1 + g % 3, 3.0 * g, 6.0 * (g % 4));
    for (int g = 1; g <= 3; ++g) {
        int st = 0;
        AXCURVE(f.rc(), g, st);
        ASSERT_EQ(st, 0);
    }
    auto whs = [&](int g) { return (g % 5 - 2) * 0.03 + 0.001 * g; };
    std::vector<Result> serial(ng + 1), par(ng + 1);
    auto w = std::make_unique<AxWork>();
    for (int g = 1; g <= ng; ++g) respond(f, g, whs(g), *w, serial[g]);
    for (int nt : {2, 3, 5}) {
        std::vector<PileSlot> slots(ng + 1);
        std::vector<std::unique_ptr<AxWork>> works(nt);
        for (auto& p : works) p = std::make_unique<AxWork>();
#pragma omp parallel for schedule(static) num_threads(nt)
        for (int g = 1; g <= ng; ++g) {
            Sink sink(slots[g].buf);
            respond(f, g, whs(g), *works[omp_get_thread_num()], sink, par[g]);
        }
        for (int g = 1; g <= ng; ++g) {
            EXPECT_EQ(par[g].kfail, serial[g].kfail);
            EXPECT_EQ(par[g].status, serial[g].status);
            for (int row = 1; row <= MXNPOS; ++row) {
                EXPECT_EQ(par[g].wmov(row), serial[g].wmov(row)) << nt << " " << g << " " << row;
                EXPECT_EQ(par[g].pload(row), serial[g].pload(row)) << nt << " " << g << " " << row;
            }
        }
    }
}

// A pile type without axial stiffness has no load-settlement curve (its
// builder stops the run); asked anyway, the search walks nothing.
TEST(AxialAxDist, PileWithoutAxialStiffness) {
    AxFixture f;
    build(f, {.gam = 0.04, .c = 10, .e50 = 0.01, .fmax = 2}, 1);
    for (int e = 1; e <= 2; ++e) (e == 1 ? f.soil().EMODT : f.soil().EMODB)(1, 1) = 0.0;
    auto w = std::make_unique<AxWork>();
    Result r;
    respond(f, 1, 0.5 * f.wk().LSTMOV(1, 16), *w, r);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.kfail, 4);
    for (int row = 1; row <= MXNPOS; ++row) EXPECT_EQ(r.pload(row), 0.0);
}

TEST(AxialAxDist, NoSoilLayers) {
    AxFixture f;
    f.open_units();
    f.pile(1, 1, kL, kN, Section{});
    f.group(1, 1, 0, 0);
    auto w = std::make_unique<AxWork>();
    PileSlot slot;
    Sink sink(slot.buf);
    Result r;
    respond(f, 1, 0.01, *w, sink, r);
    EXPECT_EQ(r.status, 23);
    EXPECT_NE(std::string(slot.buf.unit(kResults).memory_bytes()).find("THE INPUT FOR COHESION"), std::string::npos);
    for (int row = 1; row <= MXNPOS; ++row) EXPECT_TRUE(std::isfinite(r.pload(row)));
}

}  // namespace
