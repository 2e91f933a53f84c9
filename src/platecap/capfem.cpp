#include "platecap/capfem.h"

#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "cap/capfiles.h"
#include "cap/cycle.h"
#include "core/numeric.h"
#include "frame/files.h"
#include "io/format.h"
#include "io/listread.h"
#include "platecap/capinput.h"
#include "platecap/capresults.h"
#include "platecap/capstif.h"
#include "platecap/checks.h"
#include "platecap/front.h"
#include "platecap/loadvec.h"
#include "platecap/platefiles.h"

namespace tolve {

namespace {

void open_error(RunContext& rc, const std::string& path, int& irstat) {
    static const io::Format F("(5X,'**** FATAL ERROR ****',/,5X,'CANNOT OPEN THE PLATE MODEL FILE:',/,5X,A)");
    rc.units[kLog].write(F, {path});
    irstat = kStatusRunFile;
}

std::string trimmed(const std::string& s) {
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return s.substr(0, n);
}

/// Trace of a nodal vector: its title, then one line per node.
void trace_vector(io::Unit& tr, const char* title, const PlateControl& c, const ColArray<double, 1>& a,
                  const ColArray<double, 1>* b) {
    static const io::Format FN("(I5,7E13.5)");
    tr.list({title});
    for (int n = 1; n <= c.NPOIN; ++n) {
        double v[6];
        for (int d = 1; d <= 6; ++d) {
            const long k = 6L * (n - 1) + d;
            v[d - 1] = a[k] + (b ? (*b)[k] : 0.0);
        }
        tr.write(FN, {n, v[0], v[1], v[2], v[3], v[4], v[5]});
    }
}

/// Counts for which the work space can be sized; other counts are left to
/// the checks of the model input, which reject them before any section.
bool finite_all(std::initializer_list<double> v) {
    for (double x : v)
        if (!std::isfinite(x)) return false;
    return true;
}

bool sizable(const PlateControl& c) {
    const int counts[] = {c.NPOIN, c.NELEM, c.NMATS, c.NVFIX, c.NNLOD, c.NNSTI, c.NDLOD,
                          c.NDSTI, c.NCLOD, c.NCSTI, c.NELOD, c.NESTI, c.NCTSTI};
    for (int n : counts)
        if (n < 0 || n > 50000000) return false;
    return c.NNODE == 4 || c.NNODE == 8 || c.NNODE == 9;
}

/// A value of the iteration log as E11.4 writes it, except that a
/// three-digit exponent keeps its letter (0.7534E+145 where E11.4 alone
/// writes 0.7534+145), so the log reads back wherever it diverges.
std::string_view log_value(char (&b)[11], double x) {
    io::edit_e(b, 11, 4, x);
    return {b, 11};
}

/// The load band of the step being solved: the twentieths of the load its
/// load factor has reached (20 at the whole load).  A rounding error of
/// the summed increments below a twentieth counts as reaching it.
int load_band(const PlateControl& c) { return static_cast<int>(std::floor(20.0 * LOADFAC(c) + 1e-9)); }

/// The close-down of the plate model on every way out of CAPFEM once its
/// data file is open: the work spaces of the model and of the solver, the
/// record buffer, and the model's files.
struct CloseDown {
    PlateState& ps;
    PlateWork& w;
    FrontWork& fw;
    io::Units& U;
    CloseDown(PlateState& s, PlateWork& pw, FrontWork& f, io::Units& u) : ps(s), w(pw), fw(f), U(u) {}
    CloseDown(const CloseDown&) = delete;
    CloseDown& operator=(const CloseDown&) = delete;
    ~CloseDown() {
        w.release();
        fw.release();
        ps.srbuf = std::vector<unsigned char>();
        for (int u : {kPlateData, kPlateOut, kPlateStep, kPlateLog, kPlateRec, kPlateEqn2, kPlateEqn})
            U.close(u);
    }
};

/// 1: the names of the model's files from the file list "tslab.dat"
/// (name[1..5]: the model data, the listing, the step data, the log).
bool read_file_list(RunContext& rc, std::string (&name)[6], int& irstat) {
    io::Units& U = rc.units;
    const std::string list = plate_path(rc, kPlateFileList);
    if (!std::filesystem::exists(list) || U.open(kPlateList, list) != 0) {
        open_error(rc, list, irstat);
        return false;
    }
    // whole lines: the list names whole paths, however long
    for (int k = 1; k <= 5; ++k) {
        std::string s;
        if (U[kPlateList].read_line(s) != 0) s.clear();
        name[k] = trimmed(s);
    }
    U.close(kPlateList);
    return true;
}

/// 2: the model's files after its data file: the listing, step data and
/// log, and the scratch files of the recovery and the solver (rewound).
bool open_model_files(RunContext& rc, const std::string (&name)[6], int& irstat) {
    io::Units& U = rc.units;
    const struct {
        int unit;
        std::string path;
        io::Form form;
    } files[] = {
        {kPlateOut, name[3], io::Form::Formatted},
        {kPlateStep, name[4], io::Form::Formatted},
        {kPlateLog, name[5], io::Form::Formatted},
        {kPlateRec, plate_path(rc, kPlateElementData), io::Form::Unformatted},
        {kPlateEqn2, plate_path(rc, kPlateEquations2), io::Form::Unformatted},
        {kPlateEqn, plate_path(rc, kPlateEquations), io::Form::Unformatted},
    };
    for (const auto& f : files) {
        // a number that stands for a unit of the run writes there (the run's
        // listing, step data and log): never a second open of that file
        if (U.is_alias(f.unit)) continue;
        if (f.path.empty() || U.open(f.unit, f.path, f.form) != 0) {
            open_error(rc, f.path, irstat);
            return false;
        }
    }
    for (int u : {kPlateRec, kPlateEqn2, kPlateEqn}) U[u].rewind();
    if (!U.is_open(kPlateTrace)) U.open(kPlateTrace, plate_path(rc, kPlateTraceFile));
    return true;
}

/// 3, 4: the title, echoed on the listing, and the two control records
/// (the counts, the time stepping) into a fresh control block.
bool read_heading(RunContext& rc, int& irstat) {
    io::Unit& dat = rc.units[kPlateData];
    PlateControl& c = rc.plate.c;
    static const io::Format FT("(12A6)");
    std::string t;
    if (dat.read_text(t, 72) != 0) {
        plate_data_error(rc, "THE FILE ENDS BEFORE THE TITLE", irstat);
        return false;
    }
    io::Item it[12] = {"", "", "", "", "", "", "", "", "", "", "", ""};
    const std::string_view v(t);
    for (int k = 0; k < 12; ++k) it[k] = io::Item(v.substr(static_cast<std::size_t>(6 * k), 6));
    rc.units[kPlateOut].write(FT, std::span<const io::Item>(it, 12));
    c = PlateControl();
    io::ListRead rd(dat);
    rd.finite_only();
    rd(c.NPOIN)(c.NELEM)(c.NMATS)(c.NNODE)(c.NGAUS)(c.NVFIX)(c.NNLOD)(c.NNSTI)(c.NDLOD)(c.NDSTI)(c.NCLOD)(
        c.NCSTI)(c.NELOD)(c.NESTI)(c.NCTSTI)(c.KCOUP);
    if (int st = rd.finish()) {
        plate_data_error(rc, st == io::kEof ? "THE FILE ENDS IN THE COUNTS" : "COUNTS, " + rd.message(), irstat);
        return false;
    }
    io::ListRead rt(dat);
    rt.finite_only();
    rt(c.DT)(c.TINI)(c.TEND)(c.DTMIN)(c.MAXITER)(c.CNVTOL);
    if (int st = rt.finish()) {
        plate_data_error(rc, st == io::kEof ? "THE FILE ENDS IN THE TIME STEPPING" : "TIME STEPPING, " + rt.message(),
                         irstat);
        return false;
    }
    return true;
}

/// The entries of the restrained (prescribed) variables of a nodal vector
/// set to 0: what is left is the part the free variables must balance.
void free_part(const PlateControl& c, const PlateWork& w, ColArray<double, 1>& v) {
    for (int k = 1; k <= c.NVFIX; ++k) {
        const int n = w.FIXNOD(k);
        if (n < 1 || n > c.NPOIN) continue;
        for (int d = 1; d <= c.NDOFN; ++d)
            if (w.FIXCOD(d, k) == 1) v(6 * (n - 1) + d) = 0.0;
    }
}

/// How an attempt of a step ended.
enum class AttemptEnd {
    Converged,
    Fault,          // a status in irstat: the analysis ends
    PileOpen,       // a pile did not close (attempt_failed)
    Diverged,       // a norm is not a finite number
    NoConvergence,  // the iteration limit
};

/// 8, 9: one attempt of the step at TCUR: the iterations from the
/// displacements of the steps before it, each forming the stiffness and
/// the loads, solving and testing both norms; Converged when they converge.
/// A failure leaves its status in irstat (Fault); a norm that is not a
/// finite number fails the attempt (Diverged; res.diverged counts it),
/// whose step is then halved as when the iterations do not converge.  The
/// trace gets the node tables of the iterations while
/// PlateState::trace_tables is set.  An iteration that cycles (`cycle`,
/// see cap/cycle.h) at a state that balances the load of the step closes
/// the attempt at that state.
///
/// The rotations pass their test too when their last change, turned over
/// the plate's `reach` (the half diagonal of its plan), moves its points by
/// no more than the translation test accepts of the step's translations: a
/// stiff plate whose heads pass no moment hardly turns, and the rounding of
/// its solution then stays above any part of its tiny rotations, though it
/// moves no point of the plate by a measurable amount.
AttemptEnd attempt(RunContext& rc, FrontWork& fw, PlateOutcome& res, CycleWatch& cycle, double reach,
                   int& irstat) {
    static const io::Format FSTEP("(/,'STEP ',I5,'   TCUR   =',F10.4,'  DT = ',F10.4)");
    // the values of the iteration log in 11 columns as E11.4 gives them, a
    // three-digit exponent with its letter (a diverging iteration reaches
    // them): see log_value
    static const io::Format FCON("('ITER =',I5,' ERR1 =',A11,' ERR2 = ',A11)");
    static const io::Format FLOG(
        "('ITER =',I5,' ERR1 =',A11,' D = ',A11,' U =',A11,' RHS = ',A11,/,'      ',5X,"
        "' ERR2 =',A11,' R = ',A11,' RU=',A11,' RRHS= ',A11)");
    static const io::Format FNAN("('ITERATION',I5,' DIVERGED: A NORM IS NOT A FINITE NUMBER')");
    PlateState& ps = rc.plate;
    PlateControl& c = ps.c;
    PlateWork& w = ps.w;
    io::Units& U = rc.units;
    io::Unit& out = U[kPlateOut];
    io::Unit& log = U[kPlateLog];
    io::Unit& con = U[kPlateConsole];
    io::Unit& tr = U[kPlateTrace];
    const int nv = c.NDOFN * c.NPOIN;
    const double small = sp(1.0E-10f);

    c.ITER = 0;
    for (io::Unit* u : {&con, &log, &tr}) u->write(FSTEP, {c.KSTEP, c.TCUR, c.DTSTEP});
    VFILL(w.TSDIS.data(), nv, 0.0);
    cycle.start(nv);
    // the load of the step on the free variables, the scale of its balance
    double PF = 0, PM = 0;
    VFILL(w.ELFVEC.data(), static_cast<int>(w.ELFVEC.size()), 0.0);
    LOADVEC(c, ps.ew, w, irstat, out);
    if (irstat != 0) return AttemptEnd::Fault;
    VFILL(w.RCTVEC.data(), nv, 0.0);
    ASSEMV(c, w.ELFVEC, w.RCTVEC, w.ELNOD);
    free_part(c, w, w.RCTVEC);
    VNORM6N(w.RCTVEC.data(), PF, PM, nv);
    for (;;) {
        VFILL(w.ELFVEC.data(), static_cast<int>(w.ELFVEC.size()), 0.0);
        VFILL(w.DSDIS.data(), nv, 0.0);
        U[kPlateRec].rewind();
        CAPSTIF(rc, irstat);
        if (irstat != 0) return AttemptEnd::Fault;
        if (ps.attempt_failed && ps.attempt_failed(ps)) return AttemptEnd::PileOpen;
        tr.list({"ITER = ", c.ITER, c.KSTEP});
        LOADVEC(c, ps.ew, w, irstat, out);
        if (irstat != 0) return AttemptEnd::Fault;
        VFILL(w.RCTVEC.data(), nv, 0.0);
        ASSEMV(c, w.ELFVEC, w.RCTVEC, w.ELNOD);
        double RHS = 0, RRHS = 0, FRHS = 0, FRRHS = 0;
        VNORM6N(w.RCTVEC.data(), RHS, RRHS, nv);
        free_part(c, w, w.RCTVEC);
        VNORM6N(w.RCTVEC.data(), FRHS, FRRHS, nv);
        VFILL(w.RCTVEC.data(), nv, 0.0);
        // a prescribed value is reached, not added again at every
        // iteration: the solver takes what is still missing of it at the
        // load factor of the step
        const double lam = LOADFAC(c);
        for (int k = 1; k <= c.NVFIX; ++k)
            for (int d = 1; d <= c.NDOFN; ++d) {
                double v = w.FIXVAL(d, k);
                if (w.FIXCOD(d, k) == 1) {
                    const long g = 6L * (w.FIXNOD(k) - 1) + d;
                    v = lam * v - (w.ASDIS[g] + w.TSDIS[g]);
                }
                w.FIXINC(d, k) = v;
            }
        FRONT(c, fw, w.FIXINC, w.DSDIS, w.ELFVEC, w.FIXNOD, w.RCTVEC, w.ELKMAT, w.FIXCOD, w.ELNOD, irstat,
              out, &U[kPlateRec]);
        if (irstat != 0) return AttemptEnd::Fault;
        VADD(w.TSDIS.data(), w.DSDIS.data(), nv);
        double D = 0, R = 0, Uu = 0, RU = 0;
        VNORM6N(w.DSDIS.data(), D, R, nv);
        VNORM6N(w.TSDIS.data(), Uu, RU, nv);
        ++c.ITER;
        const double ERR1 = Uu != 0 ? D / Uu : D;
        const double ERR2 = RU != 0 ? R / RU : R;
        // A norm that is no longer a finite number (the iteration has run
        // away to overflow, or a NaN came in) fails every test below and
        // would never pass one: the attempt fails here, instead of
        // iterating on NaN to its limit, and its step is halved.  Tested
        // before anything of the iteration is written, so that no log or
        // trace shows NaN or Infinity: the line that ends the attempt
        // says it.
        if (!finite_all({ERR1, ERR2, D, R, Uu, RU, RHS, RRHS})) {
            for (io::Unit* u : {&con, &log, &tr}) u->write(FNAN, {c.ITER});
            ++res.diverged;
            return AttemptEnd::Diverged;
        }
        if (ps.trace_tables) {
            trace_vector(tr, "DSDIS", c, w.DSDIS, nullptr);
            trace_vector(tr, "TSDIS", c, w.TSDIS, nullptr);
            trace_vector(tr, "ASDIS + TSDIS", c, w.ASDIS, &w.TSDIS);
        }
        {
            char b[8][11];
            const std::string_view e1 = log_value(b[0], ERR1), e2 = log_value(b[1], ERR2);
            con.write(FCON, {c.ITER, e1, e2});
            const io::Item items[] = {c.ITER, e1, log_value(b[2], D), log_value(b[3], Uu),
                                      log_value(b[4], RHS), e2, log_value(b[5], R),
                                      log_value(b[6], RU), log_value(b[7], RRHS)};
            for (io::Unit* u : {&log, &tr}) u->write(FLOG, items);
        }
        if (c.ITER == 1) continue;
        const bool trans = ERR1 <= c.CNVTOL || D <= small || Uu <= small || RHS <= small;
        const bool rot =
            ERR2 <= c.CNVTOL || R <= small || RU <= small || RRHS <= small ||
            (reach > 0 && R * reach <= c.CNVTOL * Uu);
        if (trans && rot) return AttemptEnd::Converged;
        const int period = cycle.push(w.TSDIS.data(), w.DSDIS.data(), [nv](const double* v, double* out) {
            VNORM6N(v, out[0], out[1], nv);
        });
        if (period > 0 && cap_balance_norms(rc, FRHS, FRRHS, PF, PM, true).holds()) {
            // the state this iteration started from carries the load of
            // the step, and no further iteration comes closer
            for (long k = 1; k <= nv; ++k) w.TSDIS(k) -= w.DSDIS(k);
            static const io::Format FCYC("('CYCLE OF',I2,' ITERATIONS: STEP CLOSED AT THE STATE OF ITERATION',I5)");
            for (io::Unit* u : {&log, &tr}) u->write(FCYC, {period, c.ITER});
            return AttemptEnd::Converged;
        }
        if (c.ITER > c.MAXITER) return AttemptEnd::NoConvergence;
    }
}

/// Why the plate's solution stopped, on the runtime file (the file read
/// when a run ends short; the plate's listing, in the echo file, has the
/// solver's own line): the element of no area, or the node and degree of
/// freedom of the zero pivot.
void solution_fault_reason(RunContext& rc, const FrontWork& fw, int irstat) {
    static const io::Format H("(/5X,'**** FATAL ERROR ****')");
    static const io::Format FA(
        "(5X,'PLATE MODEL: ELEMENT',I5,' HAS A ZERO OR NEGATIVE AREA:',/,"
        "5X,'ITS CORNERS COINCIDE, LIE ON ONE LINE OR RUN CLOCKWISE')");
    static const io::Format FP(
        "(5X,'PLATE MODEL: ZERO PIVOT FOR VARIABLE NO.',I6,' (NODE',I5,', DEGREE OF FREEDOM',I2,'):',/,"
        "5X,'THE PLATE IS TOO THIN OR TOO SOFT FOR ITS PILES, OR NOTHING HOLDS IT THERE')");
    const PlateState& ps = rc.plate;
    io::Unit& run = rc.units[kLog];
    if (irstat == kStatusPlateArea && ps.ew.bad_element > 0) {
        run.write(H, {});
        run.write(FA, {ps.w.ELLABL.allocated() && ps.ew.bad_element <= ps.c.NELEM
                           ? ps.w.ELLABL(ps.ew.bad_element)
                           : ps.ew.bad_element});
    } else if (irstat == kStatusPlatePivot && fw.zero_pivot > 0) {
        const int v = fw.zero_pivot, n = (v - 1) / 6 + 1, d = (v - 1) % 6 + 1;
        run.write(H, {});
        run.write(FP, {v, ps.w.NDLABL.allocated() && n <= ps.c.NPOIN ? ps.w.NDLABL(n) : n, d});
    }
}

}  // namespace

PlateOutcome CAPFEM(RunContext& rc, int& irstat, const PlateStepObserver& on_step) {
    PlateOutcome res;
    if (irstat != 0) return res;
    PlateState& ps = rc.plate;
    PlateControl& c = ps.c;
    PlateWork& w = ps.w;
    io::Units& U = rc.units;

    // 1, 2. the file list and the model's files; from the data file on,
    // every way out closes down
    std::string name[6];
    if (!read_file_list(rc, name, irstat)) return res;
    if (name[2].empty() || !std::filesystem::exists(name[2]) || U.open(kPlateData, name[2]) != 0) {
        open_error(rc, name[2], irstat);
        return res;
    }
    FrontWork fw;
    ps.ew.bad_element = 0;
    const CloseDown close_down{ps, w, fw, U};
    if (!open_model_files(rc, name, irstat)) return res;
    io::Unit& out = U[kPlateOut];
    io::Unit& log = U[kPlateLog];
    io::Unit& con = U[kPlateConsole];

    // 3, 4. title and control records
    if (!read_heading(rc, irstat)) return res;
    // 5. sizes and work space (counts no element can have are left to the checks)
    c.set_sizes();
    if (sizable(c) && w.allocate(c) != 0) w.release();
    if (w.ELNOD.allocated() || c.NELEM == 0) ps.srbuf.reserve(sizeof(double) * (5 * 27 * 9 + 3 * 18 * 9 + 2 * 9));
    // 6. the model data
    CAPINPUT(rc, irstat);
    U.close(kPlateData);
    if (irstat == 0) {
        if (int st = FRONTALLOC(fw, c, w.ELNOD); st != 0) {
            static const io::Format FMEM("(/,/,' *** PLATE MODEL: THE WORK SPACE OF THE SOLVER CANNOT BE ALLOCATED')");
            out.write(FMEM, {});
            irstat = kStatusPlateData;
        }
    }
    if (irstat != 0) return res;

    // 7. start of the stepping.  The plate's tolerance is 1.0E-4 whatever
    // its data file holds: the model's steps close on ratios of the whole
    // plate's nodal displacements at that value.  A run writes the case's
    // tolerance on the cap movement into the file only because the file's
    // time-stepping record has a place for it; the plate never uses it.
    c.TCUR = c.TINI + c.DT;
    c.DTSTEP = c.DT;
    c.KSTEP = 1;
    c.CNVTOL = sp(1.0E-4f);
    const int nv = c.NDOFN * c.NPOIN;
    VFILL(w.DSDIS.data(), nv, 0.0);
    VFILL(w.ASDIS.data(), nv, 0.0);
    VFILL(w.TSDIS.data(), nv, 0.0);
    res.tlast = c.TINI;
    // the plate's reach: half the diagonal of its plan
    double reach = 0;
    if (c.NPOIN > 0) {
        double x0 = w.XYNOD(1, 1), x1 = x0, y0 = w.XYNOD(2, 1), y1 = y0;
        for (int n = 2; n <= c.NPOIN; ++n) {
            x0 = std::fmin(x0, w.XYNOD(1, n));
            x1 = std::fmax(x1, w.XYNOD(1, n));
            y0 = std::fmin(y0, w.XYNOD(2, n));
            y1 = std::fmax(y1, w.XYNOD(2, n));
        }
        reach = 0.5 * std::hypot(x1 - x0, y1 - y0);
    }

    static const io::Format FMIN("('error, REQUIRED INCREMENT LESS THAN MINIMUM SPECIFIED')");
    static const io::Format FEND("('END_STEP_DATA')");

    // What a run writes is bounded whatever its increment: every step writes
    // its step line and its iterations' norms, but the tables of a converged
    // step (displacements, reactions and stress resultants on the listing,
    // its block of the step data) and the trace's node and pile tables of
    // its iterations are written only for the first step, the step of the
    // whole load and the first step in each further twentieth of the load,
    // at most 22 steps (every step of an increment of at least 0.05).  The
    // tables of another converged step are held in memory, and those of the
    // last one are written when the stepping ends there (at an increment
    // halved below its minimum).
    CycleWatch cycle;
    int band = -1;  // the load band of the last step written
    bool held = false;
    io::Unit held_out, held_steps;
    held_out.open_memory();
    held_steps.open_memory();
    auto tabulated = [&c, &band] { return c.KSTEP == 1 || c.TCUR >= c.TEND || load_band(c) > band; };

    // Each attempt that fails says why on the runtime file too, the file
    // read when a run ends short (the plate's log is in the summary): the
    // step it tried, and its iteration that diverged, its iteration limit,
    // or the pile that did not close as an iteration was formed.  At the
    // minimum increment a warning ends the stepping there.
    static const io::Format FRD(
        "(5X,'PLATE STEP TO ',F6.2,' %: ITERATION',I5,' DIVERGED: A NORM IS NOT A FINITE NUMBER')");
    static const io::Format FRN("(5X,'PLATE STEP TO ',F6.2,' %: NO CONVERGENCE AFTER',I5,' ITERATIONS')");
    static const io::Format FRP("(5X,'PLATE STEP TO ',F6.2,' %: A PILE DID NOT CLOSE AT ITERATION',I5)");
    static const io::Format FRMIN(
        "(//5X,'** WARNING **  ','PLATE CAP DOES NOT CONVERGE',A/5X,15X,"
        "'REQUIRED INCREMENT LESS THAN MINIMUM SPECIFIED'/)");
    io::Unit& run = U[kLog];
    int step_diverged = 0;  // the attempts of the step in hand that diverged
    int step_open = 0;      // those that failed on a pile that did not close
    int step_attempts = 0;  // all its attempts that failed

    while (c.TCUR <= c.TEND) {
        // 8, 9. an attempt of the step
        const bool tables = tabulated();
        ps.trace_tables = tables;
        const AttemptEnd end = attempt(rc, fw, res, cycle, reach, irstat);
        if (irstat != 0) break;
        if (end == AttemptEnd::Converged) {
            step_diverged = step_open = step_attempts = 0;
            // 9.12 the step is accepted
            VADD(w.ASDIS.data(), w.TSDIS.data(), nv);
            FIXREACT(c, w.FIXVAL, w.FIXNOD, w.FIXCOD, w.ASDIS, w.RCTVEC);
            if (!tables) {
                held_out.clear_memory();
                held_steps.clear_memory();
            }
            io::Unit& lst = tables ? out : held_out;
            io::Unit& sd = tables ? U[kPlateStep] : held_steps;
            CAPDISP(rc, w.ASDIS, w.RCTVEC, w.FIXNOD, w.FIXCOD, lst);
            CAPSTRS(rc, w.XYNOD, w.ASDIS, w.ELNOD, w.NDLABL, w.ELLABL, w.STRNOD, w.WGTNOD, lst, sd, irstat);
            held = !tables;
            if (tables) band = load_band(c);
            if (irstat != 0) break;
            if (on_step) on_step(ps);
            ++res.steps;
            res.tlast = c.TCUR;
            res.lambda = LOADFAC(c);
            // A step short of TEND that would pass it runs at TEND; the step
            // at TEND is the last.  (TEND + DT - DT rounds below TEND for
            // some increments, 0.001 among them: tested on t - DT, the step
            // at TEND was run again without end.)
            const double t = c.TCUR + c.DTSTEP;
            c.TCUR = t > c.TEND && c.TCUR < c.TEND ? c.TEND : t;
            ++c.KSTEP;
            continue;
        }
        const double percent = 100.0 * LOADFAC(c);
        ++step_attempts;
        if (end == AttemptEnd::Diverged) {
            ++step_diverged;
            run.write(FRD, {percent, c.ITER});
        } else if (end == AttemptEnd::PileOpen) {
            ++step_open;
            run.write(FRP, {percent, c.ITER + 1});
        } else {
            run.write(FRN, {percent, c.ITER});
        }
        run.flush();
        // 10. halving
        c.DTSTEP = 0.5 * c.DTSTEP;
        if (c.DTSTEP < c.DTMIN) {
            con.write(FMIN, {});
            log.write(FMIN, {});
            res.halving_failed = true;
            res.ended_diverged = step_diverged > 0;
            res.ended_pile_open = step_open == step_attempts;
            run.write(FRMIN, {std::string(res.ended_diverged ? ": ITS ITERATION DIVERGED" : "")});
            run.flush();
            break;
        }
        c.TCUR = c.TCUR - c.DTSTEP;
    }
    ps.trace_tables = true;
    solution_fault_reason(rc, fw, irstat);
    // the tables of the last converged step, where they were held (and a
    // fault of their recovery, written where they were)
    if (held) {
        out.append_from(held_out);
        U[kPlateStep].append_from(held_steps);
    }
    if (irstat != 0) return res;
    res.reached_end = res.steps > 0 && !res.halving_failed;
    // 11. the hand-over of the pile-head displacements to the piles
    if (c.KSTEP > 1 && ps.handover) ps.handover(ps, irstat);
    if (irstat != 0) return res;
    // 12. the end of the step data (the close-down follows on the way out)
    U[kPlateStep].write(FEND, {});
    return res;
}

}  // namespace tolve
