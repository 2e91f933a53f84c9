#include "control/runcases.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "axial/axplot.h"
#include "cap/capfiles.h"
#include "cap/pointdef.h"
#include "cap/solve3d.h"
#include "core/run_status.h"
#include "core/numeric.h"
#include "echo/echo.h"
#include "input/eqload.h"
#include "input/loadtype.h"
#include "input/nodeload.h"
#include "control/ptdef.h"
#include "frame/clock.h"
#include "frame/files.h"
#include "frame/primitives.h"
#include "frame/stages.h"
#include "frame/timing.h"
#include "frame/units_conv.h"
#include "io/format.h"
#include "pile/piledivs.h"
#include "report/casesum.h"
#include "report/envewr.h"
#include "soil/pyplot.h"
#include "stiffness/stiffness.h"

namespace tolve {

namespace {

// ---------------------------------------------------------------- formats
const io::Format& fmt_progress(bool comb, bool finished) {
    static const io::Format CS("('- ANALYSIS FOR LOAD CASE ',I3,'/',I3,' STARTED'//)");
    static const io::Format CF("('- ANALYSIS FOR LOAD CASE ',I3,'/',I3,' FINISHED'//)");
    static const io::Format BS("('- ANALYSIS FOR LOAD COMB. ',I3,'/',I3,' STARTED'//)");
    static const io::Format BF("('- ANALYSIS FOR LOAD COMB. ',I3,'/',I3,' FINISHED'//)");
    return comb ? (finished ? BF : BS) : (finished ? CF : CS);
}

/// Rewrites the progress file with one line; skipped when it cannot be opened.
void progress(RunContext& rc, bool comb, bool finished, int n, int count) {
    write_progress(rc, fmt_progress(comb, finished), {n, count});
}

/// A text as a character variable of n characters holds it: cut or blank-filled.
std::string fixed(const std::string& t, std::size_t n) {
    std::string s = t.substr(0, std::min(t.size(), n));
    s.resize(n, ' ');
    return s;
}

void note(const ControlHooks& h, RunContext& rc, const char* what, int a, int b, int& status) {
    if (h.note) h.note(rc, what, a, b, status);
}

void note(const ControlHooks& h, RunContext& rc, const char* what, int a = 0, int b = 0) {
    int st = 0;
    note(h, rc, what, a, b, st);
}

/// Closes what the case loop holds open when it returns early.
void close_case_files(RunContext& rc) {
    if (rc.ctl.KPNTOPN == 1) {
        rc.units.close(kPointScratch);
        rc.ctl.KPNTOPN = 0;
    }
    rc.units.close(kCapStiff);
}

void banner(RunContext& rc) {
    static const io::Format R("(///5X,'COMPUTATION IS PROCEEDING......')");
    static const io::Format H("(////17X,'*****',5X,'COMPUTATION RESULTS',5X,'*****'/)");
    static const io::Format T("(//5X,A80)");
    static const io::Format N("('** COMPUTATION RESULTS **')");
    static const io::Format C("('COMPUTATION RESULTS')");
    static const io::Format A("(A80)");
    const std::string t = fixed(rc.inp.TITLE1, 80);
    rc.units[kLog].write(R, {});
    for (int u : {kResults, kSummary}) {
        rc.units[u].write(H, {});
        rc.units[u].write(T, {t});
    }
    rc.units[kNodeResults].write(N, {});
    rc.units[kNodeResults].write(A, {t});
    rc.units[kCompletion].write(C, {});
    rc.units[kCompletion].write(A, {t});
}

/// Headings of the first case (comb 0) or the first combination; the
/// envelope counter and the envelopes start afresh.
void phase_start(RunContext& rc, int comb) {
    static const io::Format C("(////17X,'*****',5X,'LOAD CASES RESULTS ',5X,'*****')");
    static const io::Format B("(////17X,'*****',5X,'LOAD COMBINATIONS RESULTS ',5X,'*****')");
    static const io::Format CS("('LOAD CASES RESULTS ')");
    static const io::Format BS("('LOAD COMBINATIONS RESULTS ')");
    casesum_phase(rc, comb);
    for (int u : {kResults, kSummary}) rc.units[u].write(comb ? B : C, {});
    for (int u : {kNodeResults, kCompletion}) rc.units[u].write(comb ? BS : CS, {});
    rc.ctl.cc.NENVAN = 1;
    rc.ctl.cc.NENVAX = 0;
    rc.ctl.cc.NENVRUN = 0;
    if (rc.inp.c.plane())
        ENVCLR2D(rc);
    else
        ENVCLR3D(rc);
}

void skipped(RunContext& rc, int comb) {
    static const io::Format C("(5X,'NOTE: LOAD CASE WILL NOT BE ANALYZED')");
    static const io::Format B("(5X,'NOTE: LOAD COMB WILL NOT BE ANALYZED')");
    static const io::Format N1("('       ANALYSIS TO NOT RUN   ')");
    static const io::Format N2("('     9 ANALYSIS NOT PERFORMED')");
    for (int u : {kResults, kSummary, kLog}) rc.units[u].write(comb ? B : C, {});
    rc.units[kCompletion].write(N1, {});
    rc.units[kCompletion].write(N2, {});
}

/// Finishing lines, case time and the reset of the case's time accumulators.
void finish(RunContext& rc, int comb, int n, int count) {
    static const io::Format C("(5X,'ANALYSIS FOR LOAD CASE ',I3,'/',I3,' FINISHED'/)");
    static const io::Format B("(5X,'ANALYSIS FOR LOAD COMB. ',I3,'/',I3,' FINISHED'/)");
    progress(rc, comb, true, n, count);
    rc.units[kLog].write(comb ? B : C, {n, count});
    rc.units[kLog].flush();
    Timing& t = rc.tim;
    const double now = wall_clock() - t.TRUN;
    t.TCASE = now - t.TPREV;
    TIMECASE(rc, 0);
    t.TPREV = now;
    t.TPAR = t.TSER = t.TPRT = 0.0;
}

// ------------------------------------------------------------ the loads

/// A load vector of six slots laid out as the base load vector: in the
/// plane model the moment moved from slot 6 to slot 3, the rest cleared.
void base_layout(const double* v, double* base, bool twod) {
    for (int i = 0; i < 6; ++i) base[i] = v[i];
    if (twod) {
        base[2] = v[5];
        for (int i = 3; i < 6; ++i) base[i] = 0.0;
    }
}

/// Base load vector from the load vector, and the copy of the prescribed
/// displacements (the plane model's moment, rotation and flag moved from
/// slot 6 to slot 3).
void form_base(RunContext& rc, CaseLoads& L, bool pod) {
    const bool twod = rc.inp.c.plane();
    base_layout(L.V, L.base, twod);
    if (pod) {
        for (int i = 0; i < 6; ++i) L.PDS0[i] = L.PDS[i];
        if (twod) {
            L.PDS0[2] = L.PDS[5];
            L.FLG[2] = L.FLG[5];
        }
    }
}

bool has_pod(const RunContext& rc, int c) { return c >= 1 && c <= MXLC && rc.inp.has_point(c); }

void load_vector_lc(RunContext& rc, CaseLoads& L, int c) {
    Fixed<double, 6> r;
    EQLOADLC(rc.inp, c, r);
    for (int i = 0; i < 6; ++i) L.V[i] = r(i + 1);
    if (has_pod(rc, c)) PTDEFLC(rc, c, L.V, L.PLD, L.PDS, L.PXY, L.FLG);
}

/// The loads of load case c for an analysis: concentrated loads (or the
/// point of definition), distributed loads with their axial resultant,
/// soil movements; the base load vector and the copy of the displacements.
void gather_case(RunContext& rc, CaseLoads& L, int c) {
    load_vector_lc(rc, L, c);
    DLOADLC(rc, c);
    DLAXEQ(rc, L.V);
    SMOVLC(rc, c);
    form_base(rc, L, has_pod(rc, c));
}

/// The axial part of the global distributed loads of the tables at hand,
/// at the origin, laid out as the base load vector (zero without it).
void axial_at_origin(RunContext& rc, double* axial) {
    double v[6] = {};
    DLAXEQ(rc, v);
    base_layout(v, axial, rc.inp.c.plane());
}

/// The loads of combination c for its analysis.
void gather_comb(RunContext& rc, CaseLoads& L, int c) {
    Fixed<double, 6> r;
    EQLOADCB(rc.inp, c, r);
    for (int i = 0; i < 6; ++i) L.V[i] = r(i + 1);
    DLOADCB(rc, c);
    DLAXEQ(rc, L.V);
    SMOVCB(rc, c);
    form_base(rc, L, false);
}

/// A combination takes none of the loads that a case gives at its point of
/// definition: a warning on the results report, the summary and the runtime
/// file names each such case of combination c (once, however often it is
/// named); the distributed loads and soil movements of the case still enter.
void pod_cases_left_out(RunContext& rc, int c) {
    static const io::Format W("(/29X,'**** WARNING ****'/5X,'LOAD CASE ',I5,"
                              "' GIVES ITS CAP LOADS AT A POINT OF DEFINITION;'/5X,"
                              "'THIS COMBINATION LEAVES THEM OUT (ITS DISTRIBUTED LOADS AND SOIL ',"
                              "'MOVEMENTS ARE KEPT).')");
    const InputData& d = rc.inp;
    const int n = std::clamp(d.NCBLC(c), 0, MXCBLC);
    for (int i = 1; i <= n; ++i) {
        const int g = d.CBLC(c, i);
        if (g > std::min(d.NLC, MXLC) || !has_pod(rc, g)) continue;
        bool named_before = false;
        for (int j = 1; j < i && !named_before; ++j) named_before = d.CBLC(c, j) == g;
        if (named_before) continue;
        for (int u : {kResults, kSummary, kLog}) rc.units[u].write(W, {g});
    }
}

/// The point's load vector from the base load vector and, with a point of
/// definition, the prescribed displacements from their copy (the solver
/// scales them in place at every load step).
void point_loads(CaseLoads& L, bool pod) {
    for (int i = 0; i < L.ncomp; ++i) L.V[i] = L.base[i];
    if (pod)
        for (int i = 0; i < 6; ++i) L.PDS[i] = L.PDS0[i];
}

// ------------------------------------------------------------ the solve

CapResult capsol2d(RunContext& rc, int kcomb, const CapRole& role, int& st, double* FINL,
                   double* FIND, double* P, const double* PL, double* PD, const double* PX,
                   const int* PF) {
    return CAPSOL2D(rc, kcomb, role, st, FINL, FIND, P, PL, PD, PX, PF);
}

/// One analysis point of the given role through the cap solver, between
/// two checks of the run's writes; what the solver found goes to res.
/// Returns false when the run status is nonzero afterwards (the caller
/// returns at once).
bool solve(RunContext& rc, CaseLoads& L, int kind, const CapRole& role, CapResult& res,
           int& irstat) {
    static const io::Format LC("('LOAD CASE : ',I5)");
    CaseRecord& cc = rc.ctl.cc;
    const bool twod = rc.inp.c.plane();
    // A file of the run that lost a write (a scratch file above all, whose
    // records a later step would read back) ends the case and the run
    // before the point and after it: no further point is analysed.
    if (point_writes_failed(rc, irstat)) {
        if (kind == 0) close_case_files(rc);
        return false;
    }
    if (kind == 0) {
        rc.units.open(kEqStiff, rc.files(kRecEqStiff));
        rc.units[kEqStiff].write(LC, {cc.ICASE});
    }
    irstat = 0;
    if (rc.inp.NJ2PT > 0) CAPLDSC(rc, L.lcnum);
    CapSolverFn fn = L.hooks && L.hooks->solver ? L.hooks->solver : (twod ? capsol2d : SOLVE3D);
    res = fn(rc, kind, role, irstat, L.FINL, L.FIND, L.V, L.PLD, L.PDS, L.PXY, L.FLG);
    if (twod && kind == 0) rc.units[kLog].flush();
    if (kind == 0) rc.units.close(kEqStiff);
    if (irstat == 0) point_writes_failed(rc, irstat);
    if (irstat != 0) {
        if (kind == 0) close_case_files(rc);
        return false;
    }
    return true;
}

bool solve(RunContext& rc, CaseLoads& L, int kind, const CapRole& role, int& irstat) {
    CapResult res;
    return solve(rc, L, kind, role, res, irstat);
}

// ------------------------------------------------- loops of a load case

/// The twelve estimation parameters of a stiffness case (zero when the
/// case gives no parameter block).
struct StiffParams {
    int levels = 0;
    double P[13] = {};
    int method() const { return fint(P[1]); }
    /// Method 1 searches the level that gives the target deflection; 0
    /// scales the load by the levels (the control refuses other methods).
    bool target_search() const { return method() == 1; }
    /// Parameter 11: 1.0 the axial loads in the piles are considered in
    /// their stiffness, 0.0 not (the echo refuses other values).
    bool axial_loads() const { return P[11] > 0.0; }
    /// The last parameter: nonzero, a level scales the controlling
    /// component alone; 0, the whole load.
    bool target_only() const { return fint(P[12]) != 0; }
};

StiffParams stiff_params(const CaseRecord& cc) {
    StiffParams s;
    const int n = std::clamp(cc.NLEVEL, 0, 25);
    s.levels = n > 12 ? n - 12 : n;
    if (n > 12)
        for (int k = 1; k <= 12; ++k) s.P[k] = cc.STLEV[s.levels + k];
    return s;
}

/// Index in the input order of the keep-constant flags (vertical force X,
/// force Y, moment Z, force Z, moment Y, moment X) of cap component i.
int pushkc_of(int i, bool twod) {
    static constexpr int k3[6] = {1, 2, 4, 6, 5, 3};
    return twod ? i + 1 : k3[i];
}

bool total_load_loop(RunContext& rc, CaseLoads& L, int& irstat) {
    static const io::Format R("(/5X,'ANALYSIS DUE TO TOTAL LOAD')");
    static const io::Format D("(5X,'ANALYSIS DUE TO TOTAL LOAD')");
    static const io::Format H("(//5X,'* ANALYSIS DUE TO TOTAL LOAD *',/)");
    static const io::Format C("(6X,'ANALYSIS DUE TO TOTAL LOAD')");
    CaseRecord& cc = rc.ctl.cc;
    const int c = cc.ICASE;
    const bool pod = has_pod(rc, c);
    const bool stiff = cc.mode() == AnalysisMode::Stiffness;
    gather_case(rc, L, c);
    if (!stiff) cc.NTGHIS = 0;
    cc.IPOINT = 1;
    point_loads(L, pod);
    if (stiff) {
        rc.units[kLog].write(R, {});
        rc.units[kLog].flush();
        rc.units[kCompletion].write(C, {});
        for (int u : {kResults, kSummary}) rc.units[u].write(H, {});
    } else {
        if (cc.ILOOP > 1) {
            rc.units[kLog].write(R, {});
            rc.units[kLog].flush();
            rc.units[kDebug].write(D, {});
            rc.units[kDebug].flush();
            for (int u : {kResults, kSummary}) rc.units[u].write(H, {});
        }
        rc.units[kCompletion].write(C, {});
    }
    if (!solve(rc, L, 0, CapRole::total_load(), irstat)) return false;
    PUSHTAB(rc, CapRoleKind::TotalLoad, cc.ILOOP, 1, rc.inp.c.IDIM, L.ncomp, rc.ctl.KPNTOPN);
    return true;
}

bool flexibility_loop(RunContext& rc, CaseLoads& L, int& irstat) {
    static const io::Format R("(5X,'DOF : ',I5,' POINT : ',I5)");
    static const io::Format C("(6X,'DOF : ',I5,' POINT : ',I5)");
    CaseRecord& cc = rc.ctl.cc;
    const int j = cc.ILOOP;
    DLOADZER(rc);
    SMOVZERO(rc);
    const int npts = std::clamp(cc.NLEVEL, 0, 25);
    int skip = 0;
    CAPFLXDF(rc, j, rc.inp.c.IDIM, npts, L.ncomp, L.base, skip);
    if (skip == 1) return true;
    rc.units.open(kPointScratch, rc.files(kRecPointScratch));
    rc.ctl.KPNTOPN = 1;
    cc.NTGHIS = 0;
    const bool pod = has_pod(rc, cc.ICASE);
    for (int p = 1; p <= npts; ++p) {
        cc.IPOINT = p;
        point_loads(L, pod);
        for (int i = 0; i < L.ncomp; ++i) L.V[i] = 0.0;
        L.V[j - 1] = cc.STLEV[p] * L.base[j - 1];
        rc.units[kLog].write(R, {j, p});
        rc.units[kLog].flush();
        rc.units[kCompletion].write(C, {j, p});
        if (!solve(rc, L, 0, CapRole::flexibility(j, p), irstat)) return false;
    }
    PUSHTAB(rc, CapRoleKind::Flexibility, cc.ILOOP, npts, rc.inp.c.IDIM, L.ncomp, rc.ctl.KPNTOPN);
    return true;
}

bool pushover_loop(RunContext& rc, CaseLoads& L, int& irstat) {
    static const io::Format R(
        "(/5X,'INCREMENTAL/PUSHOVER ANALYSIS, ','POINT : ',I4,'/',I4,' FACTOR : ',F12.5)");
    static const io::Format C(
        "(6X,'INCREMENTAL/PUSHOVER ANALYSIS, ','POINT : ',I4,'/',I4,' FACTOR : ',F12.5)");
    static const io::Format T("(5X,'POINT=',I5)");
    CaseRecord& cc = rc.ctl.cc;
    const bool twod = rc.inp.c.plane();
    const int c = cc.ICASE;
    const double f = cc.PUSHF[std::clamp(cc.ILOOP, 1, 25)];
    if (cc.ILOOP == 1) PUSHHD(rc);
    gather_case(rc, L, c);
    cc.NTGHIS = 0;
    cc.IPOINT = 1;
    const bool pod = has_pod(rc, c);
    point_loads(L, pod);
    // the loads given at the point of definition, which the cap tables
    // print for the freedoms it loads, are scaled as the loads at the
    // origin are, and so are its prescribed displacements (the next point
    // gathers them afresh)
    for (int i = 0; i < L.ncomp; ++i) {
        if (cc.PUSHKC[pushkc_of(i, twod)]) continue;
        L.V[i] *= f;
        if (pod) {
            L.PDS[i] *= f;
            L.PLD[i] *= f;
        }
    }
    // the axial part of the global distributed loads, gathered into the
    // loads at the origin, is scaled or kept as the distributed loads are
    double axial[6];
    axial_at_origin(rc, axial);
    const double fd = cc.PUSHKC[7] ? 1.0 : f;
    for (int i = 0; i < L.ncomp; ++i) {
        const double fc = cc.PUSHKC[pushkc_of(i, twod)] ? 1.0 : f;
        if (axial[i] != 0.0 && fd != fc) L.V[i] += axial[i] * (fd - fc);
    }
    if (!cc.PUSHKC[7]) SCALRES(rc, kPairDistLoad, f);
    if (!cc.PUSHKC[8]) SCALRES(rc, kPairSoilMove, f);
    rc.units[kLog].write(R, {cc.ILOOP, cc.NLOOP - 1, f});
    rc.units[kLog].flush();
    rc.units[kCompletion].write(C, {cc.ILOOP, cc.NLOOP - 1, f});
    rc.units[kLog].flush();
    if (!solve(rc, L, 0, CapRole::pushover(cc.ILOOP, f), irstat)) return false;
    PUSHTAB(rc, CapRoleKind::Pushover, cc.ILOOP, 1, rc.inp.c.IDIM, L.ncomp, rc.ctl.KPNTOPN);
    rc.units[kStiffTrace].write(T, {cc.ILOOP});
    return true;
}

bool stiffness_loop(RunContext& rc, CaseLoads& L, const StiffParams& sp, int& irstat) {
    static const io::Format R(
        "(/5X,'STIFFNESS ESTIMATION, ','POINT : ',I4,'/',I4,' FACTOR : ',F12.5)");
    static const io::Format C(
        "(6X,'STIFFNESS ESTIMATION, ','POINT : ',I4,'/',I4,' FACTOR : ',F12.5)");
    static const io::Format O("(/4X,'   N:',I5,'  FACTOR :',F10.4)");
    static const io::Format IR("(/5X,'STIFFNESS ESTIMATION, ','ITER : ',I5,' FACTOR : ',F12.5)");
    static const io::Format LD("(/5X,'LOAD : ',6E13.5)");
    static const io::Format ID("(5X,'STIFFNESS ESTIMATION, ','ITER : ',I5,' FACTOR : ',F12.5)");
    static const io::Format IC("(6X,'STIFFNESS ESTIMATION, ','ITER : ',I5,' FACTOR : ',F12.5)");
    static const io::Format FAIL("(4X,'   -1','   N:',I5,'  FACTOR :',F10.4)");
    static const io::Format T("(5X,'POINT=',I5)");
    CaseRecord& cc = rc.ctl.cc;
    const bool twod = rc.inp.c.plane();
    const int c = cc.ICASE;
    const bool pod = has_pod(rc, c);
    const bool search = sp.target_search();
    const double lam = cc.STLEV[std::clamp(cc.ILOOP, 1, 25)];

    gather_case(rc, L, c);
    int npts = 1;
    if (cc.ILOOP == 1) {
        CAPSTFHD(rc, sp.method(), rc.inp.c.IDIM);
        // the case's anchor pair starts at the origin, never at a pair of
        // an earlier case (the first solve of this case may fail)
        cc.TGDEF0 = cc.TGFAC0 = 0.0;
    }
    if (search) {
        npts = fint(sp.P[10]);
        cc.TGTOL = sp.P[9];
    } else {
        cc.TGTOL = 1.0;
    }
    if (cc.ILOOP > 1) {
        cc.NTGHIS = 1;
        cc.TGHDEF[1] = cc.TGDEF0;
        cc.TGHFAC[1] = cc.TGFAC0;
    } else {
        cc.NTGHIS = 0;
    }
    const int d = fint(sp.P[2]);
    cc.TGDOF = twod && d == 6 ? 3 : d;
    cc.KTGONE = search && sp.target_only();
    cc.TGFACT = lam;
    if (d >= 1 && d <= 6)
        cc.TGDEFL = lam * (twod && (d == 3 || d == 6) ? sp.P[8] : sp.P[2 + d]);
    else
        cc.TGDEFL = 0.0;
    // The level scales the whole base load, or its controlling component only.
    auto scale = [&](double* v, double f) {
        if (!cc.KTGONE) {
            for (int i = 0; i < L.ncomp; ++i) v[i] *= f;
        } else if (cc.TGDOF >= 1 && cc.TGDOF <= L.ncomp) {
            v[cc.TGDOF - 1] *= f;
        }
    };
    scale(L.base, lam);
    // the loads given at the point of definition, which the cap tables
    // print for the prescribed freedoms, are scaled as the base is, and so
    // are its prescribed displacements (each point starts from them afresh)
    double pld[6];
    if (pod) scale(L.PLD, lam);
    for (int i = 0; i < 6; ++i) pld[i] = L.PLD[i];
    rc.units[kLog].write(R, {cc.ILOOP, cc.NLOOP - 1, lam});
    rc.units[kLog].flush();
    rc.units[kCompletion].write(C, {cc.ILOOP, cc.NLOOP - 1, lam});
    rc.units[kResults].write(O, {cc.ILOOP, lam});

    // the state the level's last point left (npts is at least 1)
    TargetState state = TargetState::Plain;
    for (int p = 1; p <= npts; ++p) {
        cc.IPOINT = p;
        point_loads(L, pod);
        for (int i = 0; i < 6; ++i) L.PLD[i] = pld[i];
        if (pod) scale(L.PDS, lam);
        if (search) {
            cc.TGFACT = 1.0;
            if (cc.NTGHIS != 1) {
                TARGFAC(rc);
                cc.KTGONE = sp.target_only();
                scale(L.V, cc.TGFACT);
                if (pod) {
                    scale(L.PLD, cc.TGFACT);
                    scale(L.PDS, cc.TGFACT);
                }
            }
            rc.units[kLog].write(IR, {cc.NTGHIS, cc.TGFACT});
            rc.units[kLog].write(LD, {L.V[0], L.V[1], L.V[2], L.V[3], L.V[4], L.V[5]});
            rc.units[kLog].flush();
            rc.units[kDebug].write(ID, {cc.NTGHIS, cc.TGFACT});
            rc.units[kDebug].flush();
        }
        rc.units[kCompletion].write(IC, {cc.NTGHIS, cc.TGFACT});
        if (npts < 2)
            state = search ? TargetState::Plain : TargetState::Single;
        else
            state = p < npts ? TargetState::Check : TargetState::Last;
        CapResult res;
        const CapRole role =
            CapRole::stiffness(cc.ILOOP, p, state, cc.TGDOF, cc.TGDEFL, cc.TGTOL);
        if (!solve(rc, L, 0, role, res, irstat)) return false;
        state = res.state;
        if (res.computed) cc.TGCOMP = *res.computed;
        cc.TGMISS = res.missed.value_or(-1.0);
        if (state == TargetState::Failed || state == TargetState::Plain) break;
        // The pair is the computed value and the factor of the load that
        // produced it: a solve that ended short of its load carries the
        // factor asked times the part it reached.
        const double carried = cc.TGFACT * res.reached;
        if (cc.NTGHIS == 0) {
            cc.TGDEF0 = cc.TGCOMP;
            cc.TGFAC0 = carried;
        }
        if (cc.NTGHIS < 20) {
            cc.NTGHIS += 1;
            cc.TGHDEF[cc.NTGHIS] = cc.TGCOMP;
            cc.TGHFAC[cc.NTGHIS] = carried;
        }
    }
    PUSHTAB(rc, CapRoleKind::Stiffness, cc.ILOOP, npts, rc.inp.c.IDIM, L.ncomp, rc.ctl.KPNTOPN);
    if (state == TargetState::Failed) {
        // a level whose solve found no solution says so on the reports as a
        // pushover point does (a level whose piles failed has its warning)
        const CompletionCode code = rc.outcomes.last;
        if (ends_short(code) && code != CompletionCode::NoLevelMatrix)
            cap_not_achieved(rc, cc.ILOOP, lam, code, false);
        rc.units[kNodeResults].write(FAIL, {cc.ILOOP, lam});
        level_without_matrix(rc, cc.ILOOP, lam, completion_words(rc.outcomes.last));
        return true;
    }
    rc.units.open(kEqStiff, rc.files(kRecEqStiff));
    const bool whole = EQSTFRD(rc);
    rc.units.close(kEqStiff);
    // A solve that wrote no stiffness tables (one iteration of the target
    // method) leaves the previous level's springs in the arrays: no matrix.
    if (!whole) {
        rc.units[kNodeResults].write(FAIL, {cc.ILOOP, lam});
        level_without_matrix(rc, cc.ILOOP, lam, "ONE SOLVE OF THE TARGET METHOD FORMS NONE");
        return true;
    }
    rc.units[kStiffTrace].write(T, {cc.ILOOP});
    CAPTSTF(rc, sp.axial_loads() ? 1 : 0, sp.levels, cc.ILOOP, lam, rc.cap.CAPFRAC, L.FINL, L.FIND, L.EQK);
    return true;
}

/// The analysis loops of load case c after its loads were gathered.
bool case_loops(RunContext& rc, CaseLoads& L, int& irstat) {
    static const io::Format F16("(//5X,'* PILE CAP FLEXIBILITY ESTIMATION *')");
    static const io::Format F10("(5X,'* PILE CAP FLEXIBILITY ESTIMATION *')");
    static const io::Format S29("(5X,'LOAD CASE=',I5,5X,'NPOINTS=',I5)");
    CaseRecord& cc = rc.ctl.cc;
    const bool flex = cc.mode() == AnalysisMode::Flexibility;
    const bool stiff = cc.mode() == AnalysisMode::Stiffness;
    const StiffParams sp = stiff_params(cc);
    if (flex && cc.NLOOP > 1) {
        for (int u : {kResults, kSummary}) rc.units[u].write(F16, {});
        for (int u : {kNodeResults, kLog}) rc.units[u].write(F10, {});
        rc.units[kLog].flush();
        rc.units.open(kFlexScratch, rc.files(kRecFlexScratch));
    }
    if (stiff) rc.units[kStiffTrace].write(S29, {cc.ICASE, cc.NLOOP - 1});

    for (cc.ILOOP = 1; cc.ILOOP <= cc.NLOOP; ++cc.ILOOP) {
        bool ok = true;
        if (cc.ILOOP == cc.NLOOP) {
            if (flex && cc.NLOOP > 1)
                CAPSTFRS(rc, cc.KFLXRES, cc.KFLXLAY, std::clamp(cc.NLEVEL, 0, 25), L.ncomp, 6,
                         cc.STLEV);
            ok = total_load_loop(rc, L, irstat);
        } else if (flex && cc.ILOOP <= L.ncomp) {
            ok = flexibility_loop(rc, L, irstat);
        } else if (stiff) {
            ok = stiffness_loop(rc, L, sp, irstat);
        } else if (cc.KPUSH) {
            ok = pushover_loop(rc, L, irstat);
        }
        if (!ok) return false;
    }
    cc.ILOOP = cc.NLOOP;
    return true;
}

/// The plot data file: its header record and, per pile group, the records
/// of the soil and axial writers.  A later writer never clears an earlier
/// writer's error code.
void plot_data(RunContext& rc, const ControlHooks& hooks, int& irstat) {
    const int ngrp = rc.inp.groups();
    note(hooks, rc, "PLOTHEAD", ngrp);
    PLTHEAD(rc);
    if (ngrp < 1) return;
    auto call = [&](void (*w)(RunContext&, int, int&), const char* what, int p) {
        int st = irstat;
        note(hooks, rc, what, p, 0, st);
        w(rc, p, st);
        if (irstat == 0) irstat = st;
    };
    for (int p = 1; p <= ngrp; ++p) {
        call(PILPLOT, "PILPLOT", p);
        call(PYPLOT, "PYPLOT", p);
        call(TZPLOT, "TZPLOT", p);
        if (rc.inp.c.space()) call(TQPLOT, "TQPLOT", p);
    }
}

void envelopes(RunContext& rc, const ControlHooks& hooks, int set) {
    for (int side : {1, 2}) {
        note(hooks, rc, rc.inp.c.plane() ? "ENVEWR2D" : "ENVEWR", set, side);
        if (envelope_empty(rc, set, side)) continue;
        if (rc.inp.c.plane())
            ENVEWR2D(rc, set, side);
        else
            ENVEWR(rc, set, side);
    }
}

// ------------------------------------------------------- control checks

void bad_value(RunContext& rc, int& irstat, const char* what, int n, const char* name, double v,
               const char* rule) {
    static const io::Format H("(/5X,'**** FATAL ERROR ****')");
    static const io::Format T("(5X,'PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.'/)");
    char where[40];
    if (n > 0)
        std::snprintf(where, sizeof where, "%s%5d", what, n);
    else
        std::snprintf(where, sizeof where, "%s", what);
    for (int k : {kLog, kResults}) {
        io::Unit& u = rc.units[k];
        u.write(H, {});
        WRBLANK(u, 5);
        u.put(where);
        u.put(": ");
        u.put(name);
        u.put(" ");
        u.put(rule);
        u.put(", NOT");
        WRGIVEN(u, 13, 5, v);
        WREOL(u);
        u.write(T, {});
    }
    irstat = kStatusControlData;
}

/// A flexible cap in space: the plate takes the case's loads at the origin
/// once (no point of definition, no estimation points), and its mesh and
/// material must make a plate.  False after the first refusal.
bool flexcap_data_ok(RunContext& rc, int& irstat) {
    const InputData& d = rc.inp;
    if (d.c.plane() || !d.c.flexible_cap()) return true;
    const char* fc = "FLEXIBLE CAP";
    const bool si = d.c.si_units();
    const double emin = si ? kMinPlateModulusSI : kMinPlateModulusEnglish;
    const char* emin_rule = si ? "MUST BE AT LEAST 1.0E+05 KPA" : "MUST BE AT LEAST 14500 PSI";
    const double tmin = si ? kMinPlateThicknessSI : kMinPlateThicknessEnglish;
    const char* tmin_rule = si ? "MUST BE AT LEAST 0.018288 M (0.06 FT)" : "MUST BE AT LEAST 0.06 FT";
    const struct {
        bool bad;
        const char* name;
        double v;
        const char* rule;
    } plate[] = {
        {d.FCNEL1 < 1, "ELEMENTS ALONG THE LENGTH", double(d.FCNEL1), "MUST BE 1 OR MORE"},
        {d.FCNEL2 < 1, "ELEMENTS ALONG THE WIDTH", double(d.FCNEL2), "MUST BE 1 OR MORE"},
        {!(d.FCMAT1 > 0.0), "YOUNG MODULUS", d.FCMAT1, "MUST BE ABOVE 0"},
        // no material a cap is made of is softer (the softest concrete is
        // some hundred times stiffer); a softer plate bends by metres
        {!(d.FCMAT1 >= emin), "YOUNG MODULUS", d.FCMAT1, emin_rule},
        // no isotropic material takes more than 0.5 (its bulk modulus
        // would be negative), though the plate's equations would run up to 1
        {!(d.FCMAT2 > -1.0 && d.FCMAT2 <= kMaxPlatePoisson), "POISSON RATIO", d.FCMAT2,
         "MUST LIE ABOVE -1 AND AT MOST 0.5"},
        // the cap's dimensions are printed in the unit they are read in
        {!(d.CAPTX > 0.0), "CAP THICKNESS", CVFT(rc, d.CAPTX), "MUST BE ABOVE 0"},
        {!(d.CAPTX >= tmin) && !d.c.plate_files_only(), "CAP THICKNESS", CVFT(rc, d.CAPTX), tmin_rule},
        // the plate spans the cap as read
        {!(d.CAPLY > 0.0), "CAP LENGTH", CVFT(rc, d.CAPLY), "MUST BE ABOVE 0"},
        {!(d.CAPWZR > 0.0), "CAP WIDTH", CVFT(rc, d.CAPWZR), "MUST BE ABOVE 0"},
    };
    for (const auto& r : plate)
        if (r.bad) {
            bad_value(rc, irstat, fc, 0, r.name, r.v, r.rule);
            return false;
        }
    for (int c = 1; c <= std::min(d.NLC, MXLC); ++c) {
        if (d.case_skipped(c)) continue;
        if (d.case_mode(c) != AnalysisMode::TotalLoad) {
            bad_value(rc, irstat, "LOAD CASE", c, "ANALYSIS MODE", d.LCMODE(c),
                      "MUST BE 0 WITH A FLEXIBLE CAP");
            return false;
        }
        if (d.has_point(c)) {
            bad_value(rc, irstat, "LOAD CASE", c, "POINT OF DEFINITION SWITCH", d.LCSPEC(c),
                      "MUST BE 0 WITH A FLEXIBLE CAP");
            return false;
        }
        // the plate takes the whole load at once: no pushover points
        if (d.case_pushover(c)) {
            bad_value(rc, irstat, "LOAD CASE", c, "PUSHOVER SWITCH", d.LCPUSH(c),
                      "MUST BE 0 WITH A FLEXIBLE CAP");
            return false;
        }
    }
    return true;
}

}  // namespace

// ------------------------------------------------------- current-case record

namespace {

/// The solution controls an analysis starts from, a case's or a
/// combination's.  The equivalent depths of the layers are formed again under
/// this analysis's loading (static, or cyclic with its number of cycles), never
/// kept from an analysis under another one.
void start_controls(RunContext& rc, const SolutionControls& v) {
    CaseRecord& cc = rc.ctl.cc;
    take_controls(cc, v);
    cc.NPROCL = std::max(cc.NPROCL, 0);  // a limit below 1 means automatic
    cc.NLOOP = 1;
    rc.tim.NPCASE = 1;
    if (rc.wk.EQDPL.allocated()) rc.wk.EQDPL.fill(0.0);
}

}  // namespace

void case_controls(RunContext& rc, int c, int ncomp) {
    const InputData& d = rc.inp;
    CaseRecord& cc = rc.ctl.cc;
    start_controls(rc, d.case_solution(c));
    cc.RFBEND = cc.RFSHEAR = 1.0;
    cc.ANMODE = d.LCMODE(c);
    cc.KFLXRES = d.stiffness_report(c);
    cc.KFLXLAY = d.stiffness_diagonal(c);
    cc.NLEVEL = std::clamp(d.NSTLEV(c), 0, MXSTLV);
    cc.KPUSH = d.case_pushover(c);
    cc.NPUSHF = std::clamp(d.NPUSH(c), 0, MXPUSH);
    if (cc.mode() != AnalysisMode::TotalLoad) {
        for (int k = 1; k <= cc.NLEVEL; ++k) cc.STLEV[k] = d.STLEV(c, k);
        // Entries past the case's own values read as zero, never as an
        // earlier case's leftovers (a case without a parameter block).
        for (int k = cc.NLEVEL + 1; k <= 25; ++k) cc.STLEV[k] = 0.0;
        const int levels = cc.NLEVEL > 12 ? cc.NLEVEL - 12 : cc.NLEVEL;
        cc.NLOOP = cc.mode() == AnalysisMode::Flexibility ? ncomp + 1 : levels + 1;
    }
    if (cc.KPUSH) {
        for (int k = 1; k <= cc.NPUSHF; ++k) cc.PUSHF[k] = d.PUSHF(c, k);
        for (int k = 1; k <= 8; ++k) cc.PUSHKC[k] = d.push_kept(c, k);
        cc.NLOOP += cc.NPUSHF;
    }
}

void comb_controls(RunContext& rc, int c) {
    const InputData& d = rc.inp;
    CaseRecord& cc = rc.ctl.cc;
    start_controls(rc, d.comb_solution(c));
    cc.RFBEND = d.CBRF(c, kRfBending);
    cc.RFSHEAR = d.CBRF(c, kRfShear);
}

namespace {

/// The cap and pile iteration limits of a case or combination (the echo
/// prints them in I9).
bool iteration_limits(RunContext& rc, int& irstat, const char* what, int n, int maxitf, int maxitp) {
    if (maxitf > kMaxIterations)
        bad_value(rc, irstat, what, n, "MAX NO OF ITERATIONS ALLOWED FOR FOUNDATION ANALYSIS",
                  maxitf, "MUST BE AT MOST 1000");
    else if (maxitp > kMaxIterations)
        bad_value(rc, irstat, what, n, "MAXIMUM NO OF ITERATIONS ALLOWED FOR PILE ANALYSIS", maxitp,
                  "MUST BE AT MOST 1000");
    // a limit below 1 lets no iteration close: the cap solver would end
    // without convergence, every pile without closure
    else if (maxitf < 1)
        bad_value(rc, irstat, what, n, "MAX NO OF ITERATIONS ALLOWED FOR FOUNDATION ANALYSIS",
                  maxitf, "MUST BE AT LEAST 1");
    else if (maxitp < 1)
        bad_value(rc, irstat, what, n, "MAXIMUM NO OF ITERATIONS ALLOWED FOR PILE ANALYSIS", maxitp,
                  "MUST BE AT LEAST 1");
    return irstat == 0;
}

/// The iterations of a target deflection: 1 to MXTGIT (the echo prints
/// only such a count, in I5).
bool target_iterations(RunContext& rc, int& irstat, const char* what, int n, double iters) {
    static_assert(MXTGIT == 19, "the rule below names the bound");
    if (fint(iters) >= 1 && fint(iters) <= MXTGIT) return true;
    bad_value(rc, irstat, what, n, "ITERATIONS OF THE TARGET DEFLECTION", iters, "MUST BE 1 TO 19");
    return false;
}

/// The solution controls of a case or combination to be analysed, each
/// checked here and nowhere else (the cap solvers and the plate take them
/// as they are): the load increment factor (a fraction of the load: at
/// most 1000 steps, and above 1 no step at all), its minimum (the step
/// that a failing step is halved to must not fall below it: a minimum
/// above the factor would end the analysis at the first step that fails,
/// never retried; one at the factor or above its half asks for no
/// halving, and is taken), the tolerances (a negative one is never met: the
/// run would end as not converged) and the iteration limits.  False after
/// the first refusal.
bool solution_controls(RunContext& rc, int& irstat, const char* what, int n, const SolutionControls& v) {
    static_assert(kMinLoadFactor == 0.001 && kMaxLoadFactor == 1.0 && kMinStepFactor == 0.0001,
                  "the rules below name the bounds");
    if (!(v.dtload >= kMinLoadFactor))
        bad_value(rc, irstat, what, n, "FACTOR TO APPLY THE LOAD IN INCREMENTS", v.dtload,
                  "MUST BE AT LEAST 0.001");
    else if (v.dtload > kMaxLoadFactor)
        bad_value(rc, irstat, what, n, "FACTOR TO APPLY THE LOAD IN INCREMENTS", v.dtload,
                  "MUST BE AT MOST 1");
    else if (!(v.dtminld >= kMinStepFactor))
        bad_value(rc, irstat, what, n, "MINIMUM FACTOR FOR LOAD INCREMENTS", v.dtminld,
                  "MUST BE AT LEAST 0.0001");
    else if (v.dtminld > v.dtload)
        bad_value(rc, irstat, what, n, "MINIMUM FACTOR FOR LOAD INCREMENTS", v.dtminld,
                  "MUST BE AT MOST THE FACTOR TO APPLY THE LOAD IN INCREMENTS");
    else if (v.alt_tolerances && !(v.alttold >= 0.0))
        bad_value(rc, irstat, what, n, "ALTER. TOLERANCE CONVERGENCE PILE CAP DEFLECTION", v.alttold,
                  "MUST NOT BE NEGATIVE");
    else if (v.alt_tolerances && !(v.alttolr >= 0.0))
        bad_value(rc, irstat, what, n, "ALTER. TOLERANCE CONVERGENCE PILE CAP ROTATION", v.alttolr,
                  "MUST NOT BE NEGATIVE");
    else if (!(v.tolcap >= 0.0))
        bad_value(rc, irstat, what, n, "TOLERANCE ON CONVERGENCE OF PILE CAP MOVEMENT", v.tolcap,
                  "MUST NOT BE NEGATIVE");
    else if (!(v.tolpile >= 0.0))
        bad_value(rc, irstat, what, n, "TOLERANCE ON DETERMINATION OF PILE DEFLECTIONS", v.tolpile,
                  "MUST NOT BE NEGATIVE");
    else
        return iteration_limits(rc, irstat, what, n, v.maxitcap, v.maxitpile);
    return false;
}

}  // namespace

void check_case_data(RunContext& rc, int& irstat) {
    const InputData& d = rc.inp;
    if (!flexcap_data_ok(rc, irstat)) return;
    const bool twod = d.c.plane();
    if (d.NJ2PT > MXJ2P) {
        bad_value(rc, irstat, "TABLE J2", 0, "NUMBER OF SOIL MOVEMENT POINTS", d.NJ2PT,
                  "AT MOST 25");
        return;
    }
    for (int c = 1; c <= std::min(d.NLC, MXLC); ++c) {
        const char* lc = "LOAD CASE";
        if (d.case_skipped(c)) {
            // Not analysed, but echoed: the values the echo prints in fixed
            // fields keep their bounds, the iteration limits (I9) and the
            // iterations of a target deflection (I5).
            const SolutionControls v = d.case_solution(c);
            if (!iteration_limits(rc, irstat, lc, c, v.maxitcap, v.maxitpile)) return;
            const int n = std::clamp(d.NSTLEV(c), 0, MXSTLV);
            if (d.case_mode(c) != AnalysisMode::Stiffness || n <= 12 || fint(d.STLEV(c, n - 11)) == 0) continue;
            if (!target_iterations(rc, irstat, lc, c, d.STLEV(c, n - 2))) return;
            continue;
        }
        if (!solution_controls(rc, irstat, lc, c, d.case_solution(c))) return;
        const AnalysisMode mode = d.case_mode(c);
        const bool flex = mode == AnalysisMode::Flexibility, stiff = mode == AnalysisMode::Stiffness;
        if (mode != AnalysisMode::TotalLoad && d.case_pushover(c)) {
            bad_value(rc, irstat, lc, c, "PUSHOVER SWITCH", d.LCPUSH(c),
                      "NOT WITH A CAP FLEXIBILITY OR STIFFNESS ESTIMATION");
            return;
        }
        const int n = std::clamp(d.NSTLEV(c), 0, MXSTLV);
        // The echo reads a list of more than 10 values as levels and a
        // 12-value control block; the analysis of a stiffness case does so
        // only from 13 values on, and a flexibility case never.
        if (flex && n > 10) {
            bad_value(rc, irstat, lc, c, "NUMBER OF LOAD LEVELS", n,
                      "MUST BE AT MOST 10 IN A FLEXIBILITY ESTIMATION");
            return;
        }
        if (stiff && (n == 11 || n == 12)) {
            bad_value(rc, irstat, lc, c, "NUMBER OF LOAD LEVELS", n, "MUST NOT BE 11 OR 12");
            return;
        }
        // a level is a fraction of the case's load (the reports print it in
        // F10.4), a pushover factor its multiple (F12.5)
        char name[40];
        const int nlev = stiff && n > 12 ? n - 12 : n;
        for (int k = 1; (flex || stiff) && k <= nlev; ++k) {
            const double v = d.STLEV(c, k);
            if (!(v > 0.0 && v <= kMaxLevelFactor)) {
                std::snprintf(name, sizeof name, "LOAD LEVEL %d", k);
                bad_value(rc, irstat, lc, c, name, v, "MUST BE ABOVE 0 AND AT MOST 1000");
                return;
            }
        }
        for (int k = 1; d.case_pushover(c) && k <= std::clamp(d.NPUSH(c), 0, MXPUSH); ++k) {
            const double v = d.PUSHF(c, k);
            if (!(std::fabs(v) <= kMaxLevelFactor)) {
                std::snprintf(name, sizeof name, "PUSHOVER LOAD FACTOR %d", k);
                bad_value(rc, irstat, lc, c, name, v, "MUST LIE BETWEEN -1000 AND 1000");
                return;
            }
        }
        if (!stiff || n <= 12) continue;
        const int L = n - 12;
        auto P = [&](int k) { return d.STLEV(c, L + k); };
        const double p1 = P(1);
        const int method = fint(p1);
        if (method != 0 && method != 1) {
            bad_value(rc, irstat, lc, c, "ESTIMATION METHOD", p1, "MUST BE 0 OR 1");
            return;
        }
        if (method != 1) continue;
        if (!target_iterations(rc, irstat, lc, c, P(10))) return;
        const int dof = fint(P(2));
        if (dof < 1 || dof > 6) {
            bad_value(rc, irstat, lc, c, "CONTROLLING DEGREE OF FREEDOM", P(2), "MUST BE 1 TO 6");
            return;
        }
        if (twod && (dof == 4 || dof == 5)) {
            bad_value(rc, irstat, lc, c, "CONTROLLING DEGREE OF FREEDOM", P(2),
                      "MUST BE 1, 2, 3 OR 6 IN THE PLANE MODEL");
            return;
        }
        const double target = twod && (dof == 3 || dof == 6) ? P(8) : P(2 + dof);
        if (target == 0.0 || std::isnan(target)) {
            bad_value(rc, irstat, lc, c, "TARGET DEFLECTION", target, "MUST NOT BE 0");
            return;
        }
    }
    for (int c = 1; c <= std::min(d.NCOMB, MXCB); ++c) {
        if (d.comb_skipped(c)) continue;
        // the demand ratios divide by the resistance factors
        for (int k : {kRfBending, kRfShear})
            if (!(d.CBRF(c, k) > 0.0)) {
                bad_value(rc, irstat, "LOAD COMB.", c, k == kRfBending ? "BENDING RF" : "SHEAR RF",
                          d.CBRF(c, k), "MUST BE ABOVE 0");
                return;
            }
        if (!solution_controls(rc, irstat, "LOAD COMB.", c, d.comb_solution(c))) return;
    }
}

namespace {

/// The load cases in order: each one's heading, controls, loads and
/// analysis loops, with the progress file and the stop polls around it.
/// False when the run ends within them (a status, or a stop).
bool load_cases(RunContext& rc, CaseLoads& L, int& irstat) {
    static const io::Format HC16("(///5X,'LOAD CASE : ',I5/5X,'CASE NAME : ',A80/"
                                 "5X,'LOAD TYPE : ',A32)");
    static const io::Format HC10("(///5X,'LOAD CASE : ',I5/5X,'CASE NAME : ',A80)");
    static const io::Format SC("('LOAD CASE : ',I5)");
    InputData& d = rc.inp;
    CaseRecord& cc = rc.ctl.cc;
    ControlState& ctl = rc.ctl;
    const int nlc = std::clamp(d.NLC, 0, MXLC);
    for (cc.ICASE = 1; cc.ICASE <= nlc; ++cc.ICASE) {
        const int c = cc.ICASE;
        progress(rc, false, false, c, nlc);
        if (stop_requested(rc)) {
            irstat = kStatusUserStop;
            close_case_files(rc);
            return false;
        }
        cc.ICOMB = 0;
        cc.ANMODE = 0;
        cc.KFLXRES = cc.KFLXLAY = false;
        if (c == 1) phase_start(rc, 0);
        std::string type;
        LOADTYPE(d.LCTYPE(c), type);
        const std::string name = fixed(d.LCNAME(c), 80);
        for (int u : {kResults, kSummary}) rc.units[u].write(HC16, {c, name, type});
        rc.units[kLog].write(HC10, {c, name});
        rc.units[kLog].flush();
        for (int u : {kNodeResults, kCompletion}) rc.units[u].write(SC, {c});
        if (d.case_skipped(c)) {
            skipped(rc, 0);
            continue;
        }
        cc.NENVRUN += 1;
        casesum_case(rc, 0, c);
        rc.units[kDebug].write(SC, {c});

        case_controls(rc, c, L.ncomp);
        L.lcnum = c;
        load_vector_lc(rc, L, c);
        if (cc.mode() == AnalysisMode::TotalLoad) {
            DLOADLC(rc, c);
            SMOVLC(rc, c);
        } else {
            DLOADZER(rc);
            SMOVZERO(rc);
        }
        form_base(rc, L, has_pod(rc, c));

        const bool ok = case_loops(rc, L, irstat);
        if (!ok) return false;
        // The scratch files of the estimation end with their case, so a later
        // case never reads this one's records.
        rc.units.close(kFlexScratch);
        if (ctl.KPNTOPN == 1) {
            rc.units.close(kPointScratch);
            ctl.KPNTOPN = 0;
        }
        finish(rc, 0, c, nlc);
        if (writes_failed(rc, irstat)) {  // a report or scratch file lost a write: no further case
            close_case_files(rc);
            return false;
        }
        if (stop_requested(rc)) {
            irstat = kStatusUserStop;
            close_case_files(rc);
            return false;
        }
    }
    return true;
}

/// The load combinations in order: each one's heading, controls and its
/// analysis under the total load.  False when the run ends within them.
bool load_combinations(RunContext& rc, CaseLoads& L, int& irstat) {
    static const io::Format HB("(///5X,'LOAD COMB. : ',I5/5X,'COMB. NAME : ',A80)");
    static const io::Format SB("('LOAD COMB. : ',I5)");
    static const io::Format TC("(6X,'ANALYSIS DUE TO TOTAL LOAD')");
    InputData& d = rc.inp;
    CaseRecord& cc = rc.ctl.cc;
    ControlState& ctl = rc.ctl;
    const int ncb = std::clamp(d.NCOMB, 0, MXCB);
    for (cc.ICASE = 1; cc.ICASE <= ncb; ++cc.ICASE) {
        const int c = cc.ICASE;
        progress(rc, true, false, c, ncb);
        if (stop_requested(rc)) {
            irstat = kStatusUserStop;
            if (ctl.KPNTOPN == 1) {
                rc.units.close(kPointScratch);
                ctl.KPNTOPN = 0;
            }
            return false;
        }
        L.lcnum = 0;
        cc.ICOMB = c;
        cc.ANMODE = 0;
        cc.KFLXRES = cc.KFLXLAY = false;
        if (c == 1) phase_start(rc, 1);
        const std::string name = fixed(d.CBNAME(c), 80);
        for (int u : {kResults, kSummary, kLog}) rc.units[u].write(HB, {c, name});
        rc.units[kLog].flush();
        for (int u : {kNodeResults, kCompletion}) rc.units[u].write(SB, {c});
        if (d.comb_skipped(c)) {
            skipped(rc, 1);
            continue;
        }
        cc.NENVRUN += 1;
        casesum_case(rc, 1, c);
        comb_controls(rc, c);
        pod_cases_left_out(rc, c);

        cc.ILOOP = 1;
        cc.IPOINT = 1;
        gather_comb(rc, L, c);
        point_loads(L, false);
        rc.units[kCompletion].write(TC, {});
        if (!solve(rc, L, 1, CapRole::total_load(), irstat)) return false;

        finish(rc, 1, c, ncb);
        if (writes_failed(rc, irstat)) return false;
        if (stop_requested(rc)) {
            irstat = kStatusUserStop;
            return false;
        }
    }
    return true;
}

/// The printed p-y curves, then the plot data file, after the analyses;
/// the soil lookups they reach may leave an error code, which is kept for
/// the completion message.
void final_outputs(RunContext& rc, const ControlHooks& hooks, int& irstat) {
    static const io::Format TN("(/////5X,'* TABLE N *   PRINTED P-Y CURVES')");
    const InputData& d = rc.inp;
    if (d.c.print_py_curves()) {
        rc.units[kEcho].write(TN, {});
        int st = irstat;
        note(hooks, rc, "PYREPORT", 0, 0, st);
        PYREPORT(rc, st);
        if (irstat == 0) irstat = st;
    }
    if (d.c.plot_file()) plot_data(rc, hooks, irstat);
}

}  // namespace

// ---------------------------------------------------------------- RUNCASES

void RUNCASES(RunContext& rc, int& irstat) { RUNCASES(rc, irstat, ControlHooks{}); }

void RUNCASES(RunContext& rc, int& irstat, const ControlHooks& hooks) {
    InputData& d = rc.inp;
    CaseRecord& cc = rc.ctl.cc;
    const bool twod = d.c.plane();

    check_case_data(rc, irstat);
    if (irstat != 0) return;
    PILEPREP(rc);  // increment lengths of the pile types, before any loop over piles

    banner(rc);
    cc.NENVAN = 0;
    cc.NENVAX = 0;
    cc.NENVRUN = 0;
    CaseLoads L;
    L.ncomp = twod ? 3 : 6;
    L.hooks = &hooks;
    rc.units.open(kCapStiff, rc.files(kRecCapStiff));
    if (!load_cases(rc, L, irstat)) return;
    rc.units.close(kCapStiff);

    if (d.case_envelopes()) envelopes(rc, hooks, 1);

    if (!load_combinations(rc, L, irstat)) return;
    const int ncb = std::clamp(d.NCOMB, 0, MXCB);
    if (d.comb_envelopes()) {
        // With no combination the store still holds the load cases' envelope:
        // the combination envelope starts from an empty store instead.
        if (ncb <= 0) {
            cc.NENVAN = 1;
            cc.NENVAX = 0;
            cc.NENVRUN = 0;
            if (d.c.plane())
                ENVCLR2D(rc);
            else
                ENVCLR3D(rc);
        }
        envelopes(rc, hooks, 2);
    }

    final_outputs(rc, hooks, irstat);
}

}  // namespace tolve
