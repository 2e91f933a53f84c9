#include "cap/capfiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "cap/capdata.h"
#include "cap/capwork.h"
#include "cap/fvec.h"
#include "core/numeric.h"
#include "frame/units_conv.h"
#include "io/format.h"

namespace tolve {

namespace {

// ---- progress texts: moment (3) x form (plain, point, DOF, DOF of the
// plane solver) x case or combination
enum Form { kPlain = 0, kPoint = 1, kDof = 2, kDof2D = 3 };

struct ProgressFormats {
    std::unique_ptr<io::Format> f[2][3][4];
    ProgressFormats() {
        static const char* const kTail[3][4] = {
            {"' STEP:',I5,' TCUR:',F10.4,' ITERATION:',I5/)",
             "' POINT:',I3,'/',I3,' STEP:',I5,' TCUR:',F9.3,' ITERATION:',I5/)",
             "' DOF:',I3,'/',I3,' STEP:',I5,' TCUR:',F9.3,' ITERATION:',I5/)",
             "' DOF:',I3,'/',I3,' STEP:',I5,' TCUR:',F10.4,' ITERATION:',I5/)"},
            {"' STEP:',I5,' TCUR:',F10.4,' COMPLETED'/)",
             "' POINT:',I3,'/',I3,' STEP:',I5,' TCUR:',F9.3,' COMPLETED'/)",
             "' DOF:',I3,'/',I3,' STEP:',I5,' TCUR:',F9.3,' COMPLETED'/)", nullptr},
            {"' STEP:',I5,' COMPLETED'/)", "' POINT:',I3,'/',I3,' STEP:',I5,' COMPLETED'/)",
             "' DOF:',I3,'/',I3,' STEP:',I5,' COMPLETED'/)", nullptr}};
        for (int c = 0; c < 2; ++c) {
            const std::string head = std::string("('- ANALYSIS FOR LOAD ") +
                                     (c == 0 ? "CASE " : "COMB ") +
                                     "',I3,'/',I3,' (',I2,'/',I2,' proc.)'/";
            for (int m = 0; m < 3; ++m)
                for (int k = 0; k < 4; ++k)
                    if (kTail[m][k]) f[c][m][k] = std::make_unique<io::Format>(head + kTail[m][k]);
        }
    }
};

const ProgressFormats& progress_formats() {
    static const ProgressFormats p;  // built once, kept for the process
    return p;
}

/// Writes all bytes to a file descriptor; false on an error.
bool write_all(int fd, std::string_view b) {
    while (!b.empty()) {
        const ssize_t n = ::write(fd, b.data(), b.size());
        if (n <= 0) return false;
        b.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

/// An integer constant: optional sign and digits only.
bool parse_int(std::string_view t, long& v) {
    std::size_t i = 0;
    bool neg = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) neg = t[i++] == '-';
    if (i == t.size()) return false;
    long x = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') return false;
        if (x > 100000000000L) return false;
        x = x * 10 + (t[i] - '0');
    }
    v = neg ? -x : x;
    return true;
}

/// The first value of a list-directed read of one integer; false when
/// there is none (end of the text, a null value, a slash) or it cannot be
/// read as an integer.
bool first_integer(std::string_view s, long& v) {
    auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; };
    std::size_t i = 0;
    while (i < s.size() && blank(s[i])) ++i;
    if (i == s.size() || s[i] == ',' || s[i] == '/') return false;
    std::size_t j = i;
    while (j < s.size() && !blank(s[j]) && s[j] != ',' && s[j] != '/') ++j;
    std::string_view tok = s.substr(i, j - i);
    if (const std::size_t star = tok.find('*'); star != std::string_view::npos) {
        long r = 0;
        if (!parse_int(tok.substr(0, star), r) || r < 1) return false;
        tok = tok.substr(star + 1);
        if (tok.empty()) return false;  // r null values
    }
    return parse_int(tok, v);
}

}  // namespace

void cap_progress(RunContext& rc, int kcomb, const CapRole& role, Progress moment, int nstep,
                  double t, int iter, bool twod) {
    const CaseRecord& cc = rc.ctl.cc;
    int form = kPlain, second = 0;
    switch (role.kind) {
        case CapRoleKind::TotalLoad: break;
        case CapRoleKind::Stiffness:
            form = kPoint;
            second = role.point;
            break;
        case CapRoleKind::Pushover:
            form = kPoint;
            second = cc.NLOOP - 1;
            break;
        case CapRoleKind::Flexibility:
            form = twod && moment == Progress::Iteration ? kDof2D : kDof;
            second = role.point;
            break;
    }
    const io::Format& F =
        *progress_formats().f[kcomb == 1 ? 1 : 0][static_cast<int>(moment)][form];
    const int ncase = kcomb == 1 ? cap_ncomb(rc) : cap_nlc(rc);
    CapScratch& s = cap_scratch(rc, 0, 1);
    io::Unit& u = s.text;
    u.clear_memory();
    const Timing& tm = rc.tim;
    if (form == kPlain) {
        if (moment == Progress::Final)
            u.write(F, {cc.ICASE, ncase, tm.NPCASE, tm.NPAVL, nstep});
        else if (moment == Progress::Step)
            u.write(F, {cc.ICASE, ncase, tm.NPCASE, tm.NPAVL, nstep, t});
        else
            u.write(F, {cc.ICASE, ncase, tm.NPCASE, tm.NPAVL, nstep, t, iter});
    } else {
        if (moment == Progress::Final)
            u.write(F, {cc.ICASE, ncase, tm.NPCASE, tm.NPAVL, role.loop, second, nstep});
        else if (moment == Progress::Step)
            u.write(F, {cc.ICASE, ncase, tm.NPCASE, tm.NPAVL, role.loop, second, nstep, t});
        else
            u.write(F, {cc.ICASE, ncase, tm.NPCASE, tm.NPAVL, role.loop, second, nstep, t, iter});
    }
    const std::string& path = rc.files(kRecProgress);
    if (path.empty()) return;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) return;
    write_all(fd, u.memory_bytes());
    ::close(fd);
}

bool cap_stop_requested(RunContext& rc) {
    const std::string& path = rc.files(kRecStopFlag);
    if (path.empty()) return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT, 0666);
    if (fd < 0) return false;
    char buf[512];
    std::size_t n = 0;
    while (n < sizeof buf) {
        const ssize_t r = ::read(fd, buf + n, sizeof buf - n);
        if (r <= 0) break;
        n += static_cast<std::size_t>(r);
    }
    ::close(fd);
    long v = 0;
    return first_integer(std::string_view(buf, n), v) && v == 1;
}

namespace {
/// The text of a completion line after its number, as the file holds it
/// (lines 6 and 7 padded); empty for a code no cap solver writes.
std::string_view completion_text(CompletionCode code) {
    switch (code) {
        case CompletionCode::Completed: return "ANALYSIS COMPLETED";
        case CompletionCode::Partial: return "SOLUTION AT PART OF THE TOTAL LOAD";
        case CompletionCode::NoCapConvergence: return "NO CONVERGENCE ON PILE CAP";
        case CompletionCode::TargetMissed: return "MAX. ITER. REACHED, TARGET NOT MET";
        case CompletionCode::NoPileConvergence: return "NO CONVERGENCE ON PILES   ";
        case CompletionCode::SingularStiffness: return "SINGULAR STIFFNESS MATRIX ";
        case CompletionCode::NoLevelMatrix: return "NO STIFFNESS MATRIX, PILES FAILED";
        case CompletionCode::TargetStep: return "ANALYSIS COMPLETED";
        // (written where the analysis is skipped or left out, never here)
        case CompletionCode::SkippedZeroForce:
        case CompletionCode::NotPerformed: break;
    }
    return {};
}
}  // namespace

std::string completion_words(CompletionCode code) {
    std::string_view t = completion_text(code);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return std::to_string(completion_number(code)) + " " + std::string(t);
}

bool cap_complete(RunContext& rc, CompletionCode code, double percent) {
    static const io::Format F("('    ',A)");
    static const io::Format F2("('    2 SOLUTION AT ',F8.2,' % OF THE TOTAL LOAD')");
    static const io::Format FX(
        "(/5X,'**** FATAL ERROR ****'/5X,'AN ANALYSIS ENDED WITH CODE',I6,', WHICH IS NO CODE',"
        "' THAT ENDS AN ANALYSIS')");
    const std::string_view text = completion_text(code);
    if (text.empty()) {
        rc.units[kLog].write(FX, {completion_number(code)});
        rc.units[kLog].flush();
        rc.outcomes.refuse(code);
        return false;
    }
    rc.outcomes.completed(code);
    if (code == CompletionCode::Partial)
        rc.units[kCompletion].write(F2, {percent});
    else
        rc.units[kCompletion].write(F, {std::to_string(completion_number(code)) + " " + std::string(text)});
    return true;
}

std::string cap_analysis_name(const RunContext& rc, const CapRole& role) {
    const CaseRecord& cc = rc.ctl.cc;
    if (cc.ICOMB > 0) return "LOAD COMB. " + std::to_string(cc.ICOMB);
    std::string s = "LOAD CASE " + std::to_string(cc.ICASE);
    switch (role.kind) {
        case CapRoleKind::Flexibility:
            s += ", DOF " + std::to_string(role.loop) + " POINT " + std::to_string(role.point);
            break;
        case CapRoleKind::Stiffness:
            s += ", STIFFNESS ESTIMATION POINT " + std::to_string(role.loop);
            break;
        case CapRoleKind::Pushover:
            s += ", PUSHOVER POINT " + std::to_string(role.loop);
            break;
        case CapRoleKind::TotalLoad:
            if (cc.NLOOP > 1) s += ", TOTAL LOAD";
            break;
    }
    return s;
}

bool cap_reported(const RunContext& rc, const CapRole& role) {
    return rc.ctl.cc.mode() == AnalysisMode::TotalLoad && !role.is(CapRoleKind::Pushover);
}

void cap_partial_warning(RunContext& rc, double percent) {
    static const io::Format F(
        "(/5X,'** WARNING **  ','  TOLVE COULD NOT GET SOLUTION FOR 100% OF THE LOAD'/5X,"
        "'               ','  RESULTS ARE FOR ',F8.2,'% OF THE TOTAL LOAD'/)");
    for (int unit : {kLog, kResults, kSummary}) rc.units[unit].write(F, {percent});
}

void cap_target_warning(RunContext& rc, double error, double tolerance) {
    static const io::Format F(
        "(/5X,'** WARNING **  ','  MAX. ITER. REACHED, TARGET NOT MET'/5X,"
        "'               ','  RESULTS ARE FOR AN ERROR OF ',F8.2,'% (TOLERANCE ',F8.2,'%)'/)");
    for (int unit : {kLog, kResults, kSummary}) rc.units[unit].write(F, {error, tolerance});
}

void cap_not_achieved(RunContext& rc, int point, double factor, CompletionCode code,
                      bool heading_on_results) {
    static const io::Format F1("(/4X,'   N:',I5,'  FACTOR :',F10.4)");
    static const io::Format F2("('    ** SOLUTION NOT ACHIEVED '/'    ** ',A)");
    // the words of the point's completion line
    std::string words = completion_words(code);
    words.erase(0, words.find(' ') + 1);
    for (int unit : {kSummary, kResults}) {
        if (unit == kSummary || heading_on_results) rc.units[unit].write(F1, {point, factor});
        rc.units[unit].write(F2, {words});
    }
}

void cap_pushover_fail(RunContext& rc, const CapRole& role, CompletionCode code) {
    cap_not_achieved(rc, role.loop, role.factor, code, true);
}

void cap_log_start(RunContext& rc) {
    static const io::Format F("(/'     GLOBAL ITERATIONS')");
    rc.units[kLog].write(F, {});
    rc.units[kLog].flush();
    CapScratch& s = cap_scratch(rc, 0, 1);
    s.wacc.clear_memory();
    s.failed_step = 0.0;
}

void cap_step_accepted(RunContext& rc) {
    CapScratch& s = cap_scratch(rc, 0, 1);
    s.wacc.clear_memory();
    s.wacc.append_from(s.wscr);
}

void cap_log_step(RunContext& rc, int nstep, double tcur, double dtcur, bool empty_before) {
    static const io::Format F("(5X,'STEP ',I5,', TCUR ',F10.4,', DTCUR ',F10.4)");
    io::Unit& u = rc.units[kLog];
    if (empty_before) u.list({});
    u.write(F, {nstep, tcur, dtcur});
    u.flush();
}

void cap_log_iteration(RunContext& rc, int iter, const double* dsp, const double* rot) {
    static const io::Format FI("(5X,'ITERATION ',I4)");
    static const io::Format FD(
        "(5X,'          ',4X,'- ErrDsp ',D13.5,', IncDsp ',D13.5,', TotDsp ',D13.5)");
    static const io::Format FR(
        "(5X,'          ',4X,'- ErrRot ',D13.5,', IncRot ',D13.5,', TotRot ',D13.5)");
    static const io::Format FM("(5X,'          ',4X,'- MaxDsp ',D13.5,', MaxRot ',D13.5)");
    io::Unit& u = rc.units[kLog];
    u.write(FI, {iter});
    u.flush();
    u.write(FD, {dsp[0], dsp[1], dsp[2]});
    u.write(FR, {rot[0], rot[1], rot[2]});
    if (rc.ctl.cc.KALTOL) u.write(FM, {dsp[3], rot[3]});
    u.flush();
}

namespace {
/// The relative error of an iteration: its increment against the total
/// over the step (the increment itself where the total is 0).
double relative_error(const CapNorms& n) { return n.tot != 0.0 ? n.inc / n.tot : n.inc; }
}  // namespace

bool cap_iteration_finite(RunContext& rc, int iter, std::initializer_list<std::span<const double>> values,
                          const CapNorms& d, const CapNorms& r) {
    bool finite = true;
    for (const CapNorms* n : {&d, &r})
        for (double v : {n->inc, n->tot, n->max, relative_error(*n)}) finite = finite && std::isfinite(v);
    for (std::span<const double> v : values)
        for (double x : v) finite = finite && std::isfinite(x);
    if (finite) return true;
    static const io::Format F("(5X,'ITERATION ',I4,' DIVERGED: DISPLACEMENTS NOT FINITE')");
    io::Unit& u = rc.units[kLog];
    u.write(F, {iter});
    u.flush();
    rc.cap.KFAIL = kFailDiverged;
    return false;
}

int cap_converged(RunContext& rc, int iter, int sm, const CapNorms& d, const CapNorms& r,
                  const CapFloors& f, double heads, double before) {
    const CaseRecord& cc = rc.ctl.cc;
    const double errD = relative_error(d);
    const double errR = relative_error(r);
    const double dsp[4] = {errD, d.inc, d.tot, d.max}, rot[4] = {errR, r.inc, r.tot, r.max};
    cap_log_iteration(rc, iter, dsp, rot);

    if (iter == 1) return 0;
    if (sm == 1 && iter <= 11) return 0;
    const bool alt = cc.KALTOL;
    const bool late = f.late_after > 0 && iter > f.late_after;
    auto pass = [&](double err, const CapNorms& n, double alt_tol) {
        return err <= cc.TOLCAP || n.inc <= f.floor || n.tot <= f.floor ||
               (late && (n.inc <= f.late || n.tot <= f.late)) || (alt && n.max <= alt_tol);
    };
    if (pass(errD, d, cc.TOLDSP) && pass(errR, r, cc.TOLROT)) return 1;
    if (cap_secant_iteration(iter) && heads >= 0.0 && before >= 0.0 && heads <= cc.TOLPIL &&
        heads >= before)
        return 1;
    return iter <= cc.MAXITF ? 0 : -1;
}

namespace {
/// The out-of-balance a converged step may keep: a thousandth of its load
/// and 20 lb (the same force in kilonewtons in SI units), the moments at
/// the arm of the group.  The steps of the whole load in the shipped
/// examples and the test models keep at most 0.06 % of their load; a
/// combination of soil movement alone, which converges linearly to its
/// displacement tolerance, keeps 3.7 lb and 466 lb-in at an arm of 68 in.
/// A step the displacement tests accepted while the embedded cap's
/// resistance stalled the iteration kept 7 % of its load.
constexpr double kBalanceTol = 1e-3;
constexpr double kBalanceFloorLb = 20.0;
constexpr double kKnPerLb = 4.4482216152605e-3;
/// The share of the load beyond which the floor never reaches: below
/// 1000 lb (4.4 kN) of load the floor would allow an out-of-balance that
/// is no longer small against the load (20 lb against 1.2 lb once closed
/// a step whose pile tops carried 6.73 lb across the other way), so there
/// the load itself bounds it.  The load is all that the step puts on the
/// cap: its loads at the cap and what the loads along the piles bear on it
/// (cap_held_load).  With no load at all there is nothing to weigh against
/// and the floor stands.
constexpr double kFloorShare = 2e-2;
/// The share of the whole load (its force and its moment over the arm)
/// that a direction with no load of its own may keep on top of its
/// thousandth and the floor: what a large load leaves across itself where the iteration meets
/// the unbounded slope of a quarter-power curve.  A vertical load alone on
/// the embedded-cap example once kept a twist of 2362 lb-in (29 lb at the arm
/// of 80.5 in, against the 120 lb of that share), its state within a
/// billionth of a radian of the true one; a kip of impact beside the 1200
/// kips once closed 0.72 kip short along Y, six times that share.
constexpr double kAcrossShare = 1e-4;
/// The share of the whole load that round-off leaves along any direction:
/// a load along Z given at an angle of 90 degrees from Y puts the remainder
/// of its cosine (2.449E-13 lb of 4000 lb) along Y, and the sums of the
/// pile-head forces close within some ulps of the whole load, 2.0E-10 lb
/// of 204 kips.
constexpr double kRoundShare = 1e-12;

/// Whether the piles carry loads of their own along their length in the
/// step: distributed loads, soil movements, the soil-movement profile.
bool loads_along_piles(const RunContext& rc) {
    if (cap_nj2(rc) > 0) return true;
    const WorkArrays& wk = rc.wk;
    for (int g = 1; g <= rc.inp.groups(); ++g)
        for (int k = 1; k <= MXNODE; ++k)
            if (wk.DLVALY(g, k) != 0.0 || wk.DLVALZ(g, k) != 0.0 || wk.SMVALY(g, k) != 0.0 ||
                wk.SMVALZ(g, k) != 0.0)
                return true;
    return false;
}
}  // namespace

namespace {
/// The length of the n components of v.  Finite components give a finite
/// length: where their squares overflow, the sum is formed again on the
/// components scaled by the largest.
double resultant(const double* v, int n) {
    double s = 0, big = 0;
    for (int i = 0; i < n; ++i) {
        s += v[i] * v[i];
        big = std::max(big, std::fabs(v[i]));
    }
    if (std::isfinite(s) || !std::isfinite(big)) return std::sqrt(s);
    s = 0;
    for (int i = 0; i < n; ++i) s += (v[i] / big) * (v[i] / big);
    return big * std::sqrt(s);
}

/// The arm of the group: its farthest pile head from the origin, at least
/// a foot.
double balance_arm(const RunContext& rc) {
    double arm = rc.inp.c.si_units() ? 0.3048 : 12.0;
    const WorkArrays& wk = rc.wk;
    const bool space = rc.inp.c.space();
    for (int g = 1; g <= rc.inp.groups(); ++g) {
        const double x = space ? wk.GXCOR(g) : wk.GHEAD(g);
        const double y = space ? wk.GYCOR(g) : wk.GYCW(g);
        const double z = space ? wk.GZCOR(g) : 0.0;
        arm = std::max(arm, std::sqrt(x * x + y * y + z * z));
    }
    return arm;
}

/// Whether each direction of the residual R carries its own share of the
/// load P (ndof 6: forces X, Y, Z, moments about X, Y, Z; ndof 3: forces X,
/// Y, moment about Z): a force along an axis within a thousandth of the
/// load along it and of the moments about the two other axes over the
/// arm, a moment about an axis within a thousandth of the moment about it
/// and of the forces across it at the arm, each with the floor (moments:
/// at the arm), at most a fiftieth of that load where the direction has a
/// load of its own, and where it has none with across_share too (the share
/// kAcrossShare of the whole load).  A direction with a load of its own
/// keeps at least what the iteration resolves in it (res, as forces: the
/// moments over the arm; at most across_share) and the round-off of the
/// whole load (roundoff): a load of a pound across a pier's 1200 kips meets
/// the unbounded slope of the quarter-power curves, whose tangent over the
/// smallest movement the iteration tells apart (1.0E-11 in) gives 45 lb.
/// The resultants alone would let a small load across a large one (a kip
/// of impact beside a pier's 1200 kips) go largely uncarried.
bool each_direction_balances(const double* R, const double* P, int ndof, double arm, double floor,
                             double across_share, const double* res, double roundoff,
                             const double* piles) {
    // the axes across each axis: the two other axes, X Y Z as 0 1 2
    static constexpr int across[3][2] = {{1, 2}, {0, 2}, {0, 1}};
    const int nf = ndof == 6 ? 3 : 2;
    // the room beside the thousandth, by whether the direction has a load of
    // its own; `resolved` what the iteration resolves in it, as a force
    const auto room = [&](double own, double load, double resolved) {
        if (own == 0.0) return floor + across_share;
        return std::max({std::min(floor, kFloorShare * load), std::min(resolved, across_share),
                         roundoff});
    };
    for (int a = 0; a < nf; ++a) {  // forces
        double m = 0.0;             // the moments about the other axes
        if (ndof == 6) {
            m = std::hypot(P[3 + across[a][0]], P[3 + across[a][1]]);
        } else {
            m = std::fabs(P[2]);
        }
        const double load = std::fabs(P[a]) + m / arm;
        const double resolved = res ? res[a] : 0.0;
        const double noise = piles ? piles[a] : 0.0;
        if (!(std::fabs(R[a]) <= kBalanceTol * load + room(P[a], load, resolved) + noise))
            return false;
    }
    for (int a = ndof == 6 ? 0 : 2; a < 3; ++a) {  // moments
        const int i = ndof == 6 ? 3 + a : 2;
        const double f = std::hypot(P[across[a][0]], P[across[a][1]]);
        const double load = std::fabs(P[i]) / arm + f;  // as a force at the arm
        const double resolved = res ? res[i] / arm : 0.0;
        const double noise = piles ? piles[i] : 0.0;
        if (!(std::fabs(R[i]) <= (kBalanceTol * load + room(P[i], load, resolved)) * arm + noise))
            return false;
    }
    return true;
}

double balance_floor(const RunContext& rc) {
    return rc.inp.c.si_units() ? kBalanceFloorLb * kKnPerLb : kBalanceFloorLb;
}

}  // namespace

double cap_held_load(RunContext& rc) {
    const int ngrp = rc.inp.groups();
    if (ngrp < 1) return 0.0;
    const int ndof = rc.inp.c.space() ? 6 : 3, nf = ndof == 6 ? 3 : 2;
    // the cap-level soil words that a pile evaluation leaves, which the
    // embedded cap's resistance reads after the iteration's own evaluation
    WorkArrays& wk = rc.wk;
    std::vector<double>& words = cap_scratch(rc, ngrp, 1).words;
    const std::size_t nw = 2 * static_cast<std::size_t>(ngrp);
    if (words.size() < nw) words.resize(nw);  // once per run
    for (int g = 1; g <= ngrp; ++g) {
        words[2 * (g - 1)] = wk.ZGRND(g);
        words[2 * (g - 1) + 1] = wk.PCAP(g);
    }
    const double rest[6] = {0, 0, 0, 0, 0, 0};
    double F[6];
    int st = 0, kfail = 0;
    group_forces_quiet(rc, ndof, rest, F, st, kfail);
    const double arm = balance_arm(rc);
    CapScratch& s = cap_scratch(rc, ngrp, 1);
    double held = 0.0;
    for (int g = 1; g <= ngrp; ++g) {
        if (s.slot[g - 1].status != 0) continue;
        const double* f = slot_values(s, g);
        held += resultant(f, nf) + resultant(f + nf, ndof - nf) / arm;
    }
    for (int g = 1; g <= ngrp; ++g) {
        wk.ZGRND(g) = words[2 * (g - 1)];
        wk.PCAP(g) = words[2 * (g - 1) + 1];
    }
    return std::isfinite(held) ? held : 0.0;
}

CapBalance cap_balance_norms(RunContext& rc, double rf, double rm, double pf, double pm,
                             bool sound) {
    const double arm = balance_arm(rc);
    const double load = pf + pm / arm;  // the load as a force at the arm
    double floor = balance_floor(rc);
    // what the loads along the piles bear on the cap is weighed only where
    // the floor hinges on it: the load at the cap below the floor's reach
    const double held =
        floor > kFloorShare * load && loads_along_piles(rc) ? cap_held_load(rc) : 0.0;
    const double whole = load + held;
    if (whole > 0.0 && floor > kFloorShare * whole) floor = kFloorShare * whole;
    CapBalance b;
    b.force = rf;
    b.moment = rm;
    b.fscale = kBalanceTol * load + floor;
    b.mscale = kBalanceTol * (pm + pf * arm) + floor * arm;
    b.floor = floor;
    b.arm = arm;
    b.held = held;
    b.sound = sound;
    return b;
}

void cap_tangent_resolution(const double* K, const double* h, int ndof, double* out) {
    for (int i = 0; i < ndof; ++i) {
        double r = 0.0;
        for (int j = 0; j < ndof; ++j) r += std::fabs(K[ndof * j + i]) * h[j];
        out[i] = std::isfinite(r) ? r : 0.0;
    }
}

namespace {
/// A vector of sizes at the origin carried to the point of definition as
/// the residual is, each term at its size.
void carried_sizes(const double* v, int ndof, const double* point, double* out) {
    for (int i = 0; i < ndof; ++i) out[i] = v[i];
    if (!point) return;
    if (ndof == 6) {
        const double x = std::fabs(point[0]), y = std::fabs(point[1]), z = std::fabs(point[2]);
        out[3] += y * v[2] + z * v[1];
        out[4] += z * v[0] + x * v[2];
        out[5] += x * v[1] + y * v[0];
    } else {
        out[2] += std::fabs(point[0]) * v[1] + std::fabs(point[1]) * v[0];
    }
}
}  // namespace

void cap_pile_resolution(const RunContext& rc, const double* K, int ndof, double* out) {
    // the pile tolerance in each translation, nothing in the rotations
    const int nt = ndof == 6 ? 3 : 2;
    double h[6] = {};
    for (int j = 0; j < nt; ++j) h[j] = rc.ctl.cc.TOLPIL;
    cap_tangent_resolution(K, h, ndof, out);
}

CapBalance cap_balance(RunContext& rc, const double* R, const double* P, int ndof, bool sound,
                       const double* point, const int* flags, const double* resolution,
                       const double* piles) {
    const int nf = ndof == 6 ? 3 : 2;
    double Rb[6], res[6] = {}, noise[6] = {};
    if (point)
        cap_point_residual(R, ndof, point, flags, Rb);
    else
        for (int i = 0; i < ndof; ++i) Rb[i] = R[i];
    if (resolution) carried_sizes(resolution, ndof, point, res);
    double pf = 0, pm = 0;
    for (int i = 0; i < ndof; ++i) (i < nf ? pf : pm) += P[i] * P[i];
    CapBalance b = cap_balance_norms(rc, resultant(Rb, nf), resultant(Rb + nf, ndof - nf),
                                     std::sqrt(pf), std::sqrt(pm), sound);
    // what the piles resolve counts only where the cap has no load of its own
    if (pf + pm > 0.0 || !(b.held > 0.0)) piles = nullptr;
    if (piles) {
        carried_sizes(piles, ndof, point, noise);
        for (int i = 0; i < ndof; ++i)
            noise[i] = std::min(noise[i], kFloorShare * b.held * (i < nf ? 1.0 : b.arm));
        b.fscale += resultant(noise, nf);
        b.mscale += resultant(noise + nf, ndof - nf);
    }
    const double across = kAcrossShare * (std::sqrt(pf) + std::sqrt(pm) / b.arm);
    const double roundoff = kRoundShare * (std::sqrt(pf) + std::sqrt(pm) / b.arm);
    b.each = each_direction_balances(Rb, P, ndof, b.arm, b.floor, across,
                                     resolution ? res : nullptr, roundoff, piles ? noise : nullptr);
    return b;
}

namespace {
/// A unit label without the blanks that pad it to a table's width, after
/// one blank; nothing where the unit system has no label.
std::string unit_label(std::string_view label) {
    while (!label.empty() && label.front() == ' ') label.remove_prefix(1);
    while (!label.empty() && label.back() == ' ') label.remove_suffix(1);
    std::string unit;
    if (!label.empty()) unit.append(" ").append(label);
    return unit;
}

/// The label of a moment whose force is labelled `force` (padded):
/// the force, the dash and the length, as "KIP-IN" or "KN-M".
std::string moment_label(const std::string& force, const RunContext& rc) {
    std::string unit = unit_label(force);
    const std::string l = unit_label(rc.inp.ULLEN);
    if (unit.empty() || l.empty()) return {};
    unit.append(rc.inp.ULDASH).append(l, 1);
    return unit;
}

/// The line of a step's out-of-balance: on the results report in the
/// report's units (forces in kips where the report asks for them), on the
/// runtime file in the internal units, each with its labels.
void unbalance_line(RunContext& rc, int unit, const CapBalance& b) {
    static const io::Format F(
        "(5X,'          ',4X,'- OUT OF BALANCE: FORCE ',1P,E12.4,A,' MOMENT ',E12.4,A)");
    const InputData& d = rc.inp;
    if (unit == kResults)
        rc.units[unit].write(F, {CVKIP(rc, b.force), unit_label(d.ULRFOR4), CVKIP(rc, b.moment),
                                 moment_label(d.ULRFOR, rc)});
    else
        rc.units[unit].write(F, {b.force, unit_label(d.ULFOR4), b.moment, moment_label(d.ULFOR, rc)});
}
}  // namespace

void cap_log_unbalance(RunContext& rc, const CapBalance& b) {
    unbalance_line(rc, kLog, b);
    rc.units[kLog].flush();
}

namespace {

/// A step that does not balance its load: the warning F and the residual,
/// on the results report of an analysis under the total load and on the
/// runtime file.
void unbalance_block(RunContext& rc, const CapRole& role, const io::Format& F, int step,
                     const CapBalance& b) {
    const bool report = cap_reported(rc, role);
    for (int unit : {kResults, kLog}) {
        if (unit == kResults && !report) continue;
        io::Unit& u = rc.units[unit];
        u.write(F, {step});
        unbalance_line(rc, unit, b);
    }
    rc.units[kLog].flush();
}

}  // namespace

void cap_unbalance_warning(RunContext& rc, const CapRole& role, int step, const CapBalance& b) {
    static const io::Format F(
        "(//5X,'** WARNING **  ','LOAD STEP',I5,' DOES NOT BALANCE ITS LOAD: NO RESULTS'/)");
    unbalance_block(rc, role, F, step, b);
}

void cap_unbalance_fallback(RunContext& rc, const CapRole& role, int step, const CapBalance& b) {
    static const io::Format F(
        "(//5X,'** WARNING **  ','LOAD STEP',I5,' DOES NOT BALANCE ITS LOAD:',"
        "' RESULTS OF THE LAST STEP THAT DOES'/)");
    unbalance_block(rc, role, F, step, b);
}

int cap_weigh_step(RunContext& rc, const CapBalance& bal, double tcur, int step, int iter,
                   StepBalance& kept, int& IRSTAT) {
    // A resultant that is no number (the evaluation at the converged
    // displacements overflowed) is neither kept nor printed as one.
    const double res[2] = {bal.force, bal.moment};
    if (!cap_finite(rc, res, 2, "THE BALANCE OF A CONVERGED STEP", step, iter, IRSTAT)) return 2;
    if (bal.holds() || tcur < 1.0 - kCapEps) {
        kept.unbalanced = !bal.holds();
        kept.off = bal;
        kept.step = step;
        return 1;
    }
    cap_log_unbalance(rc, bal);
    return iter <= rc.ctl.cc.MAXITF ? 0 : -1;
}

void cap_point_residual(const double* R, int ndof, const double* xyz, const int* flags,
                        double* out) {
    for (int i = 0; i < ndof; ++i) out[i] = R[i];
    if (ndof == 6) {
        const double x = xyz[0], y = xyz[1], z = xyz[2];
        out[3] -= y * R[2] - z * R[1];
        out[4] -= z * R[0] - x * R[2];
        out[5] -= x * R[1] - y * R[0];
    } else {
        out[2] -= xyz[0] * R[1] - xyz[1] * R[0];
    }
    for (int i = 0; i < ndof; ++i)
        if (flags[i] == 0) out[i] = 0.0;
}

namespace {
/// Whether a cycle of `period` closes a step whose state has the balance
/// `pre`: in balance, or a step on the way to the load once the cycle has
/// come round without a balanced state.
bool cycle_may_close(const CycleWatch& watch, int period, const CapBalance& pre, double tcur) {
    return period != 0 && (pre.holds() || (tcur < 1.0 - kCapEps && watch.streak() >= period));
}
}  // namespace

bool cap_cycle_closes(RunContext& rc, const CycleWatch& watch, int period, const CapBalance& pre,
                      double tcur, int step, StepBalance& kept) {
    if (!cycle_may_close(watch, period, pre, tcur)) return false;
    static const io::Format F(
        "(5X,'          ',4X,'- CYCLE OF',I2,' ITERATIONS: STEP CLOSED AT THIS',"
        "' ITERATION''S STATE')");
    io::Unit& u = rc.units[kLog];
    u.write(F, {period});
    u.flush();
    kept.unbalanced = !pre.holds();
    kept.off = pre;
    kept.step = step;
    return true;
}

namespace {
/// Moves the iterate to the movement x of the step.
void cycle_move(const CapCycleIterate& it, const double* x) {
    for (int i = 0; i < it.ndof; ++i) {
        it.U[i] += x[i] - it.S[i];
        it.S[i] = x[i];
    }
}

/// Opens the search between the two states of a cycle of the step of the
/// whole load that does not close (CycleBracket): the iteration goes on
/// from the first state it proposes.
void cycle_search(RunContext& rc, CycleBracket& bracket, const CapCycleIterate& it) {
    double x[CycleBracket::kMax];
    if (!bracket.open(x)) return;
    cycle_move(it, x);
    static const io::Format F(
        "(5X,'          ',4X,'- CYCLE OF 2 ITERATIONS: SEARCH BETWEEN ITS STATES')");
    io::Unit& u = rc.units[kLog];
    u.write(F, {});
    u.flush();
}

/// The closure of a step at the state the iteration started from when its
/// residual, and then the state itself (weighed by the solver), balances:
/// the increment is taken back.  True when the step closes.
bool cycle_close_at_start(RunContext& rc, const CycleWatch& watch, int period, CapBalance pre,
                          const CapCycleIterate& it, double tcur, int step, StepBalance& kept) {
    const int n = it.ndof;
    double U[6], S[6];
    for (int i = 0; i < n; ++i) {
        U[i] = it.U[i];
        S[i] = it.S[i];
        it.U[i] -= it.dU[i];
        it.S[i] -= it.dU[i];
    }
    if (it.weigh) pre = it.weigh(it.solver);
    if (cap_cycle_closes(rc, watch, period, pre, tcur, step, kept)) return true;
    for (int i = 0; i < n; ++i) {
        it.U[i] = U[i];
        it.S[i] = S[i];
    }
    return false;
}
}  // namespace

bool cap_swing_shortened(CapSwing& sw, double* dU, int ndof, int nh, double floor) {
    double dot = 0.0, l2 = 0.0, d2 = 0.0;
    for (int i = 1; i <= nh; ++i) {
        dot += sw.last[i] * dU[i];
        l2 += sw.last[i] * sw.last[i];
        d2 += dU[i] * dU[i];
    }
    const double l = std::sqrt(l2), d = std::sqrt(d2);
    const bool widens = dot < 0.0 && l > floor && d > l;
    sw.widening = widens ? sw.widening + 1 : 0;
    const bool shorten = sw.widening >= 2;
    if (shorten) {
        const double a = l / (l + d);
        for (int i = 1; i < ndof; ++i) dU[i] *= a;
        sw.widening = 0;
    }
    for (int i = 0; i < ndof; ++i) sw.last[i] = dU[i];
    return shorten;
}

bool cap_cycle_step(RunContext& rc, CycleWatch& watch, CycleBracket& bracket, bool converged,
                    const CapCycleIterate& it, double tcur, int step, StepBalance& kept) {
    const int n = it.ndof;
    // the search runs where a cycle cannot close out of balance: the step
    // of the whole load, with the load at the origin
    const bool search = tcur >= 1.0 - kCapEps && it.point == nullptr;
    if (search) {
        double from[CycleBracket::kMax];
        for (int i = 0; i < n; ++i) from[i] = it.S[i] - it.dU[i];
        bracket.note(from, it.R);
    }
    if (bracket.on()) {
        if (!converged) {
            const CapBalance pre = cap_balance(rc, it.R, it.P, n, true, it.point, it.flags);
            if (pre.holds() && cycle_close_at_start(rc, watch, 2, pre, it, tcur, step, kept))
                return true;
            double x[CycleBracket::kMax];
            if (bracket.next(x)) {
                cycle_move(it, x);
                return false;
            }
        }
        // the correction at the state proposed passes the displacement
        // tests, or the bracket can close no further: the iteration goes on
        // from the iterate
        bracket.close();
        watch.start(n);
        return false;
    }
    const int period = watch.push(
        it.S, it.dU, [&it](const double* v, double* out) { it.size(v, out[0], out[1]); },
        it.resolution);
    if (converged || period == 0) return false;
    const CapBalance pre = cap_balance(rc, it.R, it.P, n, true, it.point, it.flags);
    if (cycle_may_close(watch, period, pre, tcur) &&
        cycle_close_at_start(rc, watch, period, pre, it, tcur, step, kept))
        return true;
    if (search && period == 2) cycle_search(rc, bracket, it);
    return false;
}

bool cap_finite(RunContext& rc, const double* v, int n, const char* what, int step, int iter,
                int& IRSTAT) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) {
            static const io::Format F(
                "(/5X,'**** FATAL ERROR ****'/5X,'A NUMBER THAT IS NOT FINITE AROSE IN ',A/5X,"
                "'LOAD STEP',I5,', ITERATION',I5)");
            for (int u : {kResults, kLog}) {
                rc.units[u].write(F, {what, step, iter});
                rc.units[u].flush();
            }
            if (IRSTAT == 0) IRSTAT = kStatusNonFinite;
            return false;
        }
    return true;
}

void cap_log_iterations(RunContext& rc, int iter) {
    static const io::Format F("(/10X,'NUMBER OF GLOBAL ITERATIONS = ',I4/)");
    rc.units[kLog].write(F, {iter});
    rc.units[kLog].flush();
}

void cap_singular_warning(RunContext& rc, bool diverged) {
    static const io::Format F16("(5X,'** WARNING **  ','DETERMINANT OF STIFFNESS MATRIX IS ZERO'/)");
    // the runtime file points to what usually leaves a cap freedom without
    // stiffness: moment-free heads of one pile or one row
    static const io::Format F10(
        "(//5X,'** WARNING **  ','DETERMINANT OF STIFFNESS MATRIX IS ZERO'/5X,'               ',"
        "'NO PILE RESISTS A MOVEMENT OF THE CAP: SEE docs/INPUT.md, THE HEAD CONNECTION AND THE CAP'/)");
    // or, where the step's first tangent was regular, says that the
    // iteration ran away to where it is not
    static const io::Format FD(
        "(//5X,'** WARNING **  ','DETERMINANT OF STIFFNESS MATRIX IS ZERO'/5X,'               ',"
        "'THE CAP ITERATION DIVERGED: THE STEP BEGAN ON A REGULAR STIFFNESS MATRIX'/)");
    rc.units[kResults].write(F16, {});
    rc.units[kLog].write(diverged ? FD : F10, {});
    rc.units[kLog].flush();
}

void cap_minstep_warning(RunContext& rc, const CapRole& role, int kfail, int maxit, double tcur) {
    static const io::Format F1("(//5X,'** WARNING **  ','NO CLOSURE ON LATERAL PILE ANALYSIS    '/)");
    static const io::Format F5(
        "(//5X,'** WARNING **  ','P-Y CURVES DO NOT EXTEND LENGTH OF PILE(S)'/)");
    static const io::Format FX(
        "(//5X,'** WARNING **  ','PILE CAP DISPL DOES NOT CONVERGE AFTER,',I5,2X,'ITERATIONS'/)");
    static const io::Format FD(
        "(//5X,'** WARNING **  ','PILE CAP DISPL DOES NOT CONVERGE: ITS ITERATION DIVERGED'/)");
    cap_scratch(rc, 0, 1).failed_step = tcur;
    if (kfail == kFailSingular) return;
    const bool report = cap_reported(rc, role);
    for (int unit : {kResults, kLog}) {
        if (unit == kResults && !report) continue;
        io::Unit& u = rc.units[unit];
        if (kfail == kFailNoClosure)
            u.write(F1, {});
        else if (kfail == kFailShortCurves)
            u.write(F5, {});
        else if (kfail == kFailDiverged)
            u.write(FD, {});
        else
            u.write(FX, {maxit});
    }
    rc.units[kLog].flush();
}

bool cap_level_failed(const RunContext& rc) {
    return rc.cap.KFAIL == kFailWarned && !rc.inp.c.hold_curve_end();
}

void cap_no_level_matrix(RunContext& rc) {
    static const io::Format F(
        "(/5X,'** WARNING **  ','NO STIFFNESS MATRIX AT THIS LEVEL: PILES FAILED (THE WARNINGS ABOVE)'/)");
    for (int unit : {kResults, kSummary, kLog}) rc.units[unit].write(F, {});
    rc.units[kLog].flush();
    cap_complete(rc, CompletionCode::NoLevelMatrix);
}

void cap_passive_note(RunContext& rc, const CapRole& role, double load, double resistance) {
    if (!(load < resistance)) return;
    static const io::Format F(
        "(5X,'** WARNING **  ','THE HORIZONTAL LOAD OF THE STEP,',1P,E12.4,A,', IS BELOW THE',"
        "' PASSIVE RESISTANCE'/5X,15X,'OF THE EMBEDDED CAP,',E12.4,A,', IN THE LAST STATE TRIED;',"
        "' THE RESISTANCE GROWS'/5X,15X,'WITH THE SIDEWAYS MOVEMENT OF THE PILE HEADS',"
        "' (A TURN OF THE CAP MOVES THEM TOO)'/5X,15X,'AND ACTS IN FULL AGAINST ANY HORIZONTAL',"
        "' TRANSLATION OF THE CAP, HOWEVER SMALL:'/5X,15X,'NO STATE WAS FOUND WHERE THE PILES',"
        "' CARRY THE DIFFERENCE'/)");
    // the report's force unit
    const std::string unit = unit_label(rc.inp.ULRFOR4);
    const double h = CVKIP(rc, load), r = CVKIP(rc, resistance);
    const bool report = cap_reported(rc, role);
    for (int u : {kResults, kLog}) {
        if (u == kResults && !report) continue;
        rc.units[u].write(F, {h, unit, r, unit});
    }
    rc.units[kLog].flush();
}

namespace {
/// Notes the pile group of a head-response warning record whose pile lost
/// its force ("APPARENT FAILURE IN ...", control item 19 = 0); a force held
/// at the end of its curve is no failure.  True when the record noted one.
bool note_pile_failure(RunContext& rc, std::string_view rec, const std::string& analysis) {
    static constexpr std::string_view kBanner = "     ** WARNING **  ";
    static constexpr std::string_view kGroup = "PILE GROUP";
    if (!rec.starts_with(kBanner)) return false;
    const std::string_view text = rec.substr(kBanner.size());
    if (!text.starts_with("APPARENT FAILURE IN ")) return false;
    const std::size_t at = text.find(kGroup);
    if (at == std::string_view::npos) return false;
    std::string kind(text.substr(0, at));
    while (!kind.empty() && (kind.back() == ' ' || kind.back() == ',')) kind.pop_back();
    long g = 0;
    if (!first_integer(text.substr(at + kGroup.size()), g)) return false;
    rc.outcomes.pile_failed(kind, analysis, static_cast<int>(g));
    return true;
}

/// Notes the pile failures of every record of a copy of warning blocks;
/// true when there was one.
bool note_pile_failures(RunContext& rc, std::string_view bytes, const std::string& analysis) {
    bool any = false;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string_view::npos) end = bytes.size();
        any = note_pile_failure(rc, bytes.substr(pos, end - pos), analysis) || any;
        pos = end + 1;
    }
    return any;
}

}  // namespace

void cap_pile_warnings(RunContext& rc, const CapRole& role, bool twod) {
    static const io::Format B3(
        "(/5X,'** WARNING **  ','SOME PILES MAY FAIL IN BEARING!'/5X,15X,"
        "'AXIAL DISPLACEMENT ESTIMATED IS LARGER THAN'/5X,15X,'MAXIMUM DISPLACEMENT DEFINED',"
        "' IN AXIAL LOAD-DISPLACEMENT CURVE')");
    static const io::Format B3R("(/5X,'** WARNING **  ','SOME PILES REACHED MAXIMUM',' IN BEARING!')");
    static const io::Format B3F("(/5X,'** WARNING **  ','SOME PILES MAY FAIL IN BEARING!')");
    static const io::Format P3(
        "(/5X,'** WARNING **  ','SOME PILES MAY FAIL IN PULL OUT!'/5X,15X,"
        "'AXIAL DISPLACEMENT ESTIMATED IS SMALLER THAN'/5X,15X,'MINIMUM DISPLACEMENT DEFINED',"
        "' IN AXIAL LOAD-DISPLACEMENT CURVE')");
    static const io::Format P3R("(/5X,'** WARNING **  ','SOME PILES REACHED MAXIMUM',' IN PULL OUT!')");
    static const io::Format P3F("(/5X,'** WARNING **  ','SOME PILES MAY FAIL IN PULL OUT!')");
    static const io::Format T3(
        "(/5X,'** WARNING **  ','SOME PILES MAY FAIL IN TORSION!'/5X,15X,"
        "'TORSIONAL ROTATION ESTIMATED IS LARGER/SMALLER'/5X,15X,"
        "'THAN MAXIMUM/MINIMUM ROTATION DEFINED',' IN TORQUE-ROTATION CURVE')");
    static const io::Format T3R("(/5X,'** WARNING **  ','SOME PILES REACHED MAXIMUM',' IN TORSION!')");
    static const io::Format T3F("(/5X,'** WARNING **  ','SOME PILES MAY FAIL IN TORSION!')");
    static const io::Format B2(
        "(/5X,'** WARNING **  ','SOME PILES, MAY FAIL IN BEARING!'/5X,15X,"
        "'AXIAL DISPLACEMENT ESTIMATED IS LARGER THAN'/5X,15X,'MAXIMUM DISPLACEMENT DEFINED',"
        "' IN LOAD-SETTLEMENT CURVE')");
    static const io::Format B2L("(/5X,'** WARNING **  ','SOME PILES, MAY FAIL IN BEARING!')");
    static const io::Format P2(
        "(/5X,'** WARNING **  ','SOME PILES, MAY FAIL IN PULL OUT!'/5X,15X,"
        "'AXIAL DISPLACEMENT ESTIMATED IS SMALLER THAN'/5X,15X,'MINIMUM DISPLACEMENT DEFINED',"
        "' IN LOAD-SETTLEMENT CURVE')");
    static const io::Format P2L("(/5X,'** WARNING **  ','SOME PILES, MAY FAIL IN PULL OUT!')");
    static const io::Format A256("(A256)");

    const int nb = rc.pile.NWBEAR, np = rc.pile.NWPULL;
    const int nt = twod ? 0 : rc.pile.NWTORS;
    const bool report = twod || cap_reported(rc, role);
    const bool hold = rc.inp.c.hold_curve_end();
    io::Unit& r16 = rc.units[kResults];
    io::Unit& r10 = rc.units[kLog];
    // one kind of pile warning: the plane model's pair, or the long text
    // (report only) and the held or free summary line of the 3D model
    bool warned = false;
    auto warn = [&](const io::Format& long2, const io::Format& short2, const io::Format& long3,
                    const io::Format& held3, const io::Format& free3) {
        if (twod) {
            r16.write(long2, {});
            r10.write(short2, {});
        } else {
            if (report) r16.write(long3, {});
            r10.write(hold ? held3 : free3, {});
        }
        warned = true;
    };
    // The failures of the last iteration are the analysis's, unless the step
    // that ended it was not accepted: they are then that step's, whose state
    // no table reports, and the analysis reports the last step accepted,
    // whose failures (none when no step was accepted) are the analysis's.
    // Those of the step not accepted are written with the warnings, under a
    // line that says so (on the results report too, above the tables of the
    // state reported), but fail no pile of the run:
    // the analysis ended short, and why is said where it gave up (a cap
    // iteration that diverged can leave piles far beyond their curves).
    static const io::Format NA(
        "(/5X,'THE PILE WARNINGS BELOW ARE OF THE STEP TO ',F6.2,' %, WHICH WAS NOT ACCEPTED')");
    CapScratch& s = cap_scratch(rc, 0, 1);
    const double failed = s.failed_step;
    const std::string analysis = cap_analysis_name(rc, role);
    if (failed > 0.0 && (nb > 0 || np > 0 || nt > 0)) {
        if (report) r16.write(NA, {100.0 * failed});
        r10.write(NA, {100.0 * failed});
    }
    if (nb > 0) warn(B2, B2L, B3, B3R, B3F);
    if (np > 0) warn(P2, P2L, P3, P3R, P3F);
    if (nt > 0) warn(T3, T3, T3, T3R, T3F);  // never in the plane model (nt is 0 there)

    const bool kept_failed =
        failed > 0.0 && rc.cap.CAPFRAC > 0.0 && note_pile_failures(rc, s.wacc.memory_bytes(), analysis);
    // The cap's failure word says whether the piles of the state reported
    // failed (a level of a stiffness estimation has no matrix then): the
    // warnings of the last iteration, or those of the last step kept where
    // the step that ended the analysis was not accepted.
    if (failed > 0.0 ? kept_failed : warned) rc.cap.KFAIL = kFailWarned;
    if (!warned) return;

    // The scratch file keeps the blocks of the last residual evaluation.
    const std::string_view bytes = s.wscr.memory_bytes();
    if (!rc.files(kRecWarnScratch).empty() && !bytes.empty()) {
        io::Unit& u25 = rc.units[kWarnScratch];
        if (rc.units.open(kWarnScratch, rc.files(kRecWarnScratch)) == 0) {
            u25.append_from(s.wscr);
            rc.units.close(kWarnScratch);
        }
    }
    int records = 3 * (nb + np + nt);
    std::size_t pos = 0;
    while (records-- > 0 && pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string_view::npos) end = bytes.size();
        // a record read with (A256): cut or padded with blanks to 256
        char line[256];
        const std::size_t len = std::min<std::size_t>(end - pos, sizeof line);
        std::memset(line, ' ', sizeof line);
        std::memcpy(line, bytes.data() + pos, len);
        pos = end + 1;
        const std::string_view rec(line, sizeof line);
        if (report) r16.write(A256, {rec});
        r10.write(A256, {rec});
        if (failed == 0.0) note_pile_failure(rc, rec, analysis);
    }
    r10.flush();
}

void cap_flex_records(RunContext& rc, const CapRole& role, int ncomp, double Pk, const double* U,
                      bool useU) {
    static const io::Format F("(5X,I5,2X,1P,7(G18.8,3X))");
    const int N = role.point;
    io::Item a[8] = {N, Pk, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    for (int i = 0; i < ncomp; ++i) a[2 + i] = U[i];
    rc.units[kPointScratch].write(F, std::span<const io::Item>(a, 2 + ncomp));
    io::Item b[7] = {N, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    for (int i = 0; i < ncomp; ++i) b[1 + i] = useU ? U[i] : U[i] / Pk;
    rc.units[kPointScratch].write(F, std::span<const io::Item>(b, 1 + ncomp));
    rc.units[kFlexScratch].write(F, std::span<const io::Item>(b, 1 + ncomp));
}

void cap_flex_fail(RunContext& rc, const CapRole& role, int ncomp) {
    static const io::Format F12("(5X,I5,1P,2X,7(G18.8,3X))");
    static const io::Format F11("(5X,I5,2X,1P,7(G18.8,3X))");
    const int N = role.point;
    const io::Item z[8] = {-N, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    rc.units[kPointScratch].write(F12, std::span<const io::Item>(z, 2 + ncomp));
    rc.units[kPointScratch].write(F12, std::span<const io::Item>(z, 1 + ncomp));
    io::Item e[7] = {N, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    for (int i = 1; i <= ncomp; ++i) e[i] = i == role.loop ? 1.0 : 0.0;
    rc.units[kFlexScratch].write(F11, std::span<const io::Item>(e, 1 + ncomp));
}

}  // namespace tolve
