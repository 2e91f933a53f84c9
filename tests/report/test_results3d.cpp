// Results of the model in space through the cap solver and the result
// writers: rigid-cap statics in the report and the summary, envelopes over
// cases and combinations (pushover points included), print levels, and the
// same bytes on one and on eight processors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "cap/cap_fixture.h"
#include "input/readinp.h"
#include "cap/pointdef.h"
#include "report/envewr.h"
#include "support/text.h"

namespace tolve {
namespace {

using test::kHalfPi;

using test::numbers;

/// Piles of 40 increments, 20 long, 0.5 wide, on the linear subgrade, SI
/// units with the column titles of the model in space.
void linear_si(test::CapCase& c) {
    c.n = 40;
    c.L = 20.0;
    c.b = 0.5;
    c.EI = 2e5;
    c.Es = 1e4;
    c.linear_soil();
    RunContext& rc = c.ctx();
    rc.inp.c.IUNIT = 2;
    UNITLAB(rc, -1, 0);
    COLTITL(rc, 3);
}

/// 2 x 3 identical vertical piles with moment-free heads on a linear
/// subgrade and linear axial curves, SI units: y in {-1.5, 1.5}, z in
/// {-3, 0, 3}; pile g = 3 (iy) + iz + 1.
struct SixPiles {
    test::CapCase c{3};
    RunContext& rc = c.ctx();
    SixPiles() {
        linear_si(c);
        for (int iy = 0; iy < 2; ++iy)
            for (int iz = 0; iz < 3; ++iz)
                c.pile3(3 * iy + iz + 1, 0.0, iy ? 1.5 : -1.5, 3.0 * (iz - 1), 1);
        rc.ctl.cc.KPRINT = PrintLevel::Heads;
        rc.ctl.cc.NPRINT = 1;
        for (int j = 1; j <= 25; ++j) rc.inp.LCPRT(1, j) = 1;
    }
    /// The axial forces of the summary's pile-top reactions in pile axes,
    /// and that table's closing rows.
    struct Axial {
        std::vector<double> force;
        std::string min_row, min_piles, max_row, max_piles;
    };
    Axial axial() const {
        const std::string t = c.text(18);
        std::size_t at = t.find("THE PILE COORDINATE SYSTEM (LOCAL AXES)");
        at = t.find("* PILE TOP REACTIONS *", at);
        std::istringstream in(t.substr(at));
        std::string line;
        for (int i = 0; i < 4; ++i) std::getline(in, line);  // title, empty, titles, underline
        Axial a;
        for (int g = 1; g <= 6; ++g) {
            std::getline(in, line);
            const std::vector<double> v = numbers(line);
            EXPECT_EQ(v.size(), 7u) << line;
            EXPECT_EQ(v[0], g);
            a.force.push_back(v.size() > 1 ? v[1] : NAN);
        }
        std::getline(in, line);  // empty
        std::getline(in, a.min_row);
        std::getline(in, a.min_piles);
        std::getline(in, a.max_row);
        std::getline(in, a.max_piles);
        return a;
    }
};

TEST(Results3D, RigidCapStaticsInTheSummary) {
    struct Case {
        double load[6];
        double want[6];  // axial forces of piles 1..6
        const char* min_row;
        const char* max_row;
        int min_pile, max_pile;
    };
    // V / n +- M z / sum z^2 (moment about Y), +- M y / sum y^2 (about Z)
    const Case cases[] = {
        {{6000, 0, 0, 0, 1800, 0}, {850, 1000, 1150, 850, 1000, 1150}, "850.0", "1150.", 1, 3},
        {{6000, 0, 0, 0, 0, 1800}, {1200, 1200, 1200, 800, 800, 800}, "800.0", "1200.", 4, 1},
    };
    for (const Case& k : cases) {
        SixPiles s;
        const auto o = s.c.run3(k.load);
        ASSERT_EQ(o.st, 0);
        const SixPiles::Axial a = s.axial();
        double sum = 0.0;
        for (int g = 0; g < 6; ++g) {
            EXPECT_EQ(std::fabs(a.force[g]), k.want[g]) << "pile " << g + 1;
            sum += a.force[g];
        }
        EXPECT_EQ(std::fabs(sum), 6000.0);  // equilibrium on the printed values
        // the printed axial force is compression positive or negative, the
        // closing rows follow its sign
        const bool neg = a.force[0] < 0;
        EXPECT_NE(a.min_row.find(std::string(neg ? "-" : "") + (neg ? k.max_row : k.min_row)),
                  std::string::npos)
            << a.min_row;
        EXPECT_EQ(numbers(a.min_piles.substr(15))[0], neg ? k.max_pile : k.min_pile) << a.min_piles;
        EXPECT_EQ(numbers(a.max_piles.substr(15))[0], neg ? k.min_pile : k.max_pile) << a.max_piles;
    }
}

/// The numbers of one analysis or envelope block of the per-node file:
/// the cap loads and displacements, and everything of the pile blocks.
struct NodeBlock {
    std::vector<double> cap, piles;
    bool operator==(const NodeBlock&) const = default;
};

NodeBlock node_block(const std::string& t) {
    NodeBlock b;
    std::istringstream in(t);
    std::string line;
    bool piles = false;
    while (std::getline(in, line)) {
        if (line == "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *" ||
            line == "* DISPLACEMENT OF PILE CAP AT ORIGIN *") {
            std::getline(in, line);
            for (double x : numbers(line)) b.cap.push_back(x);
        } else if (line == "* TABLE M *   COMPUTATION ON INDIVIDUAL PILE") {
            piles = true;
        } else if (piles) {
            for (double x : numbers(line)) b.piles.push_back(x);
        }
    }
    return b;
}

NodeBlock extreme_of(const std::vector<NodeBlock>& v, bool max) {
    NodeBlock e = v.at(0);
    for (const NodeBlock& b : v) {
        EXPECT_EQ(b.cap.size(), e.cap.size());
        EXPECT_EQ(b.piles.size(), e.piles.size());
        for (std::size_t i = 0; i < e.cap.size() && i < b.cap.size(); ++i)
            e.cap[i] = max ? std::max(e.cap[i], b.cap[i]) : std::min(e.cap[i], b.cap[i]);
        for (std::size_t i = 0; i < e.piles.size() && i < b.piles.size(); ++i)
            e.piles[i] = max ? std::max(e.piles[i], b.piles[i]) : std::min(e.piles[i], b.piles[i]);
    }
    return e;
}

/// Three piles, one battered, on the linear subgrade with fixed heads.
struct Three {
    test::CapCase c{3};
    RunContext& rc = c.ctx();
    Three() {
        linear_si(c);
        c.pile3(1, 0.0, -1.0, 0.0, 2);
        c.pile3(2, 0.0, 1.0, 1.0, 2, kHalfPi - 0.2, 0.5);
        c.pile3(3, 0.0, 0.5, -1.5, 2);
        rc.ctl.cc.KPRINT = PrintLevel::AlongPiles;
        rc.ctl.cc.NPRINT = 1;
        InputData& d = rc.inp;
        for (int j = 1; j <= 25; ++j) d.LCPRT(1, j) = d.CBPRT(1, j) = d.CBPRT(2, j) = 1;
        for (int j = 1; j <= 25; ++j) d.LCENVSEL(j) = d.CBENVSEL(j) = 1;
        d.LCENV(1) = d.CBENV(1) = 1;
        d.LCENV(2) = d.CBENV(2) = 2;
        d.LCENV(3) = d.CBENV(3) = 2;
    }
    /// One analysis (kcomb 1: combination n) and its per-node block.
    NodeBlock analyse(const double* P, int kcomb = 0, int n = 1) {
        c.clear_units();
        rc.ctl.cc.ICOMB = kcomb ? n : 0;
        const auto o = c.run3(P, kcomb);
        EXPECT_EQ(o.st, 0);
        return node_block(c.text(14));
    }
    /// A pushover point of the current case at factor fac.
    void pushover(const double* P) {
        CaseRecord& cc = rc.ctl.cc;
        cc.NPUSHF = 1;
        c.run3(CapRole::pushover(1, 1.0), P);
    }
    /// The minimum and the maximum envelope of the set: per-node blocks
    /// and the texts of every file they write.
    struct Env {
        NodeBlock lo, hi;
        std::string text;
    };
    Env envelopes(int kind) {
        Env e;
        for (int x : {1, 2}) {
            c.clear_units();
            ENVEWR(rc, kind, x);
            (x == 1 ? e.lo : e.hi) = node_block(c.text(14));
            for (int u : {14, 16, 18, 19, 30}) e.text += c.text(u);
        }
        return e;
    }
    void new_set() {
        ENVCLR3D(rc);
        rc.ctl.cc.NENVAN = 1;
    }
};

const double kCases[3][6] = {{900, 40, -25, 10, 60, -30},
                             {-300, -70, 35, -15, -20, 45},
                             {1500, 10, 80, 5, -90, 15}};
const double kPush[6] = {2500, 300, -200, 50, 400, -300};

TEST(Results3D, EnvelopesAreTheExtremesOfTheirSetWhateverTheOrder) {
    Three t;
    // cases 1, 2, 3 with a pushover point before case 2
    t.new_set();
    std::vector<NodeBlock> cases;
    cases.push_back(t.analyse(kCases[0]));
    t.pushover(kPush);
    cases.push_back(t.analyse(kCases[1]));
    cases.push_back(t.analyse(kCases[2]));
    const Three::Env e1 = t.envelopes(1);
    EXPECT_EQ(e1.lo, extreme_of(cases, false));
    EXPECT_EQ(e1.hi, extreme_of(cases, true));
    EXPECT_NE(e1.lo, e1.hi);

    // the same cases in the order 3, 1, 2, the pushover point first
    t.new_set();
    t.pushover(kPush);
    t.analyse(kCases[2]);
    t.analyse(kCases[0]);
    t.analyse(kCases[1]);
    EXPECT_EQ(t.envelopes(1).text, e1.text);

    // two combinations: their own set, no value of the cases
    t.new_set();
    double c1[6], c2[6];
    for (int i = 0; i < 6; ++i) {
        c1[i] = 0.3 * kCases[0][i] + 0.2 * kCases[1][i];
        c2[i] = -0.25 * kCases[2][i];
    }
    std::vector<NodeBlock> combs = {t.analyse(c1, 1, 1), t.analyse(c2, 1, 2)};
    const Three::Env e2 = t.envelopes(2);
    EXPECT_EQ(e2.lo, extreme_of(combs, false));
    EXPECT_EQ(e2.hi, extreme_of(combs, true));
    EXPECT_NE(e2.hi, e1.hi);
}

TEST(Results3D, ASetWithoutAnalysesGivesZeros) {
    Three t;
    t.analyse(kCases[0]);
    t.new_set();  // every case of the set skipped
    const Three::Env e = t.envelopes(1);
    for (const NodeBlock* b : {&e.lo, &e.hi}) {
        ASSERT_EQ(b->cap.size(), 12u);
        for (double x : b->cap) EXPECT_EQ(x, 0.0);
    }
    // the pile-top lines of every pile group are zeros
    std::istringstream in(e.text);
    std::string line;
    int tops = 0;
    while (std::getline(in, line))
        if (line.find("* PILE TOP DISP. AND REACT.") != std::string::npos) {
            std::getline(in, line);
            for (double x : numbers(line)) EXPECT_EQ(x, 0.0) << line;
            ++tops;
        }
    EXPECT_EQ(tops, 2 * 2 * 3);
}

TEST(Results3D, PrintLevelMatrix) {
    Three t;
    t.analyse(kCases[0]);
    // kind x level -> pile-top table, effects table on the output results file
    struct Row {
        int kind, level;
        bool top, effects;
    };
    const Row rows[] = {
        {0, 0, false, false}, {0, 1, true, false}, {0, 2, true, true},
        {1, 0, false, false}, {1, 1, true, false}, {1, 2, true, true},
        {2, 0, false, false}, {2, 1, true, false}, {2, 2, true, true},
    };
    std::string others[3];
    for (const Row& r : rows) {
        InputData& d = t.rc.inp;
        t.rc.cap.ENVPRT = print_level(r.level);
        d.LCENV(2) = d.CBENV(2) = r.level;
        t.rc.ctl.cc.ICOMB = r.kind == 2 ? 1 : 0;
        t.c.clear_units();
        ENVEWR(t.rc, r.kind, r.kind == 0 ? 0 : 2);
        const std::string u16 = t.c.text(16);
        EXPECT_EQ(u16.find("* PILE TOP DISPLACEMENTS AND REACTIONS *") != std::string::npos, r.top)
            << r.kind << " " << r.level;
        EXPECT_EQ(u16.find("* EFFECTS FOR LATERALLY LOADED PILE *") != std::string::npos, r.effects)
            << r.kind << " " << r.level;
        // units 13, 14, 18, 30 do not depend on the level
        const std::string rest =
            test::slurp(t.rc.files(17)) + t.c.text(14) + t.c.text(18) + t.c.text(30);
        if (r.level == 0)
            others[r.kind] = rest;
        else
            EXPECT_EQ(rest, others[r.kind]) << r.kind << " " << r.level;
    }
}

TEST(Results3D, SameBytesAtProcessorLimitsOneAndEight) {
    std::string text[2];
    for (int run = 0; run < 2; ++run) {
        Three t;
        t.rc.ctl.cc.NPROCL = run == 0 ? 1 : 8;
        t.new_set();
        for (const auto& k : kCases) t.analyse(k);
        t.c.clear_units();
        t.rc.cap.ENVPRT = PrintLevel::AlongPiles;
        ENVEWR(t.rc, 0, 0);
        for (int kind : {1, 2})
            for (int x : {1, 2}) {
                t.rc.ctl.cc.ICOMB = kind == 2 ? 1 : 0;
                ENVEWR(t.rc, kind, x);
            }
        for (int u : {14, 16, 18, 19, 30}) text[run] += t.c.text(u);
        text[run] += test::slurp(t.rc.files(17));
    }
    EXPECT_GT(text[0].size(), 10000u);
    EXPECT_EQ(text[0], text[1]);
}

}  // namespace
}  // namespace tolve
