// Node extremes of one pile and the eight scratch records per pile group
// that the result writers of both models leave for the summary tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "control/ctl_fixture.h"
#include "report/envewr.h"
#include "report/nodextr.h"
#include "report/pilescr.h"

namespace tolve {
namespace {

using test::CtlCase;

/// Node rows of a pile of 4 increments (positions 4..8) whose extremes are
/// known by construction: quantity 2 ties at the head and the tip, the
/// moment has its minimum twice and its maximum once, 24 is a ratio that
/// stays unconverted and 28 is constant.
void fill_rows(PileNodeTable& t) {
    for (int k = 1; k <= MXNPOS; ++k)
        for (int j = 1; j <= 29; ++j) t(k, j) = 0.0;
    const double disp[5] = {-0.25, 0.1, 0.05, 0.1, -0.25};
    const double mom[5] = {0.0, -150000.0, 20000.0, -150000.0, 5000.0};
    const double ratio[5] = {1500.0, 1200.0, 1800.0, 1800.0, 0.0};
    for (int i = 0; i < 5; ++i) {
        t(4 + i, 2) = disp[i];
        t(4 + i, 9) = mom[i];
        t(4 + i, 23) = -mom[i];
        t(4 + i, 24) = ratio[i];
        t(4 + i, 28) = 1.0;
    }
}

TEST(NodeExtremes, AgainstNodeRows) {
    for (int iunit : {1, 2}) {
        CtlCase c(2);
        RunContext& rc = c.ctx();
        rc.inp.c.IUNIT = iunit;
        rc.inp.c.ICTRL20 = 1;  // kips in English units only
        PileNodeTable t;
        fill_rows(t);
        ASSERT_EQ(pilescr_open(rc), 0);
        NODEXTR(rc, 7, 8, 24.0, t);
        pilescr_close(rc);
        const std::string all = test::slurp(rc.files(17));
        const std::string label = iunit == 1 ? "     x(FT)" : "     x( M)";
        EXPECT_EQ(all.substr(0, 13), "        7    ");
        EXPECT_NE(all.find(label), std::string::npos);

        ASSERT_EQ(pilescr_open_read(rc), 0);
        io::Unit& u = rc.units[kPileScratch];
        // the readers take records 5..8 after four pile-top records; read them directly
        std::string l5, l6, l7, l8;
        ASSERT_EQ(u.read_line(l5), 0);
        ASSERT_EQ(u.read_line(l6), 0);
        ASSERT_EQ(u.read_line(l7), 0);
        ASSERT_EQ(u.read_line(l8), 0);
        pilescr_close(rc);
        auto v = [](const std::string& l, int j) { return field_real(l, 14 + 14 * (j - 1), 12, 5); };
        auto d = [](const std::string& l, int j) { return field_real(l, 15 + 14 * (j - 1), 11, 4); };
        const double kip = iunit == 1 ? 1000.0 : 1.0;
        const double ft = iunit == 1 ? 12.0 : 1.0;
        EXPECT_EQ(field_int(l5, 1, 9), 7);
        EXPECT_EQ(field_int(l7, 1, 9), 7);
        // displacement: tie of the head and the tip keeps the head
        EXPECT_DOUBLE_EQ(v(l5, 2), -0.25);
        EXPECT_DOUBLE_EQ(d(l6, 2), 0.0);
        EXPECT_DOUBLE_EQ(v(l7, 2), 0.1);
        EXPECT_DOUBLE_EQ(d(l8, 2), 24.0 / ft);
        // moment in report force units; the upper of the two minima
        EXPECT_DOUBLE_EQ(v(l5, 9), -150000.0 / kip);
        EXPECT_DOUBLE_EQ(d(l6, 9), 24.0 / ft);
        EXPECT_DOUBLE_EQ(v(l7, 9), 20000.0 / kip);
        EXPECT_DOUBLE_EQ(d(l8, 9), 48.0 / ft);
        // distributed load (23, the last converted quantity) mirrored
        EXPECT_DOUBLE_EQ(v(l5, 23), -20000.0 / kip);
        EXPECT_DOUBLE_EQ(v(l7, 23), 150000.0 / kip);
        EXPECT_DOUBLE_EQ(d(l8, 23), 24.0 / ft);
        // ratio 24 is not converted; its maximum ties at positions 6 and 7
        EXPECT_DOUBLE_EQ(v(l5, 24), 0.0);
        EXPECT_DOUBLE_EQ(d(l6, 24), 96.0 / ft);
        EXPECT_DOUBLE_EQ(v(l7, 24), 1800.0);
        EXPECT_DOUBLE_EQ(d(l8, 24), 48.0 / ft);
        // constant quantity: both extremes at the head
        EXPECT_DOUBLE_EQ(v(l5, 28), 1.0);
        EXPECT_DOUBLE_EQ(v(l7, 28), 1.0);
        EXPECT_DOUBLE_EQ(d(l6, 28), 0.0);
        EXPECT_DOUBLE_EQ(d(l8, 28), 0.0);
    }
}

TEST(NodeExtremes, PileOfOneIncrementAndPileWithoutNodes) {
    PileNodeTable t;
    fill_rows(t);
    double a[29], b[29], da[29], db[29];
    node_extremes(5, 10.0, t, a, b, da, db);  // positions 4 and 5
    EXPECT_DOUBLE_EQ(a[1], -0.25);
    EXPECT_DOUBLE_EQ(b[1], 0.1);
    EXPECT_DOUBLE_EQ(db[1], 10.0);
    EXPECT_DOUBLE_EQ(a[8], -150000.0);
    EXPECT_DOUBLE_EQ(da[8], 10.0);
    node_extremes(3, 10.0, t, a, b, da, db);
    for (int j = 0; j < 29; ++j) EXPECT_TRUE(a[j] == 0 && b[j] == 0 && da[j] == 0 && db[j] == 0);
}

/// Three pile groups through the writers' frame in each model: eight records
/// per group that the readers read back, the third group (no pile property,
/// so no nodes) with extreme records of zeros.
TEST(NodeExtremes, ScratchFileOfThreeGroupsBothModels) {
    for (int idim : {2, 3}) {
        CtlCase c(idim);
        RunContext& rc = c.ctx();
        c.groups(3);
        c.pile_type(1, 96.0, 4);
        c.pile_type(2, 48.0, 2);
        WorkArrays& wk = c.wk();
        wk.GPROP(1) = 1;
        wk.GPROP(2) = 2;
        wk.GPROP(3) = 0;
        PileNodeTable t;
        fill_rows(t);
        for (int g = 1; g <= 3; ++g) {
            for (int k = 1; k <= NPTQ; ++k) {
                wk.PTCUR1(g, k) = 10.0 * g + k;
                wk.PTCUR2(g, k) = -10.0 * g - k;
            }
            for (int k = 4; k <= 8; ++k)
                for (int j = 1; j <= 29; ++j) wk.NDCUR(g, k, j) = t(k, j) * g;
        }
        envewr_piles(rc, idim, 0, 0);
        const std::string all = test::slurp(rc.files(17));
        EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 24) << idim;
        ASSERT_EQ(pilescr_open_read(rc), 0);
        const int ns = idim == 2 ? 3 : 6;
        for (int g = 1; g <= 3; ++g) {
            PileScrGroup r;
            ASSERT_EQ(pilescr_read_group(rc.units[kPileScratch], idim, r), 0) << idim << " " << g;
            for (int k = 0; k < 4; ++k) EXPECT_EQ(r.num[k], g);
            EXPECT_EQ(r.num_min, g);
            EXPECT_EQ(r.num_max, g);
            EXPECT_DOUBLE_EQ(r.top[0][0], 10.0 * g + 1);
            EXPECT_DOUBLE_EQ(r.top[1][0], 10.0 * g + ns + 1);
            EXPECT_DOUBLE_EQ(r.top[3][ns], 10.0 * g + 2 * ns + 1);  // the shared stress
            EXPECT_EQ(r.label_min, "x(FT)");
            if (g < 3) {
                // group 2 has two increments: positions 4..6 only
                EXPECT_DOUBLE_EQ(r.vmin[8], -150000.0 * g);
                EXPECT_DOUBLE_EQ(r.dmin[8], 24.0 / 12.0);
                EXPECT_DOUBLE_EQ(r.vmax[8], 20000.0 * g);
                EXPECT_DOUBLE_EQ(r.vmax[1], 0.1 * g);
            } else {
                for (int j = 0; j < 29; ++j)
                    EXPECT_TRUE(r.vmin[j] == 0 && r.vmax[j] == 0 && r.dmin[j] == 0 &&
                                r.dmax[j] == 0);
            }
        }
        std::string extra;
        EXPECT_NE(rc.units[kPileScratch].read_line(extra), 0);
        pilescr_close(rc);
    }
}

}  // namespace
}  // namespace tolve
