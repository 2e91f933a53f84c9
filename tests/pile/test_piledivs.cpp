// Pile discretisation: node depths, layer ranges, the length check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sink.h"
#include "pile/nodes.h"
#include "pile/pile_fixture.h"
#include "pile/piledivs.h"
#include "support/rows.h"

namespace tolve {
namespace {

// Runs the two pile dividers, PILEDIV and PILEDIV2D, on small made-up soil profiles and compares
// the node and layer tables they fill with values worked by hand. Each test writes layers with
// profile and one pile with pile, calls a divider with st at 0, then reads the tables, st and the
// text caught in buf. Messages pile up in buf and st is passed by reference, so both are reset
// before a call that follows a failure.
struct PileDiv : ::testing::Test {
    std::unique_ptr<RunContext> rc = test::pile_context();
    PileBuffer buf;
    // The sink is built from buf, so buf has to stay declared before it.
    Sink sink{buf};

    // Entries beyond the new SLCNT keep their old values, so after a longer profile the count
    // alone ends the table.
    void profile(const std::vector<std::pair<double, double>>& layers) {
        rc->soil.SLCNT = static_cast<int>(layers.size());
        for (int L = 1; L <= rc->soil.SLCNT; ++L) {
            rc->soil.SLTOP(L) = layers[L - 1].first;
            rc->soil.SLBOT(L) = layers[L - 1].second;
        }
    }
    // len is the whole length, not one increment. The head value goes into both GHEAD and GXCOR,
    // so on a vertical pile NDIST and NDEPTH agree. Type 1 is shared by default: a later call
    // overwrites the count and length an earlier pile used.
    void pile(int g, double head, double len, int n, int type = 1) {
        rc->soil.INCCNT(type) = n;
        rc->soil.TYPLEN(type) = len;
        rc->wk.GPROP(g) = type;
        rc->wk.GHEAD(g) = rc->wk.GXCOR(g) = head;
    }
    std::string bytes(int unit) {
        return std::string(buf.unit(unit).memory_bytes());
    }
};

// A real node on a boundary belongs to the layer below it: with head 0 and h 5, node 3 at depth 10
// opens layer 2 and node 5 at 20 opens layer 3.
TEST_F(PileDiv, TableOfLayerRanges) {
    profile({{0, 10}, {10, 20}, {20, 30}});
    // n counts increments, so the pile has n + 1 nodes. Ranges of 0 and 0 mark a layer the pile
    // does not reach. Numbers below 1 are virtual nodes above the head: with head 12 and h 2, node
    // -4 is at depth 2 and node 0 at depth 10.
    struct Row {
        double head, h;
        int n;
        int top[3], bot[3];
    } rows[] = {
        {0, 4, 7, {1, 4, 6}, {3, 5, 8}},       {0, 5, 6, {1, 3, 5}, {2, 4, 7}},
        {0, 2, 7, {1, 6, 0}, {5, 8, 0}},       {-5, 4, 5, {3, 5, 0}, {4, 6, 0}},
        // the head at 12 is the second layer's: the first holds only virtual nodes
        {12, 2, 5, {-4, 1, 5}, {0, 4, 6}},     {25, 2, 2, {-11, -6, -1}, {-7, -2, 3}},
    };
    for (const Row& r : rows) {
        for (int dim : {2, 3}) {
            // Every row reuses one group, so ranges left by the row before must be overwritten:
            // the third row expects zeros for layer 3 where the second had 5 to 7.
            const int g = 5;
            pile(g, r.head, r.h * r.n, r.n);
            int st = 0;
            if (dim == 2)
                PILEDIV2D(*rc, tolve::test::Rows(*rc, g), sink, g, st);
            else
                PILEDIV(*rc, tolve::test::Rows(*rc, g), sink, g, st);
            ASSERT_EQ(st, 0);
            for (int m = 1; m <= r.n + 1; ++m) {
                // Exact comparison works because the heads and increments are small whole numbers,
                // without rounding.
                EXPECT_EQ(rc->wk.NDEPTH(g, m), r.head + (m - 1) * r.h);
                EXPECT_EQ(rc->wk.NDIST(g, m), r.head + (m - 1) * r.h);
            }
            for (int L = 1; L <= 3; ++L) {
                EXPECT_EQ(rc->wk.LNTOP(g, L), r.top[L - 1]) << r.head << " " << r.h << " " << L;
                EXPECT_EQ(rc->wk.LNBOT(g, L), r.bot[L - 1]) << r.head << " " << r.h << " " << L;
            }
        }
    }
    EXPECT_TRUE(buf.empty());
}

TEST_F(PileDiv, ThinLayerAndTwoLayerPile) {
    profile({{0, 10}, {10, 11}, {11, 30}});
    pile(1, 0, 20, 5);
    int st = 0;
    PILEDIV2D(*rc, tolve::test::Rows(*rc, 1), sink, 1, st);
    EXPECT_EQ(st, 0);
    // the layer from 10 to 11 holds no node (its range is empty): the node
    // at 12 is the third layer's, as every lookup there says
    EXPECT_EQ(rc->wk.LNTOP(1, 1), 1);
    // An empty layer inside the pile's reach has its top one past its bottom, 4 and 3, so a loop
    // from top to bottom runs zero times. This differs from the 0 and 0 of a layer never reached.
    EXPECT_EQ(rc->wk.LNTOP(1, 2), 4);
    EXPECT_EQ(rc->wk.LNTOP(1, 3), 4);
    EXPECT_EQ(rc->wk.LNBOT(1, 1), 3);
    EXPECT_EQ(rc->wk.LNBOT(1, 2), 3);
    EXPECT_EQ(rc->wk.LNBOT(1, 3), 6);

    profile({{0, 6}, {6, 20}});
    pile(2, 0, 20, 8);
    // The tip at 20 coincides with the bottom of the last layer and is accepted. Nodes 3 and 4 lie
    // at 5 and 7.5, on either side of the boundary at 6.
    PILEDIV(*rc, tolve::test::Rows(*rc, 2), sink, 2, st);
    EXPECT_EQ(st, 0);
    for (int m = 1; m <= 9; ++m) EXPECT_EQ(rc->wk.NDEPTH(2, m), 2.5 * (m - 1));
    EXPECT_EQ(rc->wk.LNTOP(2, 1), 1);
    EXPECT_EQ(rc->wk.LNTOP(2, 2), 4);
    EXPECT_EQ(rc->wk.LNBOT(2, 1), 3);
    EXPECT_EQ(rc->wk.LNBOT(2, 2), 9);
    EXPECT_TRUE(buf.empty());
}

TEST_F(PileDiv, PileBelowTheDeepestLayer) {
    profile({{0, 6}, {6, 20}});
    const std::string lines =
        "\n\n\n     **** FATAL ERROR ****\n"
        "     THE PILE LENGTH,   0.21D+02( IN), EXTENDS BELOW THE\n"
        "     BOTTOM OF THE DEEPEST LAYER.\n";
    pile(3, 0, 21, 8);
    int st = 0;
    PILEDIV(*rc, tolve::test::Rows(*rc, 3), sink, 3, st);
    // The two dividers report the same failure with different codes, 3 here and 13 from PILEDIV2D,
    // while the text is the same.
    EXPECT_EQ(st, 3);
    EXPECT_EQ(bytes(16), lines);
    EXPECT_EQ(bytes(10), lines);
    buf.clear();
    st = 0;
    PILEDIV2D(*rc, tolve::test::Rows(*rc, 3), sink, 3, st);
    EXPECT_EQ(st, 13);
    EXPECT_EQ(bytes(16), lines);

    // a tip less than 1e-8 below the bottom passes
    buf.clear();
    st = 0;
    pile(3, 0, 20 + 5e-9, 8);
    PILEDIV(*rc, tolve::test::Rows(*rc, 3), sink, 3, st);
    EXPECT_EQ(st, 0);

    // the same pile on user p-y curves passes, without layer ranges
    buf.clear();
    rc->inp.c.KPYIN = 1;
    rc->wk.GPYC(3) = 1;
    pile(3, 0, 21, 8);
    PILEDIV2D(*rc, tolve::test::Rows(*rc, 3), sink, 3, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(rc->wk.NDEPTH(3, 9), 21.0);
    for (int L = 1; L <= 2; ++L) {
        // Group 3 was divided successfully just before, so zeros here mean its former ranges were
        // cleared, not merely left unset.
        EXPECT_EQ(rc->wk.LNTOP(3, L), 0);
        EXPECT_EQ(rc->wk.LNBOT(3, L), 0);
    }
    EXPECT_TRUE(buf.empty());
}

TEST_F(PileDiv, BadIncrementCountsAndLengthsStopCleanly) {
    profile({{0, 100}});
    // The soil reaches to 100, far below these piles, so the failure comes from the count or the
    // length and not from the depth check.
    for (auto [n, len] : {std::pair{0, 10.0}, {201, 10.0}, {-3, 10.0}, {10, 0.0}, {10, -5.0}}) {
        buf.clear();
        pile(1, 0, len, n);
        int st = 0;
        PILEDIV(*rc, tolve::test::Rows(*rc, 1), sink, 1, st);
        EXPECT_EQ(st, 3) << n << " " << len;
        EXPECT_NE(bytes(16).find("**** FATAL ERROR ****"), std::string::npos);
        EXPECT_NE(bytes(10).find("THE INCREMENTS MUST BE 1 TO 200"), std::string::npos);
    }
    // 200 increments is the largest allowed
    buf.clear();
    pile(1, 0, 50, 200);
    int st = 0;
    PILEDIV2D(*rc, tolve::test::Rows(*rc, 1), sink, 1, st);
    EXPECT_EQ(st, 0);
    // 200 increments need 201 nodes, so the node tables must hold one more entry than the largest
    // count.
    EXPECT_EQ(rc->wk.NDEPTH(1, 201), 50.0);
}

TEST_F(PileDiv, FlatPileAndFortyLayersEndCleanly) {
    // a pile lying flat, its head well below the surface: the upward walk
    // over virtual nodes must end
    profile({{0, 10}, {10, 20}, {20, 30}});
    rc->inp.c.KBATTER = 1;
    pile(1, 25, 10, 10);
    // At a quarter turn the depth gained per increment is practically zero, so going up node by
    // node never gets nearer the surface. NDEPTH stays at 25 while NDIST still grows by the full
    // length, from 25 to 35.
    rc->wk.GBATR(1) = 1.5707963267948966;
    int st = 0;
    PILEDIV2D(*rc, tolve::test::Rows(*rc, 1), sink, 1, st);
    EXPECT_EQ(st, 0);
    EXPECT_NEAR(rc->wk.NDEPTH(1, 11), 25.0, 1e-12);
    EXPECT_EQ(rc->wk.NDIST(1, 11), 35.0);
    rc->inp.c.KBATTER = 0;

    // forty layers: the walk names the layer after the last without
    // leaving the table
    std::vector<std::pair<double, double>> forty;
    for (int L = 0; L < MXLAY; ++L) forty.push_back({L * 1.0, L + 1.0});
    profile(forty);
    pile(2, 0, 40, 40);
    PILEDIV(*rc, tolve::test::Rows(*rc, 2), sink, 2, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(rc->wk.LNTOP(2, 1), 1);
    // Node 41 at depth 40 sits on the bottom of the last layer. With no layer below to take it, it
    // stays in this one, unlike a node on an inner boundary.
    EXPECT_EQ(rc->wk.LNBOT(2, MXLAY), 41);

    // no layers at all: nodes only, no length check
    profile({});
    pile(3, 0, 10, 5);
    PILEDIV(*rc, tolve::test::Rows(*rc, 3), sink, 3, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(rc->wk.NDEPTH(3, 6), 10.0);
    EXPECT_TRUE(buf.empty());
}

TEST_F(PileDiv, IncrementLengthsAreSetOnceSerially) {
    pile(1, 0, 30, 6, 1);
    pile(2, 0, 10, 0, 2);
    PILEPREP(*rc);
    EXPECT_EQ(rc->pile.INCLEN(1), 5.0);
    // A type with no increments gets length 0 instead of a division by zero; type 1 gets 30 / 6 =
    // 5.
    EXPECT_EQ(rc->pile.INCLEN(2), 0.0);
}

}  // namespace
}  // namespace tolve
