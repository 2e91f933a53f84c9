// The result writers of the model in space against reference texts that a
// reference Fortran compiler wrote from the writers' FORMATs and item
// layouts (tests/report/data/report_ref.f90, on the same fixtures): the
// pushover point's cap table, the analysis and envelope writer's report,
// summary, completion and case summary lines, the pushover point's
// extreme-value tables and hinge table.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "control/ctl_fixture.h"
#include "input/readinp.h"
#include "report/capout.h"
#include "report/envewr.h"
#include "report/envewrp.h"

#ifndef TOLVE_SOURCE_DIR
#define TOLVE_SOURCE_DIR "."
#endif

namespace tolve {
namespace {

using test::CtlCase;

/// The sections of a reference file: a line "#key" opens each.
std::map<std::string, std::string> sections(const std::string& file) {
    std::map<std::string, std::string> out;
    std::istringstream in(test::slurp(std::string(TOLVE_SOURCE_DIR) + "/tests/report/data/" + file));
    std::string line, key;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '#') {
            key = line.substr(1);
            out[key];
            continue;
        }
        out[key] += line + "\n";
    }
    return out;
}

/// A unit's text as the file holds it after close-down (a line left open,
/// the memory's bytes ending without a newline, is ended there).
std::string closed(const RunContext& rc, int unit) {
    std::string t(rc.units[unit].memory_bytes());
    if (!t.empty() && t.back() != '\n') t += "\n";
    return t;
}

/// English units with forces in kips, or SI: labels and column titles.
void unit_system(RunContext& rc, bool si) {
    rc.inp.c.IUNIT = si ? 2 : 1;
    rc.inp.c.ICTRL20 = si ? 0 : 1;
    UNITLAB(rc, si ? -1 : 1, rc.inp.c.ICTRL20);
    COLTITL(rc, 3);
}

TEST(Writers3D, PushoverCapTableMatchesTheReference) {
    const auto ref = sections("capout.ref");
    const double L[6] = {250000.0, -12345.678, 3.5e-7, 1.8e6, -2.25e5, 0.0};
    const double D[6] = {0.0125, -3.4e-4, 7.5e-9, 1.0e-3, -2.5e-5, 0.0};
    for (const char* sys : {"en", "si"}) {
        for (int idim : {3, 2}) {
            CtlCase c(idim);
            RunContext& rc = c.ctx();
            unit_system(rc, std::string(sys) == "si");
            if (idim == 3)
                CAPOUT(rc, 3, 3, 0.3, L, D);
            else
                CAPOUT(rc, 2, 12, 1.25, L, D);
            const std::string got =
                "== 18\n" + c.text(18) + "== 16\n" + c.text(16) + "== 14\n" + c.text(14);
            EXPECT_EQ(got, ref.at(std::to_string(idim) + "d " + sys)) << sys << " " << idim;
        }
    }
}

/// The fixture of the reference: two pile groups of two increments (30 in
/// or 0.5 m), the second on a user axial curve; pile-top sets, node tables
/// and the cap envelope for the current analysis (e 0), the minimum (1)
/// and the maximum (2), of round values that the scratch file keeps.
struct Fixture {
    CtlCase c{3};
    RunContext& rc = c.ctx();
    static double fe(int e) { return e == 1 ? -0.5 : e == 2 ? 2.0 : 1.0; }
    static double glob(int g, int k, int e) {
        const double s = (k % 2 == 0) ? -1.0 : 1.0;
        double v = k <= 6 ? 0.0625 * g * k * s : k <= 12 ? -1500.0 * g * (k - 6) * s : 2500.0 * g;
        return v * fe(e);
    }
    static double loc(int g, int k, int e) {
        return (k <= 6 ? -0.03125 * g * k : 1250.0 * g * (k - 6)) * fe(e);
    }
    static double nd(int g, int pos, int q, int e) {
        return (100.0 * q + 10.0 * (pos - 4) + g) * (q % 2 ? -1.0 : 1.0) * fe(e);
    }
    explicit Fixture(bool si) {
        unit_system(rc, si);
        c.groups(2);
        c.pile_type(1, si ? 1.0 : 60.0, 2);
        WorkArrays& w = c.wk();
        for (int g = 1; g <= 2; ++g) {
            w.GPROP(g) = 1;
            w.GLSC(g) = g == 2 ? 1 : 0;
            RArr2* P1[3] = {&w.PTCUR1, &w.PTMIN1, &w.PTMAX1};
            RArr2* P2[3] = {&w.PTCUR2, &w.PTMIN2, &w.PTMAX2};
            RArr3* N[3] = {&w.NDCUR, &w.NDMIN, &w.NDMAX};
            for (int e = 0; e < 3; ++e) {
                for (int k = 1; k <= 13; ++k) {
                    (*P1[e])(g, k) = glob(g, k, e);
                    (*P2[e])(g, k) = k <= 12 ? loc(g, k, e) : 0.0;
                }
                for (int pos = 4; pos <= 6; ++pos)
                    for (int q = 1; q <= 29; ++q) (*N[e])(g, pos, q) = nd(g, pos, q, e);
            }
        }
        const double cl[6] = {-6000, 150, -250, 1800, -1200, 60};
        const double cd[6] = {-0.012, 0.0034, -0.0005, 0.0001, -0.0002, 0.00003};
        for (int k = 1; k <= 6; ++k) {
            rc.cap.CAPLMN(k) = cl[k - 1];
            rc.cap.CAPDMN(k) = cd[k - 1];
            rc.cap.CAPLMX(k) = -2.0 * cl[k - 1];
            rc.cap.CAPDMX(k) = -2.0 * cd[k - 1];
        }
        InputData& d = rc.inp;
        for (int j : {2, 9}) d.LCPRT(1, j) = d.LCENVSEL(j) = d.CBENVSEL(j) = 1;
        d.LCENV(1) = 1, d.LCENV(2) = 0, d.LCENV(3) = 1;
        d.CBENV(1) = 1, d.CBENV(2) = 1, d.CBENV(3) = 1;
        rc.ctl.cc.ICASE = 1;
        rc.ctl.cc.KAXVAR = 1;
        rc.cap.ENVPRT = PrintLevel::Cap;
        rc.cap.ENVNOD = 1;
    }
};

TEST(Writers3D, AnalysisAndEnvelopeTablesMatchTheReference) {
    const auto ref = sections("envewr.ref");
    for (const char* sys : {"en", "si"}) {
        for (int call : {0, 1, 2}) {
            Fixture f(std::string(sys) == "si");
            f.rc.ctl.cc.ICOMB = call == 2 ? 1 : 0;
            ENVEWR(f.rc, call, call);
            for (int u : {16, 18, 19, 30}) {
                const std::string key = std::string(sys) + " " + std::to_string(call) +
                                        std::to_string(call) + " " + std::to_string(u);
                EXPECT_EQ(closed(f.rc, u), ref.at(key)) << key;
            }
        }
    }
}

/// The last value of a pile group's pile-top table (the stress in pile
/// axes) stays on an open line, which the next line beginning with an
/// empty line ends; at the close of the file it is ended there.
TEST(Writers3D, LocalStressValueLeftOpenUntilTheNextLine) {
    Fixture f(false);
    f.rc.ctl.cc.ICOMB = 1;
    ENVEWR(f.rc, 2, 2);
    const std::string t(f.rc.units[kResults].memory_bytes());
    // the memory holds the open line without its end
    EXPECT_EQ(t.substr(t.size() - 33), "\n     STR,KIP/IN**2\n       10.000");
    // pile group 1's open stress line is ended by the second group's title
    EXPECT_NE(t.find("     STR,KIP/IN**2\n       5.0000\n\n       * PILE GROUP *     2\n"),
              std::string::npos);
}

TEST(Writers3D, PushoverExtremesAndHingeTableMatchTheReference) {
    const auto ref = sections("envewrp.ref");
    for (const char* sys : {"en", "si"}) {
        Fixture f(std::string(sys) == "si");
        WorkArrays& w = f.c.wk();
        for (int g = 1; g <= 2; ++g)
            for (int pos = 4; pos <= 6; ++pos) {
                w.NDCUR(g, pos, 28) = g == 2 && pos >= 5 ? 1.0 : 0.0;  // one hinge about z
                w.NDCUR(g, pos, 29) = g == 1 && pos == 4 ? 1.0 : 0.0;  // one about y
            }
        f.rc.ctl.cc.KPRINT = PrintLevel::AlongPiles;
        ENVEWRP(f.rc);
        for (int u : {18, 16})
            EXPECT_EQ(closed(f.rc, u), ref.at(std::string(sys) + " " + std::to_string(u)))
                << sys << " " << u;
    }
}

}  // namespace
}  // namespace tolve
