// Load steps, halving, the outcomes of an analysis point and the files
// that tell them: completion lines, runtime log, progress text, stop flag,
// copied pile warnings, estimation records, debug dump.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cap/cap_fixture.h"
#include "cap/capfiles.h"
#include "frame/clock.h"
#include "support/case_names.h"
#include "support/text.h"

namespace tolve {
namespace {

/// The lines of a text that start with a prefix.
std::vector<std::string> lines_with(const std::string& text, const std::string& prefix) {
    std::vector<std::string> out;
    std::size_t p = 0;
    while (p < text.size()) {
        std::size_t e = text.find('\n', p);
        if (e == std::string::npos) e = text.size();
        const std::string line = text.substr(p, e - p);
        if (line.compare(0, prefix.size(), prefix) == 0) out.push_back(line);
        p = e + 1;
    }
    return out;
}

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

/// One vertical pile of the plane or the space model whose axial head
/// curve ends at 1 in (capacity ka); beyond it the force drops to zero.
struct Steps : ::testing::TestWithParam<int> {
    test::CapCase c{GetParam()};
    int dim = GetParam();
    void SetUp() override {
        c.n = 100;
        c.linear_soil();
        if (dim == 3)
            c.pile3(1, 0, 0, 0, 2);
        else
            c.pile2(1, 0, 0, 1, 2);
    }
    test::CapCase::Outcome vertical(double V, const CapRole& role = CapRole::total_load()) {
        const double P[6] = {V, 0, 0, 0, 0, 0};
        return dim == 3 ? c.run3(role, P) : c.run2(role, P);
    }
    std::vector<std::string> steps() const { return lines_with(c.text(10), "     STEP "); }
};

TEST_P(Steps, FactorOneIsOneStepAndThreeTenthsEndExactlyAtFullLoad) {
    auto o = vertical(1e5);
    ASSERT_EQ(o.st, 0);
    EXPECT_EQ(steps(), std::vector<std::string>{"     STEP     1, TCUR     1.0000, DTCUR     1.0000"});
    EXPECT_EQ(c.text(19), "    1 ANALYSIS COMPLETED\n");
    c.clear_units();
    c.rc->ctl.cc.DTFAC = 0.3;
    o = vertical(1e5);
    const std::vector<std::string> expect = {"     STEP     1, TCUR     0.3000, DTCUR     0.3000",
                                             "     STEP     2, TCUR     0.6000, DTCUR     0.3000",
                                             "     STEP     3, TCUR     0.9000, DTCUR     0.3000",
                                             "     STEP     4, TCUR     1.0000, DTCUR     0.3000"};
    EXPECT_EQ(steps(), expect);
    EXPECT_EQ(c.text(19), "    1 ANALYSIS COMPLETED\n");
    EXPECT_NEAR(o.U[0], 1e5 / c.ka, 1e-9);
    // the space solver leaves an empty record before each step line
    EXPECT_EQ(count(c.text(10), "\n\n     STEP "), dim == 3 ? 4u : 0u);
    if (dim == 3) {
        EXPECT_EQ(c.dir.read(13),
                  "- ANALYSIS FOR LOAD CASE   1/  1 ( 1/ 8 proc.)\n STEP:    4 COMPLETED\n\n");
    } else {
        EXPECT_EQ(c.dir.read(13),
                  "- ANALYSIS FOR LOAD CASE   1/  1 ( 1/ 8 proc.)\n STEP:    4 TCUR:    1.0000 "
                  "ITERATION:    2\n\n");
    }
    EXPECT_EQ(c.rc->ctl.cc.NENVAN, 3);
}

TEST_P(Steps, AFailedStepIsRetriedWithHalfItsIncrementAndKeepsIt) {
    CaseRecord& cc = c.rc->ctl.cc;
    cc.DTFAC = 0.3;
    cc.DTFMIN = 0.1;
    cc.MAXITF = 8;
    const double V = 2 * c.ka;  // the pile carries half of it
    // saved node loads on the last node row, which no pile of the fixture reaches
    WorkArrays& wk = c.rc->wk;
    wk.DLSAVY(1, MXNODE) = 3.0;
    wk.DLSAVZ(1, MXNODE) = -5.0;
    wk.SMSAVY(1, MXNODE) = 7.0;
    wk.SMSAVZ(1, MXNODE) = -11.0;
    const auto o = vertical(V);
    ASSERT_EQ(o.st, 0);
    const std::vector<std::string> expect = {"     STEP     1, TCUR     0.3000, DTCUR     0.3000",
                                             "     STEP     2, TCUR     0.6000, DTCUR     0.3000",
                                             "     STEP     2, TCUR     0.4500, DTCUR     0.1500",
                                             "     STEP     3, TCUR     0.6000, DTCUR     0.1500"};
    EXPECT_EQ(steps(), expect);
    // results for the load carried: 45 %
    EXPECT_EQ(c.text(19), "    2 SOLUTION AT    45.00 % OF THE TOTAL LOAD\n");
    const std::string warn =
        "\n     ** WARNING **    TOLVE COULD NOT GET SOLUTION FOR 100% OF THE LOAD\n"
        "                      RESULTS ARE FOR    45.00% OF THE TOTAL LOAD\n\n";
    for (int unit : {10, 16, 18}) EXPECT_NE(c.text(unit).find(warn), std::string::npos) << unit;
    EXPECT_NEAR(c.rc->cap.CAPLOD(1), 0.45 * V, 1e-9 * V);
    EXPECT_NEAR(o.U[0], 0.45 * V / c.ka, 1e-9);
    EXPECT_NE(c.text(16).find("* TABLE L *"), std::string::npos);
    // the node loads of the results pass: the fraction reached
    EXPECT_EQ(wk.DLVALY(1, MXNODE), wk.DLSAVY(1, MXNODE) * c.rc->cap.CAPFRAC);
    EXPECT_EQ(wk.DLVALZ(1, MXNODE), wk.DLSAVZ(1, MXNODE) * c.rc->cap.CAPFRAC);
    EXPECT_EQ(wk.SMVALY(1, MXNODE), wk.SMSAVY(1, MXNODE) * c.rc->cap.CAPFRAC);
    EXPECT_EQ(wk.SMVALZ(1, MXNODE), wk.SMSAVZ(1, MXNODE) * c.rc->cap.CAPFRAC);
    EXPECT_NEAR(c.rc->cap.CAPFRAC, 0.45, 1e-15);
    EXPECT_EQ(count(c.text(14), "\n* TABLE M *   COMPUTATION ON INDIVIDUAL PILE\n"), 1u);

    // a flexibility point and a pushover point that reach part of the load
    // report that part, with the loads carried
    c.clear_units();
    vertical(V, CapRole::flexibility(1, 1));
    EXPECT_EQ(c.text(19), "    2 SOLUTION AT    45.00 % OF THE TOTAL LOAD\n");
    EXPECT_EQ(c.text(12).substr(0, 28), "         1       180000.00  ");
    c.clear_units();
    const auto p = vertical(V, CapRole::pushover(1, 1.0));
    EXPECT_EQ(c.text(19), "    2 SOLUTION AT    45.00 % OF THE TOTAL LOAD\n");
    EXPECT_NEAR(p.FINL[0], 0.45 * V, 1e-9 * V);
    EXPECT_NEAR(p.FIND[0], 0.45 * V / c.ka, 1e-9);
}

TEST_P(Steps, NoConvergedStepEndsWithLineThreeAndNoTables) {
    // soft clay needs more than the one iteration allowed
    c.soft_clay();
    CaseRecord& cc = c.rc->ctl.cc;
    cc.DTFMIN = 0.6;
    cc.MAXITF = 1;
    const double P[6] = {0, 2000, 0, 0, 0, 0};
    auto lateral = [&](const CapRole& role) { return dim == 3 ? c.run3(role, P) : c.run2(role, P); };
    lateral(CapRole::total_load());
    EXPECT_EQ(c.text(19), "    3 NO CONVERGENCE ON PILE CAP\n");
    EXPECT_EQ(c.text(16).find("TABLE L"), std::string::npos);
    EXPECT_NE(c.text(10).find("PILE CAP DISPL DOES NOT CONVERGE AFTER,    1  ITERATIONS"),
              std::string::npos);
    EXPECT_EQ(c.text(14).find("* TABLE M *"), std::string::npos);
    // a pushover point gets its lines; a stiffness target ends
    c.clear_units();
    lateral(CapRole::pushover(2, 0.75));
    EXPECT_EQ(c.text(18),
              "\n       N:    2  FACTOR :    0.7500\n    ** SOLUTION NOT ACHIEVED \n    ** NO "
              "CONVERGENCE ON PILE CAP\n");
    const auto t = lateral(CapRole::stiffness(2, 1, TargetState::Check, 1, 1.0, 1.0));
    EXPECT_EQ(t.res.state, TargetState::Failed);
}

TEST_P(Steps, PilesThatDoNotCloseEndWithLineSix) {
    c.rc->ctl.cc.MAXITP = 1;
    c.rc->ctl.cc.DTFMIN = 0.6;
    const auto o = vertical(1e4);
    EXPECT_EQ(o.st, 0);
    EXPECT_EQ(c.text(19), "    6 NO CONVERGENCE ON PILES   \n");
    EXPECT_NE(c.text(10).find("NO CLOSURE ON LATERAL PILE ANALYSIS"), std::string::npos);
    EXPECT_NE(c.text(10).find("NO CLOSURE OF A LLP AFTER"), std::string::npos);
    // on the results report each pile that did not close failed an attempt
    // that was not accepted, and a line above its warning says so
    const std::string out = c.text(16);
    const std::string said =
        "\n\n     THE PILE WARNING BELOW IS OF AN ATTEMPT AT A LOAD STEP, WHICH WAS NOT ACCEPTED\n"
        "\n\n     ** WARNING **  NO CLOSURE OF A LLP AFTER";
    EXPECT_GT(test::count_of(out, "NO CLOSURE OF A LLP AFTER"), 0) << out;
    EXPECT_EQ(test::count_of(out, said), test::count_of(out, "NO CLOSURE OF A LLP AFTER")) << out;
}

TEST_P(Steps, AMomentFreePileAloneIsSingular) {
    c.rc->wk.GCONN(1) = c.rc->wk.GCONY(1) = 1;
    const auto o = vertical(1e4);
    EXPECT_EQ(o.st, 0);
    EXPECT_EQ(c.text(19), "    7 SINGULAR STIFFNESS MATRIX \n");
    EXPECT_NE(c.text(16).find("     ** WARNING **  DETERMINANT OF STIFFNESS MATRIX IS ZERO\n\n"),
              std::string::npos);
    // the runtime file says where the documents explain it
    EXPECT_NE(c.text(10).find("\n\n     ** WARNING **  DETERMINANT OF STIFFNESS MATRIX IS ZERO\n"
                              "                    NO PILE RESISTS A MOVEMENT OF THE CAP: SEE docs/INPUT.md, "
                              "THE HEAD CONNECTION AND THE CAP\n\n"),
              std::string::npos);
}

TEST_P(Steps, ZeroLoadConvergesAtTheSecondIteration) {
    const auto o = vertical(0.0);
    EXPECT_EQ(c.rc->cap.CAPNIT, 2);
    for (double u : o.U) EXPECT_EQ(u, 0.0);
    EXPECT_EQ(c.text(19), "    1 ANALYSIS COMPLETED\n");
}

TEST_P(Steps, FactorAboveOneRunsNoStep) {
    c.rc->ctl.cc.DTFAC = 1.5;
    auto o = vertical(1e5);
    EXPECT_EQ(o.st, 0);
    EXPECT_TRUE(steps().empty());
    EXPECT_EQ(c.text(19), "    2 SOLUTION AT     0.00 % OF THE TOTAL LOAD\n");
    for (double u : o.U) EXPECT_EQ(u, 0.0);
    // a flexibility point writes zero vectors (no division by a zero load)
    c.clear_units();
    vertical(1e5, CapRole::flexibility(1, 3));
    const std::string zeros = dim == 3 ? "       0.0000000            0.0000000            0.0000000"
                                         "            0.0000000            0.0000000            "
                                         "0.0000000    \n"
                                       : "       0.0000000            0.0000000            0.0000000"
                                         "    \n";
    EXPECT_EQ(c.text(12), "         3       0.0000000     " + zeros + "         3" + zeros);
    EXPECT_EQ(c.text(11), "         3" + zeros);
    EXPECT_EQ(c.text(19), "    2 SOLUTION AT     0.00 % OF THE TOTAL LOAD\n");
    // a pushover point: zero final loads and displacements
    c.clear_units();
    o = vertical(1e5, CapRole::pushover(1, 1.0));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(o.FINL[i], 0.0);
        EXPECT_EQ(o.FIND[i], 0.0);
    }
    EXPECT_EQ(count(c.text(16), "  FACTOR :"), 1u);
}

TEST_P(Steps, StopFlagEndsTheStepWithoutACompletionLine) {
    // the flag appears while the first iteration runs
    int calls = 0;
    set_wall_clock([&] {
        if (++calls == 2) c.dir.write(18, "1\n");
        return 0.0;
    });
    const auto o = vertical(1e5);
    set_wall_clock(nullptr);
    EXPECT_EQ(o.st, 4);
    EXPECT_EQ(c.text(19), "");
    EXPECT_EQ(count(c.text(10), "     ITERATION "), 1u);
    if (dim == 3) {
        EXPECT_EQ(c.dir.read(13),
                  "- ANALYSIS FOR LOAD CASE   1/  1 ( 1/ 8 proc.)\n STEP:    1 TCUR:    1.0000 "
                  "ITERATION:    2\n\n");
    }
}

INSTANTIATE_TEST_SUITE_P(PlaneAndSpace, Steps, ::testing::Values(2, 3), test::plane_or_space);

TEST(CompletionLine, ACodeNotInTheTableIsAnErrorNeverACompletedAnalysis) {
    test::CapCase c{3};
    RunContext& rc = c.ctx();
    EXPECT_TRUE(cap_complete(rc, CompletionCode::Partial, 62.5));
    EXPECT_TRUE(cap_complete(rc, CompletionCode::TargetStep));
    EXPECT_EQ(c.text(19), "    2 SOLUTION AT    62.50 % OF THE TOTAL LOAD\n    10 ANALYSIS COMPLETED\n");
    EXPECT_EQ(rc.outcomes.analyses, 1);
    EXPECT_EQ(rc.outcomes.unsolved, 1);
    for (int n : {4, 11, 0}) {
        c.clear_units();
        EXPECT_FALSE(cap_complete(rc, static_cast<CompletionCode>(n)));
        EXPECT_EQ(c.text(19), "") << n;  // no line, least of all "10 ANALYSIS COMPLETED"
        EXPECT_NE(c.text(10).find("**** FATAL ERROR ****"), std::string::npos) << n;
    }
    EXPECT_EQ(rc.outcomes.refused, 4);  // the first, which the close-down turns into the run's status
    EXPECT_EQ(rc.outcomes.analyses, 1);
}

}  // namespace
}  // namespace tolve
