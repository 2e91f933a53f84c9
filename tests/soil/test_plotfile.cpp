// The plot data file: the formatted file of a two-dimensional English and a
// three-dimensional SI run compared character for character with the file
// that a reference Fortran compiler wrote from the same items; the
// unformatted file read back record by record into the formatted items; the
// structure of the records; the nodal springs; the failures and edges.
//
// The expected files in tests/soil/data were produced by
// tests/soil/data/make_plotfiles.sh: the disabled test at the end writes the
// unformatted files, and plotfmt.f90, whose layouts were written from the
// file's description, reads them and writes the formatted files.  Rerun the
// script when a case changes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "core/numeric.h"
#include "io/format.h"
#include "plot_fixture.h"
#include "soil/pysoil.h"
#include "support/rows.h"
#include "support/rundir.h"

namespace tolve {
namespace {

std::vector<std::string> lines(const std::string& s) {
    std::vector<std::string> out;
    std::size_t a = 0;
    for (std::size_t b; (b = s.find('\n', a)) != std::string::npos; a = b + 1) out.push_back(s.substr(a, b - a));
    return out;
}

std::string slurp(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string data_dir() { return std::string(TOLVE_SOURCE_DIR) + "/tests/soil/data/"; }

/// The formatted file rebuilt from the items of the unformatted records,
/// walking the record structure (run header; per pile kinds 0 to 3).
std::string rebuild(const test::Records& rs) {
    io::Unit u;
    u.open_memory();
    std::size_t k = 0;
    auto next = [&]() -> const std::string& { return rs.recs.at(k++); };
    test::Items hd(next());
    const int ngrp = hd.i4(), idim = hd.i4(), iunit = hd.i4();
    plt::triple(u, false, ngrp, idim, iunit);
    while (k < rs.recs.size()) {
        test::Items t(next());
        const int p = t.i4(), cnt = t.i4(), kind = t.i4();
        plt::triple(u, false, p, cnt, kind);
        auto row = [&](int n) {
            test::Items r(next());
            std::vector<double> v;
            for (int j = 0; j < n; ++j) v.push_back(r.r8());
            EXPECT_TRUE(r.done());
            plt::row(u, false, v);
        };
        if (kind == 0) {
            row(1);
            for (int j = 0; j < (idim == 3 ? 4 : 3); ++j) row(idim == 3 ? 3 : 2);
            for (int i = 1; i <= cnt; ++i) {
                test::Items nd(next());
                const int ii = nd.i4();
                plt::node(u, false, ii, nd.r8());
                row(idim == 3 ? 6 : 4);
            }
            continue;
        }
        for (int i = 1; i <= cnt; ++i) {
            test::Items nd(next());
            const int ii = nd.i4();
            plt::node(u, false, ii, nd.r8());
            test::Items h(next());
            const int flag = h.i4(), n = h.i4();
            if (kind == 1)
                plt::triple(u, false, flag, n, h.i4());
            else
                plt::pair(u, false, flag, n);
            EXPECT_TRUE(h.done());
            for (int j = 1; j <= n; ++j) {
                test::Items pt(next());
                const int jj = pt.i4();
                const double y = pt.r8();
                plt::point(u, false, jj, y, pt.r8());
                EXPECT_TRUE(pt.done());
            }
        }
    }
    return std::string(u.memory_bytes());
}

struct Case {
    const char* name;
    std::unique_ptr<test::PlotRun> (*make)();
};
const Case kCases[] = {{"plot_2d_english", test::english_2d}, {"plot_3d_si", test::si_3d}};

TEST(PlotFile, FormattedAgainstReferenceAndUnformattedReadBack) {
    for (const Case& cs : kCases) {
        int st = 0;
        const std::string text = cs.make()->write(false, st);
        EXPECT_EQ(st, 0) << cs.name;
        const std::string bin = cs.make()->write(true, st);
        EXPECT_EQ(st, 0) << cs.name;
        const test::Records rs(bin);
        ASSERT_TRUE(rs.ok) << cs.name;
        EXPECT_EQ(rs.recs.size(), lines(text).size()) << cs.name;  // one record per line
        EXPECT_EQ(rebuild(rs), text) << cs.name;
        const std::string want = slurp(data_dir() + cs.name + ".txt");
        ASSERT_FALSE(want.empty()) << cs.name;
        const auto a = lines(text), b = lines(want);
        ASSERT_EQ(a.size(), b.size()) << cs.name;
        for (std::size_t k = 0; k < a.size(); ++k) ASSERT_EQ(a[k], b[k]) << cs.name << " line " << k + 1;
    }
}

/// The records of one kind of one pile, parsed from the unformatted file.
struct Curve {
    int node = 0, flag = 0, kind = 0;
    double x = 0;
    std::vector<std::pair<double, double>> pts;
};
std::vector<Curve> curves_of(const test::Records& rs, int pile, int kind) {
    std::vector<Curve> out;
    std::size_t k = 1;
    test::Items hd(rs.recs[0]);
    hd.i4();
    const int idim = hd.i4();
    while (k < rs.recs.size()) {
        test::Items t(rs.recs[k++]);
        const int p = t.i4(), cnt = t.i4(), kd = t.i4();
        if (kd == 0) {
            k += 4 + (idim == 3 ? 1 : 0) + 2 * cnt;
            continue;
        }
        for (int i = 1; i <= cnt; ++i) {
            Curve c;
            test::Items nd(rs.recs[k++]);
            c.node = nd.i4();
            c.x = nd.r8();
            test::Items h(rs.recs[k++]);
            c.flag = h.i4();
            const int n = h.i4();
            c.kind = kd == 1 ? h.i4() : 0;
            for (int j = 0; j < n; ++j) {
                test::Items pt(rs.recs[k++]);
                pt.i4();
                const double y = pt.r8();
                c.pts.emplace_back(y, pt.r8());
            }
            if (p == pile && kd == kind) out.push_back(c);
        }
    }
    return out;
}

TEST(PlotFile, ThreeDigitExponentsKeepTheirLetterOrAreAsterisks) {
    // 1PG15.8 holds 7.20000000E-218 but not its negative (a head coordinate
    // of -6.0E-219 ft in inches): asterisks, never -7.20000000-218
    io::Unit u;
    u.open_memory();
    const double row[] = {7.2e-218, -7.2e-218, 1.0e100, -1.0e100, -9.9e99};
    plt::row(u, false, row);
    plt::point(u, false, 3, -7.2e-218, 7.2e-218);
    EXPECT_EQ(std::string(u.memory_bytes()),
              std::string(10, ' ') + " 7.20000000E-218 *************** 1.00000000E+100 *************** "
                                     "-9.90000000E+99\n"
                                     "         3 *************** 7.20000000E-218\n");
}

TEST(PlotFile, StructureOfTheRecords) {
    int st = 0;
    auto r2 = test::english_2d();
    const test::Records e2(r2->write(true, st));
    ASSERT_EQ(st, 0);
    const auto py = curves_of(e2, 1, 1);
    ASSERT_EQ(py.size(), 11u);  // PLTNINC 10: 11 nodes
    // the head 2 ft above the ground: the first increment's middle is at the
    // ground line, so node 1 has no curve; the others carry 33 points
    EXPECT_EQ(py[0].flag, 0);
    EXPECT_TRUE(py[0].pts.empty());
    for (std::size_t i = 1; i < py.size(); ++i) {
        EXPECT_EQ(py[i].flag, 1) << i;
        EXPECT_EQ(py[i].pts.size(), 33u) << i;
        // mirrored through the origin
        for (int k = 0; k < 16; ++k) {
            EXPECT_EQ(py[i].pts[k].first, -py[i].pts[32 - k].first);
            EXPECT_EQ(py[i].pts[k].second, -py[i].pts[32 - k].second);
        }
        EXPECT_EQ(py[i].pts[16].first, 0.0);
    }
    EXPECT_EQ(py[2].kind, 1);   // soft clay
    EXPECT_EQ(py[5].kind, 4);   // sand
    EXPECT_EQ(py[10].kind, 3);  // stiff clay (the tip: the last increment's)
    const auto tz = curves_of(e2, 1, 2);
    ASSERT_EQ(tz.size(), 11u);
    EXPECT_EQ(tz[0].flag, 0);
    for (std::size_t i = 1; i < tz.size(); ++i) EXPECT_EQ(tz[i].pts.size(), 19u);
    EXPECT_EQ(curves_of(e2, 1, 3).size(), 0u);  // no torsional records in two dimensions
    // node 9 joins a sand increment (driven: movements to 2.5 in) and a clay
    // one (to 10 in): its spring takes the movements of the shorter curve
    EXPECT_EQ(tz[7].pts[18].first, 2.5);
    EXPECT_EQ(tz[8].pts[18].first, 2.5);
    EXPECT_EQ(tz[9].pts[18].first, 10.0);

    auto r3 = test::si_3d();
    const test::Records e3(r3->write(true, st));
    ASSERT_EQ(st, 0);
    const auto py3 = curves_of(e3, 1, 1);
    ASSERT_EQ(py3.size(), 9u);
    for (std::size_t i = 1; i < py3.size(); ++i) EXPECT_EQ(py3[i].pts.size(), 49u) << i;
    EXPECT_EQ(curves_of(e3, 1, 3).size(), 9u);
    EXPECT_EQ(r3->rc().inp.k.PI, static_cast<double>(3.1415927f));
}

TEST(PlotFile, NodalSprings) {
    int st = 0;
    auto r3 = test::si_3d();
    const test::Records e3(r3->write(true, st));
    RunContext& rc = r3->rc();
    const double h = 12.0 / 8;
    // the half increment of plot increment i, generated as the writer does
    auto half = [&](int i) {
        const double xm = -1 + (i - 0.5) * h;
        auto& w = rc.wk;
        w.NDEPTH(1, 2) += xm - w.NDEPTH(1, 1);
        w.NDEPTH(1, 1) = xm;
        w.NDIST(1, 2) += xm - w.NDIST(1, 1);
        w.NDIST(1, 1) = xm;
        for (int l = 1; l <= rc.soil.SLCNT; ++l) w.LNTOP(1, l) = w.LNBOT(1, l) = 0;
        for (int l = 1; l <= rc.soil.SLCNT; ++l)
            if (xm < rc.soil.SLBOT(l)) {
                w.LNTOP(1, l) = 1;
                for (int m = l; m <= rc.soil.SLCNT; ++m) w.LNBOT(1, m) = 1;
                break;
            }
        rc.soil.NPYPTS = 25;
        test::NodeCols c;
        int s = 0, kf = 0;
        PileBuffer buf;
        Sink sink(buf);
        PYSOIL(rc, tolve::test::Rows(rc, 1), sink, PyUse::PlotFile, 1, 1, c.nodes(), s, kf);
        std::vector<double> f(25);
        for (int k = 1; k <= 25; ++k) f[k - 1] = rc.soil.PYGENP(k) * h / 2;
        return f;
    };
    const auto py = curves_of(e3, 1, 1);
    // node 2: the first below the ground line, only the half increment below it
    {
        const auto below = half(2);
        for (int k = 0; k < 25; ++k) EXPECT_DOUBLE_EQ(py[1].pts[24 + k].second, below[k]) << k;
    }
    // interior nodes: the sum of the two half increments (one deflection list)
    for (int i : {3, 5, 7}) {
        const auto above = half(i - 1), below = half(i);
        for (int k = 0; k < 25; ++k) {
            EXPECT_DOUBLE_EQ(py[i - 1].pts[24 + k].first, rc.inp.PLTYA(k + 1));
            EXPECT_NEAR(py[i - 1].pts[24 + k].second, above[k] + below[k], 1e-12 * (1 + above[k] + below[k]))
                << i << " " << k;
        }
    }
    // the tip node: the last half increment alone
    {
        const auto last = half(8);
        for (int k = 0; k < 25; ++k) EXPECT_DOUBLE_EQ(py[8].pts[24 + k].second, last[k]) << k;
    }
    // the axial tip lies above the mirror of its side curve by the tip curve;
    // the torque tip is symmetric
    const auto tz = curves_of(e3, 1, 2), tq = curves_of(e3, 1, 3);
    const auto& at = tz[8].pts;
    const auto& qt = tq[8].pts;
    for (int m = 1; m <= 9; ++m) {
        EXPECT_EQ(at[9 + m].first, -at[9 - m].first);
        EXPECT_GT(at[9 + m].second + at[9 - m].second, 0.0) << m;
        EXPECT_EQ(qt[9 + m].first, -qt[9 - m].first);
        EXPECT_EQ(qt[9 + m].second, -qt[9 - m].second);
    }
    EXPECT_EQ(at[9].first, 0.0);
    EXPECT_EQ(at[9].second, 0.0);
    // an interior axial spring: the two own curves of one shape add point by point
    const auto& mid = tz[4].pts;
    const auto& up = tz[3].pts;
    EXPECT_GT(mid[18].second, 0.0);
    EXPECT_EQ(mid[18].first, up[18].first);  // drilled-shaft shapes scale with the head width
}

TEST(PlotFile, BatteredPileTakesTheDepthsOfTheAnalysis) {
    // With depths adjusted for batter, an increment of a pile battered by b
    // reaches h cos b deeper, as in the analysis: its springs are those of
    // a vertical pile of the same section and length L cos b, over
    // increments longer by 1 / cos b.
    const double b = 0.3, len = 480;
    const test::SecEnd sec{.D = 24, .A = 452.39, .Iz = 16286};
    // each pile in a run of its own (the axial records change the run's pi)
    auto springs = [&](int kbat, double length, double batter) {
        auto pr = test::english_2d();
        RunContext& rc = pr->rc();
        rc.inp.c.KBATTER = kbat;
        rc.inp.NGRP = 0;
        pr->pile(1, 1, length, 40, 4e6, sec, sec);
        pr->group(1, 1, 0, 12, 0, 0, batter);
        int st = 0;
        const test::Records rs(pr->write(true, st));
        EXPECT_EQ(st, 0);
        return curves_of(rs, 1, 1);
    };
    for (int kbat : {0, 1}) {
        const auto bat = springs(kbat, len, b), ver = springs(kbat, kbat ? len * std::cos(b) : len, 0.0);
        ASSERT_EQ(bat.size(), 11u);
        ASSERT_EQ(ver.size(), 11u);
        const double r = kbat ? std::cos(b) : 1.0;
        for (std::size_t i = 0; i < bat.size(); ++i) {
            ASSERT_EQ(bat[i].pts.size(), ver[i].pts.size()) << kbat << " " << i;
            EXPECT_EQ(bat[i].kind, ver[i].kind) << kbat << " " << i;
            for (std::size_t k = 0; k < bat[i].pts.size(); ++k) {
                const double f = ver[i].pts[k].second;
                EXPECT_NEAR(bat[i].pts[k].first, ver[i].pts[k].first, 1e-12) << kbat << " " << i;
                EXPECT_NEAR(bat[i].pts[k].second * r, f, 1e-9 * (1 + std::fabs(f))) << kbat << " " << i;
            }
        }
    }
}

TEST(PlotFile, InputCurvesAsTheAnalysisReadsThem) {
    // A group on input p-y curves gets them in the plot data file, not the
    // soil layers' criteria: for a whole-pile set at every node below X = 0,
    // for a set serving the layers of type 5 in those layers.  Between the
    // set's two curves the reaction is linear in X at each deflection;
    // times the group's factors and half an increment.
    const double y1[3] = {0, 0.5, 2}, p1[3] = {0, 100, 150};
    const double y2[3] = {0, 1, 4}, p2[3] = {0, 400, 600};
    auto on = [](const double* y, const double* p, double d) {
        for (int j = 1; j < 3; ++j)
            if (d <= y[j]) return p[j - 1] + (d - y[j - 1]) * (p[j] - p[j - 1]) / (y[j] - y[j - 1]);
        return p[2];
    };
    struct Row {
        const char* name;
        int gpyc;      // the group's set: whole pile (1), type 5 layers (-1)
        int layer2;    // soil type of the second layer
    };
    for (const Row& row : {Row{"whole pile", 1, 4}, Row{"type 5 layer", -1, 5}}) {
        auto pr = test::english_2d();
        RunContext& rc = pr->rc();
        rc.inp.NGRP = 0;
        pr->group(1, 1, -20, 20, 36, 0, 0.0);
        rc.wk.GPYC.allocate(5);
        rc.wk.GPYC(1) = row.gpyc;
        rc.inp.c.KPYIN = 1;
        rc.soil.SLTYPE(2) = row.layer2;
        rc.wk.PFAC(1) = 0.8;
        rc.wk.YFAC(1) = 1.25;
        SoilState& so = rc.soil;
        so.PYSETW = 1;
        so.PYNCW(1) = 2;
        so.PYYW(1, 1, 0) = 0;
        so.PYYW(1, 2, 0) = 720;
        for (int c = 1; c <= 2; ++c) {
            so.PYNPW(1, c) = 3;
            for (int j = 1; j <= 3; ++j) {
                so.PYYW(1, c, j) = (c == 1 ? y1 : y2)[j - 1];
                so.PYPW(1, c, j) = (c == 1 ? p1 : p2)[j - 1];
            }
        }
        rc.inp.PLTPYA = 1;
        rc.inp.PLTNPA = 4;
        const double ys[4] = {0.0, 0.25, 1.5, 5.0};
        for (int k = 1; k <= 4; ++k) rc.inp.PLTYA(k) = ys[k - 1];
        int st = 0;
        const test::Records rs(pr->write(true, st));
        ASSERT_EQ(st, 0) << row.name;
        const auto py = curves_of(rs, 1, 1);
        ASSERT_EQ(py.size(), 11u) << row.name;
        const double h = 48, x0 = -20;
        // the increments the set serves, and the half increment of one of them
        auto served = [&](int i) {
            const double xm = x0 + (i - 0.5) * h;
            return row.gpyc > 0 ? xm >= 0 : xm >= 120 && xm < 360;
        };
        auto half = [&](int i, int k) {
            const double xm = x0 + (i - 0.5) * h;
            const double f = (720 - xm) / 720, d = ys[k];
            const double pw = on(y2, p2, d), pu = on(y1, p1, d);
            return 0.8 * (pw - (pw - pu) * f) * h / 2;
        };
        int checked = 0;
        for (int i = 1; i <= 11; ++i) {
            // nodes whose increments the set serves, all of them
            if ((i <= 10 && !served(i)) || (i >= 2 && !served(i - 1))) continue;
            ++checked;
            const Curve& c = py[i - 1];
            EXPECT_EQ(c.kind, 5) << row.name << " " << i;
            ASSERT_EQ(c.pts.size(), 7u) << row.name << " " << i;
            for (int k = 0; k < 4; ++k) {
                const double want = (i <= 10 ? half(i, k) : 0.0) + (i >= 2 ? half(i - 1, k) : 0.0);
                const auto& pt = c.pts[3 + k];
                EXPECT_NEAR(pt.first, 1.25 * ys[k], 1e-12) << row.name << " " << i;
                EXPECT_NEAR(pt.second, want, 1e-9 * (1 + want)) << row.name << " " << i << " " << k;
            }
        }
        EXPECT_GE(checked, 4) << row.name;
    }
}

TEST(PlotFile, AddingCurvesReadsOnlyWithinTheOtherCurve) {
    // the curve that ends first gives the deflections; the other is interpolated
    const double ay[3] = {0, 1, 2}, af[3] = {0, 10, 20};
    const double cy[3] = {0, 2, 4}, cf[3] = {0, 4, 6};
    double oy[3], of[3];
    plt::add_curves(3, ay, af, cy, cf, oy, of);
    EXPECT_EQ(oy[2], 2.0);
    EXPECT_DOUBLE_EQ(of[1], 10 + 2.0);
    EXPECT_DOUBLE_EQ(of[2], 20 + 4.0);
    plt::add_curves(3, cy, cf, ay, af, oy, of);  // order of the two does not matter
    EXPECT_DOUBLE_EQ(of[2], 24.0);
    // equal reach: the lower half increment's deflections
    const double by[3] = {0, 0.5, 2}, bf[3] = {0, 3, 5};
    plt::add_curves(3, ay, af, by, bf, oy, of);
    EXPECT_EQ(oy[1], 0.5);
    EXPECT_DOUBLE_EQ(of[1], 3 + 5.0);
    // repeated deflections (two zero curves) and a non-increasing list
    const double zy[3] = {0, 0, 0}, zf[3] = {0, 0, 0};
    plt::add_curves(3, zy, zf, zy, zf, oy, of);
    for (double v : of) EXPECT_EQ(v, 0.0);
    const double dy[3] = {0, 3, 1}, df[3] = {0, 6, 2};
    plt::add_curves(3, ay, af, dy, df, oy, of);
    for (double v : of) EXPECT_TRUE(std::isfinite(v));
    // one point each: the other curve as the line from the origin
    const double y1[1] = {2}, f1[1] = {8}, y2[1] = {4}, f2[1] = {12};
    plt::add_curves(1, y1, f1, y2, f2, oy, of);
    EXPECT_EQ(oy[0], 2.0);
    EXPECT_DOUBLE_EQ(of[0], 8 + 6.0);
}

TEST(PlotFile, EdgesOfTheOptions) {
    int st = 0;
    // a deflection list of one value: one point record per curve
    auto r = test::si_3d();
    r->rc().inp.PLTNPA = 1;
    r->rc().inp.PLTYA(1) = 0.01;
    const test::Records one(r->write(true, st));
    ASSERT_TRUE(one.ok);
    const auto py = curves_of(one, 1, 1);
    for (std::size_t i = 1; i < py.size(); ++i) {
        ASSERT_EQ(py[i].pts.size(), 1u);
        EXPECT_EQ(py[i].pts[0].first, 0.01);
        EXPECT_TRUE(std::isfinite(py[i].pts[0].second));
    }
    // no plot increments: every group keeps its opening record, counts 0
    for (int ninc : {0, -3}) {
        auto z = test::english_2d();
        z->rc().inp.PLTNINC = ninc;
        const std::string text = z->write(false, st);
        EXPECT_EQ(st, 0);
        const auto l = lines(text);
        // header; per pile: kind 0 with its 4 geometry rows, kinds 1 and 2 empty
        ASSERT_EQ(l.size(), 1u + 2 * (5 + 1 + 1));
        EXPECT_EQ(l[1], "         1         0         0");
        EXPECT_EQ(l[6], "         1         0         1");
        EXPECT_EQ(l[7], "         1         0         2");
    }
}

TEST(PlotFile, TipNodeWithoutALastCurve) {
    // the whole pile above the ground line, the tip exactly on it: no node
    // has a curve, and the tip's header says so
    auto r = test::english_2d();
    r->rc().inp.NGRP = 1;
    r->rc().inp.PLTNINC = 2;
    r->pile(3, 1, 100, 10, 4e6, {.D = 12, .A = 113, .Iz = 1018}, {.D = 12, .A = 113, .Iz = 1018});
    r->group(1, 3, -100, 100, 0, 0, 0);
    int st = 0;
    const test::Records rs(r->write(true, st));
    EXPECT_EQ(st, 0);
    for (int kind : {1, 2}) {
        const auto cv = curves_of(rs, 1, kind);
        ASSERT_EQ(cv.size(), 3u);
        for (const auto& c : cv) {
            EXPECT_EQ(c.flag, 0) << kind << " " << c.node;
            EXPECT_TRUE(c.pts.empty());
        }
    }
}

TEST(PlotFile, SiltTipWithoutCohesionTerm) {
    // a driven pile ending in silt: Qmax = Nq gamma' L A, the cohesion not added
    auto r = test::english_2d();
    SoilState& s = r->rc().soil;
    s.SLTYPE(3) = 7;
    s.SLPHI(5) = s.SLPHI(6) = 30 * std::numbers::pi / 180;
    r->rc().inp.NGRP = 1;
    int st = 0;
    const test::Records rs(r->write(true, st));
    ASSERT_EQ(st, 0);
    const auto tz = curves_of(rs, 1, 2);
    const auto& tip = tz[10].pts;
    // the tip curve at the side curve's movements (power law through Qmax at
    // 0.05 D, read linearly between the default movements)
    const double area = 254.47, gam = (0.035 * 120 + 0.038 * 240 + 0.04 * 96) / 456;
    const double phid = sp(57.296f) * (30 * std::numbers::pi / 180);
    ASSERT_GT(phid, 30.0);  // 57.296 phi lies a little above 30 degrees
    const double nq = 20 + 20 * (phid - 30) / 5, emb = 456, qmax = nq * gam * emb * area;
    const double w[10] = {0, 0.0001, 0.005, 0.01, 0.05, 0.1, 0.2, 0.4, 0.8, 5.0};
    auto q = [&](double z) {
        int i = 1;
        while (i < 9 && w[i] < z) ++i;
        auto at = [&](int j) { return j == 0 ? 0.0 : qmax * std::pow(sp(static_cast<float>(w[j])) / (sp(0.05f) * 30), 0.5); };
        const double w0 = sp(static_cast<float>(w[i - 1])), w1 = sp(static_cast<float>(w[i]));
        return at(i - 1) + (z - w0) * (at(i) - at(i - 1)) / (w1 - w0);
    };
    for (int m = 1; m <= 9; ++m) {
        const double z = tip[9 + m].first;
        EXPECT_NEAR(tip[9 + m].second + tip[9 - m].second, q(z), 1e-6 * qmax) << m;
    }
}

TEST(PlotFile, TipFailureEndsThePilesRecords) {
    // a driven pile ending in clay without cohesion at its tip: status 33
    auto r = test::english_2d();
    SoilState& s = r->rc().soil;
    s.SLC(5) = s.SLC(6) = 0.0;  // the stiff clay
    s.SLE50(5) = s.SLE50(6) = 0.005;
    int st = 0;
    const std::string text = r->write(false, st);
    EXPECT_EQ(st, 33);
    const auto l = lines(text);
    // pile 1's axial records end with the curve header of node 10
    std::size_t k = 0;
    while (k < l.size() && l[k] != "         1        11         2") ++k;
    ASSERT_LT(k, l.size());
    std::size_t next = k;
    while (next < l.size() && l[next] != "         2        10         0") ++next;
    ASSERT_LT(next, l.size());
    const std::size_t last = next - 1;
    EXPECT_EQ(l[last - 1], "        10  408.0000");
    EXPECT_EQ(l[last], "         1        19");
    // the later calls start with the status set: pile 2's axial records stop
    // at its first node with a curve
    std::size_t k2 = k + 1;
    while (k2 < l.size() && l[k2] != "         2        11         2") ++k2;
    ASSERT_LT(k2, l.size());
    EXPECT_EQ(l.size(), k2 + 3);
    EXPECT_EQ(l[k2 + 1], "         1    0.0000");
    EXPECT_EQ(l[k2 + 2], "         1        19");
}

// Writes the unformatted files of the cases for tests/soil/data/make_plotfiles.sh.
TEST(PlotFile, ADeflectionListThatFallsBackIsTakenInAscendingOrder) {
    // The wharf bent's p-y curves at deflections given out of order: a
    // node's spring reads one half increment's curve at the other's
    // deflections along a rising list, and gave 2119.15 lb at 0.0038 in
    // where the sorted list gives 2819.76.  The list is sorted and the echo
    // says so.
    const std::string wharf = test::slurp(std::string(TOLVE_SOURCE_DIR) + "/examples/wharf_bent_2d_english.inp");
    const auto with = [&](const char* list) {
        const std::size_t at = wharf.find("* PLOT DATA FILE OPTIONS");
        return wharf.substr(0, at) + "* PLOT DATA FILE OPTIONS\n10 1 0\n6\n" + list;
    };
    std::string plt[2], echo[2];
    for (int k = 0; k < 2; ++k) {
        test::RunDir dir("plotorder");
        ASSERT_EQ(dir.run(with(k == 0 ? "0.0038010252\n0.00019947071\n8.9795932E-05\n0.00010686497\n0.1\n0.5\n"
                                       : "8.9795932E-05\n0.00010686497\n0.00019947071\n0.0038010252\n0.1\n0.5\n")),
                  0);
        plt[k] = dir.read(kRecPlotData);
        echo[k] = dir.read(6);
    }
    ASSERT_GT(plt[1].size(), 1000u);
    EXPECT_EQ(plt[0], plt[1]);
    const std::string warning =
        "     PLOT DATA FILE OPTIONS: DEFLECTION 2 IS BELOW DEFLECTION 1;\n"
        "     THE P-Y CURVES OF THE PLOT DATA FILE TAKE THE DEFLECTIONS IN ASCENDING ORDER.\n";
    EXPECT_NE(echo[0].find(warning), std::string::npos);
    EXPECT_EQ(echo[1].find("ASCENDING ORDER"), std::string::npos);
}

TEST(PlotFile, DISABLED_DumpUnformatted) {
    const char* dir = std::getenv("TOLVE_PLOT_DUMP");
    ASSERT_NE(dir, nullptr);
    for (const Case& cs : kCases) {
        int st = 0;
        const std::string bin = cs.make()->write(true, st);
        std::ofstream out(std::string(dir) + "/" + cs.name + ".bin", std::ios::binary);
        out << bin;
    }
}

}  // namespace
}  // namespace tolve
