// The report blocks of the stiffness estimation and the pushover against
// reference texts that a reference Fortran compiler wrote from the same
// FORMATs and values (data/stiffness_ref.f90): pounds, kips and SI in the
// plane model and in space.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "stiffness/capflex.h"
#include "stiffness/capstfhd.h"
#include "stiffness/captstf.h"
#include "stiffness/pushtab.h"
#include "stiffness/stf_fixture.h"
#include "support/rundir.h"

namespace tolve {
namespace {

std::string ref(const std::string& name) {
    return test::slurp(std::string(TOLVE_SOURCE_DIR) + "/tests/stiffness/data/" + name);
}

double spring(double d) { return 30.0 + 4.0 * d; }

/// The groups whose matrices the reference texts print.
void plane_group(test::StfPiles& s) {
    s.type(1, 40.0, 8, 3.0e6, 2.0e6);
    s.pile(1, 1, 0.0, -1.5, 0.0, 2, 0.0, 1, 0.0, spring, 4.0e5);
    s.pile(2, 1, 0.0, 1.5, 0.0, 1, 0.0, 1, 0.0, spring, 4.0e5);
    s.rc.wk.GNPIL(2) = 3.0;
}
void space_group(test::StfPiles& s) {
    s.type(1, 40.0, 8, 3.0e6, 2.0e6, 0.6);
    for (int p = 1; p <= 3; ++p) {
        s.pile(p, 1, 0.3 * p, 1.5 * p - 4.0, 2.0 - 0.7 * p, p, 2.0e6, 4 - p, 3.0e6, spring,
               1.0e5 * p, 2.0e4, 1.0e3 * p);
        s.rc.wk.GALPHA(p) = 0.3 * p;
        s.rc.wk.GBETA(p) = 1.2 + 0.05 * p;
        s.rc.wk.GTHETA(p) = 0.1 * p;
    }
}

struct Setting {
    const char* name;
    int idim, iunit, kips;
    int hd_method;          // method of the heading
    double method, code;    // items 1 and 2 of the control block in the level table
    int diag;               // diagonal stiffness estimation
    int nl;                 // levels of the flexibility records
    const char* flex;       // flexibility records, one per line (all levels of dof 1, then 2, ...)
    int h, pnl;             // point of the point table and its levels
    const char* points;     // point records
};

const Setting kSettings[] = {
    {"lbs2d", 2, 1, 0, 0, 1, 6, 0, 2,
     "1 2.44140625e-04 1.52587890625e-05 0\n2 4.8828125e-04 1.52587890625e-05 0\n"
     "1 0 6.103515625e-05 0\n2 0 1.220703125e-04 0\n"
     "1 0 0 9.5367431640625e-07\n2 0 0 1.9073486328125e-06\n",
     3, 2,
     "1 5000.0 1.0e-3 2.0e-4 -3.0e-6\n1 2.0e-7 4.0e-8 -6.0e-10\n"
     "-2 0 0 0 0\n-2 0 0 0\n"},
    {"kips3d", 3, 1, 1, 1, 1, 2, 0, 1,
     "1 9.765625e-04 0 0 0 0 0\n1 6.103515625e-05 4.8828125e-04 0 0 0 0\n1 0 0 1.0 0 0 0\n"
     "1 0 0 0 9.5367431640625e-07 0 0\n1 0 0 0 0 4.76837158203125e-07 0\n"
     "1 0 0 0 0 0 2.384185791015625e-07\n",
     4, 2,
     "1 2.5e6 1.0e-4 2.0e-4 3.0e-4 4.0e-6 5.0e-6 6.0e-6\n"
     "1 4.0e-11 8.0e-11 1.2e-10 1.6e-12 2.0e-12 2.4e-12\n"
     "2 5.0e6 2.0e-4 4.0e-4 6.0e-4 8.0e-6 1.0e-5 1.2e-5\n"
     "2 4.0e-11 8.0e-11 1.2e-10 1.6e-12 2.0e-12 2.4e-12\n"},
    {"si3d", 3, 2, 0, 0, 0, 0, 1, 1,
     "1 0.125 0.5 0 0 0 0\n1 0 0.0625 0 0 0 0\n1 0 0 0.03125 0 0 0\n"
     "1 0 0 0 0.00390625 0 0\n1 0 0 0 0 0.001953125 0\n1 0 0 0 0 0 0.0009765625\n",
     1, 1,
     "1 250.0 0.002 0.0001 0 0 0 1.0e-5\n1 8.0e-6 4.0e-7 0 0 0 4.0e-8\n"},
    {"kips2d", 2, 1, 1, 1, 1, 1, 1, 1,
     "1 9.765625e-04 0 0\n1 0 1.0 0\n1 0 0 1.52587890625e-05\n",
     1, 1,
     "1 12000.0 0.0024 0.0006 -1.0e-5\n1 2.0e-7 5.0e-8 -8.3333333333333e-10\n"},
    // a not-estimated component in SI keeps 1.0 in the plane model's copy too
    {"si2d", 2, 2, 0, 1, 1, 2, 0, 1,
     "1 4.8828125e-04 0 0\n1 0 1.0 0\n1 1.220703125e-04 0 7.62939453125e-06\n",
     3, 2,
     "1 4000.0 1.0e-4 2.0e-5 3.0e-6\n1 2.5e-8 5.0e-9 7.5e-10\n"
     "2 8000.0 2.0e-4 4.0e-5 6.0e-6\n2 2.5e-8 5.0e-9 7.5e-10\n"},
    // two components not estimated at the first level, none at the second
    {"lbs3d", 3, 1, 0, 0, 1, 3, 1, 2,
     "1 0.00390625 0.5 0 0 0 0\n2 0.001953125 0 0 0 0 0\n"
     "1 0 0.001953125 0 0 0 0\n2 0 0.0009765625 0 0 0 0\n"
     "1 0 0 1.0 0 0 0\n2 0 0 0.000244140625 0 0 0\n"
     "1 0 0 0 9.5367431640625e-07 0 0\n2 0 0 0 4.76837158203125e-07 0 0\n"
     "1 0 0 0 0 1.0 0\n2 0 0 0 0 2.384185791015625e-07 0\n"
     "1 0 0 0 0 0 2.384185791015625e-07\n2 0 0 0 0 0 1.1920928955078125e-07\n",
     5, 2,
     "1 7.5e5 1.0e-4 -2.0e-4 3.0e-4 -4.0e-6 5.0e-6 -6.0e-6\n"
     "1 1.3e-10 -2.6e-10 4.0e-10 -5.3e-12 6.6e-12 -8.0e-12\n"
     "-2 0 0 0 0 0 0 0\n-2 0 0 0 0 0 0\n"},
};

void labels(RunContext& rc, const Setting& s) {
    rc.inp.c.IUNIT = s.iunit;
    rc.inp.c.ICTRL20 = s.kips;
    rc.inp.ULRFOR = s.iunit == 2 ? " KN" : (s.kips == 1 ? "KIP" : "LBS");
    rc.inp.ULLEN.assign(s.iunit == 2 ? std::string_view(" M") : std::string_view("IN"));
    rc.inp.ULSLASH = std::string(1, '/');
    rc.inp.ULDASH = std::string(1, '-');
    rc.inp.ULRAD = "RAD";
}

TEST(ReferenceTexts, StiffnessEstimationAndPushoverBlocks) {
    const double load[6] = {1234.5, -2.5e4, 3.75e-3, 1.0e6, -7.0e5, 42.0};
    const double disp[6] = {0.0125, -3.5e-4, 1.2e-6, 2.0e-5, -4.0e-7, 0.0};
    for (const Setting& s : kSettings) {
        test::StfPiles g(s.idim);
        RunContext& rc = g.rc;
        if (s.idim == 2)
            plane_group(g);
        else
            space_group(g);
        labels(rc, s);
        rc.units[kCapStiff].open_memory();
        for (int u : {10, 14, 16, 18}) rc.units[u].clear_memory();
        double lev[26] = {0, 0.5, 1.0, s.method, s.code};
        const int ncomp = s.idim == 2 ? 3 : 6;

        CAPSTFHD(rc, s.hd_method, s.idim);
        CAPDLOUT(rc, 2, s.idim, 1, 0.5, 0.0123, 0.0125, lev, load, disp);
        g.c.dir.write(15, s.flex);
        const double fac[26] = {0, 0.25, 1.0};
        CAPSTFRS(rc, 1, s.diag, s.nl, ncomp, 6, fac);
        PUSHHD(rc);
        g.c.dir.write(16, s.points);
        int open12 = 0;
        PUSHTAB(rc, CapRoleKind::Flexibility, s.h, s.pnl, s.idim, ncomp, open12);
        CaseRecord& cc = rc.ctl.cc;
        cc.ICASE = 1;
        cc.TGCOMP = 0.0123;
        cc.TGDEFL = 0.0125;
        for (int k = 1; k <= 25; ++k) cc.STLEV[k] = lev[k];
        double K[36] = {};
        CAPTSTF(rc, 1, 2, 2, 1.0, 1.0, load, disp, K);

        for (int u : {10, 14, 16, 18, 24}) {
            const std::string file = std::string(s.name) + ".u" + std::to_string(u);
            EXPECT_EQ(std::string(rc.units[u].memory_bytes()), ref(file)) << file;
        }
    }
}

/// Writes the matrices of the two groups with 17 digits as the include file
/// of the reference program (data/stiffness_ref_keq.inc), to the file that
/// TOLVE_KEQ_DUMP names; run by data/make_reference.sh.
TEST(ReferenceTexts, DISABLED_DumpGroupMatrices) {
    const char* file = std::getenv("TOLVE_KEQ_DUMP");
    ASSERT_NE(file, nullptr);
    std::FILE* o = std::fopen(file, "w");
    ASSERT_NE(o, nullptr);
    std::fputs("! the matrices at the origin of the test's plane and space groups, as the\n"
               "! equivalent-stiffness computation forms them (17 digits)\n",
               o);
    for (int idim : {2, 3}) {
        test::StfPiles g(idim);
        if (idim == 2)
            plane_group(g);
        else
            space_group(g);
        for (int u : {24, 14, 16, 18}) g.rc.units[u].open_memory();
        double K[36] = {};
        const double z[6] = {};
        CAPTSTF(g.rc, 1, 2, 2, 1.0, 1.0, z, z, K);
        const int n = idim == 2 ? 3 : 6;
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                std::string v(32, '\0');
                v.resize(static_cast<std::size_t>(std::snprintf(v.data(), v.size(), "%.17e", K[6 * j + i])));
                v[v.find('e')] = 'd';  // a double precision constant
                std::fprintf(o, "keq%d(%d, %d) = %s\n", idim, i + 1, j + 1, v.c_str());
            }
    }
    ASSERT_EQ(std::fclose(o), 0);
}

}  // namespace
}  // namespace tolve
