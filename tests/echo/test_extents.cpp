// A model at the full extents of the echo's tables: 2500 pile groups (the
// cap's own member at 2501), 50 pile types of 20 segments each, 100 cross
// sections, 20 soil layers.  Run under the address sanitizer, it shows that
// every table is written and read within its bounds.
#include <gtest/gtest.h>

#include "echo_fixture.h"
#include "core/numeric.h"
#include "soil/section.h"

namespace tolve {
namespace {

using test::EchoFix;

TEST(EchoExtents, FullModel) {
    EchoFix f(1, 3);
    InputData& d = f.d();
    d.c.ICTRL9 = 1;
    d.c.KAXUSR = d.c.KTRUSR = 1;
    d.c.IGRPRED = 2;
    d.NAXCRV = d.NTRCRV = 1;
    d.UAXNPT(1) = d.UTRNPT(1) = 2;
    d.UAXD(1, 2) = d.UTRA(1, 2) = 1, d.UAXP(1, 2) = d.UTRM(1, 2) = 100;
    for (int s = 1; s <= 100; ++s) {
        if (s % 10 == 0) {
            const int k = f.nonlinear(2, 30, 3e6);
            d.NNLA = k;
            d.NLANC(k, 1) = d.NLANC(k, 2) = 1;
            d.NLANPT(k, 1, 1) = d.NLANPT(k, 2, 1) = 2;
        } else {
            f.elastic(12 + 0.1 * s, 0, 0, 4e6, 1e6, 1e6, 10 + 0.1 * s);
        }
    }
    for (int p = 1; p <= 50; ++p) {
        const int t = f.type(p % 2 + 1, 600, 200, {});
        for (int j = 1; j <= 20; ++j) {
            d.PPFROM(t, j) = 30.0 * (j - 1), d.PPTO(t, j) = 30.0 * j;
            d.PPSECT(t, j) = (p + j) % 100 + 1;
        }
        d.NSEG(t) = 20;
    }
    for (int g = 1; g <= MXGRP; ++g) {
        f.group3(g % 50 + 1, 0, 36.0 * (g % 50), 36.0 * (g / 50));
        f.wk().GRPINT3(g, 5) = f.wk().GRPINT3(g, 6) = 1;  // user head curves
    }
    for (int L = 1; L <= MXSOIL; ++L)
        f.layer(L % 14 + 1, 60.0 * (L - 1), 60.0 * L, {.gam = 0.04, .c = 5, .phi = 30, .k = 50, .er = 1e5, .e50 = 0.01, .rqd = 50, .fs = 5, .qt = 50},
                {.gam = 0.04, .c = 5, .phi = 30, .k = 50, .er = 1e5, .e50 = 0.01, .rqd = 50, .fs = 5, .qt = 50});
    d.c.KPYIN = 1, d.NPYSET = 1, d.PYNCRV(1) = 1, d.PYNPT(1, 1) = 2;  // for the user-curve layers
    for (int g = 1; g <= MXGRP; ++g) f.wk().GRPINT3(g, 4) = -1;
    ASSERT_EQ(f.echo(), 0);
    const WorkArrays& w = f.wk();
    EXPECT_EQ(d.NGRP, MXGRP);
    EXPECT_EQ(w.GNPIL(MXGRP1), 1.0);
    EXPECT_EQ(w.GXCOR(MXGRP1), f.e().CAPHEAD);
    EXPECT_EQ(f.so().SEGCNT(51), 1);  // the cap's own member after 50 types
    EXPECT_EQ(f.so().SEGTOP(50, 21), sp(1.2f) * 600);
    EXPECT_EQ(f.so().SLCNT, MXSOIL);
    EXPECT_EQ(f.so().SLNPT, 40);
    EXPECT_EQ(f.e().MCSETN, 20);
    EXPECT_EQ(w.GLSC(MXGRP), 1);
    EXPECT_GT(SECDIAM(f.rc(), MXGRP, w.GPROP(MXGRP), 599.0), 0.0);
    const auto lines = f.echo_lines();
    EXPECT_TRUE(test::has_line(lines, "             2500           1.0000       1.0000 "));
}

}  // namespace
}  // namespace tolve
