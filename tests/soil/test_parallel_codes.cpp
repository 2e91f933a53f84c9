// PYSOIL through every soil-type code inside a parallel loop over 64 piles:
// reactions, moduli, layer sums, equivalent depths, status, KFAIL and the
// message bytes are the same on 1 and 8 threads, and nothing in the loop
// writes the shared run constant pi.
#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/status.h"
#include "soil/soil_fixture.h"
#include "support/rows.h"

namespace tolve {
namespace {

constexpr int kPiles = 64;
constexpr int kFailing = 17;  // its user curves stop inside the code-5 layer
// The profile stores friction angles in radians.
constexpr double kDeg = std::numbers::pi / 180.0;

/// A profile of 14 layers of 60 in, one per soil-type code, each with the
/// values its criterion reads.
void every_code(SoilState& s) {
    // Position gives depth: code 5 is fourth, so its layer runs from 3 * 60 = 180 to 240, the
    // range the user curves are made for.
    const int order[14] = {1, 2, 4, 5, 3, 7, 8, 10, 11, 12, 13, 14, 6, 9};
    for (int l = 0; l < 14; ++l) {
        const int code = order[l];
        // Values shift with l so that no two layers are alike: l = 3 gets a cohesion of 9 and an
        // angle of 33 degrees.
        test::End e{.gam = 0.035 + 0.001 * l, .c = 6.0 + l, .phi = (30.0 + l) * kDeg,
                    .k = 0, .er = 0, .e50 = 0, .rqd = 0};
        if (code == 12) e.k = 200;
        if (code == 13 || code == 14) e.rqd = 0.5;
        if (code == 6 || code == 9) {
            e.c = 800 + 10 * l;
            e.er = 2e5;
            e.e50 = 0.0005;
            e.rqd = 40;
        }
        test::End b = e;
        // The bottom cohesion is 1.2 times the top one, so it changes with depth inside each
        // layer.
        b.c *= 1.2;
        test::add_layer(s, code, 60.0 * l, 60.0 * (l + 1), e, b);
    }
}

/// User curve sets of the code-5 layer (X 180..240): set 1 reaches it all,
/// set 2 stops at X = 200.
void user_sets(SoilState& s) {
    s.PYSETW = 2;
    for (int set = 1; set <= 2; ++set) {
        s.PYNCW(set) = 3;
        // X of the three curves in a set. Set 1 ends at 900, below the profile's bottom at 14 * 60
        // = 840; set 2 ends 40 short of the layer's bottom.
        const double xs[3] = {150, 190, set == 1 ? 900.0 : 200.0};
        for (int c = 1; c <= 3; ++c) {
            // Index 0 of a curve's Y row holds the curve's X; its points start at index 1.
            s.PYYW(set, c, 0) = xs[c - 1];
            s.PYNPW(set, c) = 4;
            const double y[4] = {0, 0.1, 0.5, 2.0}, p[4] = {0, 80, 200, 260};
            for (int k = 1; k <= 4; ++k) {
                s.PYYW(set, c, k) = y[k - 1];
                // Deeper curves are stiffer: the last point is 260 * 1.2 = 312 on the first curve
                // and 260 * 1.6 = 416 on the third.
                s.PYPW(set, c, k) = p[k - 1] * (1 + 0.2 * c);
            }
        }
    }
}

struct World {
    std::unique_ptr<RunContext> rc = test::make_context(kPiles);
    std::vector<test::NodeCols> cols = std::vector<test::NodeCols>(kPiles + 1);
    std::vector<PileSlot> slots = std::vector<PileSlot>(kPiles + 1);
    int status = 0, kfail = 0;
    std::string report, log, echo;

    World() {
        RunContext& r = *rc;
        every_code(r.soil);
        user_sets(r.soil);
        // Needs its size before the pile loop below writes to it, with one extra element because
        // piles count from 1.
        r.wk.GPYC.allocate(kPiles + 1);
        r.inp.c.KLAYER = 1;
        r.inp.c.KJ1 = 1;
        r.inp.J1NPT(1) = 2;
        r.inp.J1DEP(1, 1) = 0, r.inp.J1PF(1, 1) = 0.6, r.inp.J1YF(1, 1) = 1.2;
        r.inp.J1DEP(1, 2) = 300, r.inp.J1PF(1, 2) = 1.0, r.inp.J1YF(1, 2) = 1.0;
        r.ctl.cc.NCYCLE = 10;
        for (int g = 1; g <= kPiles; ++g) {
            // Heads lie at or above the top of the profile. With 70 steps of 12, or 840, the piles
            // end inside it, which is why a status of 0 is expected.
            const double head = -12.0 * (g % 5);
            test::setup_pile(r, g, 1, 70, 12.0, head, 12.0 * (g % 3), 18.0 + g % 4);
            // The negative number selects a user curve set by its size: -1 is set 1, and -2 is set
            // 2, which ends too early.
            r.wk.GPYC(g) = g == kFailing ? -2 : -1;
            r.wk.PFAC(g) = 1.0 - 0.005 * g;
            r.wk.YFAC(g) = 1.0 + 0.01 * (g % 3);
            r.wk.GRFL(g) = g % 4 == 0 ? 1 : 0;
            r.wk.NSMNOD(g) = g % 2;
            for (int i = 1; i <= 71; ++i) {
                cols[g].Y(i) = 0.02 * std::sin(0.1 * i + g) * (1 + i % 3);
                if (g % 2) cols[g].SA(i) = 0.004 * i / 71.0, cols[g].SB(i) = -0.002;
            }
        }
    }

    void run(int threads) {
        RunContext& r = *rc;
        for (int iter = 0; iter < 3; ++iter) {
            // The middle iteration runs as cyclic loading and the other two as static. The flag is
            // shared, so it is set before the threads start and stays fixed while they run.
            r.ctl.cc.STATIC = iter != 1;
#pragma omp parallel for num_threads(threads) schedule(static)
            for (int g = 1; g <= kPiles; ++g) {
                PileSlot& s = slots[g];
                // Clears the messages and codes of the previous iteration, which have already been
                // merged and replayed.
                s.reset();
                Sink sink(s.buf);
                test::NodeCols& c = cols[g];
                PYSOIL(r, tolve::test::Rows(r, g), sink, PyUse::Analysis, 1, g, c.nodes(), s.status, s.kfail);
            }
            io::Unit rep, lg, ec;
            rep.open_memory();
            lg.open_memory();
            ec.open_memory();
            // Merging in pile order on one thread gives all three texts the same order for any
            // thread count.
            for (int g = 1; g <= kPiles; ++g) {
                merge_status(status, slots[g].status);
                merge_kfail(kfail, slots[g].kfail);
                slots[g].buf.replay(kResults, rep);
                slots[g].buf.replay(kLog, lg);
                slots[g].buf.replay(kEcho, ec);
            }
            report += rep.memory_bytes();
            log += lg.memory_bytes();
            echo += ec.memory_bytes();
            // The third iteration works with 1.9 * 1.9 = 3.61 times the first deflections, which
            // takes the curves through more of their range.
            for (int g = 1; g <= kPiles; ++g)
                for (int i = 1; i <= 71; ++i) cols[g].Y(i) *= 1.9;
        }
    }
};

TEST(SoilParallelCodes, EveryCodeSameOnOneAndEightThreads) {
    World one, eight;
    one.run(1);
    eight.run(8);
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(eight.status, 0);
    EXPECT_EQ(one.kfail, 5);
    EXPECT_EQ(eight.kfail, 5);
    // The failure must stay with the pile that caused it, even though the merged code is 5 for the
    // whole run.
    for (int g = 1; g <= kPiles; ++g) EXPECT_EQ(one.slots[g].kfail, g == kFailing ? 5 : 0) << g;
    EXPECT_EQ(one.report, eight.report);
    EXPECT_EQ(one.log, eight.log);
    EXPECT_EQ(one.echo, eight.echo);
    EXPECT_NE(one.report.find("PILE GROUP =    17"), std::string::npos);
    int evaluated = 0;
    for (int g = 1; g <= kPiles; ++g) {
        for (int i = 1; i <= 71; ++i) {
            const double p = one.cols[g].P(i), e = one.cols[g].ES(i);
            // Two equal infinities would pass the comparison below, so finiteness is checked
            // separately.
            EXPECT_TRUE(std::isfinite(p) && std::isfinite(e)) << g << " " << i;
            // bitwise equal (a NaN would fail here too)
            EXPECT_EQ(eight.cols[g].P(i), p) << g << " " << i;
            EXPECT_EQ(eight.cols[g].ES(i), e) << g << " " << i;
            EXPECT_EQ(eight.cols[g].PM(i), one.cols[g].PM(i)) << g << " " << i;
            evaluated += e > 0;
        }
        for (int l = 1; l <= 14; ++l) {
            EXPECT_EQ(eight.rc->wk.EQDPL(g, l), one.rc->wk.EQDPL(g, l)) << g << " " << l;
            EXPECT_EQ(eight.rc->wk.PUSUM(g, l), one.rc->wk.PUSUM(g, l)) << g << " " << l;
        }
    }
    // More than 3520 of the 4544 nodes must have a positive modulus, or the comparison would prove
    // little.
    EXPECT_GT(evaluated, kPiles * 55);
    // the API sand and silt layers worked with the full pi without storing it
    EXPECT_EQ(one.rc->inp.k.PI, static_cast<double>(3.14159f));
    EXPECT_EQ(eight.rc->inp.k.PI, static_cast<double>(3.14159f));
}

}  // namespace
}  // namespace tolve
