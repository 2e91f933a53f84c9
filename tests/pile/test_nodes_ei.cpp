// Node tables of distributed load and soil movement, and the secant
// flexural rigidity from moment-curvature data.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "pile/eisecant.h"
#include "pile/nodes.h"
#include "pile/pile_fixture.h"
#include "soil/pysoil.h"
#include "soil/section.h"
#include "support/rows.h"
#include "support/spare_routines.h"

namespace tolve {
namespace {

constexpr double kPi = 3.141592653589793;

struct PileNodes : ::testing::Test {
    std::unique_ptr<RunContext> rc = test::pile_context();
    // group g on pile type 1: n increments of h, head at `head`
    void pile(int g, double head, double h, int n) {
        rc->soil.INCCNT(1) = n;
        rc->soil.TYPLEN(1) = n * h;
        rc->wk.GPROP(g) = 1;
        rc->wk.GHEAD(g) = rc->wk.GXCOR(g) = head;
        for (int m = 1; m <= n + 1; ++m) rc->wk.NDIST(g, m) = rc->wk.NDEPTH(g, m) = head + (m - 1) * h;
    }
};

TEST_F(PileNodes, TableInterpolationAtTheNodes) {
    const int g = 2;
    pile(g, 10.0, 1.0, 6);  // nodes 0..6 below the head
    // rows at depths 1, 2, 2 + 4e-6, 4.5 (a step just below 2), nothing
    // above 1 or below 4.5; node 3 lies exactly on the upper row of the
    // step, node 4 between the two rows of the step
    const double D[4] = {1, 2, 2 + 4e-6, 4.5}, V[4] = {10, 20, 30, 55};
    rc->wk.NDIST(g, 4) = 10.0 + 2 + 2e-6;
    rc->wk.NDLNOD(g) = 4;
    rc->wk.NSMNOD(g) = 4;
    for (int j = 1; j <= 4; ++j) {
        rc->wk.DLDEP(g, j) = rc->wk.SMDEP(g, j) = D[j - 1];
        rc->wk.DLVALY(g, j) = V[j - 1];
        rc->wk.DLVALZ(g, j) = -V[j - 1];
        rc->wk.SMVALY(g, j) = 2 * V[j - 1];
        rc->wk.SMVALZ(g, j) = 3 * V[j - 1];
    }
    RowVec v;
    PROFNODE(*rc, g, NodeTable::LoadY, node_view(v.data()));
    const double want[7] = {0, 10, 20, 25, 50, 0, 0};
    for (int m = 1; m <= 7; ++m) EXPECT_NEAR(v(node_row(m)), want[m - 1], 1e-4) << m;
    EXPECT_EQ(v(node_row(3)), 20);
    EXPECT_EQ(v(node_row(4)), 25);
    PROFNODE(*rc, g, NodeTable::LoadZ, node_view(v.data()));
    EXPECT_EQ(v(node_row(4)), -25);
    PROFNODE(*rc, g, NodeTable::MoveY, node_view(v.data()));
    EXPECT_EQ(v(node_row(3)), 40);
    PROFNODE(*rc, g, NodeTable::MoveZ, node_view(v.data()));
    EXPECT_NEAR(v(node_row(5)), 150, 1e-3);

    // no rows: zero; one row: only a node at its depth
    rc->wk.NDLNOD(g) = 0;
    v.fill(7);
    PROFNODE(*rc, g, NodeTable::LoadY, node_view(v.data()));
    for (int m = 1; m <= 7; ++m) EXPECT_EQ(v(node_row(m)), 0.0);
    rc->wk.NDLNOD(g) = 1;
    rc->wk.DLDEP(g, 1) = 4;
    PROFNODE(*rc, g, NodeTable::LoadY, node_view(v.data()));
    EXPECT_EQ(v(node_row(5)), 10);
    EXPECT_EQ(v(node_row(3)), 0);

    NODZERO(*rc, g, node_view(v.data()));
    for (int m = 1; m <= 7; ++m) EXPECT_EQ(v(node_row(m)), 0.0);
}

TEST_F(PileNodes, SoilMovementIntoPileAxes) {
    rc->inp.NJ2PT = 2;
    rc->inp.J2DEP(1) = 0, rc->inp.J2DEP(2) = 10;
    rc->inp.J2MY(1) = 1, rc->inp.J2MY(2) = 2;
    rc->inp.J2MZ(1) = 3, rc->inp.J2MZ(2) = 4;
    rc->inp.c.IDIM = 3;
    // vertical pile: plan angle and twist alone
    const int g = 1;
    rc->wk.GBETA(g) = kPi / 2;
    rc->wk.GALPHA(g) = 0.3;
    rc->wk.GTHETA(g) = 0.2;
    DLOADLOC(*rc, tolve::test::Rows(*rc, g), g);
    const double c = std::cos(0.5), s = std::sin(0.5);
    EXPECT_EQ(rc->wk.SMPRFD(g, 2), 10);
    EXPECT_NEAR(rc->wk.SMPRFY(g, 1), 1 * c + 3 * s, 1e-14);
    EXPECT_NEAR(rc->wk.SMPRFZ(g, 1), 3 * c - 1 * s, 1e-14);
    // plane model: the movement along the batter
    rc->inp.c.IDIM = 2;
    rc->wk.GBATR(2) = 0.25;
    DLOADLOC(*rc, tolve::test::Rows(*rc, 2), 2);
    EXPECT_NEAR(rc->wk.SMPRFY(2, 2), 2 * std::cos(0.25), 1e-15);
    EXPECT_EQ(rc->wk.SMPRFZ(2, 2), 0.0);
    // no points: nothing changes
    rc->inp.NJ2PT = 0;
    rc->wk.SMPRFY(3, 1) = 9;
    DLOADLOC(*rc, tolve::test::Rows(*rc, 3), 3);
    EXPECT_EQ(rc->wk.SMPRFY(3, 1), 9);
}

// A pile of 8 increments of h = 1 (dyadic curvatures stay exact).
struct PileEI : PileNodes {
    const int g = 1, n = 8;
    RowVec EI, Y;
    RowFlag F;
    void SetUp() override {
        pile(g, 0.0, 1.0, n);
        auto& so = rc->soil;
        so.SEGCNT(1) = 1;
        so.SEGTOP(1, 1) = 0;
        so.SEGBOT(1, 1) = n;
        SECSENT(so, 1);
    }
    // a uniform section: its set about z, or its capacity mnz reached at
    // the curvature crz (the rigidity mnz / crz)
    void section(int ixz, int nlf, double crz, double mnz) {
        auto& so = rc->soil;
        so.EIXZ(1, 1) = ixz;
        so.MCFLG(1, 1) = nlf;
        so.PHIZT(1, 1) = so.PHIZB(1, 1) = crz;
        so.MNZT(1, 1) = so.MNZB(1, 1) = mnz;
        so.EIZT(1, 1) = so.EIZB(1, 1) = crz != 0.0 ? mnz / crz : 0.0;
    }
    // a constant curvature phi along the pile
    void bend(double phi) {
        for (int r = 1; r <= MXNPOS; ++r) Y(r) = 0.5 * phi * (r - 4) * (r - 4);
        EI.fill(-1.0);  // the caller's value, kept where nothing applies
        F.fill(-1);
    }
    // user curve c of set k: (0,0), (py, my), (pu, mu)
    void curve(int k, int c, double load, double py, double my, double pu, double mu) {
        auto& ps = rc->echo;
        ps.MCNCRV(k) = std::max(ps.MCNCRV(k), c);
        ps.MCLOAD(k, c) = load;
        ps.MCNPT(k, c) = 3;
        const double cu[3] = {0, py, pu}, mo[3] = {0, my, mu};
        for (int j = 1; j <= 3; ++j) ps.MCCURV(k, c, j) = cu[j - 1], ps.MCMOM(k, c, j) = mo[j - 1];
        for (int j = 1; j <= 3; ++j) ps.NLCURV(k, c, j) = cu[j - 1], ps.NLMOM(k, c, j) = mo[j - 1];
        ps.NLCURV(k, c, 4) = -py, ps.NLMOM(k, c, 4) = -my * 0.5;  // side 2 of a non-symmetric form
    }
};

TEST_F(PileEI, BilinearUserCurveAndAxialInterpolation) {
    const double py = std::ldexp(1.0, -10), pu = std::ldexp(1.0, -8);
    curve(1, 1, 0.0, py, 1000, pu, 1500);
    curve(1, 2, 100.0, py, 2000, pu, 3000);
    section(1, 0, 0, 0);
    struct Case {
        double phi, P, want;
        int flag;
    } cases[] = {
        {py / 2, 0, 1000 / py, 0},                                  // below the yield point
        {0, 0, 1000 / py, 0},                                       // a straight pile: M1/phi1 form
        {py, 0, 1000 / py, 1},                                      // at the yield point: past the first slope
        {2 * py, 0, (1000 + 500.0 / 3) / (2 * py), 1},              // between
        {2 * pu, 0, 1500 / (2 * pu), 1},                            // beyond: the last moment held
        {2 * py, -50, (1000 + 500.0 / 3) / (2 * py), 1},            // below the first load
        {2 * py, 500, (2000 + 1000.0 / 3) / (2 * py), 1},           // above the last load
        {2 * py, 25, 0.75 * (1000 + 500.0 / 3) / (2 * py) + 0.25 * (2000 + 1000.0 / 3) / (2 * py), 1},
    };
    for (const Case& c : cases) {
        bend(c.phi);
        EIUPDIR(*rc, g, 0, c.P, EI, Y, F);
        for (int i = 4; i <= n + 4; ++i) {
            EXPECT_NEAR(EI(i), c.want, 1e-12 * c.want) << c.phi << " " << c.P << " " << i;
            EXPECT_EQ(F(i), c.flag) << c.phi << " " << c.P << " " << i;
        }
        EXPECT_EQ(EI(3), -1.0);
        EXPECT_EQ(EI(n + 5), -1.0);
        EXPECT_EQ(F(3), -1);
    }
}

// The hinge mark of user curves, whatever their form: a row is past its
// elastic limit from the end of its curve's first slope on (the first
// point off zero curvature, and the points beyond it on the same line
// through the origin), on either side with non-symmetric sections, and
// past either curve's when two are interpolated in the axial force.
TEST_F(PileEI, UserCurvesMarkTheEndOfTheirFirstSlope) {
    const double u = std::ldexp(1.0, -12);
    auto& ps = rc->echo;
    auto set = [&](int k, int c, double load, std::vector<std::pair<double, double>> pts) {
        ps.MCNCRV(k) = std::max(ps.MCNCRV(k), c);
        ps.MCLOAD(k, c) = load;
        ps.MCNPT(k, c) = static_cast<int>(pts.size());
        for (int j = 1; j <= ps.MCNPT(k, c); ++j) ps.MCCURV(k, c, j) = pts[j - 1].first, ps.MCMOM(k, c, j) = pts[j - 1].second;
    };
    // 1: two more points on the first slope; 2: the first point above zero;
    // 3: both sides; 4: the positive side alone; 5: two curves, the first
    // slope of the first reaching 4u, of the second u; 6: the negative side
    // alone
    set(1, 1, 0, {{0, 0}, {u, 1000}, {2 * u, 2000}, {4 * u, 4000 * (1 + 1e-9)}, {8 * u, 5000}});
    set(2, 1, 0, {{u, 1000}, {4 * u, 1600}});
    set(3, 1, 0, {{-4 * u, -1600}, {-u, -800}, {0, 0}, {u, 1000}, {4 * u, 1600}});
    set(4, 1, 0, {{0, 0}, {u, 1000}, {4 * u, 1600}});
    set(5, 1, 0, {{0, 0}, {4 * u, 4000}, {8 * u, 5000}});
    set(5, 2, 100, {{0, 0}, {u, 2000}, {8 * u, 6000}});
    set(6, 1, 0, {{-4 * u, -1600}, {-u, -800}, {0, 0}});  // the negative side alone
    struct Case {
        int k, nonsym;
        double phi, P, want;
        int flag;
    } cases[] = {
        {1, 0, 3 * u, 0, (2000 + 0.5 * (4000 * (1 + 1e-9) - 2000)) / (3 * u), 0},  // on the first slope
        {1, 0, 4 * u, 0, 4000 * (1 + 1e-9) / (4 * u), 1},   // its end
        {1, 0, 16 * u, 0, 5000 / (16 * u), 1},              // beyond the last point: its moment held
        {2, 0, u / 2, 0, 1000 / u, 0},                      // below the first point: its slope
        {2, 0, u, 0, 1000 / u, 1},
        {3, 1, -u / 2, 0, 800 / u, 0},                      // the negative side's first slope
        {3, 1, -u, 0, 800 / u, 1},
        {3, 1, -2 * u, 0, (-1600 + 2 * u * 800 / (3 * u)) / (-2 * u), 1},
        {3, 1, -8 * u, 0, -1600 / (-8 * u), 1},             // below the first point: its moment held
        {3, 1, 8 * u, 0, 1600 / (8 * u), 1},
        {4, 1, -8 * u, 0, 1000 / u, 0},                     // no negative side: the first slope
        {6, 1, 8 * u, 0, 800 / u, 0},                       // no positive side: the first slope
        {6, 1, u / 2, 0, 800 / u, 0},
        {5, 0, 2 * u, -10, 1000 / u, 0},                    // the first curve alone
        {5, 0, 2 * u, 50, 0.5 * 1000 / u + 0.5 * (2000 + u * 4000 / (7 * u)) / (2 * u), 1},
        {5, 0, 16 * u, 50, (0.5 * 5000 + 0.5 * 6000) / (16 * u), 1},
    };
    for (const Case& c : cases) {
        rc->inp.c.KNONSYM = c.nonsym;
        section(c.k, 0, 0, 0);
        bend(c.phi);
        EIUPDIR(*rc, g, 0, c.P, EI, Y, F);
        for (int i = 4; i <= n + 4; ++i) {
            EXPECT_NEAR(EI(i), c.want, 1e-12 * c.want) << "set " << c.k << " at " << c.phi / u << " u, row " << i;
            EXPECT_EQ(F(i), c.flag) << "set " << c.k << " at " << c.phi / u << " u, row " << i;
        }
    }
    rc->inp.c.KNONSYM = 0;
}

// The rows held where their moment stays (named only where there are
// any): beyond a user curve's last point at a positive curvature, before
// its first at a negative one, on a segment of one moment inside it, past
// the limit of an elastic-plastic set or of a given capacity; nowhere on a
// side the curve has no point of, nor on a rising segment; the rigidity
// there is the moment over the curvature whether the rows are evaluated at
// once or one by one.
TEST_F(PileEI, RowsBeyondACurvesEndsAreHeldThere) {
    const double u = std::ldexp(1.0, -12);
    auto& ps = rc->echo;
    auto set = [&](int k, std::vector<std::pair<double, double>> pts) {
        ps.MCNCRV(k) = 1;
        ps.MCLOAD(k, 1) = 0;
        ps.MCNPT(k, 1) = static_cast<int>(pts.size());
        for (int j = 1; j <= ps.MCNPT(k, 1); ++j) ps.MCCURV(k, 1, j) = pts[j - 1].first, ps.MCMOM(k, 1, j) = pts[j - 1].second;
    };
    set(1, {{-4 * u, -1600}, {-u, -800}, {0, 0}, {u, 1000}, {4 * u, 1600}});
    set(2, {{0, 0}, {u, 1000}, {4 * u, 1600}});
    set(3, {{-16 * u, -800}, {-u, -800}, {0, 0}, {u, 1000}, {4 * u, 1000}, {8 * u, 1600}});  // plateaus inside
    curve(4, 1, 0.0, u, 1000, 2 * u, 1000);  // an elastic-plastic set
    rc->echo.MCNLSEC(4) = 1;
    rc->echo.NLCURV(4, 1, 2) = -u, rc->echo.NLMOM(4, 1, 2) = -1000;
    rc->echo.NLCURV(4, 1, 4) = u, rc->echo.NLMOM(4, 1, 4) = 1000;
    rc->inp.c.KNONSYM = 1;
    struct Case {
        int k;  // 0: the limit form of a capacity of 500 at u
        double phi, moment;
        int held;
        double top;  // times u: the rigidity at which a held row leaves its segment
    } cases[] = {
        {1, -8 * u, -1600, 1, 400}, {1, -4 * u, -1600, 0, 0}, {1, 2 * u, 1200, 0, 0},
        {1, 4 * u, 1600, 0, 0},     {1, 8 * u, 1600, 1, 400}, {2, -8 * u, -8000, 0, 0},
        {3, -8 * u, -800, 1, 800},  {3, -u / 2, -400, 0, 0},  {3, 2 * u, 1000, 1, 1000},
        {3, 6 * u, 1300, 0, 0},     {3, 16 * u, 1600, 1, 200}, {4, u / 2, 500, 0, 0},
        {4, 4 * u, 1000, 1, 1000},  {4, -4 * u, -1000, 1, 1000}, {0, u / 2, 250, 0, 0},
        {0, -4 * u, -500, 1, 500},  {0, 4 * u, 500, 1, 500},
    };
    for (const Case& c : cases)
        for (const bool at_once : {true, false}) {
            if (c.k == 0)
                section(0, 1, u, 500);
            else
                section(c.k, 0, 0, 0);
            bend(c.phi);
            const auto plan = std::make_unique<EiPlan>();
            EIPLAN(*rc, g, 1, 0.0, *plan);
            RowFlag held;
            held.fill(-1);
            RowVec top;
            top.fill(-1.0);
            const bool any = EIUPPLAN(*rc, *plan, 0, EI, Y, F, at_once, &held, &top);
            EXPECT_EQ(any, c.held == 1) << "set " << c.k << " at " << c.phi / u << " u";
            for (int i = 4; i <= n + 4; ++i) {
                EXPECT_NEAR(EI(i) * c.phi, c.moment, 1e-12 * std::fabs(c.moment)) << "set " << c.k << " at " << c.phi / u << " u";
                EXPECT_EQ(held(i), any ? 1 : -1) << "set " << c.k << " at " << c.phi / u << " u";  // else left alone
                EXPECT_NEAR(top(i) * u, any ? c.top : -u, 1e-12 * c.top) << "set " << c.k << " at " << c.phi / u << " u";
                if (any) {
                    EXPECT_GE(top(i), EI(i) * (1.0 - 1e-12));  // the largest it takes there
                }
            }
            EXPECT_EQ(held(3), -1);
        }
    rc->inp.c.KNONSYM = 0;
}

// A tapered section with a given capacity: its own rigidity E I(x) up to
// the curvature at which E I(x) reaches Mn(x), the capacity from there on,
// both linear along the taper: the moment is min(E I(x) phi, Mn(x)) at
// every row, and the row is marked from the limit on.
TEST_F(PileEI, TaperedCapacityStopsTheSectionsOwnRigidity) {
    auto& so = rc->soil;
    so.EIXZ(1, 1) = 0;
    so.MCFLG(1, 1) = 1;
    so.EIZT(1, 1) = 1024, so.EIZB(1, 1) = 256;
    so.MNZT(1, 1) = 1, so.MNZB(1, 1) = 0.5;
    so.PHIZT(1, 1) = so.MNZT(1, 1) / so.EIZT(1, 1);
    so.PHIZB(1, 1) = so.MNZB(1, 1) / so.EIZB(1, 1);
    int below = 0, past = 0;
    for (double phi = std::ldexp(1.0, -12); phi < std::ldexp(1.0, -8); phi *= 1.1) {
        bend(phi);
        EIUPDIR(*rc, g, 0, 0.0, EI, Y, F);
        for (int i = 4; i <= n + 4; ++i) {
            const double x = i - 4, ei = 1024 - 96 * x, mn = 1 - x / 16;
            EXPECT_NEAR(EI(i) * phi, std::min(ei * phi, mn), 1e-14) << phi << " " << i;
            EXPECT_EQ(F(i), ei * phi >= mn ? 1 : 0) << phi << " " << i;
            (F(i) == 1 ? past : below)++;
        }
    }
    EXPECT_GT(below, 0);
    EXPECT_GT(past, 0);
    // the mid-taper row's rigidity below its limit is E I(x) itself, not
    // Mn(x) over the limit curvature interpolated between the ends
    bend(std::ldexp(1.0, -12));
    EIUPDIR(*rc, g, 0, 0.0, EI, Y, F);
    EXPECT_EQ(EI(8), 640.0);
}

TEST_F(PileEI, ElasticPlasticSetAndLimitForm) {
    const double py = std::ldexp(1.0, -10);
    // Mu = My: an elastic-plastic set, limit values at zero axial force
    curve(2, 1, -100.0, py, 800, 2 * py, 800);
    curve(2, 2, 100.0, py, 1200, 2 * py, 1200);
    rc->echo.MCNLSEC(2) = 1;
    section(2, 0, 0, 0);
    bend(py / 2);
    EIUPDIR(*rc, g, 0, 12345.0, EI, Y, F);
    EXPECT_DOUBLE_EQ(EI(6), 1000 / py);
    EXPECT_EQ(F(6), 0);
    bend(4 * py);
    EIUPDIR(*rc, g, 0, 0.0, EI, Y, F);
    EXPECT_DOUBLE_EQ(EI(6), 1000 / (4 * py));
    EXPECT_EQ(F(6), 1);

    // limit form of an elastic section with a specified moment capacity
    section(0, 1, py, 500);
    bend(py / 4);
    EIUPDIR(*rc, g, 0, 0.0, EI, Y, F);
    EXPECT_DOUBLE_EQ(EI(5), 500 / py);
    EXPECT_EQ(F(5), 0);
    bend(8 * py);
    EIUPDIR(*rc, g, 0, 0.0, EI, Y, F);
    EXPECT_DOUBLE_EQ(EI(5), 500 / (8 * py));
    EXPECT_EQ(F(5), 1);
    // a straight pile keeps Mn / Clim
    bend(0);
    EIUPDIR(*rc, g, 0, 0.0, EI, Y, F);
    EXPECT_DOUBLE_EQ(EI(7), 500 / py);
    // no capacity flag: the caller's rigidity stays, flag 0
    section(0, 0, py, 500);
    bend(py);
    EIUPDIR(*rc, g, 0, 0.0, EI, Y, F);
    EXPECT_EQ(EI(7), -1.0);
    EXPECT_EQ(F(7), 0);
}

TEST_F(PileEI, NoRigidityCasesKeepARigidity) {
    const double py = std::ldexp(1.0, -10);
    // limit curvature 0 on a straight pile: no divisor at any node, the
    // caller's rigidity stays (not an unset value)
    section(0, 1, 0.0, 500);
    bend(0);
    EIUPDIR(*rc, g, 0, 0.0, EI, Y, F);
    for (int i = 4; i <= n + 4; ++i) EXPECT_EQ(EI(i), -1.0);

    // non-symmetric computed section with a single bracketing curve
    rc->inp.c.KNONSYM = 1;
    curve(3, 1, 50.0, py, 800, 2 * py, 800);
    rc->echo.MCNLSEC(3) = 1;
    section(3, 0, 0, 0);
    bend(-py / 2);  // side 1: above the negative limit curvature? -py/2 > py: no
    EIUPDIR(*rc, g, 0, 0.0, EI, Y, F);
    EXPECT_TRUE(std::isfinite(EI(6)));
    EXPECT_NE(EI(6), -1.0);
    bend(py / 4);  // side 2 (limit curvature -py): yields, M/phi
    EIUPDIR(*rc, g, 0, 0.0, EI, Y, F);
    EXPECT_DOUBLE_EQ(EI(6), -400 / (py / 4));
    EXPECT_EQ(F(6), 1);
    rc->inp.c.KNONSYM = 0;

    // user curves with repeated curvatures and a lone point at zero
    auto& ps = rc->echo;
    ps.MCNCRV(4) = 1;
    ps.MCLOAD(4, 1) = 0;
    ps.MCNPT(4, 1) = 3;
    const double cu[3] = {0, py, py}, mo[3] = {0, 700, 900};
    for (int j = 1; j <= 3; ++j) ps.MCCURV(4, 1, j) = cu[j - 1], ps.MCMOM(4, 1, j) = mo[j - 1];
    section(4, 0, 0, 0);
    bend(py);
    EIUPDIR(*rc, g, 0, 0.0, EI, Y, F);
    EXPECT_DOUBLE_EQ(EI(6), 700 / py);
    ps.MCNPT(4, 1) = 1;  // a single point at zero curvature: no rigidity from it
    bend(0);
    EIUPDIR(*rc, g, 0, 0.0, EI, Y, F);
    EXPECT_EQ(EI(6), -1.0);
}

// The words a pile keeps for its update against a fresh evaluation row by
// row, call by call, as a run changes what they were formed from: the
// axial force (up, down, beyond either load and back), the node distances
// (rows under another section segment), the head, another group of another
// pile type handed the same plan (a thread's storage), and tables changed
// and cleared.  The rows' curvatures fall on every branch of the curves:
// zero, at and between their points, beyond the last.
TEST_F(PileEI, KeptWordsFollowWhatTheyWereFormedFrom) {
    const double py = std::ldexp(1.0, -10), pu = std::ldexp(1.0, -8);
    auto& ps = rc->echo;
    ps.MCNCRV(1) = 2;
    for (int c = 1; c <= 2; ++c) {
        const double cu[4] = {0, py, 2 * py, pu}, mo[4] = {0, 1000, 1300, 1500};
        ps.MCLOAD(1, c) = c == 1 ? 0.0 : 100.0;
        ps.MCNPT(1, c) = 4;
        for (int j = 1; j <= 4; ++j) ps.MCCURV(1, c, j) = cu[j - 1], ps.MCMOM(1, c, j) = c * mo[j - 1];
    }
    curve(2, 1, -100.0, py, 800, 2 * py, 800);
    curve(2, 2, 100.0, py, 1200, 2 * py, 1200);
    curve(3, 1, 50.0, py, 600, pu, 700);
    curve(3, 2, 60.0, py, 900, pu, 990);
    rc->echo.MCNLSEC(2) = 1;
    // set 1 (about y: 2) above depth 4, set 2 (about y: 3) below; a second
    // pile type of 4 increments on set 3 with a moment capacity below 2
    auto& so = rc->soil;
    so.SEGCNT(1) = 2;
    so.SEGBOT(1, 1) = 4;
    so.SEGTOP(1, 2) = 4;
    so.SEGBOT(1, 2) = n;
    SECSENT(so, 1);
    so.EIXZ(1, 1) = 1, so.EIXZ(1, 2) = 2;
    so.EIXY(1, 1) = 2, so.EIXY(1, 2) = 3;
    so.SEGCNT(2) = 2, so.INCCNT(2) = 4, so.TYPLEN(2) = 4;
    so.SEGTOP(2, 1) = 0, so.SEGBOT(2, 1) = 2, so.SEGTOP(2, 2) = 2, so.SEGBOT(2, 2) = 4;
    SECSENT(so, 2);
    so.EIXZ(2, 1) = so.EIXY(2, 1) = 3;
    so.MCFLG(2, 2) = 1;
    so.PHIZT(2, 2) = so.PHIZB(2, 2) = so.PHIYT(2, 2) = so.PHIYB(2, 2) = 2 * py;
    so.MNZT(2, 2) = so.MNZB(2, 2) = so.MNYT(2, 2) = so.MNYB(2, 2) = 900;
    so.EIZT(2, 2) = so.EIZB(2, 2) = so.EIYT(2, 2) = so.EIYB(2, 2) = 900 / (2 * py);
    const int g2 = 2;
    rc->wk.GPROP(g2) = 2;
    for (int m = 1; m <= 5; ++m) rc->wk.NDIST(g2, m) = m - 1.0;

    auto shift_nodes = [&](double by) {
        for (int m = 1; m <= n + 1; ++m) rc->wk.NDIST(g, m) += by;
    };
    struct Step {
        const char* what;
        int group;
        double P;
        std::function<void()> change;
    };
    const std::function<void()> none = [] {};
    const Step steps[] = {
        {"first force", g, 25.0, none},
        {"another weight", g, 75.0, none},
        {"above the last load", g, 500.0, none},
        {"below the first load", g, -50.0, none},
        {"back to the first force", g, 25.0, none},
        {"nodes two deeper", g, 25.0, [&] { shift_nodes(2.0); }},
        {"head two deeper", g, 25.0, [&] { rc->wk.GHEAD(g) = 2.0; }},
        {"another group and pile type", g2, 55.0, none},
        {"back to the group", g, 55.0, none},
        {"sets swapped, tables cleared", g, 55.0,
         [&] {
             so.EIXZ(1, 1) = 2, so.EIXZ(1, 2) = 1;
             EIMEMOCLR(rc->pile);
         }},
    };
    auto plan = std::make_unique<EiPlan>();
    *plan = EiPlan{};
    RowVec EIf, EIk, Yc;
    RowFlag Ff, Fk;
    // the curvature of rows 4..12 (h = 1, exact in binary)
    const double phi[9] = {0, py / 2, py, 1.5 * py, 2 * py, 3 * py, pu, 2 * pu, py / 4};
    Yc.fill(0.0);
    for (int i = 4; i <= 12; ++i) Yc(i + 1) = 2 * Yc(i) - Yc(i - 1) + phi[i - 4];
    for (const Step& st : steps) {
        st.change();
        EIPLAN(*rc, st.group, 2, st.P, *plan);
        for (int dir = 0; dir < 2; ++dir) {
            EIf.fill(-1.0), EIk.fill(-1.0);
            Ff.fill(-1), Fk.fill(-1);
            EIUPDIR(*rc, st.group, dir, st.P, EIf, Yc, Ff);
            EIUPPLAN(*rc, *plan, dir, EIk, Yc, Fk);
            for (int i = 1; i <= MXNPOS; ++i) {
                ASSERT_EQ(EIk(i), EIf(i)) << st.what << ", direction " << dir << ", row " << i;
                ASSERT_EQ(Fk(i), Ff(i)) << st.what << ", direction " << dir << ", row " << i;
            }
        }
    }
}

// User curves evaluated four rows at a time against the fresh evaluation
// row by row, bit for bit.  Runs of rows of one set of every length from 1
// to 10 (tails of 0 to 3 rows after the fours), broken by other sets and
// by the limit form; curves of 2, 3, 5 and 16 points and of 17 (beyond the
// counts evaluated by rows), curves whose curvatures do not rise strictly,
// curves starting below zero (a straight row inside the curve), and sets
// of two curves of different point counts interpolated in the axial force.
// The rows' curvatures fall at, between, below and beyond the points, each
// on every row of a run in turn.
TEST_F(PileEI, RowsByFoursAgreeWithRowByRow) {
    const double u = std::ldexp(1.0, -12);  // the curvatures' grid: every one exact
    struct Curve {
        double load;
        int npt, start, step;  // curvature of point j: (start + (j - 1) step) u
    };
    struct Set {
        std::vector<Curve> curves;
    };
    const Set sets[] = {
        {{{0, 3, 0, 4}, {100, 16, 0, 1}}},  // interpolated: 3 and 16 points
        {{{0, 2, 0, 8}}},                   // the origin and one point
        {{{-50, 5, -2, 3}, {50, 2, -4, 16}}},  // below zero at first: 5 and 2 points
        {{{0, 16, 1, 2}}},                  // first point above zero
        {{{0, 17, 0, 1}, {10, 3, 0, 4}}},   // 17 points: row by row
        {{{0, 5, 0, 3}}},                   // a repeated curvature: row by row
    };
    constexpr int nset = 6;
    auto& ps = rc->echo;
    std::vector<double> cand = {0.0, 1000 * u};  // a straight row; beyond every curve
    for (int k = 1; k <= nset; ++k) {
        const Set& s = sets[k - 1];
        ps.MCNCRV(k) = static_cast<int>(s.curves.size());
        for (int c = 1; c <= ps.MCNCRV(k); ++c) {
            const Curve& cv = s.curves[c - 1];
            ps.MCLOAD(k, c) = cv.load;
            ps.MCNPT(k, c) = cv.npt;
            for (int j = 1; j <= cv.npt; ++j) {
                const double phi = (cv.start + (j - 1) * cv.step) * u;
                ps.MCCURV(k, c, j) = phi;
                ps.MCMOM(k, c, j) = (c * 700.0 + k) * (1 - std::ldexp(1.0, -j)) + 3.0 * phi / u;
                cand.push_back(phi);                  // at the point
                cand.push_back(phi + cv.step * u / 2);  // between, and beyond the last
                cand.push_back(phi - u / 4);            // below the first
            }
        }
    }
    ps.MCCURV(6, 1, 3) = ps.MCCURV(6, 1, 2);
    const int ncand = static_cast<int>(cand.size());
    const double loads[] = {-100, 0, 25, 50, 75, 100, 1000};

    auto& so = rc->soil;
    RowVec EIf, EIk, Yc;
    RowFlag Ff, Fk;
    auto plan = std::make_unique<EiPlan>();
    *plan = EiPlan{};
    bool tail[4] = {}, two_by_fours = false;
    // segments: set X, set Y, set X again, the limit form (about z; about y
    // the run of set X goes on), set Z, set X
    for (int la = 1; la <= 10; ++la)
        for (int lb = 1; lb <= 3; ++lb) {
            const int len[6] = {la, lb, 11 - la, 2, 4 - lb, 3 + la % 4};
            int n = -1;
            for (int s = 0; s < 6; ++s) n += len[s];
            so.INCCNT(1) = n;
            so.TYPLEN(1) = n;
            so.SEGCNT(1) = 6;
            for (int s = 1, top = 0; s <= 6; top += len[s - 1], ++s) {
                so.SEGTOP(1, s) = top;
                so.SEGBOT(1, s) = top + len[s - 1];
                so.MCFLG(1, s) = s == 4;
                so.PHIZT(1, s) = so.PHIZB(1, s) = so.PHIYT(1, s) = so.PHIYB(1, s) = 5 * u;
                so.MNZT(1, s) = so.MNZB(1, s) = so.MNYT(1, s) = so.MNYB(1, s) = 900;
                so.EIZT(1, s) = so.EIZB(1, s) = so.EIYT(1, s) = so.EIYB(1, s) = 900 / (5 * u);
            }
            SECSENT(so, 1);
            for (int m = 1; m <= n + 1; ++m) rc->wk.NDIST(g, m) = m - 1.0;
            for (int a = 0; a < nset; ++a) {
                const int x = a + 1, y = (a + 1) % nset + 1, z = (a + 2) % nset + 1;
                const int xs[6] = {x, y, x, 0, z, x};
                for (int s = 1; s <= 6; ++s) {
                    so.EIXZ(1, s) = xs[s - 1];
                    so.EIXY(1, s) = s == 4 ? (x + 2) % nset + 1 : (xs[s - 1] + 2) % nset + 1;
                }
                EIMEMOCLR(rc->pile);
                for (int nonsym = 0; nonsym <= 1; ++nonsym) {
                    rc->inp.c.KNONSYM = nonsym;
                    for (double P : loads) {
                        EIPLAN(*rc, g, 2, P, *plan);
                        for (int dir = 0; dir < 2; ++dir) {
                            const EiDirPlan& d = plan->dir[dir];
                            for (int v = 0; v < d.nrun; ++v) {
                                const EiFamily& f = d.fam[d.famof[d.run[v][0]]];
                                if (f.lo.lanes && (!f.two || f.hi.lanes)) {
                                    tail[(d.run[v][1] - d.run[v][0]) % 4] = true;
                                    two_by_fours = two_by_fours || f.two;
                                }
                            }
                        }
                        for (int shift = 0; shift < ncand; shift += 3) {
                            // the curvature of rows 4..n+4 (h = 1, exact in binary)
                            Yc.fill(0.0);
                            for (int i = 4; i <= n + 4; ++i) {
                                const double phi = cand[(i * 7 + shift) % ncand];
                                const double sign = nonsym && (i + shift) % 5 == 0 ? -1.0 : 1.0;
                                Yc(i + 1) = 2 * Yc(i) - Yc(i - 1) + sign * phi;
                            }
                            for (int dir = 0; dir < 2; ++dir) {
                                for (int i = 1; i <= MXNPOS; ++i) EIf(i) = EIk(i) = 1000.0 + i;
                                Ff.fill(-1), Fk.fill(-1);
                                EIUPDIR(*rc, g, dir, P, EIf, Yc, Ff);
                                EIUPPLAN(*rc, *plan, dir, EIk, Yc, Fk);
                                for (int i = 1; i <= MXNPOS; ++i) {
                                    ASSERT_EQ(std::bit_cast<std::uint64_t>(EIk(i)),
                                              std::bit_cast<std::uint64_t>(EIf(i)))
                                        << "rows " << n + 1 << " (" << la << ", " << lb
                                        << "), sets from " << x << ", force " << P
                                        << ", non-symmetric " << nonsym << ", shift " << shift
                                        << ", direction " << dir << ", row " << i << ": "
                                        << EIk(i) << " against " << EIf(i);
                                    ASSERT_EQ(Fk(i), Ff(i)) << "direction " << dir << ", row " << i;
                                }
                            }
                        }
                    }
                }
            }
        }
    rc->inp.c.KNONSYM = 0;
    for (int r = 0; r < 4; ++r) EXPECT_TRUE(tail[r]) << "no run of rows by fours with a tail of " << r;
    EXPECT_TRUE(two_by_fours);
}

}  // namespace
}  // namespace tolve
