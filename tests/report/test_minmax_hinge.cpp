// Running extremes over pile groups and the plastic-hinge count and list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/ctl_fixture.h"
#include "report/hinge.h"
#include "report/minmax.h"

namespace tolve {
namespace {

using test::CtlCase;

// A later group replaces an extreme only when strictly beyond it. Column 1 reaches -5 in groups 1
// and 3 and its minimum stays with group 1; column 2 reaches 3 in groups 1 and 2 and its maximum
// stays with group 1.
TEST(RunningExtremes, FirstRowSetsTiesKeepEarlierGroup) {
    // three groups, two columns: -5, 2, -5 and 3, 3, 1
    const double rows[3][2] = {{-5.0, 3.0}, {2.0, 3.0}, {-5.0, 1.0}};
    double mn[2] = {99, 99}, mx[2] = {-99, -99};
    int pn[2] = {0, 0}, px[2] = {0, 0};
    for (int i = 1; i <= 3; ++i) MINMAXN(i, 2, rows[i - 1], mn, mx, pn, px);
    EXPECT_EQ(mn[0], -5.0);
    EXPECT_EQ(pn[0], 1);
    EXPECT_EQ(mx[0], 2.0);
    EXPECT_EQ(px[0], 2);
    EXPECT_EQ(mx[1], 3.0);
    EXPECT_EQ(px[1], 1);
    EXPECT_EQ(mn[1], 1.0);
    EXPECT_EQ(pn[1], 3);
    // count below 1 changes nothing
    MINMAXN(1, 0, rows[1], mn, mx, pn, px);
    EXPECT_EQ(mn[0], -5.0);

    // with locations: minima -5, -7, -2 at 10, 20, 30; maxima 5, 7, 7 at 10, 20, 30
    const double v[3] = {-5, -7, -2}, w[3] = {5, 7, 7}, loc[3] = {10, 20, 30};
    // Left unset on purpose of the check: the call with group 1 has to fill values, pile numbers
    // and locations without comparing against them.
    double a[1], b[1], la[1], lb[1];
    int pa[1], pb[1];
    double c[1], d[1], lc[1], ld[1];
    int pc[1], pd[1];
    for (int i = 1; i <= 3; ++i) {
        MINMAXP(i, 1, pa, pb, &v[i - 1], a, b, &loc[i - 1], la, lb);
        MINMAXP(i, 1, pc, pd, &w[i - 1], c, d, &loc[i - 1], lc, ld);
    }
    EXPECT_EQ(a[0], -7.0);
    EXPECT_EQ(pa[0], 2);
    EXPECT_EQ(la[0], 20.0);
    EXPECT_EQ(d[0], 7.0);
    EXPECT_EQ(pd[0], 2);  // the tie with group 3 keeps group 2 and its depth
    EXPECT_EQ(ld[0], 20.0);
}

TEST(PlasticHinges, CountPerPile) {
    struct Row {
        int nn;
        std::vector<std::pair<int, double>> marks;
        int count;               // hinges of the pile
        std::vector<int> kept;   // positions still marked
        int piles;               // the writer's count afterwards (from 5)
    };
    // Adjacent marked positions form one hinge, kept at the first of the run: marks at 4, 5, 6 and
    // 9 leave 4 and 9, a count of 2. Marks at 4, 6 and 8 do not touch, so they count as 3. Only
    // positive marks between position 4 and nn count, and the writer's count rises by one per pile
    // with a hinge, however many it has.
    const Row rows[] = {
        {10, {{4, 1}, {5, 1}, {6, 1}, {9, 1}}, 2, {4, 9}, 6},
        {10, {{4, 1}, {6, 1}, {8, 1}}, 3, {4, 6, 8}, 6},
        {10, {{10, 1}}, 1, {10}, 6},
        {10, {}, 0, {}, 5},
        {4, {{4, 1}}, 1, {4}, 6},
        {10, {{5, -1}, {7, 0.5}}, 1, {7}, 6},
        {10, {{11, 1}}, 0, {}, 5},  // beyond the pile's last node
        {3, {{4, 1}}, 0, {}, 5},
    };
    for (const Row& r : rows) {
        CtlCase c(2);
        RunContext& rc = c.ctx();
        PileNodeTable t;
        for (int k = 1; k <= MXNPOS; ++k)
            for (int j = 1; j <= 29; ++j) t(k, j) = 0.0;
        for (auto [k, m] : r.marks) t(k, 28) = m;
        rc.wk.HINGZ(2, 12) = 7.0;  // beyond every pile here: untouched
        // A stale count that HINGECNT must overwrite, also with 0 when the pile has no hinge.
        rc.wk.NHINGZ(2) = 9;
        int piles = 5;
        HINGECNT(rc, 2, piles, r.nn, t);
        EXPECT_EQ(rc.wk.NHINGZ(2), r.count) << r.nn;
        EXPECT_EQ(piles, r.piles);
        std::vector<int> kept;
        for (int k = 4; k <= std::max(r.nn, 4); ++k)
            if (rc.wk.HINGZ(2, k) > 0) kept.push_back(k);
        // For nn = 3 the pile has no position to keep, so only the counts are compared.
        if (r.nn >= 4) { EXPECT_EQ(kept, r.kept); }
        EXPECT_EQ(rc.wk.HINGZ(2, 12), 7.0);
        // the other direction reads quantity 29 and its own tables
        int other = 0;
        // Column 29 is all zero here, so the result must be 0 even though column 28 holds marks,
        // and the count from the first call must survive.
        HINGECNTY(rc, 2, other, r.nn, t);
        EXPECT_EQ(other, 0);
        EXPECT_EQ(rc.wk.NHINGY(2), 0);
        EXPECT_EQ(rc.wk.NHINGZ(2), r.count);
    }
}

TEST(PlasticHinges, ListByPileIncrementAndPrintLevel) {
    for (int idim : {2, 3}) {
        for (int level : {1, 2}) {
            CtlCase c(idim);
            RunContext& rc = c.ctx();
            rc.ctl.cc.KPRINT = print_level(level);
            c.groups(2);
            c.pile_type(1, 120.0, 10);  // h 12 in
            c.pile_type(2, 60.0, 4);    // h 15 in
            rc.wk.GPROP(1) = 1;
            rc.wk.GPROP(2) = 2;
            PileNodeTable t;
            for (int k = 1; k <= MXNPOS; ++k)
                for (int j = 1; j <= 29; ++j) t(k, j) = 0.0;
            // Positions 6 to 8 are one run, listed once at 6; 11 stands alone.
            t(6, 28) = t(7, 28) = t(8, 28) = t(11, 28) = 1.0;
            int piles = 0;
            // The last position is the increments plus 4: 14 for ten, 8 for four. Both calls add
            // to the same piles counter.
            HINGECNT(rc, 1, piles, 14, t);
            PileNodeTable u;
            for (int k = 1; k <= MXNPOS; ++k)
                for (int j = 1; j <= 29; ++j) u(k, j) = 0.0;
            u(8, 28) = 1.0;
            u(11, 28) = 1.0;  // beyond pile 2's tip (position 8)
            HINGECNT(rc, 2, piles, 8, u);
            EXPECT_EQ(piles, 2);
            DIRHEAD(rc);
            const std::string dir = idim == 2 ? "     " : "Z-DIR";
            // Depths are printed in feet from position 4 as the pile top: (6 - 4) * 12 in = 2 ft,
            // (11 - 4) * 12 in = 7 ft, and (8 - 4) * 15 in = 5 ft for pile 2. The direction column
            // is blank in two dimensions.
            const std::string want = "          1     " + dir + "            2.0000 \n" +
                                     "          1     " + dir + "            7.0000 \n" +
                                     "          2     " + dir + "            5.0000 \n";
            EXPECT_EQ(c.text(18), want);
            // Unit 18 gets the list at both print levels, unit 16 only at level 2.
            EXPECT_EQ(c.text(16), level > 1 ? want : "");
        }
    }
}

}  // namespace
}  // namespace tolve
