// The analysis control against a recording double of the cap solver: what
// each analysis point receives, the loops of the estimation and pushover
// modes, every line the control writes, stops, failures, the control-data
// checks and the order of the final steps.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "control/ctl_fixture.h"
#include "control/runcases.h"
#include "frame/completion.h"
#include "frame/files.h"
#include "frame/stages.h"
#include "report/eqstf.h"

namespace tolve {
namespace {

using test::CtlCase;

/// One call of the cap solver as the double saw it, and what it returns.
struct Call {
    int kind = 0;
    CapRole role;   // the role the control handed over
    CapResult res;  // the double's answer (g_act may change it)
    int icase = 0, icomb = 0, iloop = 0, ipoint = 0;
    int tgdof = 0, ktgone = 0, ntghis = 0, nprocl = 0;
    PrintLevel kprint = PrintLevel::Cap;
    double tgfact = 0, tgdefl = 0, tgtol = 0, dtfac = 0, rfbend = 0;
    double V[6] = {}, PLD[6] = {}, PDS[6] = {}, PXY[6] = {};
    int FLG[6] = {};
    double dly = 0, smy = 0;  // DLVALY(1, 2) and SMVALY(1, 2) at the call
    bool u11 = false, u12 = false, u23 = false;
};

std::vector<Call> g_calls;
std::vector<std::string> g_notes;
/// What the double does after recording (set the status, the result, ...).
std::function<void(RunContext&, Call&, int&)> g_act;
/// Whether an analysis of the double ends with its tables and envelope
/// update (a solver that does not converge writes neither).
bool g_tables = true;

CapResult record(RunContext& rc, int kcomb, const CapRole& role, int& st, double* FINL,
                 double* FIND, double* P, const double* PL, double* PD, const double* PX,
                 const int* PF) {
    const CaseRecord& cc = rc.ctl.cc;
    Call c;
    c.kind = kcomb;
    c.role = role;
    c.res.state = role.state;
    c.icase = cc.ICASE, c.icomb = cc.ICOMB, c.iloop = cc.ILOOP, c.ipoint = cc.IPOINT;
    c.tgdof = role.dof, c.ktgone = cc.KTGONE, c.ntghis = cc.NTGHIS, c.kprint = cc.KPRINT;
    c.nprocl = cc.NPROCL;
    c.tgfact = cc.TGFACT, c.tgdefl = role.target, c.tgtol = role.tolerance, c.dtfac = cc.DTFAC;
    c.rfbend = cc.RFBEND;
    for (int i = 0; i < 6; ++i) {
        c.V[i] = P[i];
        c.PLD[i] = PL[i];
        c.PDS[i] = PD[i];
        c.PXY[i] = PX[i];
        c.FLG[i] = PF[i];
        PD[i] *= 0.5;  // the solver rescales the prescribed displacements in place
        FINL[i] = P[i];
        FIND[i] = 0.0;
    }
    if (rc.inp.NGRP >= 1) {
        c.dly = rc.wk.DLVALY(1, 2);
        c.smy = rc.wk.SMVALY(1, 2);
    }
    c.u11 = rc.units.is_open(kFlexScratch);
    c.u12 = rc.units.is_open(kPointScratch);
    c.u23 = rc.units.is_open(kEqStiff);
    if (g_act) g_act(rc, c, st);
    // as the solvers do after an analysis under the total load that ended
    // with its tables: the envelopes of the series now hold something
    if (st == 0 && g_tables && role.is(CapRoleKind::TotalLoad)) rc.ctl.cc.NENVAN += 1;
    g_calls.push_back(c);
    return c.res;
}

void remember(RunContext&, const char* what, int a, int b, int&) {
    g_notes.push_back(std::string(what) + " " + std::to_string(a) + " " + std::to_string(b));
}

struct Control : ::testing::Test {
    CtlCase c{3};
    RunContext& rc = c.ctx();
    InputData& d = c.inp();
    int st = 0;
    ControlHooks hooks;

    void SetUp() override {
        g_calls.clear();
        g_notes.clear();
        g_act = nullptr;
        g_tables = true;
        hooks = {record, remember};
    }
    void TearDown() override { g_act = nullptr; }
    void run() { RUNCASES(rc, st, hooks); }
    std::string file(int rec) const { return test::slurp(c.dir.path(rec)); }
    static int count(const std::string& t, const std::string& what) {
        int n = 0;
        for (std::size_t at = t.find(what); at != std::string::npos; at = t.find(what, at + 1)) ++n;
        return n;
    }
    /// One pile group (for the node load tables) of pile type 1.
    void one_pile() {
        c.groups(1);
        c.pile_type(1, 100.0, 10);
        rc.wk.GPROP(1) = 1;
        rc.wk.GBETA(1) = test::kPi / 2;
    }
};

TEST_F(Control, LoadVectorAndPointDataOfEachModel) {
    for (int idim : {3, 2}) {
        SetUp();
        d.c.IDIM = idim;
        d.NLC = 0;
        c.load_case(1, 2.0);
        d.NCLOAD(1) = 0;
        c.cload(1, {100, 10, 5, 20, 7, 3, 0, 1, 0});
        c.load_case(2, 1.0);
        d.LCSPEC(2) = 1;
        for (int s = 1; s <= 6; ++s) d.PTFLAG(2, s) = 1;
        d.PTFLAG(2, 3) = 0;  // rotation about Z prescribed
        d.PTVAL1(2, 5) = 0.002;
        d.PTVAL1(2, 4) = 40;  // force Y
        d.PTCOORD(2, 1) = 2.0;
        run();
        ASSERT_EQ(st, 0);
        ASSERT_EQ(g_calls.size(), 2u);
        const Call& a = g_calls[0];
        if (idim == 3) {
            const double want[6] = {200, 20, 40, 2 * (3 + 20), 2 * 7, 2 * (5 - 100)};
            for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(a.V[i], want[i]) << i;
        } else {
            // plane: the moment moved from slot 6 to slot 3 of what the solver reads
            const double want[3] = {200, 20, 2 * (5 - 100)};
            for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(a.V[i], want[i]) << i;
        }
        const Call& b = g_calls[1];
        EXPECT_DOUBLE_EQ(b.V[1], 40.0);
        EXPECT_DOUBLE_EQ(b.PLD[1], 40.0);
        const int rz = idim == 2 ? 2 : 5;
        EXPECT_DOUBLE_EQ(b.PDS[rz], 0.002) << "rotation slot of the model";
        EXPECT_EQ(b.FLG[rz], 0);
        EXPECT_EQ(b.FLG[0], 1);
        EXPECT_DOUBLE_EQ(b.PXY[0], 2.0);
        EXPECT_DOUBLE_EQ(b.V[idim == 2 ? 2 : 5], 2.0 * 40.0) << "moment of the point load";
        EXPECT_TRUE(a.u23 && b.u23);
    }
}

TEST_F(Control, CombinationsSumTheirScaledCasesWithTheirOwnControls) {
    one_pile();
    c.load_case(1, 2.0);
    c.cload(1, {0, 10, 0, 0, 0, 0, 0, 0, 0});
    c.load_case(2, 1.0);
    c.cload(2, {0, 0, 0, 5, 0, 0, 0, 0, 0});
    c.dl_set(1, {{0, 3}, {100, 3}});
    c.dl_entry(2, 0, 1, 0, 0, 1, 1.0);
    c.combination(1, {{1, 1.5}, {2, -1.0}, {2, 1.0}, {1, 1.0}});
    d.CBREAL(1, 3) = 0.25;
    d.CBRF(1, 1) = 0.9;
    d.CBOPT(1, 3) = -2;  // a processor limit below 1 is automatic
    run();
    ASSERT_EQ(g_calls.size(), 3u);
    const Call& k = g_calls[2];
    EXPECT_EQ(k.kind, 1);
    EXPECT_EQ(k.icomb, 1);
    EXPECT_EQ(k.icase, 1);
    EXPECT_DOUBLE_EQ(k.V[1], 2.5 * 2.0 * 10);
    EXPECT_DOUBLE_EQ(k.V[2], 0.0);
    EXPECT_DOUBLE_EQ(k.dly, 0.0);  // -1 + 1 times case 2's load
    EXPECT_DOUBLE_EQ(k.dtfac, 0.25);
    EXPECT_DOUBLE_EQ(k.rfbend, 0.9);
    EXPECT_EQ(k.nprocl, 0);
    EXPECT_DOUBLE_EQ(g_calls[0].rfbend, 1.0);
    EXPECT_DOUBLE_EQ(g_calls[1].dly, 3.0);
    EXPECT_FALSE(k.u23);  // combinations do not touch the equivalent stiffness file
}

TEST_F(Control, FlexibilityCaseLoadsOneDegreeOfFreedomAtATime) {
    one_pile();
    c.load_case(1);
    c.cload(1, {100, 10, 0, 0, 0, 30, 0, 0, 0});  // no force Z, no moments Y and Z at the origin
    c.dl_set(1, {{0, 3}, {100, 3}});
    c.dl_entry(1, 0, 1, 0, 0, 1, 1.0);
    d.LCKIND(1, 2) = 5;  // flexibility
    d.NSTLEV(1) = 2;
    d.STLEV(1, 1) = 0.5;
    d.STLEV(1, 2) = 1.0;
    run();
    ASSERT_EQ(st, 0);
    // X, Y and moment X are loaded: 3 x 2 points, then the total load
    ASSERT_EQ(g_calls.size(), 7u);
    const double base[6] = {100, 10, 0, 30, 0, 0};
    const int dofs[3] = {1, 2, 4};
    for (int k = 0; k < 6; ++k) {
        const Call& a = g_calls[static_cast<std::size_t>(k)];
        const int j = dofs[k / 2], p = k % 2 + 1;
        EXPECT_EQ(a.iloop, j);
        EXPECT_EQ(a.ipoint, p);
        EXPECT_EQ(a.role.kind, CapRoleKind::Flexibility);
        EXPECT_EQ(a.role.loop, j);
        EXPECT_EQ(a.role.point, p);
        for (int i = 0; i < 6; ++i)
            EXPECT_DOUBLE_EQ(a.V[i], i == j - 1 ? (p == 1 ? 0.5 : 1.0) * base[i] : 0.0);
        EXPECT_EQ(a.dly, 0.0);  // no distributed loads in the estimation points
        EXPECT_TRUE(a.u11 && a.u12);
    }
    const Call& t = g_calls[6];
    EXPECT_EQ(t.iloop, 7);
    EXPECT_EQ(t.role.kind, CapRoleKind::TotalLoad);
    EXPECT_DOUBLE_EQ(t.V[0], 100.0);
    EXPECT_DOUBLE_EQ(t.dly, 3.0);
    EXPECT_FALSE(t.u12);
    EXPECT_TRUE(t.u11);  // results not asked for: the flexibility records stay open to the case's end
    EXPECT_FALSE(rc.units.is_open(kFlexScratch));
    EXPECT_NE(c.text(16).find("     * PILE CAP FLEXIBILITY ESTIMATION *"), std::string::npos);
    EXPECT_NE(c.text(16).find("     * ANALYSIS DUE TO TOTAL LOAD *\n\n"), std::string::npos);
    EXPECT_NE(c.text(19).find("      DOF :     4 POINT :     2\n"), std::string::npos);
}

TEST_F(Control, FlexibilityRecordsNeverReachTheNextCase) {
    one_pile();
    for (int lc = 1; lc <= 2; ++lc) {
        c.load_case(lc);
        c.cload(lc, {100, 0, 0, 0, 0, 0, 0, 0, 0});
        d.LCKIND(lc, 2) = 1;
        d.NSTLEV(lc) = 1;
        d.STLEV(lc, 1) = 1.0;
    }
    d.LCKIND(2, 3) = 1;  // the second case asks for the results
    g_act = [](RunContext& r, Call& a, int&) {
        if (a.role.is(CapRoleKind::Flexibility)) r.units[kFlexScratch].write(io::Format("('CASE',I3)"), {a.icase});
    };
    run();
    ASSERT_EQ(st, 0);
    // the second case's own record, then the unit vectors of its five
    // unloaded degrees of freedom
    const std::string f15 = test::slurp(rc.files(15));
    EXPECT_EQ(f15.rfind("CASE  2\n", 0), 0u) << f15;
    EXPECT_EQ(std::count(f15.begin(), f15.end(), '\n'), 6);
    EXPECT_EQ(f15.find("CASE  1"), std::string::npos);
}

TEST_F(Control, PushoverFactorsAndKeepConstantFlags) {
    for (int idim : {2, 3}) {
        SetUp();
        c.clear_units();
        d.c.IDIM = idim;
        one_pile();
        d.NLC = 0;
        c.load_case(1);
        d.NCLOAD(1) = d.NDLENT(1) = d.NSMENT(1) = 0;
        c.cload(1, {100, 10, 50, 20, 0, 0, 0, 0, 0});
        c.dl_set(1, {{0, 3}, {100, 3}});
        c.sm_set(1, {{0, 0.1}, {100, 0.1}});
        c.dl_entry(1, 0, 1, 0, 0, 1, 1.0);
        c.sm_entry(1, 1, 1, 0, 0, 1, 1.0);
        d.LCPUSH(1) = 1;
        d.NPUSH(1) = 3;
        const double f[3] = {0.5, 1.0, 1.5};
        for (int k = 1; k <= 3; ++k) d.PUSHF(1, k) = f[k - 1];
        // keep the vertical force and the moment about Z and the distributed loads
        for (int k = 1; k <= 8; ++k) d.PUSHVAR(1, k) = 0;
        d.PUSHVAR(1, 1) = d.PUSHVAR(1, 3) = d.PUSHVAR(1, 7) = 1;
        run();
        ASSERT_EQ(st, 0);
        ASSERT_EQ(g_calls.size(), 4u);
        const int mz = idim == 2 ? 2 : 5;
        for (int k = 0; k < 3; ++k) {
            const Call& a = g_calls[static_cast<std::size_t>(k)];
            EXPECT_EQ(a.role.kind, CapRoleKind::Pushover);
            EXPECT_EQ(a.iloop, k + 1);
            EXPECT_EQ(a.role.loop, k + 1);
            EXPECT_DOUBLE_EQ(a.role.factor, f[k]);
            EXPECT_DOUBLE_EQ(a.V[0], 100.0);
            EXPECT_DOUBLE_EQ(a.V[1], 10.0 * f[k]);
            EXPECT_DOUBLE_EQ(a.V[mz], 50.0);
            if (idim == 3) {
                EXPECT_DOUBLE_EQ(a.V[2], 20.0 * f[k]);
            }
            EXPECT_DOUBLE_EQ(a.dly, 3.0);
            EXPECT_DOUBLE_EQ(a.smy, 0.1 * f[k]);
        }
        const Call& t = g_calls[3];
        EXPECT_EQ(t.role.kind, CapRoleKind::TotalLoad);
        EXPECT_EQ(t.iloop, 4);
        EXPECT_DOUBLE_EQ(t.V[1], 10.0);
        EXPECT_DOUBLE_EQ(t.smy, 0.1);
        EXPECT_NE(c.text(10).find("\n     INCREMENTAL/PUSHOVER ANALYSIS, POINT :    3/   3 FACTOR :      1.50000\n"),
                  std::string::npos);
        EXPECT_EQ(count(c.text(29), "     POINT=    "), 3);
    }
}

/// Stiffness estimation with load levels (method 0): one point per level.
TEST_F(Control, StiffnessEstimationByLevels) {
    one_pile();
    c.load_case(1);
    c.cload(1, {100, 10, 0, 0, 0, 0, 0, 0, 0});
    d.LCKIND(1, 2) = 11;
    d.NSTLEV(1) = 2;
    d.STLEV(1, 1) = 0.5;
    d.STLEV(1, 2) = 1.0;
    // the solver: level 2 fails (no equivalent stiffness matrix), level 1 is
    // accepted and writes its stiffness tables
    g_act = [](RunContext& r, Call& a, int&) {
        const bool point = a.role.is(CapRoleKind::Stiffness);
        if (point) a.res.state = a.iloop == 2 ? TargetState::Failed : TargetState::Plain;
        if (point && a.iloop == 1) {
            r.units[kEqStiff].write(io::Format("(5X,'* EQV. STIFFNESS MATRIX AT ORIGIN *'/6(/))"), {});
            EQSTFOUT(r);
        }
    };
    run();
    ASSERT_EQ(st, 0);
    ASSERT_EQ(g_calls.size(), 3u);
    for (int k = 0; k < 2; ++k) {
        const Call& a = g_calls[static_cast<std::size_t>(k)];
        const double lam = k == 0 ? 0.5 : 1.0;
        EXPECT_EQ(a.role.kind, CapRoleKind::Stiffness);
        EXPECT_EQ(a.role.state, TargetState::Single);
        EXPECT_DOUBLE_EQ(a.tgfact, lam);
        EXPECT_DOUBLE_EQ(a.tgtol, 1.0);
        EXPECT_DOUBLE_EQ(a.V[0], 100.0 * lam);
        EXPECT_DOUBLE_EQ(a.V[1], 10.0 * lam);
    }
    EXPECT_EQ(g_calls[2].role.kind, CapRoleKind::TotalLoad);
    EXPECT_DOUBLE_EQ(g_calls[2].V[0], 100.0);
    EXPECT_NE(c.text(14).find("       -1   N:    2  FACTOR :    1.0000\n"), std::string::npos);
    EXPECT_EQ(c.text(29).rfind("     LOAD CASE=    1     NPOINTS=    2\n     POINT=    1\n"
                               "     NPILES=    1\n     PILE=    1     NNODES=   11\n",
                               0),
              0u);
    EXPECT_EQ(count(c.text(29), "POINT="), 1);
    // the failed level's block says it holds no matrix
    const std::string ksm = test::slurp(rc.files(20));
    EXPECT_EQ(count(ksm, "* EQV. STIFFNESS MATRIX AT ORIGIN *"), 2);
    EXPECT_EQ(count(ksm, "NO STIFFNESS MATRIX AT THIS LEVEL: "), 1);
    EXPECT_NE(c.text(16).find("\n       N:    1  FACTOR :    0.5000\n"), std::string::npos);
    EXPECT_NE(c.text(10).find("\n     STIFFNESS ESTIMATION, POINT :    2/   2 FACTOR :      1.00000\n"),
              std::string::npos);
}

/// The target-deflection method: factor 0, then 1, then the interpolated factor.
TEST_F(Control, StiffnessEstimationTargetHistory) {
    one_pile();
    c.load_case(1);
    c.cload(1, {0, 10, 0, 0, 0, 0, 0, 0, 0});
    d.LCKIND(1, 2) = 12;
    d.NSTLEV(1) = 13;
    d.STLEV(1, 1) = 1.0;  // one level
    const double P[13] = {0, 1, 2, 0, 0.5, 0, 0, 0, 0, 1.0, 3, 0, 0};
    for (int k = 1; k <= 12; ++k) d.STLEV(1, 1 + k) = P[k];
    // a linear cap: deflection Y = 0.04 per unit of load Y
    g_act = [](RunContext&, Call& a, int&) {
        if (!a.role.is(CapRoleKind::Stiffness)) return;
        const double comp = 0.04 * a.V[1];
        a.res.computed = comp;
        if (a.res.state == TargetState::Check &&
            std::fabs(comp - a.role.target) <= 0.01 * std::fabs(a.role.target))
            a.res.state = TargetState::Plain;
    };
    run();
    ASSERT_EQ(st, 0);
    ASSERT_EQ(g_calls.size(), 4u);
    const double fac[3] = {0.0, 1.0, 1.25};
    const TargetState sta[3] = {TargetState::Check, TargetState::Check, TargetState::Last};
    for (int k = 0; k < 3; ++k) {
        const Call& a = g_calls[static_cast<std::size_t>(k)];
        EXPECT_DOUBLE_EQ(a.tgfact, fac[k]) << k;
        EXPECT_DOUBLE_EQ(a.V[1], 10.0 * fac[k]) << k;
        EXPECT_EQ(a.role.state, sta[k]);
        EXPECT_EQ(a.tgdof, 2);
        EXPECT_DOUBLE_EQ(a.tgdefl, 0.5);
        EXPECT_EQ(a.ntghis, k);
    }
    EXPECT_EQ(rc.ctl.cc.NTGHIS, 3);
    EXPECT_DOUBLE_EQ(rc.ctl.cc.TGHFAC[3], 1.25);
    EXPECT_NE(c.text(19).find("      STIFFNESS ESTIMATION, ITER :     2 FACTOR :      1.25000\n"),
              std::string::npos);
}

/// A point of the target search that ends short of its load is recorded
/// with the factor its state carries (asked times the part reached): on a
/// linear cap that pair lies on the cap's line, and the next point asks
/// for the target's own factor (a pair of the asked factor would give
/// 0.8333 here).
TEST_F(Control, TargetPairOfAShortPointCarriesThePartReached) {
    one_pile();
    c.load_case(1);
    c.cload(1, {0, 10, 0, 0, 0, 0, 0, 0, 0});
    d.LCKIND(1, 2) = 12;
    d.NSTLEV(1) = 13;
    d.STLEV(1, 1) = 1.0;
    const double P[13] = {0, 1, 2, 0, 0.5, 0, 0, 0, 0, 1.0, 5, 0, 0};
    for (int k = 1; k <= 12; ++k) d.STLEV(1, 1 + k) = P[k];
    // deflection Y = 0.04 per unit of load Y; the third point (factor
    // 1.25) reaches half its load
    g_act = [](RunContext&, Call& a, int&) {
        if (!a.role.is(CapRoleKind::Stiffness)) return;
        if (a.ntghis == 2) a.res.reached = 0.5;
        const double comp = 0.04 * a.V[1] * a.res.reached;
        a.res.computed = comp;
        if (a.res.state == TargetState::Check &&
            std::fabs(comp - a.role.target) <= 0.01 * std::fabs(a.role.target))
            a.res.state = TargetState::Plain;
    };
    run();
    ASSERT_EQ(st, 0);
    ASSERT_EQ(g_calls.size(), 5u);  // four points, then the total load
    const double fac[4] = {0.0, 1.0, 1.25, 1.25};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(g_calls[static_cast<std::size_t>(k)].tgfact, fac[k], 1e-12) << k;
    const CaseRecord& cc = rc.ctl.cc;
    // the history, in ascending order of factor: (0, 0), the short point's
    // (0.625, 0.25), (1, 0.4)
    ASSERT_EQ(cc.NTGHIS, 3);
    const double hf[3] = {0.0, 0.625, 1.0}, hd[3] = {0.0, 0.25, 0.4};
    for (int k = 1; k <= 3; ++k) {
        EXPECT_DOUBLE_EQ(cc.TGHFAC[k], hf[k - 1]) << k;
        EXPECT_NEAR(cc.TGHDEF[k], hd[k - 1], 1e-15) << k;
    }
}

/// The anchor pair of the target iteration never comes from an earlier
/// case, and a point whose solve wrote no stiffness tables forms no matrix.
TEST_F(Control, TargetAnchorStartsAtTheOriginAndIncompleteTablesFormNoMatrix) {
    one_pile();
    for (int lc = 1; lc <= 2; ++lc) {
        c.load_case(lc);
        c.cload(lc, {0, 10, 0, 0, 0, 0, 0, 0, 0});
        d.LCKIND(lc, 2) = 12;
        d.NSTLEV(lc) = 14;
        d.STLEV(lc, 1) = 0.5;
        d.STLEV(lc, 2) = 1.0;
        const double P[13] = {0, 1, 2, 0, 0.5, 0, 0, 0, 0, 1.0, 3, 0, 0};
        for (int k = 1; k <= 12; ++k) d.STLEV(lc, 2 + k) = P[k];
    }
    static double anchor = -1.0;
    anchor = -1.0;
    // the first case's cap deflects 0.1 more than a linear one; the second
    // case's first solve fails; no solve writes stiffness tables
    g_act = [](RunContext& r, Call& a, int&) {
        if (!a.role.is(CapRoleKind::Stiffness)) return;
        if (a.icase == 2 && a.iloop == 1) {
            a.res.state = TargetState::Failed;
            return;
        }
        if (a.icase == 2 && a.iloop == 2 && a.ntghis == 1) anchor = r.ctl.cc.TGHDEF[1];
        const double comp = 0.04 * a.V[1] + (a.icase == 1 ? 0.1 : 0.0);
        a.res.computed = comp;
        if (a.res.state == TargetState::Check &&
            std::fabs(comp - a.role.target) <= 0.01 * std::fabs(a.role.target))
            a.res.state = TargetState::Plain;
    };
    run();
    ASSERT_EQ(st, 0);
    EXPECT_EQ(anchor, 0.0);
    EXPECT_EQ(count(c.text(14), "       -1   N:"), 4);
    EXPECT_EQ(count(c.text(29), "POINT="), 0);
}

TEST_F(Control, StiffnessCaseWithoutParametersTakesNoneFromAnEarlierCase) {
    one_pile();
    for (int lc = 1; lc <= 2; ++lc) {
        c.load_case(lc);
        c.cload(lc, {0, 10, 0, 0, 0, 0, 0, 0, 0});
        d.LCKIND(lc, 2) = 11;
    }
    d.NSTLEV(1) = 13;
    d.STLEV(1, 1) = 1.0;
    const double P[13] = {0, 1, 2, 0, 0.5, 0, 0, 0, 0, 1.0, 1, 0, 0};
    for (int k = 1; k <= 12; ++k) d.STLEV(1, 1 + k) = P[k];
    d.NSTLEV(2) = 2;
    d.STLEV(2, 1) = 0.5;
    d.STLEV(2, 2) = 1.0;
    run();
    ASSERT_EQ(st, 0);
    // case 1: one target point (limit 1), total load; case 2: two level points, total load
    ASSERT_EQ(g_calls.size(), 5u);
    EXPECT_EQ(g_calls[0].role.kind, CapRoleKind::Stiffness);
    EXPECT_EQ(g_calls[0].role.state, TargetState::Plain);
    for (int k = 2; k <= 3; ++k) {
        const Call& a = g_calls[static_cast<std::size_t>(k)];
        EXPECT_EQ(a.icase, 2);
        EXPECT_EQ(a.role.state, TargetState::Single);  // load levels, not the target method of case 1
        EXPECT_DOUBLE_EQ(a.tgdefl, 0.0);
        EXPECT_EQ(a.tgdof, 0);
        EXPECT_DOUBLE_EQ(a.tgtol, 1.0);
    }
    for (int k = 3; k <= 25; ++k) EXPECT_EQ(rc.ctl.cc.STLEV[k], 0.0) << k;
}

/// Every line the control writes, on a run with a skipped case and a skipped combination.
TEST_F(Control, LinesOfTheRun) {
    for (int lc = 1; lc <= 3; ++lc) c.load_case(lc);
    d.LCSKIP(2) = 1;
    d.LCKIND(3, 1) = 7;
    c.combination(1, {{1, 1.0}});
    c.combination(2, {{3, 1.0}});
    d.CBSKIP(2) = 1;  // the combination's skip flag
    d.LCENV(1) = 1;
    run();
    ASSERT_EQ(st, 0);
    ASSERT_EQ(g_calls.size(), 3u);
    std::string title = "CONTROL TEST";
    title.resize(80, ' ');
    const std::string env1 = "LOAD CASE ENV : 1\n      MINIMUM ENVELOPE\n    1 CALCULATED AND PRINTED\n";
    const std::string env2 = "LOAD CASE ENV : 2\n      MAXIMUM ENVELOPE\n    1 CALCULATED AND PRINTED\n";
    EXPECT_EQ(c.text(19),
              "COMPUTATION RESULTS\n" + title + "\n" +
                  "LOAD CASES RESULTS \n"
                  "LOAD CASE :     1\n"
                  "      ANALYSIS DUE TO TOTAL LOAD\n"
                  "LOAD CASE :     2\n"
                  "       ANALYSIS TO NOT RUN   \n"
                  "     9 ANALYSIS NOT PERFORMED\n"
                  "LOAD CASE :     3\n"
                  "      ANALYSIS DUE TO TOTAL LOAD\n" +
                  env1 + env2 +
                  "LOAD COMBINATIONS RESULTS \n"
                  "LOAD COMB. :     1\n"
                  "      ANALYSIS DUE TO TOTAL LOAD\n"
                  "LOAD COMB. :     2\n"
                  "       ANALYSIS TO NOT RUN   \n"
                  "     9 ANALYSIS NOT PERFORMED\n");
    const std::string t14 = c.text(14);
    EXPECT_EQ(t14.rfind("** COMPUTATION RESULTS **\n" + title + "\nLOAD CASES RESULTS \nLOAD CASE :     1\n"
                        "LOAD CASE :     2\nLOAD CASE :     3\nLOAD CASE ENV : 1\n",
                        0),
              0u);
    EXPECT_NE(t14.find("LOAD COMBINATIONS RESULTS \nLOAD COMB. :     1\nLOAD COMB. :     2\n"),
              std::string::npos);
    const std::string head16 = "\n\n\n\n                 *****     COMPUTATION RESULTS     *****\n\n\n\n     " +
                               title + "\n\n\n\n\n                 *****     LOAD CASES RESULTS      *****\n"
                               "\n\n\n     LOAD CASE :     1\n     CASE NAME : " + std::string("CASE 1") +
                               std::string(74, ' ') + "\n     LOAD TYPE : Dead, DL" + std::string(24, ' ') + "\n";
    EXPECT_EQ(c.text(16).rfind(head16, 0), 0u) << c.text(16).substr(0, 600);
    EXPECT_NE(c.text(16).find("     LOAD TYPE : Soils, Hsl"), std::string::npos);
    EXPECT_NE(c.text(18).find("     NOTE: LOAD CASE WILL NOT BE ANALYZED\n"), std::string::npos);
    EXPECT_NE(c.text(18).find("     NOTE: LOAD COMB WILL NOT BE ANALYZED\n"), std::string::npos);
    EXPECT_NE(c.text(18).find("\n\n\n     LOAD COMB. :     2\n     COMB. NAME : COMB 2"), std::string::npos);
    // the case summary: the headings of the analysed cases, then the two
    // load-case envelopes' tables (their own blocks), then the combinations
    const std::string t30 = c.text(30);
    const std::string cases = "\n\n                 *****     LOAD CASES RESULTS      *****\n"
                              "\n     LOAD CASE :     1\n"
                              "\n     LOAD CASE :     3\n";
    const std::string combs = "\n\n                 *****     LOAD COMBINATIONS RESULTS      *****\n"
                              "\n     LOAD COMB :     1\n";
    ASSERT_EQ(t30.rfind(cases + "\n     * TABLE M *   COMPUTATION ON INDIVIDUAL PILE\n", 0), 0u);
    ASSERT_GE(t30.size(), combs.size());
    EXPECT_EQ(t30.substr(t30.size() - combs.size()), combs);
    EXPECT_EQ(count(t30, "* TABLE M *"), 2);
    const std::string log = c.text(10);
    EXPECT_EQ(log.rfind("\n\n\n     COMPUTATION IS PROCEEDING......\n\n\n\n     LOAD CASE :     1\n     CASE NAME : CASE 1",
                        0),
              0u);
    EXPECT_NE(log.find("     ANALYSIS FOR LOAD CASE   3/  3 FINISHED\n\n     Execution Time"), std::string::npos);
    EXPECT_NE(log.find("     ANALYSIS FOR LOAD COMB.   1/  2 FINISHED\n\n"), std::string::npos);
    // one time block per analysed case or combination, none for a skipped one
    EXPECT_EQ(count(log, "     Execution Time    :"), 3);
    EXPECT_EQ(count(log, "     Print. processing :"), 3);
    EXPECT_EQ(c.text(26), "LOAD CASE :     1\nLOAD CASE :     3\n");
    // the progress file holds the latest line only
    EXPECT_EQ(file(13), "- ANALYSIS FOR LOAD COMB.   2/  2 STARTED\n\n\n");
    EXPECT_FALSE(rc.units.is_open(kCapStiff));
    EXPECT_TRUE(std::filesystem::exists(c.dir.path(20)));
}

TEST_F(Control, TheProgressFileNeverHoldsANewLineOverTheTailOfTheOldText) {
    // Each progress line empties the file before it is written: a write cut
    // short (here by a limit of 8 bytes on the files of a child process)
    // leaves the start of the new line alone, never the new line over the
    // tail of the text before it, which the front end would read as one.
    c.load_case(1);
    test::spit(c.dir.path(13), std::string(200, 'X') + "\n");
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit eight{8, 8};
        ::setrlimit(RLIMIT_FSIZE, &eight);
        run();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    const std::string prg = file(13);
    EXPECT_EQ(prg, std::string("- ANALYSIS FOR LOAD CASE   1/  1 FINISHED").substr(0, prg.size()));
    EXPECT_LE(prg.size(), 8u);
}

TEST_F(Control, StopRequestBetweenCases) {
    for (int lc = 1; lc <= 3; ++lc) c.load_case(lc);
    c.combination(1, {{1, 1.0}});
    d.LCENV(1) = d.CBENV(1) = 1;
    d.c.KPLTOPT = 1;
    for (const char* flag : {"2", "1"}) {
        SetUp();
        c.clear_units();
        // the flag file is written while case 1 is analysed
        static std::string text;
        text = flag;
        g_act = [](RunContext& r, Call& a, int&) {
            if (a.icase == 1 && a.icomb == 0) test::spit(r.files(18), text);
        };
        st = 0;
        run();
        if (flag[0] == '2') {
            EXPECT_EQ(st, 0);
            EXPECT_EQ(g_calls.size(), 4u);
            continue;
        }
        EXPECT_EQ(st, 4);
        ASSERT_EQ(g_calls.size(), 1u);
        EXPECT_EQ(count(c.text(19), "LOAD CASE :"), 1);
        EXPECT_EQ(count(c.text(10), "     Execution Time    :"), 1);  // case 1 finished first
        EXPECT_TRUE(g_notes.empty());  // no envelopes, no plot data
        EXPECT_FALSE(rc.units.is_open(kCapStiff));
        EXPECT_FALSE(rc.units.is_open(kPointScratch));
        // the stop message is the run frame's completion message of status 4
        io::Unit m;
        m.open_memory();
        write_completion(m, st);
        EXPECT_EQ(std::string(m.memory_bytes()), "      *** ANALYSIS STOPPED BY USER ***\n");
    }
}

TEST_F(Control, FailureInACaseEndsTheRun) {
    one_pile();
    for (int lc = 1; lc <= 3; ++lc) {
        c.load_case(lc);
        d.LCKIND(lc, 2) = 1;  // flexibility: the point scratch file is open at the failure
        d.NSTLEV(lc) = 1;
        d.STLEV(lc, 1) = 1.0;
        c.cload(lc, {100, 0, 0, 0, 0, 0, 0, 0, 0});
    }
    c.combination(1, {{1, 1.0}});
    d.LCENV(1) = d.CBENV(1) = 1;
    d.c.KPLTOPT = 1;
    g_act = [](RunContext&, Call& a, int& status) {
        if (a.icase == 2) status = 14;
    };
    run();
    EXPECT_EQ(st, 14);
    ASSERT_EQ(g_calls.size(), 3u);  // case 1's two points and case 2's first
    EXPECT_TRUE(g_calls[2].u12);
    EXPECT_FALSE(rc.units.is_open(kPointScratch));
    EXPECT_FALSE(rc.units.is_open(kCapStiff));
    EXPECT_FALSE(rc.units.is_open(kEqStiff));
    EXPECT_EQ(count(c.text(19), "LOAD CASE :"), 2);
    EXPECT_EQ(count(c.text(10), "     Execution Time    :"), 1);
    EXPECT_TRUE(g_notes.empty());
    EXPECT_EQ(c.text(28), "");
}

TEST_F(Control, NoCasesNoCombinations) {
    d.LCENV(1) = d.CBENV(1) = 1;
    run();
    EXPECT_EQ(st, 0);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_NE(c.text(10).find("     COMPUTATION IS PROCEEDING......"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(c.dir.path(20)));  // the cap stiffness matrix file
    EXPECT_FALSE(rc.units.is_open(kCapStiff));
    const std::vector<std::string> want = {"ENVEWR 1 1", "ENVEWR 1 2", "ENVEWR 2 1", "ENVEWR 2 2"};
    EXPECT_EQ(g_notes, want);
    // the envelope steps run, but an envelope with nothing analysed says so
    // and prints no table (no TABLE M, no closing rows of zeros)
    EXPECT_EQ(count(c.text(30), "TABLE M"), 0);
    EXPECT_EQ(count(c.text(30), "MINIMUM"), 0);
    for (int u : {16, 18, 10}) {
        EXPECT_EQ(count(c.text(u), "     NOTE: NO LOAD CASE WAS ANALYZED, THE ENVELOPE HOLDS NOTHING\n"), 2) << u;
        EXPECT_EQ(count(c.text(u), "     NOTE: NO LOAD COMB. WAS ANALYZED, THE ENVELOPE HOLDS NOTHING\n"), 2) << u;
        EXPECT_EQ(count(c.text(u), "TABLE L"), 0) << u;
    }
    EXPECT_EQ(count(c.text(19), "CALCULATED AND PRINTED"), 0);
    EXPECT_EQ(count(c.text(19), "ENVELOPE\n     9 ANALYSIS NOT PERFORMED\n"), 4);
}

/// A combination leaves out the loads that a case gives at its point of
/// definition, and says so once per such case on the results report, the
/// summary and the runtime file, right after its heading; what it keeps is
/// the factored sum of the other cases.
TEST_F(Control, CombinationNamesTheCasesItLeavesOut) {
    struct Row {
        const char* name;
        std::vector<std::pair<int, double>> pairs;
        bool skipped;
        std::vector<int> warned;
        double vertical;  // the combination's vertical load at the origin
    };
    const Row rows[] = {
        {"case 2 at its point", {{1, 1.2}, {2, 1.6}}, false, {2}, 1.2 * 100},
        {"case 2 named twice", {{2, 1.0}, {1, 1.0}, {2, 2.0}}, false, {2}, 100},
        {"no point of definition", {{1, 1.0}, {3, 2.0}}, false, {}, 100 + 2 * 30},
        {"two such cases", {{4, 1.0}, {3, 1.0}, {2, 1.0}}, false, {4, 2}, 30},
        {"skipped combination", {{2, 1.0}}, true, {}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        c.clear_units();
        d.NLC = 0;
        for (int lc = 1; lc <= 4; ++lc) {
            c.load_case(lc);
            d.NCLOAD(lc) = 0;
            c.cload(lc, {lc == 3 ? 30.0 : 100.0, 0, 0, 0, 0, 0, 0, 0, 0});
            d.LCSPEC(lc) = lc % 2 == 0 ? 1 : 0;
            for (int k = 1; k <= 6; ++k) d.PTFLAG(lc, k) = 1;
            d.PTVAL1(lc, 2) = 500.0;  // a vertical force at the point
        }
        d.NCOMB = 0;
        c.combination(1, {});
        int k = 0;
        for (auto [lc, f] : r.pairs) d.CBLC(1, ++k) = lc, d.CBFAC(1, k) = f;
        d.NCBLC(1) = k;
        d.CBSKIP(1) = r.skipped ? 1 : 0;
        run();
        ASSERT_EQ(st, 0);
        for (int u : {16, 18, 10}) {
            const std::string t = c.text(u);
            const std::size_t head = t.find("LOAD COMB. :     1");
            ASSERT_NE(head, std::string::npos) << u;
            EXPECT_EQ(count(t, "**** WARNING ****"), static_cast<int>(r.warned.size())) << u;
            std::size_t last = head;
            for (int lc : r.warned) {
                const std::string w = "\n                             **** WARNING ****\n     LOAD CASE     " +
                                      std::to_string(lc) +
                                      " GIVES ITS CAP LOADS AT A POINT OF DEFINITION;\n     THIS COMBINATION "
                                      "LEAVES THEM OUT (ITS DISTRIBUTED LOADS AND SOIL MOVEMENTS ARE KEPT).\n";
                const std::size_t at = t.find(w);
                EXPECT_EQ(count(t, w), 1) << u << " case " << lc;
                EXPECT_GT(at, last) << u << " case " << lc;  // in the order the combination names them
                last = at == std::string::npos ? last : at;
            }
        }
        if (r.skipped) continue;
        ASSERT_FALSE(g_calls.empty());
        const Call& comb = g_calls.back();
        EXPECT_EQ(comb.kind, 1);
        EXPECT_DOUBLE_EQ(comb.V[0], r.vertical);
    }
}

/// An envelope whose every member was skipped, or failed before its
/// tables, holds nothing, and its note says which; one analysed member is
/// enough to print it.
TEST_F(Control, EnvelopesOfSkippedMembersHoldNothing) {
    struct Row {
        const char* name;
        bool skip_case1, skip_case2, fail_case1;
        int empty_case_envelopes;  // of the two, min and max
        const char* note;          // the note of an empty one
    };
    const char* none = "NOTE: NO LOAD CASE WAS ANALYZED, THE ENVELOPE HOLDS NOTHING";
    const char* failed = "NOTE: NO LOAD CASE ENDED WITH ITS TABLES UNDER THE TOTAL LOAD, THE ENVELOPE HOLDS NOTHING";
    const Row rows[] = {
        {"both cases skipped", true, true, false, 2, none},
        {"one case skipped", true, false, false, 0, none},
        {"the other case fails", false, true, true, 2, failed},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        c.clear_units();
        for (int lc : {1, 2}) c.load_case(lc);
        d.LCSKIP(1) = r.skip_case1;
        d.LCSKIP(2) = r.skip_case2;
        c.combination(1, {{1, 1.0}});
        d.CBSKIP(1) = 1;  // the combination skipped
        d.LCENV(1) = d.CBENV(1) = 1;
        // an analysis without convergence writes no tables and leaves the envelope
        g_tables = !r.fail_case1;
        st = 0;
        run();
        g_tables = true;
        EXPECT_EQ(st, 0);
        for (int u : {16, 18, 10}) {
            EXPECT_EQ(count(c.text(u), r.note), r.empty_case_envelopes) << u;
            EXPECT_EQ(count(c.text(u), "NOTE: NO LOAD CASE"), r.empty_case_envelopes) << u;
        }
        EXPECT_EQ(count(c.text(16), "NOTE: NO LOAD COMB. WAS ANALYZED"), 2);
        EXPECT_EQ(count(c.text(19), "CALCULATED AND PRINTED"), 2 - r.empty_case_envelopes);
    }
}

TEST_F(Control, OrderOfTheFinalSteps) {
    for (int idim : {3, 2}) {
        SetUp();
        c.clear_units();
        d.c.IDIM = idim;
        c.groups(2);
        c.pile_type(1, 100.0, 10);
        rc.wk.GPROP(1) = rc.wk.GPROP(2) = 1;
        d.NLC = 0;
        c.load_case(1);
        c.combination(1, {{1, 1.0}});
        d.LCENV(1) = d.CBENV(1) = 1;
        d.c.KPLTOPT = 1;
        d.c.KPYPRT = 1;
        st = 0;
        // a writer's soil error in group 1 is kept though a later writer clears the word
        hooks.note = [](RunContext&, const char* what, int a, int b, int& status) {
            g_notes.push_back(std::string(what) + " " + std::to_string(a) + " " + std::to_string(b));
            if (std::string(what) == "PYPLOT" && a == 1) status = 22;
            if (std::string(what) == "TZPLOT") status = 0;
        };
        run();
        EXPECT_EQ(st, 22);
        const std::string E = idim == 2 ? "ENVEWR2D" : "ENVEWR";
        std::vector<std::string> want = {E + " 1 1", E + " 1 2", E + " 2 1", E + " 2 2",
                                         "PYREPORT 0 0", "PLOTHEAD 2 0"};
        for (int p = 1; p <= 2; ++p) {
            for (const char* w : {"PILPLOT", "PYPLOT", "TZPLOT", "TQPLOT"}) {
                if (idim == 2 && std::string(w) == "TQPLOT") continue;
                want.push_back(std::string(w) + " " + std::to_string(p) + " 0");
            }
        }
        EXPECT_EQ(g_notes, want);
        EXPECT_EQ(c.text(32).rfind("\n\n\n\n\n     * TABLE N *   PRINTED P-Y CURVES\n", 0), 0u);
        EXPECT_EQ(c.text(28).rfind("         2         " + std::to_string(idim) + "         1\n", 0), 0u);
        EXPECT_EQ(d.c.KPYPRT, 1);
    }
}

TEST_F(Control, ControlDataTheAnalysisCannotUse) {
    struct Row {
        const char* name;
        std::function<void(InputData&)> set;
        const char* says;
    };
    const double nan = std::nan("");
    auto target = [](InputData& d, std::initializer_list<std::pair<int, double>> p) {
        d.LCKIND(1, 2) = 12;
        d.NSTLEV(1) = 13;
        d.STLEV(1, 1) = 1.0;
        const double base[13] = {0, 1, 2, 0, 0.5, 0, 0, 0, 0, 1.0, 3, 0, 0};
        for (int k = 1; k <= 12; ++k) d.STLEV(1, 1 + k) = base[k];
        for (auto [k, v] : p) d.STLEV(1, 1 + k) = v;
    };
    auto levels = [](InputData& d, int mode, std::initializer_list<double> v) {
        d.LCKIND(1, 2) = mode;
        d.NSTLEV(1) = static_cast<int>(v.size());
        int k = 0;
        for (double x : v) d.STLEV(1, ++k) = x;
    };
    const std::vector<Row> rows = {
        {"increment 0", [](InputData& d) { d.LCREAL(1, 3) = 0.0; }, "FACTOR TO APPLY THE LOAD IN INCREMENTS"},
        {"increment NaN", [&](InputData& d) { d.LCREAL(1, 3) = nan; }, "FACTOR TO APPLY THE LOAD IN INCREMENTS"},
        {"minimum -1", [](InputData& d) { d.LCREAL(1, 4) = -1.0; }, "MINIMUM FACTOR FOR LOAD INCREMENTS"},
        {"minimum NaN", [&](InputData& d) { d.LCREAL(1, 4) = nan; }, "MINIMUM FACTOR FOR LOAD INCREMENTS"},
        {"combination", [](InputData& d) { d.CBREAL(1, 4) = 0.0; }, "LOAD COMB.    1"},
        {"table J2", [](InputData& d) { d.NJ2PT = 26; }, "NUMBER OF SOIL MOVEMENT POINTS"},
        {"pushover and flexibility", [](InputData& d) { d.LCKIND(1, 2) = 3, d.LCPUSH(1) = 1; }, "PUSHOVER SWITCH"},
        {"method 2", [&](InputData& d) { target(d, {{1, 2.0}}); }, "ESTIMATION METHOD"},
        {"20 iterations", [&](InputData& d) { target(d, {{10, 20.0}}); }, "MUST BE 1 TO 19"},
        {"0 iterations", [&](InputData& d) { target(d, {{10, 0.0}}); }, "MUST BE 1 TO 19"},
        {"DOF 7", [&](InputData& d) { target(d, {{2, 7.0}}); }, "CONTROLLING DEGREE OF FREEDOM"},
        {"DOF 0", [&](InputData& d) { target(d, {{2, 0.0}}); }, "CONTROLLING DEGREE OF FREEDOM"},
        {"zero target", [&](InputData& d) { target(d, {{4, 0.0}}); }, "TARGET DEFLECTION"},
        {"plane DOF 4", [&](InputData& d) { target(d, {{2, 4.0}}), d.c.IDIM = 2; },
         "CONTROLLING DEGREE OF FREEDOM MUST BE 1, 2, 3 OR 6 IN THE PLANE MODEL, NOT      4.00000 "},
        {"plane DOF 5", [&](InputData& d) { target(d, {{2, 5.0}}), d.c.IDIM = 2; }, "IN THE PLANE MODEL"},
        {"stiffness, 11 levels", [](InputData& d) { d.LCKIND(1, 2) = 11, d.NSTLEV(1) = 11; },
         "LOAD CASE    1: NUMBER OF LOAD LEVELS MUST NOT BE 11 OR 12, NOT      11.0000 "},
        {"stiffness, 12 levels", [](InputData& d) { d.LCKIND(1, 2) = 20, d.NSTLEV(1) = 12; }, "MUST NOT BE 11 OR 12"},
        {"flexibility, 11 levels", [](InputData& d) { d.LCKIND(1, 2) = 1, d.NSTLEV(1) = 11; },
         "NUMBER OF LOAD LEVELS MUST BE AT MOST 10 IN A FLEXIBILITY ESTIMATION"},
        {"flexibility, 25 levels", [](InputData& d) { d.LCKIND(1, 2) = 10, d.NSTLEV(1) = 25; },
         "AT MOST 10 IN A FLEXIBILITY ESTIMATION"},
        // levels are fractions of the case's load, pushover factors its
        // multiples: the reports print them in F10.4 and F12.5
        {"flexibility level 0", [&](InputData& d) { levels(d, 1, {0.5, 0.0}); },
         "LOAD CASE    1: LOAD LEVEL 2 MUST BE ABOVE 0 AND AT MOST 1000, NOT"},
        {"flexibility level 1.0E5", [&](InputData& d) { levels(d, 1, {1.0e5}); },
         "LOAD CASE    1: LOAD LEVEL 1 MUST BE ABOVE 0 AND AT MOST 1000, NOT  1.00000E+05"},
        {"stiffness level -1", [&](InputData& d) { levels(d, 11, {0.5, -1.0, 1.0}); },
         "LOAD CASE    1: LOAD LEVEL 2 MUST BE ABOVE 0 AND AT MOST 1000, NOT     -1.00000"},
        {"stiffness level NaN", [&](InputData& d) { levels(d, 11, {nan}); }, "LOAD LEVEL 1 MUST BE ABOVE 0"},
        {"target level 0", [&](InputData& d) { target(d, {}), d.STLEV(1, 1) = 0.0; },
         "LOAD CASE    1: LOAD LEVEL 1 MUST BE ABOVE 0 AND AT MOST 1000"},
        {"pushover factor 1.0E5", [](InputData& d) { d.LCPUSH(1) = 1, d.NPUSH(1) = 2, d.PUSHF(1, 1) = 0.5, d.PUSHF(1, 2) = 1e5; },
         "LOAD CASE    1: PUSHOVER LOAD FACTOR 2 MUST LIE BETWEEN -1000 AND 1000, NOT  1.00000E+05"},
        {"pushover factor -2000", [](InputData& d) { d.LCPUSH(1) = 1, d.NPUSH(1) = 1, d.PUSHF(1, 1) = -2000; },
         "PUSHOVER LOAD FACTOR 1 MUST LIE BETWEEN -1000 AND 1000"},
        // an iteration limit below 1 lets nothing close (the echo prints it in I9)
        {"cap iterations 0", [](InputData& d) { d.LCOPT(1, 6) = 0; },
         "LOAD CASE    1: MAX NO OF ITERATIONS ALLOWED FOR FOUNDATION ANALYSIS MUST BE AT LEAST 1, NOT      0.00000"},
        {"cap iterations -5", [](InputData& d) { d.LCOPT(1, 6) = -5; },
         "MAX NO OF ITERATIONS ALLOWED FOR FOUNDATION ANALYSIS MUST BE AT LEAST 1, NOT     -5.00000"},
        {"pile iterations -2147483647", [](InputData& d) { d.LCOPT(1, 7) = -2147483647; },
         "LOAD CASE    1: MAXIMUM NO OF ITERATIONS ALLOWED FOR PILE ANALYSIS MUST BE AT LEAST 1, NOT -2.147483647E+09"},
        {"combination pile iterations 0", [](InputData& d) { d.CBOPT(1, 7) = 0; },
         "LOAD COMB.    1: MAXIMUM NO OF ITERATIONS ALLOWED FOR PILE ANALYSIS MUST BE AT LEAST 1"},
    };
    for (const Row& r : rows) {
        CtlCase k(3);
        RunContext& x = k.ctx();
        g_calls.clear();
        k.load_case(1);
        k.combination(1, {{1, 1.0}});
        r.set(x.inp);
        int s = 0;
        RUNCASES(x, s, {record});
        EXPECT_EQ(s, 39) << r.name;
        EXPECT_TRUE(g_calls.empty()) << r.name;
        const std::string log = k.text(10);
        EXPECT_NE(log.find(r.says), std::string::npos) << r.name << "\n" << log;
        EXPECT_NE(log.find("     **** FATAL ERROR ****"), std::string::npos) << r.name;
        EXPECT_EQ(log.find("COMPUTATION IS PROCEEDING"), std::string::npos) << r.name;
    }
    // the line names the case, the value and the rule
    {
        CtlCase k(3);
        k.load_case(1);
        k.load_case(2);
        k.inp().LCREAL(2, 3) = -0.5;
        int s = 0;
        RUNCASES(k.ctx(), s, {record});
        EXPECT_NE(k.text(10).find("     LOAD CASE    2: FACTOR TO APPLY THE LOAD IN INCREMENTS MUST BE AT LEAST 0.001, NOT     -0.50000 \n"),
                  std::string::npos)
            << k.text(10);
    }
    // a skipped case is never analysed, so its values are not checked; a
    // processor limit below 1 is automatic
    {
        CtlCase k(3);
        k.load_case(1);
        k.load_case(2);
        k.inp().LCREAL(2, 3) = 0.0;
        k.inp().LCSKIP(2) = 1;
        k.inp().LCOPT(1, 3) = -4;
        g_calls.clear();
        int s = 0;
        RUNCASES(k.ctx(), s, {record});
        EXPECT_EQ(s, 0);
        ASSERT_EQ(g_calls.size(), 1u);
        EXPECT_EQ(g_calls[0].nprocl, 0);
    }
}

/// The case summary scratch file of a run starts empty: a run that writes
/// nothing to it shows no earlier run's lines in its summary.
TEST(ControlSummary, CaseSummaryStartsEmpty) {
    test::RunDir dir("ctlsum");
    dir.write(26, "     LOAD CASE :    77 FROM AN EARLIER RUN\n");
    auto rc = std::make_unique<RunContext>();
    rc->workdir = dir.dir().string();
    int st = 0;
    OPENFILS(*rc, st);
    ASSERT_EQ(st, 0);
    RUNCASES(*rc, st);
    ENDRUN(*rc, st);
    const std::string sum = dir.read(8);
    EXPECT_NE(sum.find("SUMMARY FOR LOAD CASES AND COMBINATIONS"), std::string::npos);
    EXPECT_EQ(sum.find("EARLIER RUN"), std::string::npos);
}

}  // namespace
}  // namespace tolve
