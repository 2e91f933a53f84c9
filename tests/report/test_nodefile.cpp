// The per-node result file: the general field, presence flags, node blocks
// and pile blocks of the result writers, character for character; the same
// bytes on one thread and on two.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "control/ctl_fixture.h"
#include "report/envewr.h"
#include "report/nodefile.h"
#include "report/pilescr.h"

namespace tolve {
namespace {

using test::CtlCase;

// The text is built from all 16 characters of the buffer by count, so it needs no terminator and
// trailing blanks take part in every comparison.
std::string field(double x) {
    char b[16];
    node_field(b, x);
    return std::string(b, 16);
}

TEST(NodeFile, GeneralField) {
    struct Row {
        double x;
        const char* want;
    };
    // Values that round to eight significant digits from 0.1 up to below 1.0E8 print in fixed form
    // with four trailing blanks, the others with an exponent. Rounding decides the form:
    // -99999999.4 stays fixed as -99999999., while 99999999.7 becomes 1.0000000E+08.
    const Row rows[] = {
        {0.0, "   0.0000000    "},          {1.0, "   1.0000000    "},
        {0.1, "  0.10000000    "},          {-0.1, " -0.10000000    "},
        {12.0, "   12.000000    "},         {240.0, "   240.00000    "},
        {12345678.4, "   12345678.    "},   {-99999999.4, "  -99999999.    "},
        {99999999.7, "   1.0000000E+08"},   {123456789.0, "   1.2345679E+08"},
        {0.05, "   5.0000000E-02"},         {-0.05, "  -5.0000000E-02"},
        {-1.0e-50, "  -1.0000000E-50"},     {6.02e23, "   6.0200000E+23"},
        // three-digit exponents keep their letter (a shear ratio of a
        // combination with a resistance factor of 1.0E-120)
        {9.717022e117, "  9.7170220E+117"},  {-9.717022e117, " -9.7170220E+117"},
        {-7.2e-218, " -7.2000000E-218"},
    };
    for (const Row& r : rows) EXPECT_EQ(field(r.x), r.want) << r.x;
}

TEST(NodeFile, PresenceFlags) {
    struct Row {
        int lsc, kaxvar, icomb, idim;
        const char* want;
    };
    // Character q of a string is the flag of quantity q. Against the all-ones row, a load case
    // (icomb 0) loses 24 and 25, and a user curve or absent axial variation loses 1, 5 to 8 and
    // 18.
    const Row rows[] = {
        // plane, load case, generated curve, axial variation on
        {0, 1, 0, 2, "11001100100100100111010001010"},
        // space, load combination, user curve
        {3, 1, 2, 3, "01110000111111111011111111111"},
        // axial variation off: no axial quantities whatever the curve
        {0, 0, 1, 3, "01110000111111111011111111111"},
        {0, 1, 1, 3, "11111111111111111111111111111"},
        {0, 1, 0, 3, "11111111111111111111111001111"},
    };
    for (const Row& r : rows) {
        int f[29];
        node_flags(r.lsc, r.kaxvar, r.icomb, r.idim, f);
        std::string got;
        // Each flag must be a single digit for the text to keep one character per quantity; a
        // value other than 0 or 1 would show as a mismatch.
        for (int v : f) got += static_cast<char>('0' + v);
        EXPECT_EQ(got, r.want) << r.lsc << r.kaxvar << r.icomb << r.idim;
    }
}

/// One pile group of two increments of 120 in, 2D English, forces in kips.
struct PlaneModel : ::testing::Test {
    // The two references below are bound to this object, so it must stay declared ahead of them.
    CtlCase c{2};
    RunContext& rc = c.ctx();
    WorkArrays& w = c.wk();

    void SetUp() override {
        rc.inp.c.ICTRL20 = 1;
        c.groups(1);
        c.pile_type(1, 240.0, 2);
        w.GPROP(1) = 1;
        // A generated curve together with KAXVAR = 1 keeps the axial quantities in the block;
        // ICOMB = 0 makes it a load case, without quantities 24 and 25.
        w.GLSC(1) = 0;
        rc.ctl.cc.KAXVAR = 1;
        rc.ctl.cc.ICOMB = 0;
        rc.ctl.cc.NPROCL = 1;
        const double g[7] = {0.5, -0.25, 0.001, 1000, -2500.5, 123456, 1500};
        // Only six local values are set: the stress 1500 that closes the local line is the seventh
        // value of PTCUR1, shared by both lines.
        const double l[6] = {0.4, 0.3, 0.001, 900, -200, 123456};
        for (int k = 1; k <= 7; ++k) w.PTCUR1(1, k) = g[k - 1];
        for (int k = 1; k <= 6; ++k) w.PTCUR2(1, k) = l[k - 1];
        // Node rows start at position 4, so two increments fill 4, 5 and 6. Each quantity holds
        // its own number, which lets a misplaced column show at once.
        for (int pos = 4; pos <= 6; ++pos)
            for (int q = 1; q <= 29; ++q) w.NDCUR(1, pos, q) = q;
        // These three reach the edges of the field: 1.0e9 needs an exponent, 1.0e-60 is printed as
        // zero, and -1.0e-50 still keeps its value.
        w.NDCUR(1, 5, 9) = 1.0e9;
        w.NDCUR(1, 6, 2) = 1.0e-60;
        w.NDCUR(1, 6, 1) = -1.0e-50;
    }
};

TEST_F(PlaneModel, PileBlockCharacterForCharacter) {
    ENVEWR2D(rc, 0, 0);
    const std::string d0 = "   0.0000000    ", d1 = "   120.00000    ", d2 = "   240.00000    ";
    // Builds one expected node row: six blanks, the depth, then a 16-character field per quantity
    // present, taken from the override if there is one.
    auto row = [&](const std::string& dep, std::map<int, std::string> over) {
        std::string s = "      " + dep;
        // These are the 13 quantities flagged for a plane load case with a generated curve, the
        // first row of PresenceFlags.
        for (int q : {1, 2, 5, 6, 9, 12, 15, 18, 19, 20, 22, 26, 28}) {
            if (over.count(q)) {
                s += over[q];
                continue;
            }
            // One decimal fewer from 10 on keeps eight significant digits and the width: 9.0000000
            // and 12.000000 are both nine characters.
            s += "   " + std::to_string(q) + (q < 10 ? ".0000000" : ".000000") + "    ";
        }
        return s + "\n";
    };
    const std::string want =
        "* TABLE M *   COMPUTATION ON INDIVIDUAL PILE\n"
        "* PILE GROUP *     1\n"
        "       * PILE TOP DISP. AND REACT. GLOBAL\n"
        "          0.50000000      -0.25000000   1.00000000E-03            1000.00000  "
        "    -2500.50000       123456.000       1500.00000 \n"
        "       * PILE TOP DISP. AND REACT. LOCAL\n"
        "          0.40000000       0.30000000   1.00000000E-03            900.000000  "
        "    -200.000000       123456.000       1500.00000 \n"
        "        * EFFECTS FOR LATERALLY LOADED PILE *   \n"
        "        29    1    1    0    0    1    1    0    0    1    0    0    1    0    0"
        "    1    0    0    1    1    1    0    1    0    0    0    1    0    1    0\n" +
        row(d0, {}) + row(d1, {{9, "   1.0000000E+09"}}) +
        row(d2, {{1, "  -1.0000000E-50"}, {2, "   0.0000000    "}});
    EXPECT_EQ(c.text(14), want);

    // the scratch records carry kips; the per-node file keeps pounds
    const std::string scr = test::slurp(rc.files(17));
    EXPECT_EQ(scr.substr(0, scr.find('\n')),
              "          1       0.50000      -0.25000       1.00000E-03");
    const std::size_t r2 = scr.find('\n') + 1;
    // Reactions are divided by 1000 here, with five significant digits: -2500.5 becomes -2.5005
    // and 123456 becomes 123.46.
    EXPECT_EQ(scr.substr(r2, scr.find('\n', r2) - r2),
              "          1        1.0000       -2.5005        123.46        1.5000    ");
    ASSERT_EQ(pilescr_open_read(rc), 0);
    std::string line;
    rc.units[kPileScratch].read_line(line);
    // The second read replaces the displacement record with the reaction record, whose first value
    // is 1000 lb, or 1 kip.
    rc.units[kPileScratch].read_line(line);
    EXPECT_DOUBLE_EQ(field_real(line, 18, 12, 4), 1.0);
    pilescr_close(rc);
}

TEST_F(PlaneModel, EnvelopeBlocksAndTheirCompletionLines) {
    rc.cap.CAPLMN(1) = -5.0;
    rc.cap.CAPLMX(3) = 7.5;
    // The pair 1, 1 writes the minimum load-case envelope and 2, 2 the maximum combination
    // envelope, each adding its own completion lines to unit 19.
    ENVEWR2D(rc, 1, 1);
    ENVEWR2D(rc, 2, 2);
    const std::string t14 = c.text(14);
    const std::string cap =
        "     * TABLE L *   COMPUTATION ON PILE CAP\n"
        "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *\n";
    // A match at position 0 means that nothing precedes the heading; the last number is CAPLMN(1).
    EXPECT_EQ(t14.rfind("LOAD CASE ENV : 1\n" + cap + "       -5.00000000", 0), 0u) << t14;
    EXPECT_NE(t14.find("LOAD COMB. ENV : 2\n" + cap), std::string::npos);
    EXPECT_EQ(c.text(19),
              "LOAD CASE ENV : 1\n      MINIMUM ENVELOPE\n    1 CALCULATED AND PRINTED\n"
              "LOAD COMB. ENV : 2\n      MAXIMUM ENVELOPE\n    1 CALCULATED AND PRINTED\n");
}

/// Space model in SI: a load combination on a pile with a user curve.
TEST(NodeFileSpace, CombinationBlockAndThreads) {
    std::string bytes[2], scratch[2];
    for (int run = 0; run < 2; ++run) {
        // A fresh case per run keeps the second from inheriting files or arrays of the first.
        CtlCase c(3);
        RunContext& rc = c.ctx();
        WorkArrays& w = c.wk();
        rc.inp.c.IUNIT = 2;
        const int ngrp = 7;
        c.groups(ngrp);
        c.pile_type(1, 10.0, 4);
        c.pile_type(2, 3.0, 1);
        for (int g = 1; g <= ngrp; ++g) {
            // Odd groups take pile type 2 and even groups type 1 (1 + 1 % 2 = 2), so neighbouring
            // groups differ in their number of nodes.
            w.GPROP(g) = 1 + g % 2;
            // Only group 1 has a user curve, so its flag line differs from those of the other
            // groups.
            w.GLSC(g) = g == 1 ? 2 : 0;
            for (int k = 1; k <= 13; ++k) w.PTCUR1(g, k) = g * 0.01 * k;
            for (int k = 1; k <= 13; ++k) w.PTCUR2(g, k) = -g * 0.02 * k;
            // The value tells its origin: the quantity part stays below 10 and the position part
            // below 1000. Group 1, position 4, quantity 2 gives 1000 + 40 + 0.25 = 1040.25.
            for (int pos = 4; pos <= 8; ++pos)
                for (int q = 1; q <= 29; ++q) w.NDCUR(g, pos, q) = g * 1000.0 + pos * 10.0 + q * 0.125;
        }
        rc.ctl.cc.ICOMB = 2;
        rc.ctl.cc.KAXVAR = 1;
        rc.ctl.cc.NPROCL = run == 0 ? 1 : 8;
        ENVEWR(rc, 0, 0);
        bytes[run] = c.text(14);
        scratch[run] = test::slurp(rc.files(17));
        // The layout is checked on the single-thread run alone; the comparisons after the loop
        // carry the result over to the other run.
        if (run == 0) {
            const std::string& t = bytes[0];
            // group 1: user curve, so the axial quantities are absent
            const std::string head =
                "        29    0    1    1    1    0    0    0    0    1    1    1    1    1    1"
                "    1    1    1    0    1    1    1    1    1    1    1    1    1    1    1\n";
            const std::size_t at = t.find(head);
            ASSERT_NE(at, std::string::npos) << t;
            const std::string row = t.substr(at + head.size(), t.find('\n', at + head.size()) - at - head.size());
            // Six of the 29 quantities are absent, which leaves 23 fields and the depth: 6 + 16 *
            // 24 = 390 characters.
            EXPECT_EQ(row.size(), 6u + 16u * 24u);
            // Quantity 1 is absent, so the field after the depth is quantity 2.
            EXPECT_EQ(row.substr(0, 38), "         0.0000000       1040.2500    ");
            // group 2 has one increment of 3 m: two rows, at 0 and 3
            EXPECT_NE(t.find("* PILE GROUP *     2"), std::string::npos);
            EXPECT_NE(t.find("      3.0000000    "), std::string::npos);
            // Each group leaves eight records, so seven groups make 56 lines.
            EXPECT_EQ(std::count(scratch[0].begin(), scratch[0].end(), '\n'), 8 * ngrp);
        }
    }
    EXPECT_EQ(bytes[0], bytes[1]);
    EXPECT_EQ(scratch[0], scratch[1]);
}

}  // namespace
}  // namespace tolve
