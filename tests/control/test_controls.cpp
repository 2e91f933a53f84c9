// The solution controls of a load case and of a combination reach the
// current-case record from their positions in the input records: option 3
// processors, 4 static or cyclic, 5 cycles, 6 and 7 the cap and pile
// iteration limits; reals 1 to 4 the cap and pile tolerances, the load
// increment factor and its minimum.
#include <gtest/gtest.h>

#include <memory>

#include "control/runcases.h"
#include "frame/context.h"

namespace tolve {
namespace {

TEST(SolutionControls, EveryValueFromItsPosition) {
    auto rc = std::make_unique<RunContext>();
    InputData& d = rc->inp;
    const int c = 3;
    // a case and a combination with distinct values everywhere, the unused
    // options 1 and 2 included
    for (int i = 1; i <= 7; ++i) {
        d.LCOPT(c, i) = 10 + i;
        d.CBOPT(c, i) = 20 + i;
    }
    for (int i = 1; i <= 4; ++i) {
        d.LCREAL(c, i) = 0.5 + i;
        d.CBREAL(c, i) = 0.25 + i;
    }
    d.LCALTOL(c) = 31, d.LCTOLD(c) = 32.5, d.LCTOLR(c) = 33.5, d.LCAXVAR(c) = 34;
    d.LCEIPRV(c) = 35, d.LCPRINT(c) = 36, d.LCPRNOD(c) = 37;
    d.CBALTOL(c) = 41, d.CBTOLD(c) = 42.5, d.CBTOLR(c) = 43.5, d.CBAXVAR(c) = 44;
    d.CBEIPRV(c) = 45, d.CBPRINT(c) = 46, d.CBPRNOD(c) = 47;

    struct Expect {
        int nprocl;
        bool stat;  // option 4: 1 static, any other cyclic (the echo refuses all but 0 and 1)
        int maxitf, maxitp;
        bool kaltol, kaxvar, keiprv;  // any value but 0 switches them on
        PrintLevel kprint;
        int nprint;
        double ncycle, tolcap, tolpil, dtfac, dtfmin, toldsp, tolrot;
    };
    auto check = [](const CaseRecord& cc, const Expect& e, const char* what) {
        EXPECT_EQ(cc.NPROCL, e.nprocl) << what;
        EXPECT_EQ(cc.STATIC, e.stat) << what;
        EXPECT_EQ(cc.NCYCLE, e.ncycle) << what;
        EXPECT_EQ(cc.MAXITF, e.maxitf) << what;
        EXPECT_EQ(cc.MAXITP, e.maxitp) << what;
        EXPECT_EQ(cc.TOLCAP, e.tolcap) << what;
        EXPECT_EQ(cc.TOLPIL, e.tolpil) << what;
        EXPECT_EQ(cc.DTFAC, e.dtfac) << what;
        EXPECT_EQ(cc.DTFMIN, e.dtfmin) << what;
        EXPECT_EQ(cc.KALTOL, e.kaltol) << what;
        EXPECT_EQ(cc.TOLDSP, e.toldsp) << what;
        EXPECT_EQ(cc.TOLROT, e.tolrot) << what;
        EXPECT_EQ(cc.KAXVAR, e.kaxvar) << what;
        EXPECT_EQ(cc.KEIPRV, e.keiprv) << what;
        EXPECT_EQ(cc.KPRINT, e.kprint) << what;
        EXPECT_EQ(cc.NPRINT, e.nprint) << what;
    };
    case_controls(*rc, c, 0);
    constexpr PrintLevel along = PrintLevel::AlongPiles;
    check(rc->ctl.cc, {13, false, 16, 17, true, true, true, along, 37, 15.0, 1.5, 2.5, 3.5, 4.5, 32.5, 33.5},
          "case");
    comb_controls(*rc, c);
    check(rc->ctl.cc, {23, false, 26, 27, true, true, true, along, 47, 25.0, 1.25, 2.25, 3.25, 4.25, 42.5, 43.5},
          "combination");
    // the loading and the print option from their own positions
    d.LCOPT(c, 4) = 1, d.LCPRINT(c) = 1, d.CBOPT(c, 4) = 1, d.CBPRINT(c) = 0;
    case_controls(*rc, c, 0);
    EXPECT_TRUE(rc->ctl.cc.STATIC);
    EXPECT_EQ(rc->ctl.cc.KPRINT, PrintLevel::Heads);
    comb_controls(*rc, c);
    EXPECT_TRUE(rc->ctl.cc.STATIC);
    EXPECT_EQ(rc->ctl.cc.KPRINT, PrintLevel::Cap);

    // each switch from its own position: one at a time off
    for (int k = 1; k <= 3; ++k) {
        d.LCALTOL(c) = k == 1 ? 0 : 31, d.LCAXVAR(c) = k == 2 ? 0 : -34, d.LCEIPRV(c) = k == 3 ? 0 : 35;
        d.CBALTOL(c) = k == 1 ? 0 : 41, d.CBAXVAR(c) = k == 2 ? 0 : 44, d.CBEIPRV(c) = k == 3 ? 0 : -45;
        for (bool comb : {false, true}) {
            if (comb)
                comb_controls(*rc, c);
            else
                case_controls(*rc, c, 0);
            const CaseRecord& cc = rc->ctl.cc;
            EXPECT_EQ(cc.KALTOL, k != 1) << k << comb;
            EXPECT_EQ(cc.KAXVAR, k != 2) << k << comb;
            EXPECT_EQ(cc.KEIPRV, k != 3) << k << comb;
        }
    }

    // a processor limit below 1 means automatic
    d.LCOPT(c, 3) = -2;
    d.CBOPT(c, 3) = -5;
    case_controls(*rc, c, 0);
    EXPECT_EQ(rc->ctl.cc.NPROCL, 0);
    comb_controls(*rc, c);
    EXPECT_EQ(rc->ctl.cc.NPROCL, 0);
}

}  // namespace
}  // namespace tolve
