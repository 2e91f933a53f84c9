// The curve listings (head-curve table file, axial curve listing file,
// curve data file) compared character for character with listings that a
// reference Fortran compiler wrote from the same numbers.
//
// The expected files in tests/axial/data were produced by
// tests/axial/data/make_listings.sh: the disabled test below dumps the
// numbers of each case at full precision, and listings.f90, whose layouts
// were written from the listings' descriptions independently of the
// engine's FORMATs, writes them.  Rerun the script when a case changes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "ax_fixture.h"
#include "axial/axbuild.h"
#include "frame/units_conv.h"

namespace {

using namespace tolve;
using test::AxFixture;
using test::LayerEnd;
using test::Section;

struct ListCase {
    const char* name;
    int iunit;
    void (*setup)(AxFixture&);
};

// A driven pile in two clays, its head 1 ft above the ground line.
void clay_driven(AxFixture& f) {
    f.layer(1, 0, 240, {.gam = 0.035, .c = 3, .e50 = 0.02}, {.gam = 0.04, .c = 5, .e50 = 0.02});
    f.layer(3, 240, 1200, {.gam = 0.04, .c = 12, .e50 = 0.007}, {.gam = 0.045, .c = 20, .e50 = 0.005});
    f.pile(1, 1, 480, 4, Section{.D = 18, .A = 254.5, .E = 4e6, .per = 56.55, .GJ = 2e11});
    f.group(1, 1, 0, 12);
}

// A drilled shaft in two sands, SI units, its head below the ground line.
void sand_drilled(AxFixture& f) {
    f.layer(4, 0, 6, {.gam = 8, .phi = 32}, {.gam = 9, .phi = 34});
    f.layer(8, 6, 20, {.gam = 9.5, .phi = 36});
    f.pile(1, 2, 12, 4, Section{.D = 1.2, .A = 1.131, .E = 2.5e7, .per = 3.77, .GJ = 3e6});
    f.group(1, 1, 0.5, 0);
}

const ListCase kCases[] = {{"clay_driven", 1, clay_driven}, {"sand_drilled", 2, sand_drilled}};

// The run of one case: both branches of the load-settlement curve, then
// both passes of the torque-rotation curve, as the input echo calls them.
void run_case(AxFixture& f, int& st) {
    int n = 0;
    HeadVec P, W;
    for (int b : {1, 2}) {
        LSCURVE(f.rc(), 1, b, 1, 1, st, n, P, W);
        if (st != 0) return;
    }
    for (int pass : {1, 2}) {
        TRCURVE(f.rc(), 1, pass, 1, 1, st, n, P, W);
        if (st != 0) return;
    }
}

std::string data_dir() { return std::string(TOLVE_SOURCE_DIR) + "/tests/axial/data/"; }

TEST(AxialListings, MatchTheReferenceListings) {
    for (const ListCase& cs : kCases) {
        AxFixture f(cs.iunit);
        cs.setup(f);
        f.open_units();
        int st = 0;
        run_case(f, st);
        ASSERT_EQ(st, 0) << cs.name;
        for (int u : {20, 27, 34}) {
            const std::string want = AxFixture::slurp(data_dir() + cs.name + ".u" + std::to_string(u));
            ASSERT_FALSE(want.empty()) << cs.name << " unit " << u;
            const std::string got = f.text(u);
            EXPECT_EQ(got, want) << cs.name << " unit " << u;
        }
        EXPECT_EQ(f.text(16), "");
        EXPECT_EQ(f.text(10), "");
    }
}

// ---- the numbers behind the reference listings

void put(std::FILE* o, double x) { std::fprintf(o, "%.17g\n", x); }
void put(std::FILE* o, double a, double b) { std::fprintf(o, "%.17g %.17g\n", a, b); }

void dump_curves(std::FILE* o, const RunContext& rc, const AxCurves& c, int nc, double tf, double zf) {
    std::fprintf(o, "%d\n", nc);
    for (int k = 1; k <= nc; ++k) {
        put(o, CVFT(rc, c.CDEP(k)));
        for (int i = 1; i <= 10; ++i) put(o, c.T(k, i) * tf, c.Z(k, i) / zf);
    }
}

void dump_case(const ListCase& cs, std::FILE* o) {
    AxFixture f(cs.iunit);
    cs.setup(f);
    RunContext& rc = f.rc();
    Sink sink(rc.units);
    const InputData& lab = rc.inp;
    std::fprintf(o, "'%s' '%s' '%s' '%s'\n", lab.ULLEN3.c_str(), lab.ULFOR.c_str(), lab.ULSTRESS.c_str(),
                 lab.ULBIGLEN3.c_str());
    auto w = std::make_unique<AxWork>();
    AxGeom& geo = w->geo;
    AXGEOM(rc, 1, 1, geo);
    std::fprintf(o, "%d\n", geo.N);
    put(o, geo.h);
    std::fprintf(o, "%.17g %.17g %.17g\n", CVFT(rc, geo.L), CVFT(rc, rc.wk.GHEAD(1)), CVFT(rc, rc.wk.GGRND(1)));
    for (int b : {1, 2}) {
        int st = 0, n = 0;
        HeadVec P, W;
        LSCURVE(rc, 1, b, 1, 1, st, n, P, W);
        ASSERT_EQ(st, 0);
        AXPROF(rc, 1, *w);
        const int nl = TZLAYERS(rc, sink, 1, geo, LayerSeries::LoadSettlement, true, w->c, st);
        if (b == 1) dump_curves(o, rc, w->c, nl, 1.0, 1.0);
        TZNODES(rc, sink, 1, geo, 0, w->c, st);
        if (b == 1) dump_curves(o, rc, w->c, geo.N + 1, 1.0, 1.0);
        AxTip tip;
        QWCAP(rc, sink, 1, geo, b == 1 ? uplift_tip_area(rc) : geo.A, tip, st);
        QWSHAPE(geo.kinst, tip.code, tip.qmax, tip.e50, geo.D, geo.Dt, w->c.PHI(geo.N + 1), cs.iunit, w->WTIP,
                w->QTIP);
        if (b == 2)
            for (int i = 1; i <= 10; ++i) put(o, w->QTIP(i), w->WTIP(i));
        AXSEGS(*w);
        const double sgn = b == 1 ? -1 : 1;
        for (int i = 1; i <= 9; ++i) {
            const int col = b == 1 ? 10 - i : 10 + i;
            AXWALK(*w, sgn * rc.wk.LSBMOV(1, col));
            for (int j = 1; j <= geo.N + 1; ++j)
                std::fprintf(o, "%.17g %.17g %.17g\n", j <= geo.N ? geo.L - (j - 1) * geo.h : 0.0,
                             neg(-sgn * w->PN(j)), neg(-sgn * w->WN(j)));
        }
        auto shown = [b](double x) { return b == 1 ? neg(-x) : x; };
        for (int i = 1; i <= 9; ++i) {
            const int col = b == 1 ? 10 - i : 10 + i;
            std::fprintf(o, "%.17g %.17g %.17g %.17g\n", shown(rc.wk.LSTLOAD(1, col)),
                         shown(rc.wk.LSTMOV(1, col)), shown(rc.wk.LSBMOV(1, col)),
                         shown(rc.wk.LSBLOAD(1, col)));
        }
    }
    const double r = geo.D / 2;
    for (int pass : {1, 2}) {
        int st = 0, n = 0;
        HeadVec T, R;
        TRCURVE(rc, 1, pass, 1, 1, st, n, T, R);
        ASSERT_EQ(st, 0);
        if (pass == 1) {
            const int nl = TZLAYERS(rc, sink, 1, geo, LayerSeries::Torsional, true, w->c, st);
            dump_curves(o, rc, w->c, nl, r, r);
        }
        const double wt[9] = {0.0001f, 0.001f, 0.005f, 0.01f, 0.05f, 0.1f, 0.5f, 1.0f, 2.0f};
        for (int k = 1; k <= 9; ++k) {
            const double th = (cs.iunit == 2 ? wt[k - 1] * double(0.0254f) : wt[k - 1]) / r;
            if (pass == 1)
                std::fprintf(o, "%.17g %.17g %.17g %.17g\n", neg(T(k)), neg(R(k)), neg(th), 0.0);
            else
                std::fprintf(o, "%.17g %.17g %.17g %.17g\n", T(k), R(k), th, 0.0);
        }
    }
}

// Run by make_listings.sh; writes <dir>/<case>.dat for every case.
TEST(AxialListings, DISABLED_DumpNumbers) {
    const char* dir = std::getenv("TOLVE_LISTING_DUMP");
    ASSERT_NE(dir, nullptr);
    for (const ListCase& cs : kCases) {
        const std::string path = std::string(dir) + "/" + cs.name + ".dat";
        std::FILE* o = std::fopen(path.c_str(), "w");
        ASSERT_NE(o, nullptr);
        dump_case(cs, o);
        std::fclose(o);
    }
}

}  // namespace
