// Per-pile result records: envelopes, pile-top slots, packing, turning.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "pile/pile_fixture.h"
#include "pile/records.h"

namespace tolve {
namespace {

// Checks how one pile's results are packed into a record, stored with running extremes and turned
// into global axes. LLPCOPY and PRFSAVE fill a PileRecord; LLPSTORE copies such a record into the
// current, maximum and minimum tables of one group. PHSTORE and TOPENV2D do the same for pile-top
// values. A PileRows object ties the shared tables to a group number, so the tests also look at
// other groups for stray writes. The first call of a series sets the extremes and later calls
// widen them.
constexpr double kPi = 3.141592653589793;

struct PileRecords : ::testing::Test {
    std::unique_ptr<WorkArrays> wk = test::pile_tables();
    std::unique_ptr<SoilState> so = std::make_unique<SoilState>();
    std::unique_ptr<PileState> pl = std::make_unique<PileState>();
};

TEST_F(PileRecords, NodeRecordEnvelopeIsSignedAndRestarts) {
    auto rec = std::make_unique<PileRecord>();
    const int g = 7, N = 10;
    // All values are negative, so an envelope that started from zero would wrongly keep zero as
    // its maximum.
    for (int r = 1; r <= MXNPOS; ++r)
        for (int q = 1; q <= NQREC; ++q) (*rec)(r, q) = -(r + q);
    wk->NDCUR(g, 3, 1) = 99;  // rows outside 4..N keep what they held
    wk->NDCUR(g, N + 1, 1) = 98;
    PileRows own(*wk, *so, *pl, g);
    LLPSTORE(own, 1, 1, N, *rec);
    for (int r = 4; r <= N; ++r)
        for (int q = 1; q <= NQREC; ++q) {
            EXPECT_EQ(wk->NDMAX(g, r, q), -(r + q));
            EXPECT_EQ(wk->NDMIN(g, r, q), -(r + q));
            EXPECT_EQ(wk->NDCUR(g, r, q), -(r + q));
        }
    EXPECT_EQ(wk->NDCUR(g, 3, 1), 99);
    EXPECT_EQ(wk->NDCUR(g, N + 1, 1), 98);
    // a second analysis, more negative: the maximum stays negative
    for (int r = 1; r <= MXNPOS; ++r) (*rec)(r, 2) = -1000;
    LLPSTORE(own, 2, 2, N, *rec);
    // Row 5, column 2 first held -(5 + 2) = -7 and now receives -1000: the maximum keeps -7, and
    // the minimum and current value move to -1000.
    EXPECT_EQ(wk->NDMAX(g, 5, 2), -7);
    EXPECT_EQ(wk->NDMIN(g, 5, 2), -1000);
    EXPECT_EQ(wk->NDCUR(g, 5, 2), -1000);
    // a new series restarts from the new values
    LLPSTORE(own, 1, 1, N, *rec);
    // Column 2 of the record still holds -1000, so the old maximum of -7 has to be dropped,
    // although it is the larger.
    EXPECT_EQ(wk->NDMAX(g, 5, 2), -1000);
    // the neighbouring groups' records are not the group's own
    for (int h : {g - 1, g + 1})
        for (int r = 1; r <= MXNPOS; ++r)
            for (int q = 1; q <= NQREC; ++q) {
                ASSERT_EQ(wk->NDCUR(h, r, q), 0.0);
                ASSERT_EQ(wk->NDMAX(h, r, q), 0.0);
                ASSERT_EQ(wk->NDMIN(h, r, q), 0.0);
            }
}

// The slot layout depends on the model. PHSTORE uses 13 slots: 1 to 6 for displacements, 7 to 12
// for forces, 13 for the single value. TOPENV2D uses 7, with the single value in slot 7, where the
// other layout keeps its first force.
TEST_F(PileRecords, PileTopSlotsOfBothModels) {
    const double Dg[6] = {1, 2, 3, 4, 5, 6}, Dl[6] = {-1, -2, -3, -4, -5, -6};
    const double Fg[6] = {10, 20, 30, 40, 50, 60}, Fl[6] = {-10, -20, -30, -40, -50, -60};
    PileRows own3(*wk, *so, *pl, 3), own4(*wk, *so, *pl, 4);
    PHSTORE(own3, 1, 7.5, Dg, Dl, Fg, Fl);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(wk->PTCUR1(3, k), Dg[k - 1]);
        EXPECT_EQ(wk->PTCUR1(3, k + 6), Fg[k - 1]);
        // After a first call the maximum and minimum equal the current value, so reading them here
        // also checks the second set of arrays, which takes Dl and Fl.
        EXPECT_EQ(wk->PTMAX2(3, k), Dl[k - 1]);
        EXPECT_EQ(wk->PTMIN2(3, k + 6), Fl[k - 1]);
    }
    EXPECT_EQ(wk->PTCUR1(3, 13), 7.5);
    EXPECT_EQ(wk->PTCUR2(3, 13), 7.5);

    TOPENV2D(own4, 1, {1, 2, 3, 7, 8, 9}, {4, 5, 6, 10, 11, 12}, -13);
    for (int k = 1; k <= 13; ++k) {  // group 4 left group 3's slots alone
        EXPECT_EQ(wk->PTCUR1(3, k), k <= 6 ? Dg[k - 1] : k <= 12 ? Fg[k - 7] : 7.5);
        EXPECT_EQ(wk->PTCUR2(3, k), k <= 6 ? Dl[k - 1] : k <= 12 ? Fl[k - 7] : 7.5);
    }
    const double s1[7] = {1, 2, 3, 7, 8, 9, -13}, s2[7] = {4, 5, 6, 10, 11, 12, -13};
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(wk->PTCUR1(4, k), s1[k - 1]);
        EXPECT_EQ(wk->PTMAX1(4, k), s1[k - 1]);
        EXPECT_EQ(wk->PTMIN1(4, k), s1[k - 1]);
        EXPECT_EQ(wk->PTCUR2(4, k), s2[k - 1]);
    }
    // Slot 1 falls from 1 to -1, giving extremes 1 and -1. The last value falls from -13 to -20;
    // it is kept in both sets of arrays, so its maximum is read from the first and its minimum
    // from the second.
    TOPENV2D(own4, 2, {-1, 2, 3, 7, 8, 9}, {4, 5, 6, 10, 11, 12}, -20);
    EXPECT_EQ(wk->PTMAX1(4, 1), 1);
    EXPECT_EQ(wk->PTMIN1(4, 1), -1);
    EXPECT_EQ(wk->PTMAX1(4, 7), -13);
    EXPECT_EQ(wk->PTMIN2(4, 7), -20);
}

TEST_F(PileRecords, RotationIntoGlobalAxes) {
    // With GBETA at a quarter turn and the other two angles zero, the local vector comes out
    // unchanged; this is the neutral position, not GBETA = 0.
    wk->GBETA(1) = kPi / 2;
    double X, Y, Z;
    ROTVEC3(*wk, 1, 1.0, 2.0, 3.0, X, Y, Z);
    EXPECT_NEAR(X, 1.0, 1e-15);
    EXPECT_NEAR(Y, 2.0, 1e-15);
    EXPECT_NEAR(Z, 3.0, 1e-15);
    wk->GBETA(2) = kPi / 2;
    wk->GTHETA(2) = kPi / 2;  // v turns into local z first: a1 = -w, a2 = v
    ROTVEC3(*wk, 2, 1.0, 2.0, 3.0, X, Y, Z);
    EXPECT_NEAR(X, 1.0, 1e-15);
    EXPECT_NEAR(Y, -3.0, 1e-15);
    EXPECT_NEAR(Z, 2.0, 1e-15);
    // a length is kept for any angles
    wk->GALPHA(3) = 0.4, wk->GBETA(3) = 1.1, wk->GTHETA(3) = -0.7;
    ROTVEC3(*wk, 3, 1.0, 2.0, 3.0, X, Y, Z);
    // The squared length of (1, 2, 3) is 1 + 4 + 9 = 14, whatever the rotation.
    EXPECT_NEAR(X * X + Y * Y + Z * Z, 14.0, 1e-13);
}

TEST_F(PileRecords, PackingOfBothModels) {
    auto rec = std::make_unique<PileRecord>();
    std::array<RowVec, 27> prof;
    RowFlag f1, f2;
    // Each value names its place: column 3, row 12 holds 3012, so a swapped column or shifted row
    // shows in the number.
    for (int k = 0; k < 27; ++k)
        for (int r = 1; r <= MXNPOS; ++r) prof[k](r) = 1000 * (k + 1) + r;
    // The two flags are opposites on every row, so exchanging columns 28 and 29 would be noticed.
    for (int r = 1; r <= MXNPOS; ++r) f1(r) = r % 2, f2(r) = 1 - r % 2;
    std::array<const RowVec*, 27> ptr;
    for (int k = 0; k < 27; ++k) ptr[k] = &prof[k];
    LLPCOPY(*rec, ptr, f1, f2);
    for (int r = 1; r <= MXNPOS; ++r) {
        for (int q = 1; q <= 27; ++q) EXPECT_EQ((*rec)(r, q), 1000 * q + r);
        EXPECT_EQ((*rec)(r, 28), r % 2);
        EXPECT_EQ((*rec)(r, 29), 1 - r % 2);
    }
    // the plane model fills 15 columns and zeroes the other 14
    const auto& P = prof;
    // The record still holds the values LLPCOPY wrote, so the unused columns pass only if PRFSAVE
    // clears them itself.
    PRFSAVE(*rec, {P[0], P[1], P[2], P[3], P[4], P[5], P[6], P[7], P[8], P[9], P[10], P[11], P[12],
                   P[13], f1});
    // Entry k is the record column that takes the k-th argument, counted from 0: P[8] goes to
    // column 1 and the flag f1, last in the list, to column 28.
    const int col[15] = {2, 9, 12, 15, 19, 20, 24, 25, 1, 18, 5, 6, 22, 26, 28};
    // Indexed by column number from 1 to 29; entry 0 is unused.
    bool filled[30] = {};
    for (int k = 0; k < 15; ++k) filled[col[k]] = true;
    for (int r = 1; r <= MXNPOS; ++r) {
        for (int k = 0; k < 14; ++k) EXPECT_EQ((*rec)(r, col[k]), P[k](r)) << col[k];
        EXPECT_EQ((*rec)(r, 28), r % 2);
        for (int q = 1; q <= NQREC; ++q)
            if (!filled[q]) {
                EXPECT_EQ((*rec)(r, q), 0.0) << q;
            }
    }
}

}  // namespace
}  // namespace tolve
