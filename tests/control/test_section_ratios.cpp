// The demand ratios of a load combination as a designer reads them, and the
// section values a run refuses.  One vertical 610 x 12.7 mm pipe, 15 m, on
// an elastic subgrade, its head fixed to the cap, 100 kN at the cap in the
// plane model and in space; bending resistance factor 0.9, shear 0.75.
// Oracles: the hand sum of each printed row of an H section (each
// direction's moment and shear over its own capacity), the hand resultant
// of a pipe's (the same in every direction: its ratios do not turn with
// its axes), and the plane twin, which must print the same ratios as the
// space model loaded along Y, whether the section is elastic or a
// user-rigidity nonlinear section of the same E I.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "control/switch_runs.h"
#include "support/text.h"

namespace tolve::test {
namespace {

struct Pipe {
    int dim = 3;
    bool user_ei = false;  // a nonlinear section (of user rigidity: type 10)
    int ntype = 10;        // the nonlinear section's type
    int item9 = 0;         // control item 9: the rigidity follows the bending
    int given = 0;         // the moment-capacity switch of an elastic section
    std::string mn = "1132.8", my = "1132.8", vn = "1787.3", vn2 = "1787.3";
    std::string iz = "1.0633E9", iy = "1.0633E9";
    double fy = 100.0, fz = 0.0;  // the load at the cap (kN)
    int shape = 1;                // of an elastic section: 1 circular pipe, 4 H
    std::string theta = "0.0";    // the turn of the section's axes (degrees)

    std::string text() const {
        const std::string ones = "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n";
        std::string s = "ONE PIPE\nSI UNITS\n* CONTROL DATA\n";
        s += dim == 3 ? "2 3 0 0 0 0 0 0 " + std::to_string(item9) + " 0 0 0 0 0 1 1 0 0 0 0 0 0 0 0\n"
                      : "2 2 0 0 0 0 0 0 " + std::to_string(item9) + " 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0\n";
        s += "* PILE CAP\n4.0 5.0 1.2 0.0 0.0 0\n";
        s += "* LOAD CASES\n1 0 0 0 0\n0 0 0 1 0 100 100\n1.0E-5 1.0E-7 1.0 0.1\nLATERAL\n0 0 0 0 0 0 0 0\n"
             "2 1 1.0 0 0.0 0.0 0 0 0 0 0\n0\n" + ones + "1\n0.0 " + std::to_string(fy) + " 0.0 " +
             std::to_string(fz) + " 0.0 0.0 0.0 0.0 0.0\n0\n0\n0\n0 0 0 0 0 0 0 0\n0\n";
        s += "* LOAD COMBINATIONS\n1 0 0 0 0\n0 0 0 1 0 100 100\n1.0E-5 1.0E-7 1.0 0.1\nCOMBINATION\n"
             "0.9 0.75 1\n2 1 0 0.0 0.0 0 0 0\n0\n" + ones + "1\n1 1.0\n";
        s += "* SETS OF DISTRIBUTED LOAD\n0\n* SETS OF SOIL MOVEMENT\n0\n* PILE GROUPS\n1\n";
        s += dim == 3 ? "2 2 1 0 0 0 0 0 1 1\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 0.0 0.0 0.0 90.0 " + theta + " 0.0\n"
                      : "2 1 1 0 0 0 1\n0.0 1.8 1.0 1.0 1.0\n0.0 0.0 0.0 0.0\n";
        s += "* PILE PROPERTIES\n1\n1 1\n75 15.0 1\n0.0 15.0 1\n* CROSS SECTIONS\n1\n";
        if (!user_ei) {
            s += "1 0 " + std::to_string(shape) + " 0\n'PIPE 610 X 12.7'\n610.0 584.6 0.0 0.0 0.0 0.0 0.0 12.7\n77.0E6 23831.0 " + iz + " " +
                 iy + " 0.0 163740.0 " + mn + " " + vn + " 200.0E6 0.0 1916.0 " + std::to_string(given) + " " +
                 my + " " + vn2 + " 0\n12 0 12.7 1 0 0\n'NONE'\n";
        } else {
            s += "1 0 0 1\n'PIPE USER EI'\n610.0 23831.0 " + iz + " " + iy + " 163740.0 " + mn + " " + vn +
                 " 200.0E6 1916.0\n" + std::to_string(ntype) + " 0.0 0.0 610.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
                 "12.7 0.0 0.0 0.0 200.0E6 250000.0 0 0 0 0\n'NONE'\n0 0 0 0 0 0.0 0.0 0.0 0.0 0.0 0\n"
                 "0 0 0 0 0 0 0.0 0.0 0.0 0.0\n0 0 0 0 0 0.0 0.0 0.0 0.0 0.0\n0 0 0 0.0 0.0\n"
                 "0 0 0 0 0 0 0 0 0.0 0.0 0.0 0 0.0 0.0 0.0 0\n";
        }
        const std::string soil = "9.0 0.0 0.0 20000.0 0.0 0.0 0.0 50.0 2000.0\n";
        s += "* SOIL LAYERS\n1\n1 12\n0.0 30.0\n2 9\n" + soil + soil;
        s += "* GENERATED LOAD-SETTLEMENT CURVES\n1\n1\n";
        if (dim == 3) s += "* GENERATED TORQUE-ROTATION CURVES\n1\n1\n";
        s += "* MOMENT-CURVATURE SETS\n0\n* NONLINEAR SECTION CURVES, FIRST FAMILY\n0\n"
             "* NONLINEAR SECTION CURVES, SECOND FAMILY\n0\n";
        return s;
    }
};

/// One printed row along the pile: moments and shears of each direction
/// (the second 0 in the plane model), the rigidity, the two ratios.
struct Row {
    double x, m1, m2, v1, v2, ei, mratio, sratio;
};

/// The rows of the combination's table along the pile.
std::vector<Row> combination_rows(const Outcome& r, int dim) {
    std::vector<Row> rows;
    std::size_t at = r.results.find("LOAD COMB. :");
    if (at != std::string::npos) at = r.results.find("EFFECTS FOR LATERALLY LOADED PILE", at);
    if (at != std::string::npos) at = r.results.find("**********", at);
    if (at == std::string::npos) return rows;
    for (const std::string& l : lines_of(r.results.substr(r.results.find('\n', at) + 1))) {
        const std::vector<double> v = numbers(l);
        if (dim == 3 && v.size() == 20)
            rows.push_back({v[0], v[4], v[5], v[7], v[8], v[14], v[18], v[19]});
        else if (dim == 2 && v.size() == 10)
            rows.push_back({v[0], v[2], 0.0, v[3], 0.0, v[6], v[8], v[9]});
        else
            break;
    }
    return rows;
}

/// Agreement of two printed ratios (five digits) or of a ratio and the
/// hand sum of printed values.
void expect_ratio(double got, double want, const std::string& what) {
    EXPECT_NEAR(got, want, 1e-3 * std::fabs(want) + 1e-6) << what;
}

TEST(SectionRatios, EachDirectionIsWeighedAgainstItsOwnCapacity) {
    // an H section (the same properties), capacities unequal in the two
    // directions; the load along Y, along Z and along both
    struct Case {
        double fy, fz;
    };
    for (const Case c : {Case{100.0, 0.0}, Case{0.0, 100.0}, Case{80.0, 60.0}}) {
        Pipe p;
        p.shape = 4;
        p.mn = "1132.8";
        p.my = "900.0";
        p.vn = "1787.3";
        p.vn2 = "1200.0";
        p.fy = c.fy;
        p.fz = c.fz;
        const Outcome r = run(p.text());
        expect_completed(r);
        const std::vector<Row> rows = combination_rows(r, 3);
        ASSERT_GT(rows.size(), 10u);
        const std::string what = "load " + std::to_string(c.fy) + " / " + std::to_string(c.fz) + " at x = ";
        for (const Row& w : rows) {
            expect_ratio(w.sratio, std::fabs(w.v1) / 1787.3 / 0.75 + std::fabs(w.v2) / 1200.0 / 0.75,
                         what + std::to_string(w.x) + ", shear");
            expect_ratio(w.mratio, std::fabs(w.m1) / 1132.8 / 0.9 + std::fabs(w.m2) / 900.0 / 0.9,
                         what + std::to_string(w.x) + ", moment");
        }
        // the head carries the whole load: its shear ratio is the load's
        expect_ratio(rows[0].sratio, c.fy / 1787.3 / 0.75 + c.fz / 1200.0 / 0.75, what + "the head");
    }
}

TEST(SectionRatios, ARoundSectionsRatiosDoNotTurnWithItsAxes) {
    // A 610 mm pipe (Mn 1630 kN-m, Vn 2460 kN both ways) under 100 kN
    // along Y: turned 45 degrees, or loaded along the diagonal, it prints
    // the ratios of the unturned pipe, the resultant over the capacity;
    // the moments and shears of its two directions by hand.
    auto pipe = [](const std::string& theta, double fy, double fz) {
        Pipe p;
        p.mn = p.my = "1630.0";
        p.vn = p.vn2 = "2460.0";
        p.theta = theta;
        p.fy = fy;
        p.fz = fz;
        return p;
    };
    const Outcome plain = run(pipe("0.0", 100.0, 0.0).text());
    expect_completed(plain);
    const std::vector<Row> want = combination_rows(plain, 3);
    ASSERT_GT(want.size(), 10u);
    const double d = 100.0 / std::sqrt(2.0);
    struct Twin {
        const char* name;
        Pipe p;
    };
    for (const Twin& t : {Twin{"turned 45 degrees", pipe("45.0", 100.0, 0.0)},
                          Twin{"loaded on the diagonal", pipe("0.0", d, d)}}) {
        const std::vector<Row> got = combination_rows(run(t.p.text()), 3);
        ASSERT_EQ(got.size(), want.size()) << t.name;
        for (std::size_t i = 0; i < got.size(); ++i) {
            const Row& w = got[i];
            const std::string at = std::string(t.name) + " at x = " + std::to_string(w.x);
            expect_ratio(w.mratio, want[i].mratio, at + ", moment");
            expect_ratio(w.sratio, want[i].sratio, at + ", shear");
            expect_ratio(w.mratio, std::hypot(w.m1, w.m2) / 1630.0 / 0.9, at + ", moment by hand");
            expect_ratio(w.sratio, std::hypot(w.v1, w.v2) / 2460.0 / 0.75, at + ", shear by hand");
        }
    }
    // capacities unequal: each direction's share over its own capacity, as
    // a resultant
    Pipe p = pipe("0.0", 80.0, 60.0);
    p.my = "900.0";
    p.vn2 = "1200.0";
    for (const Row& w : combination_rows(run(p.text()), 3)) {
        const std::string at = "unequal capacities at x = " + std::to_string(w.x);
        expect_ratio(w.mratio, std::hypot(w.m1 / 1630.0, w.m2 / 900.0) / 0.9, at + ", moment");
        expect_ratio(w.sratio, std::hypot(w.v1 / 2460.0, w.v2 / 1200.0) / 0.75, at + ", shear");
    }
}

TEST(SectionRatios, ANonlinearRoundSectionsRatiosDoNotTurnWithItsAxes) {
    // The nonlinear sections of the pipe's rigidity, whose record holds one
    // capacity for both directions: turned 45 degrees or loaded on the
    // diagonal, a round one (a steel pipe, a round concrete shaft) prints
    // the unturned section's ratios, the resultant over the capacity; an I
    // section keeps the sum of its two directions' ratios.
    auto section = [](int ntype, const std::string& theta, double fy, double fz) {
        Pipe p;
        p.user_ei = true;
        p.ntype = ntype;
        p.mn = "1630.0";
        p.vn = "2460.0";
        p.theta = theta;
        p.fy = fy;
        p.fz = fz;
        return p;
    };
    const double d = 100.0 / std::sqrt(2.0);
    for (const int ntype : {7, 2, 8}) {
        SCOPED_TRACE("section type " + std::to_string(ntype));
        const bool round = ntype != 8;
        const Outcome plain = run(section(ntype, "0.0", 100.0, 0.0).text());
        expect_completed(plain);
        const std::vector<Row> want = combination_rows(plain, 3);
        ASSERT_GT(want.size(), 10u);
        for (const Pipe& p : {section(ntype, "45.0", 100.0, 0.0), section(ntype, "0.0", d, d)}) {
            const std::vector<Row> got = combination_rows(run(p.text()), 3);
            ASSERT_EQ(got.size(), want.size()) << p.theta;
            for (std::size_t i = 0; i < got.size(); ++i) {
                const Row& w = got[i];
                const std::string at = "theta " + p.theta + " at x = " + std::to_string(w.x);
                const double m = round ? std::hypot(w.m1, w.m2) : std::fabs(w.m1) + std::fabs(w.m2);
                const double v = round ? std::hypot(w.v1, w.v2) : std::fabs(w.v1) + std::fabs(w.v2);
                expect_ratio(w.mratio, m / 1630.0 / 0.9, at + ", moment by hand");
                expect_ratio(w.sratio, v / 2460.0 / 0.75, at + ", shear by hand");
                if (round) {
                    expect_ratio(w.mratio, want[i].mratio, at + ", moment");
                    expect_ratio(w.sratio, want[i].sratio, at + ", shear");
                }
            }
        }
    }
}

TEST(SectionRatios, TheEchoPrintsTheSecondShearCapacity) {
    Pipe p;
    p.vn2 = "1234.5";
    const Outcome r = run(p.text());
    expect_completed(r);
    const std::size_t at = r.echo.find("ELASTIC SECTIONS");
    ASSERT_NE(at, std::string::npos);
    const std::size_t head = r.echo.find("Vn2,", at);
    ASSERT_NE(head, std::string::npos);
    const std::vector<double> row = numbers(lines_of(r.echo.substr(r.echo.find('\n', head) + 1)).at(0));
    ASSERT_FALSE(row.empty());
    EXPECT_NEAR(row.back(), 1234.5, 1e-3);
}

TEST(SectionRatios, SpacePlaneAndUserRigidityTwinsAgree) {
    Pipe plane;
    plane.dim = 2;
    const std::vector<Row> want = combination_rows(run(plane.text()), 2);
    ASSERT_GT(want.size(), 10u);
    // the hand sums of the plane model itself
    expect_ratio(want[0].sratio, 100.0 / 1787.3 / 0.75, "plane head shear");
    for (const Row& w : want) expect_ratio(w.mratio, std::fabs(w.m1) / 1132.8 / 0.9, "plane moment");

    struct Twin {
        const char* name;
        Pipe p;
    };
    Pipe elastic;
    Pipe user;  // the one capacity of a nonlinear section's record serves both axes
    user.user_ei = true;
    user.item9 = 1;
    for (const Twin& t : {Twin{"space, elastic", elastic}, Twin{"space, user rigidity", user}}) {
        const Outcome r = run(t.p.text());
        expect_completed(r);
        const std::vector<Row> got = combination_rows(r, 3);
        ASSERT_EQ(got.size(), want.size()) << t.name;
        for (std::size_t i = 0; i < got.size(); ++i) {
            const std::string at = std::string(t.name) + " at x = " + std::to_string(got[i].x);
            EXPECT_NEAR(got[i].v1, want[i].v1, 1e-3 * std::fabs(want[i].v1) + 1e-3) << at;
            EXPECT_NEAR(got[i].ei, want[i].ei, 1e-4 * want[i].ei) << at;
            expect_ratio(got[i].sratio, want[i].sratio, at + ", shear");
            expect_ratio(got[i].mratio, want[i].mratio, at + ", moment");
        }
    }
}

TEST(SectionRatios, NegativeInertiaAndCapacityAreRefusedByName) {
    struct Case {
        const char* name;
        Pipe p;
        const char* said;  // after "TABLE E, PILE PROPERTY     1: "
    };
    std::vector<Case> cases;
    Pipe p;
    p.iz = "-1.0633E9";
    cases.push_back({"negative Iz", p, "IZ = -1.06330E+09, MUST NOT BE NEGATIVE"});
    p = Pipe{};
    p.iy = "-1.0633E9";
    cases.push_back({"negative Iy in space", p, "IY = -1.06330E+09, MUST NOT BE NEGATIVE"});
    p = Pipe{};
    p.user_ei = true;
    p.iz = "-1.0633E9";
    cases.push_back({"negative Iz of a nonlinear section", p, "IZ = -1.06330E+09, MUST NOT BE NEGATIVE"});
    p = Pipe{};
    p.given = 1;
    p.item9 = 1;
    p.mn = "-50.0";
    cases.push_back({"negative capacity", p, "PLASTIC MOMENT ZZ =  -50.000    , MUST BE ABOVE 0 WHERE"});
    p = Pipe{};
    p.given = 1;
    p.item9 = 1;
    p.my = "0.0";
    cases.push_back({"no capacity about y", p, "PLASTIC MOMENT YY =   0.0000    , MUST BE ABOVE 0 WHERE"});
    p = Pipe{};
    p.dim = 2;
    p.given = 1;
    p.item9 = 1;
    p.mn = "0.0";
    cases.push_back({"no capacity in the plane", p, "PLASTIC MOMENT =   0.0000    , MUST BE ABOVE 0 WHERE"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_refused(run(c.p.text()), std::string("TABLE E, PILE PROPERTY     1: ") + c.said);
    }
}

TEST(SectionRatios, AZeroInertiaTakesItsDefaultAndAPlaneRunIgnoresIy) {
    // 0 takes 0.0491 D^4: E I = 200E6 kPa x 0.0491 x 0.61^4 m^4
    const double want = 200.0e6 * (0.0491 * 0.61 * 0.61 * 0.61 * 0.61);
    Pipe p;
    p.iz = "0.0";
    const std::vector<Row> rows = combination_rows(run(p.text()), 3);
    ASSERT_FALSE(rows.empty());
    EXPECT_NEAR(rows[0].ei, want, 1e-4 * want);
    // the plane model reads no Iy: a negative one there refuses nothing
    Pipe plane;
    plane.dim = 2;
    plane.iy = "-5.0";
    expect_completed(run(plane.text()));
}

TEST(SectionRatios, AGivenCapacityOfNoneThatHoldsNoMomentIsNamedAndTheRunGoesOn) {
    // With control item 9 = 0 the capacity switch holds no moment: a
    // capacity of none about y (in space) or in the plane is named in a
    // warning, and the run gives what the same section without the switch
    // gives.
    for (const int dim : {3, 2}) {
        SCOPED_TRACE("model dimension " + std::to_string(dim));
        Pipe p;
        p.dim = dim;
        (dim == 3 ? p.my : p.mn) = "0.0";
        Pipe off = p;
        p.given = 1;
        const Outcome r = run(p.text());
        expect_completed(r);
        const std::string said = std::string("TABLE E, PILE PROPERTY     1: ") +
                                 (dim == 3 ? "PLASTIC MOMENT YY" : "PLASTIC MOMENT") +
                                 " =   0.0000    , MUST BE ABOVE 0 WHERE THE CAPACITY IS GIVEN (SECTION RANGE 1)\n"
                                 "     WITH CONTROL ITEM 9 = 0 THE CAPACITY HOLDS NO MOMENT: THE RUN GOES ON.\n";
        EXPECT_TRUE(has(r.echo, "**** WARNING ****\n     " + said)) << r.echo;
        const std::vector<Row> with = combination_rows(r, dim), without = combination_rows(run(off.text()), dim);
        ASSERT_FALSE(with.empty());
        ASSERT_EQ(with.size(), without.size());
        for (std::size_t i = 0; i < with.size(); ++i) {
            EXPECT_EQ(with[i].m1, without[i].m1);
            EXPECT_EQ(with[i].mratio, without[i].mratio);
        }
    }
}

TEST(SectionRatios, TheEchoSaysWhenAGivenCapacityHoldsNoMoment) {
    const std::string note = "(HOLDS THE MOMENT ONLY WITH ITEM 9 = 1)";
    for (int item9 : {0, 1}) {
        Pipe p;
        p.given = 1;
        p.item9 = item9;
        const Outcome r = run(p.text());
        expect_completed(r);
        EXPECT_EQ(has(r.echo, note), item9 == 0) << "item 9 = " << item9;
    }
    // without the switch the capacity serves the ratios alone, and no line says more
    EXPECT_FALSE(has(run(Pipe{}.text()).echo, note));
}

}  // namespace
}  // namespace tolve::test
