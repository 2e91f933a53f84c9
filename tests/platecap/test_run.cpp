// The plate model run on data files: the checks of faulty files, the load
// steps in pseudo-time with halving, the square plate against its classical
// values, prescribed values and spring reactions, 9-node averages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/numeric.h"
#include "frame/files.h"
#include "platecap/plate_models.h"
#include "platecap/plate_run.h"

namespace tolve {
namespace {

using platetest::data_file;
using platetest::PlateRun;

/// A reader of a log line's pieces at a place of a text.
struct Cursor {
    const std::string& text;
    std::size_t at;
    /// Past `w` if it stands here.
    bool word(std::string_view w) {
        if (text.compare(at, w.size(), w) != 0) return false;
        at += w.size();
        return true;
    }
    /// Past the blanks here, if there are at least `least`.
    bool blanks(std::size_t least) {
        const std::size_t from = at;
        while (at < text.size() && text[at] == ' ') ++at;
        return at - from >= least;
    }
    /// Past the digits here into `n`, if there is one at least.
    bool number(int& n) {
        const std::size_t from = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        if (at == from) return false;
        n = std::stoi(text.substr(from, at - from));
        return true;
    }
};

/// Every piece of `text` that starts with `lead` and goes on as `rest`
/// accepts it (reading from a cursor past `lead`), left to right and never
/// overlapping, as [start, end) to `on`.
template <class Rest, class On>
void each_match(const std::string& text, std::string_view lead, Rest rest, On on) {
    for (std::size_t p = text.find(lead); p != std::string::npos;) {
        Cursor c{text, p + lead.size()};
        if (rest(c)) {
            on(p, c.at);
            p = text.find(lead, c.at);
        } else {
            p = text.find(lead, p + 1);
        }
    }
}

/// The step lines of a log ("STEP  n  TCUR  = ..." to the line's end).
std::vector<std::string> step_lines(const std::string& log) {
    std::vector<std::string> v;
    auto rest = [](Cursor& c) {
        int n = 0;
        if (!(c.blanks(1) && c.number(n) && c.blanks(1) && c.word("TCUR") && c.blanks(1) && c.word("="))) return false;
        c.at = std::min(c.text.find_first_of("\r\n", c.at), c.text.size());
        return true;
    };
    each_match(log, "STEP", rest, [&](std::size_t a, std::size_t b) { v.push_back(log.substr(a, b - a)); });
    return v;
}

/// The step numbers of the pieces of `text` that start with `lead` and go
/// on as `rest` reads them (the step number into its int), in order.
template <class Rest>
std::vector<int> step_numbers(const std::string& text, std::string_view lead, Rest rest) {
    std::vector<int> v;
    int n = 0;
    each_match(text, lead, [&](Cursor& c) { return rest(c, n); }, [&](std::size_t, std::size_t) { v.push_back(n); });
    return v;
}

/// `text` with one blank after each ERROR where it had several.
std::string one_blank_after_error(std::string text) {
    for (std::size_t p = text.find("ERROR "); p != std::string::npos; p = text.find("ERROR ", p + 1)) {
        std::size_t b = p + 6;
        while (b < text.size() && text[b] == ' ') ++b;
        text.erase(p + 6, b - (p + 6));
    }
    return text;
}

/// A valid model: one 4-node unit square clamped along y = 0, a load at
/// node 3; the parts in braces replace the control records or add sections.
std::string cantilever(const std::string& counts = "4 1 1 4 2 2 1 0 0 0 0 0 0 0 0 0",
                       const std::string& steps = "0.5 0.0 1.0 0.1 5 1.0E-3",
                       const std::string& material = "1 2.0E5 0.3 0.1",
                       const std::string& tail = "") {
    return "CANTILEVER\n" + counts + "\n" + steps +
           "\n1 1 1 1 2 3 4\n1 1 0.0 0.0\n2 2 1.0 0.0\n3 3 1.0 1.0\n4 4 0.0 1.0\n"
           "1 1 1 1 1 1 1 0 0 0 0 0 0\n2 1 1 1 1 1 1 0 0 0 0 0 0\n" +
           material + "\n3 0.0 0.0 -1.0 0.0 0.0 0.0\n" + tail;
}

TEST(PlateChecks, FaultyDataFilesStopWithTheirDiagnoses) {
    const std::string E = "\n\n *** PLATE MODEL DATA ERROR: ";
    struct Case {
        const char* what;
        std::string model;
        int status;
        std::string in_listing;  // a text the listing holds
    } cases[] = {
        {"counts: element type, materials, Gauss rule", data_file("diag1.dat"), 46,
         " *** DIAGNOSIS BY CHECK1, ERROR  6"},
        {"mesh and restraints", data_file("diag2.dat"), 46, " *** DIAGNOSIS BY CHECK2, ERROR 24"},
        {"6 nodes per element", cantilever("4 1 1 6 2 2 1 0 0 0 0 0 0 0 0 0"), 46,
         " *** DIAGNOSIS BY CHECK1, ERROR  6"},
        {"DT zero", cantilever(), 46, ""},
        {"DTMIN zero", cantilever(), 46, ""},
        {"TEND before TINI", cantilever(), 46, ""},
        {"Young modulus zero", cantilever(), 46, E + "MATERIAL 1: YOUNG MODULUS NOT POSITIVE\n"},
        {"Poisson ratio 1", cantilever(), 46, E + "MATERIAL 1: POISSON RATIO NOT BETWEEN -1 AND 1\n"},
        {"thickness negative", cantilever(), 46, E + "MATERIAL 1: THICKNESS NOT POSITIVE\n"},
        {"element number beyond NELEM", "", 46, E + "ELEMENT NUMBER 2 OUT OF RANGE IN ELEMENTS\n"},
        {"nodal load on node 9", cantilever("4 1 1 4 2 2 1 0 0 0 0 0 0 0 0 0"), 46, ""},
        {"file ends in the nodal loads", cantilever("4 1 1 4 2 2 2 0 0 0 0 0 0 0 0 0"), 46,
         E + "THE FILE ENDS IN NODAL LOADS\n"},
        {"a real where a count belongs", "", 46, E + "COUNTS, line 2: expected an integer, found '1.5'\n"},
        {"edge load on side 5", cantilever("4 1 1 4 2 2 1 0 0 0 0 0 1 0 0 0", "0.5 0.0 1.0 0.1 5 1.0E-3",
                                           "1 2.0E5 0.3 0.1", "1 5 3 1.0 1.0 1.0\n"),
         46, E + "SIDE 5 OUT OF RANGE IN EDGE LOADS\n"},
        {"edge stiffness on freedom 7", cantilever("4 1 1 4 2 2 1 0 0 0 0 0 0 1 0 0", "0.5 0.0 1.0 0.1 5 1.0E-3",
                                                   "1 2.0E5 0.3 0.1", "1 2 7 1.0 1.0 1.0\n"),
         46, E + "DEGREE OF FREEDOM 7 OUT OF RANGE IN EDGE STIFFNESS\n"},
        {"concentrated load outside", cantilever("4 1 1 4 2 2 1 0 0 0 1 0 0 0 0 0", "0.5 0.0 1.0 0.1 5 1.0E-3",
                                                 "1 2.0E5 0.3 0.1", "1.5 0.5 0 0 1 0 0 0\n"),
         46, E + "CONCENTRATED LOAD 1 AT X =     1.5000  Y =     0.5000 LIES IN NO ELEMENT\n"},
        {"concentrated stiffness outside", cantilever("4 1 1 4 2 2 1 0 0 0 0 1 0 0 0 0", "0.5 0.0 1.0 0.1 5 1.0E-3",
                                                      "1 2.0E5 0.3 0.1", "0.5 -0.25 0 0 1 0 0 0\n"),
         46, E + "CONCENTRATED STIFFNESS 1 AT X =     0.5000  Y =    -0.2500 LIES IN NO ELEMENT\n"},
        {"pile-head point outside", cantilever("4 1 1 4 2 2 1 0 0 0 0 0 0 0 2 1", "0.5 0.0 1.0 0.1 5 1.0E-3",
                                               "1 2.0E5 0.3 0.1", "0.5 0.5\n2.0 2.0\n"),
         46, E + "PILE-HEAD POINT 2 AT X =     2.0000  Y =     2.0000 LIES IN NO ELEMENT\n"},
        {"clockwise element", "", 47,
         "\n\n PROGRAM HALTED IN SUBROUTINE JACOB2\n            ZERO OR NEGATIVE AREA\n           ELEMENT NUMBER     1\n"},
        {"zero pivot", "", 48, " NEGATIVE OR ZERO PIVOT ENCOUNTERED FOR VARIABLE NO."},
    };
    // the faults the cantilever's parts cannot express
    auto replace = [](std::string s, const std::string& from, const std::string& to) {
        const auto p = s.find(from);
        EXPECT_NE(p, std::string::npos) << from;
        return s.replace(p, from.size(), to);
    };
    const std::string good = cantilever();
    cases[3].model = replace(good, "0.5 0.0 1.0 0.1", "0.0 0.0 1.0 0.1");
    cases[3].in_listing = E + "DT IS NOT POSITIVE\n";
    cases[4].model = replace(good, "0.5 0.0 1.0 0.1", "0.5 0.0 1.0 0.0");
    cases[4].in_listing = E + "DTMIN IS NOT POSITIVE\n";
    cases[5].model = replace(good, "0.5 0.0 1.0 0.1", "0.5 1.0 0.0 0.1");
    cases[5].in_listing = E + "TEND IS LESS THAN TINI\n";
    cases[6].model = replace(good, "1 2.0E5 0.3 0.1", "1 0.0 0.3 0.1");
    cases[7].model = replace(good, "1 2.0E5 0.3 0.1", "1 2.0E5 1.0 0.1");
    cases[8].model = replace(good, "1 2.0E5 0.3 0.1", "1 2.0E5 0.3 -0.1");
    cases[9].model = replace(good, "1 1 1 1 2 3 4", "2 1 1 1 2 3 4");
    cases[10].model = replace(good, "3 0.0 0.0 -1.0", "9 0.0 0.0 -1.0");
    cases[10].in_listing = E + "NODE NUMBER 9 OUT OF RANGE IN NODAL LOADS\n";
    cases[12].model = replace(good, "4 1 1 4 2 2", "4 1.5 1 4 2 2");
    cases[18].model = replace(good, "1 1 1 1 2 3 4", "1 1 1 1 4 3 2");
    // a 9-node element with one Gauss point: the corners have no stiffness
    cases[19].model =
        "NINE NODES, ONE POINT\n9 1 1 9 1 0 0 0 0 0 0 0 0 0 0 0\n1.0 0.0 1.0 0.5 5 1.0E-3\n"
        "1 1 1 1 3 9 7 2 6 8 4 5\n1 1 0 0\n2 2 0.5 0\n3 3 1 0\n4 4 0 0.5\n5 5 0.5 0.5\n6 6 1 0.5\n"
        "7 7 0 1\n8 8 0.5 1\n9 9 1 1\n1 2.0E5 0.3 0.1\n";
    for (const Case& c : cases) {
        PlateRun r(c.model);
        r.run();
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_NE(r.listing().find(c.in_listing), std::string::npos) << c.what << "\n" << r.listing();
        // control is back with the caller: the files are closed, the work
        // space released, nothing stepped
        EXPECT_FALSE(r.rc.units.is_open(kPlateOut)) << c.what;
        EXPECT_FALSE(r.rc.units.is_open(kPlateData)) << c.what;
        EXPECT_FALSE(r.rc.plate.w.ELKMAT.allocated()) << c.what;
        EXPECT_EQ(r.out.steps, 0) << c.what;
        if (c.status == 46 && c.in_listing.rfind(E, 0) == 0) {  // our own faults list the rest too
            EXPECT_NE(r.listing().find("POST-DISASTER DATA CARDS"), std::string::npos) << c.what;
        }
        // and the runtime file says why, in a fatal error block
        std::string why;
        if (c.status == 46 && c.in_listing.rfind(E, 0) == 0)
            why = "\n     PLATE MODEL DATA ERROR: " + c.in_listing.substr(E.size());
        else if (c.status == 46 && !c.in_listing.empty())  // " *** DIAGNOSIS BY CHECKn, ERROR  k"
            why = "\n     PLATE MODEL DATA ERROR: " +
                  one_blank_after_error(c.in_listing.substr(5));
        else if (c.status == 47)
            why = "\n     PLATE MODEL: ELEMENT    1 HAS A ZERO OR NEGATIVE AREA:\n"
                  "     ITS CORNERS COINCIDE, LIE ON ONE LINE OR RUN CLOCKWISE\n";
        else if (c.status == 48) {
            // the variable the listing names, as its node and freedom
            const std::string lst = r.listing();
            const std::size_t p = lst.find("VARIABLE NO.");
            ASSERT_NE(p, std::string::npos);
            const int v = std::stoi(lst.substr(p + 12, 5));
            char b[200];
            std::snprintf(b, sizeof b,
                          "\n     PLATE MODEL: ZERO PIVOT FOR VARIABLE NO.%6d (NODE%5d, DEGREE OF FREEDOM%2d):\n"
                          "     THE PLATE IS TOO THIN OR TOO SOFT FOR ITS PILES, OR NOTHING HOLDS IT THERE\n",
                          v, (v - 1) / 6 + 1, (v - 1) % 6 + 1);
            why = b;
        }
        if (!why.empty()) {
            const std::string log = r.runtime();
            const std::size_t at = log.find("\n     **** FATAL ERROR ****\n");
            EXPECT_NE(at, std::string::npos) << c.what << "\n" << log;
            EXPECT_NE(log.find(why, at), std::string::npos) << c.what << "\n" << log;
        }
    }
}

// Listing lines against the reference compiler's output of the same FORMATs.
TEST(PlateListings, EchoDiagnosesAndStepLinesAsTheReference) {
    {
        PlateRun r(data_file("echo.dat"));
        r.run();
        EXPECT_EQ(r.status, 0);
        const std::string ref = data_file("echo.lst");
        EXPECT_EQ(r.listing().substr(0, ref.size()), ref);
    }
    {
        PlateRun r(data_file("diag1.dat"));
        r.run();
        EXPECT_EQ(r.listing(), data_file("diag1.lst"));
        EXPECT_EQ(r.log(), data_file("diag1.log"));
        EXPECT_EQ(r.console(), data_file("diag1.log"));
    }
    {
        PlateRun r(data_file("diag2.dat"));
        r.run();
        EXPECT_EQ(r.listing(), data_file("diag2.lst"));
    }
}

/// A plate that does not move: the cantilever without its load.
std::string still_plate(const std::string& steps) {
    return cantilever("4 1 1 4 2 2 0 0 0 0 0 0 0 0 0 0", steps);
}

TEST(PlateSteps, PseudoTimeSequences) {
    struct Case {
        const char* dt;
        const char* ref;
        int steps;
    } cases[] = {{"0.3", "steps_03.log", 4}, {"0.25", "steps_025.log", 4}, {"0.1", "steps_01.log", 11}};
    for (const Case& c : cases) {
        PlateRun r(still_plate(std::string(c.dt) + " 0.0 1.0 0.01 5 1.0E-3"));
        std::vector<double> t;
        const PlateStepObserver on_step = [&t](const PlateState& ps) { t.push_back(ps.c.TCUR); };
        r.run(on_step);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.log(), data_file(c.ref)) << c.dt;
        ASSERT_EQ(static_cast<int>(t.size()), c.steps) << c.dt;
        EXPECT_EQ(t.back(), 1.0) << c.dt;
        EXPECT_EQ(r.out.steps, c.steps);
        EXPECT_TRUE(r.out.reached_end);
        EXPECT_EQ(r.out.lambda, 1.0);
        const std::string sd = r.steps();
        EXPECT_EQ(sd.rfind("END_STEP_DATA\n"), sd.size() - 14);
    }
    // the sequence of DT = 0.1: ten steps up to a rounding error below 1,
    // an eleventh at 1 exactly
    // no step when the first would pass TEND
    PlateRun r(still_plate("1.5 0.0 1.0 0.1 5 1.0E-3"));
    r.run();
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.steps, 0);
    EXPECT_FALSE(r.out.reached_end);
    EXPECT_EQ(r.log(), "");
    EXPECT_EQ(r.steps(), "END_STEP_DATA\n");
}

// A pile whose forces stop matching its stiffness beyond half the load:
// the steps up to 0.5 converge, the next never does, and the halving ends
// below DTMIN with the outcome partial.
TEST(PlateSteps, HalvingBelowTheMinimumEndsWithAPartialOutcome) {
    PlateRun r(cantilever("4 1 1 4 2 2 1 0 0 0 0 0 0 0 1 1", "0.1 0.0 1.0 0.03 4 1.0E-3", "1 2.0E5 0.3 0.1",
                          "1.0 1.0\n"));
    // a pile at node 3, far stiffer than the plate
    r.rc.plate.pile_terms = [](PlateState& ps, int, const double* ue, ElemMat& K, double* f, int&) {
        const double k = 1.0e6, wrong = ps.c.TCUR > 0.5 + 1e-9 ? 3.0 : 1.0;
        const int j = 6 * 2 + 3;
        K(j, j) += k;
        f[j - 1] -= wrong * k * ue[j - 1];
    };
    r.run();
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.steps, 5);
    EXPECT_NEAR(r.out.tlast, 0.5, 1e-12);
    EXPECT_NEAR(r.out.lambda, 0.5, 1e-12);
    EXPECT_FALSE(r.out.reached_end);
    EXPECT_TRUE(r.out.halving_failed);
    const std::string msg = "error, REQUIRED INCREMENT LESS THAN MINIMUM SPECIFIED\n";
    const std::string log = r.log();
    EXPECT_EQ(log.substr(log.size() - msg.size()), msg);
    EXPECT_EQ(r.console().substr(r.console().size() - msg.size()), msg);
    // the attempts: five steps, then step 6 with 0.1 and again with 0.05
    const std::vector<std::string> lines = step_lines(log);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[5], "STEP     6   TCUR   =    0.6000  DT =     0.1000");
    EXPECT_EQ(lines[6], "STEP     6   TCUR   =    0.5500  DT =     0.0500");
    // an attempt gives up after MAXITER + 1 iterations
    EXPECT_NE(log.find("ITER =    5"), std::string::npos);
    EXPECT_EQ(log.find("ITER =    6"), std::string::npos);
    EXPECT_EQ(r.steps().substr(r.steps().size() - 14), "END_STEP_DATA\n");
    // the runtime file, which the plate's log is not: each failed attempt
    // and why, then the warning of the minimum increment (nothing diverged)
    EXPECT_FALSE(r.out.ended_diverged);
    EXPECT_EQ(r.runtime(),
              "     PLATE STEP TO  60.00 %: NO CONVERGENCE AFTER    5 ITERATIONS\n"
              "     PLATE STEP TO  55.00 %: NO CONVERGENCE AFTER    5 ITERATIONS\n"
              "\n\n     ** WARNING **  PLATE CAP DOES NOT CONVERGE\n"
              "                    REQUIRED INCREMENT LESS THAN MINIMUM SPECIFIED\n\n");
    EXPECT_STREQ(r.out.failure_kind(), "NO CONVERGENCE");
}

// The same stepping where the plate converges but a pile does not close
// beyond half the load: every attempt of step 6 fails on that pile, and the
// run names the failure by it, not as a plate that did not converge.  Where
// the attempts fail on the pile and on the iteration limit in turn, the
// plate's own iteration failed too.
TEST(PlateSteps, AttemptsThatFailOnAPileNameThePile) {
    const struct {
        const char* what;
        bool wrong_force;  // the pile force stops matching its stiffness beyond 0.575
        const char* kind;
        const char* second;  // the runtime line of the attempt at 55 %
    } cases[] = {
        {"every attempt on the pile", false, "A PILE DID NOT CLOSE",
         "     PLATE STEP TO  55.00 %: A PILE DID NOT CLOSE AT ITERATION    1\n"},
        {"the pile, then the iteration limit", true, "NO CONVERGENCE",
         "     PLATE STEP TO  55.00 %: NO CONVERGENCE AFTER    5 ITERATIONS\n"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        PlateRun r(cantilever("4 1 1 4 2 2 1 0 0 0 0 0 0 0 1 1", "0.1 0.0 1.0 0.03 4 1.0E-3", "1 2.0E5 0.3 0.1",
                              "1.0 1.0\n"));
        r.rc.plate.pile_terms = [&k](PlateState& ps, int, const double* ue, ElemMat& K, double* f, int&) {
            const double kp = 1.0e6, wrong = k.wrong_force && ps.c.TCUR > 0.5 + 1e-9 ? 3.0 : 1.0;
            const int j = 6 * 2 + 3;
            K(j, j) += kp;
            f[j - 1] -= wrong * kp * ue[j - 1];
        };
        // the pile fails at 60 % in both; at 55 % only in the first case
        r.rc.plate.attempt_failed = [&k](PlateState& ps) {
            return ps.c.TCUR > (k.wrong_force ? 0.575 : 0.5) + 1e-9;
        };
        r.run();
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.steps, 5);
        EXPECT_TRUE(r.out.halving_failed);
        EXPECT_FALSE(r.out.ended_diverged);
        EXPECT_STREQ(r.out.failure_kind(), k.kind);
        EXPECT_EQ(r.runtime(), std::string("     PLATE STEP TO  60.00 %: A PILE DID NOT CLOSE AT ITERATION    1\n") +
                                   k.second +
                                   "\n\n     ** WARNING **  PLATE CAP DOES NOT CONVERGE\n"
                                   "                    REQUIRED INCREMENT LESS THAN MINIMUM SPECIFIED\n\n");
    }
}

/// The steps whose iterations the trace gives with their node tables.
std::vector<int> traced_steps(const std::string& trace) {
    std::vector<int> v;
    int step = 0;
    std::size_t a = 0;
    for (std::size_t b; (b = trace.find('\n', a)) != std::string::npos; a = b + 1) {
        const std::string line = trace.substr(a, b - a);
        if (line.rfind("STEP ", 0) == 0) step = std::stoi(line.substr(5, 5));
        if (line.find("DSDIS") != std::string::npos && (v.empty() || v.back() != step)) v.push_back(step);
    }
    return v;
}

// A load in a thousand steps: every step has its step line and norms on the
// log, but only the first step, the first of each twentieth of the load and
// the step of the whole load write their tables (listing, step data) and
// the trace's node tables; the increment once wrote them all (on the
// flexible-cap example 256 MB of trace in the first load case).  Where the
// stepping ends short of the load, its last converged step writes its tables
// too.  The pile of the coupled cantilever is stiff and right up to `ok`.
TEST(PlateSteps, AFineIncrementWritesTheTablesOfBoundedSteps) {
    // "   STEP = n   TIME =" on the listing, "\nSTEP n\n" on the step data,
    // "STEP n   TCUR" on the log
    auto listed = [](Cursor& c, int& n) { return c.blanks(0) && c.number(n) && c.word("   TIME ="); };
    auto block = [](Cursor& c, int& n) { return c.blanks(1) && c.number(n) && c.word("\n"); };
    auto logged = [](Cursor& c, int& n) { return c.blanks(1) && c.number(n) && c.word("   TCUR"); };
    const struct {
        const char* what;
        double ok;      // the pile is wrong beyond this pseudo-time
        int last;       // the last converged step
    } cases[] = {{"the whole load", 2.0, 1000}, {"ended short of the load", 0.5031, 503}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        PlateRun r(cantilever("4 1 1 4 2 2 1 0 0 0 0 0 0 0 1 1", "0.001 0.0 1.0 0.0004 4 1.0E-3",
                              "1 2.0E5 0.3 0.1", "1.0 1.0\n"));
        r.rc.plate.pile_terms = [&k](PlateState& ps, int, const double* ue, ElemMat& K, double* f, int&) {
            const double kp = 1.0e6, wrong = ps.c.TCUR > k.ok + 1e-9 ? 3.0 : 1.0;
            const int j = 6 * 2 + 3;
            K(j, j) += kp;
            f[j - 1] -= wrong * kp * ue[j - 1];
        };
        int converged = 0;  // a guard against a stepping without end
        const PlateStepObserver on_step = [&converged](const PlateState&) { ++converged; };
        r.rc.plate.attempt_failed = [&converged](PlateState&) { return converged > 1000; };
        r.run(on_step);
        ASSERT_EQ(r.status, 0);
        ASSERT_EQ(r.out.steps, k.last);
        // the steps written: 1, then the first of each twentieth (the sum
        // of the increments may put it a step past the round number)
        std::vector<int> want = {1};
        for (int b = 1; b <= 20 && 50 * b <= k.last; ++b) want.push_back(50 * b);
        if (want.back() != k.last) want.push_back(k.last);
        const std::vector<int> lst = step_numbers(r.listing(), "   STEP =", listed);
        ASSERT_EQ(lst.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(lst[i], want[i], 1) << i;
        EXPECT_EQ(lst.back(), k.last);
        EXPECT_EQ(step_numbers(r.steps(), "\nSTEP", block), lst);
        EXPECT_EQ(r.steps().substr(r.steps().size() - 14), "END_STEP_DATA\n");
        // the trace: the node tables of the steps written as they converged
        r.rc.units[kPlateTrace].flush();  // the trace stays open from one analysis to the next
        std::vector<int> traced = traced_steps(platetest::slurp(r.dir / "fort.9"));
        std::vector<int> written(lst.begin(), lst.end() - (k.last == 1000 ? 0 : 1));
        EXPECT_EQ(traced, written);
        // every attempt is logged
        const std::vector<int> log = step_numbers(r.log(), "STEP", logged);
        EXPECT_EQ(log.back(), k.last + (k.last == 1000 ? 0 : 1));
        EXPECT_GE(static_cast<int>(log.size()), k.last);
    }
}

// The step of the whole load is the last, whatever the rounding of the
// summed increments: for these increments TEND + DT - DT rounds below TEND,
// and the plate once ran its step at TEND again without end (a guard fails
// every attempt past the expected count, so a fault ends by halving).
TEST(PlateSteps, TheStepOfTheWholeLoadIsTheLast) {
    const struct {
        const char* dt;
        int steps;
    } cases[] = {{"0.001", 1000}, {"0.003", 334}, {"0.005", 200}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.dt);
        PlateRun r(still_plate(std::string(k.dt) + " 0.0 1.0 0.0004 5 1.0E-3"));
        std::vector<double> t;
        const PlateStepObserver on_step = [&t](const PlateState& ps) { t.push_back(ps.c.TCUR); };
        r.rc.plate.attempt_failed = [&t, &k](PlateState&) { return static_cast<int>(t.size()) > k.steps; };
        r.run(on_step);
        EXPECT_EQ(r.status, 0);
        ASSERT_EQ(static_cast<int>(t.size()), k.steps);
        EXPECT_EQ(t.back(), 1.0);
        EXPECT_LT(t[t.size() - 2], 1.0);
        EXPECT_TRUE(r.out.reached_end);
        EXPECT_FALSE(r.out.halving_failed);
    }
}

// Piles whose forces stop being finite numbers beyond half the load: a NaN,
// an infinity, or a stiffness so wrong that the iteration runs away by a
// factor 1e100 an iteration and overflows.  No test can pass on such norms:
// the attempt fails at the first of them and its step is halved, as when the
// iterations do not converge, until the increment is below its minimum; the
// outcome is the last converged step.  Neither the log, the console nor the
// trace shows a NaN or an infinity: the iteration is tested before it is
// written, and the line that ends each attempt says why.
TEST(PlateSteps, NonFiniteNormsFailTheAttemptAndHalveItsStep) {
    struct Case {
        const char* what;
        double add;    // added to the pile force beyond half the load
        double wrong;  // the pile force is this times its stiffness term
    } cases[] = {
        {"NaN force", std::nan(""), 1.0},
        {"infinite force", HUGE_VAL, 1.0},
        {"run-away to overflow", 0.0, 1.0e100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlateRun r(cantilever("4 1 1 4 2 2 1 0 0 0 0 0 0 0 1 1", "0.1 0.0 1.0 0.03 40 1.0E-3", "1 2.0E5 0.3 0.1",
                              "1.0 1.0\n"));
        r.rc.plate.pile_terms = [&c](PlateState& ps, int, const double* ue, ElemMat& K, double* f, int&) {
            const bool beyond = ps.c.TCUR > 0.5 + 1e-9;
            const double k = 1.0e6;
            const int j = 6 * 2 + 3;
            K(j, j) += k;
            f[j - 1] -= (beyond ? c.wrong : 1.0) * k * ue[j - 1] + (beyond ? c.add : 0.0);
        };
        r.run();
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.steps, 5);
        EXPECT_NEAR(r.out.lambda, 0.5, 1e-12);
        // step 6 at 0.6, then at 0.55; the increment of 0.025 is below 0.03
        EXPECT_EQ(r.out.diverged, 2);
        EXPECT_TRUE(r.out.halving_failed);
        EXPECT_FALSE(r.out.reached_end);
        const std::string log = r.log();
        const std::vector<std::string> steps = step_lines(log);
        ASSERT_EQ(steps.size(), 7u);
        EXPECT_EQ(steps[5], "STEP     6   TCUR   =    0.6000  DT =     0.1000");
        EXPECT_EQ(steps[6], "STEP     6   TCUR   =    0.5500  DT =     0.0500");
        std::vector<std::string> lines;
        for (std::size_t a = 0, b; (b = log.find('\n', a)) != std::string::npos; a = b + 1)
            lines.push_back(log.substr(a, b - a));
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines.back(), "error, REQUIRED INCREMENT LESS THAN MINIMUM SPECIFIED");
        // each attempt of step 6: the iterations written, whose norms are
        // finite (none when its first iteration is not), then the line that
        // ends it, numbered as the iteration after them
        int attempts = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] != steps[5] && lines[i] != steps[6]) continue;
            ++attempts;
            int written = 0;
            std::size_t j = i + 1;
            for (; j < lines.size() && lines[j].rfind("ITER =", 0) == 0; j += 2) ++written;
            ASSERT_LT(j, lines.size());
            char want[80];
            std::snprintf(want, sizeof want, "ITERATION%5d DIVERGED: A NORM IS NOT A FINITE NUMBER", written + 1);
            EXPECT_EQ(lines[j], want);
        }
        EXPECT_EQ(attempts, 2);
        // the runtime file says the same of each attempt, with its step,
        // and that the stepping ended on a step whose iteration diverged
        EXPECT_TRUE(r.out.ended_diverged);
        EXPECT_STREQ(r.out.failure_kind(), "ITERATION DIVERGED");
        std::string said;
        for (std::size_t i = 0, k = 0; i < lines.size(); ++i)
            if (lines[i].rfind("ITERATION", 0) == 0)
                said += std::string("     PLATE STEP TO ") + (k++ == 0 ? " 60.00" : " 55.00") + " %: " + lines[i] + "\n";
        EXPECT_EQ(r.runtime(), said +
                                   "\n\n     ** WARNING **  PLATE CAP DOES NOT CONVERGE: ITS ITERATION DIVERGED\n"
                                   "                    REQUIRED INCREMENT LESS THAN MINIMUM SPECIFIED\n\n");
        r.rc.units[kPlateTrace].flush();  // the trace stays open
        const std::string trace = platetest::slurp(r.dir / "fort.9");
        for (const std::string& text : {log, r.console(), trace})
            for (const char* word : {"NaN", "Inf", "nan", "inf"}) EXPECT_EQ(text.find(word), std::string::npos) << word;
        EXPECT_EQ(r.steps().substr(r.steps().size() - 14), "END_STEP_DATA\n");
    }
}

struct SquareResult {
    double wc = 0, mc = 0, mmax = 0, medge = 0, rz = 0;
    bool finite = true;
};

SquareResult solve_square(platetest::SquarePlate& p) {
    PlateRun r(p.text());
    SquareResult s;
    const int nc = p.centre();
    const int ne = p.nnode == 4 ? p.at(0, p.n / 2) : p.at(0, p.n);
    const PlateStepObserver on_step = [&](const PlateState& ps) {
        s.wc = ps.w.ASDIS[6L * (nc - 1) + 3];
        s.mc = ps.w.STRNOD(4, nc);
        s.medge = ps.w.RCTVEC[6L * (ne - 1) + 4];
        for (int n = 1; n <= ps.c.NPOIN; ++n) {
            s.rz += ps.w.RCTVEC[6L * (n - 1) + 3];
            for (int k = 1; k <= 8; ++k)
                if (!std::isfinite(ps.w.STRNOD(k, n))) s.finite = false;
        }
    };
    r.run(on_step);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.steps, 1);
    // the largest X-MOMENT of the extreme table: the Gauss point nearest
    // the centre
    const std::string lst = r.listing();
    const auto at = lst.find("MAXIMUM STRESSES");
    const auto line = lst.find("STRESS  ", at + 20);
    if (at != std::string::npos && line != std::string::npos) s.mmax = std::stod(lst.substr(line + 15 + 3 * 13, 13));
    return s;
}

// The square plate of side a under a uniform load q, a/t = 100, 8 x 8
// eight-node elements, against the classical thin-plate values.
TEST(PlateSquare, SimplySupportedAndClampedAgainstClassicalValues) {
    platetest::SquarePlate p;
    const double qa4D = p.q * std::pow(p.a, 4) / p.D(), qa2 = p.q * p.a * p.a;
    const SquareResult ss = solve_square(p);
    EXPECT_NEAR(ss.wc / qa4D, 0.00406, 0.01 * 0.00406);
    EXPECT_NEAR(ss.mc / qa2, 0.0479, 0.03 * 0.0479);
    EXPECT_NEAR(ss.rz, -qa2, 1e-8);
    p.edge = platetest::Edge::Clamped;
    const SquareResult cl = solve_square(p);
    EXPECT_NEAR(cl.wc / qa4D, 0.00126, 0.01 * 0.00126);
    // the centre moment as the largest Gauss-point value (the nearest point
    // lies 0.037 a from the centre; the inverse-square nodal average of the
    // sixteen points around it falls 4 % short in the clamped plate)
    EXPECT_NEAR(cl.mmax / qa2, 0.0231, 0.03 * 0.0231);
    EXPECT_NEAR(ss.mmax / qa2, 0.0479, 0.03 * 0.0479);
    EXPECT_NEAR(cl.rz, -qa2, 1e-8);
    // the edge moment from the reaction moment at the edge midpoint, a
    // corner node of two edge elements of length L: m L / 3
    const double L = p.a / p.n;
    EXPECT_NEAR(-std::fabs(cl.medge) * 3 / L / qa2, -0.0513, 0.03 * 0.0513);
}

// Nine-node elements with the 3 x 3 rule: the centre node coincides with a
// Gauss point, and its average stays finite.
TEST(PlateSquare, NineNodeThreeByThreeNodalAveragesAreFinite) {
    platetest::SquarePlate p;
    p.n = 2;
    p.nnode = 9;
    p.ngaus = 3;
    p.t = 0.1;
    p.edge = platetest::Edge::Clamped;
    const SquareResult s = solve_square(p);
    EXPECT_TRUE(s.finite);
    EXPECT_GT(s.wc, 0);
    // the load integrated with the single-precision weights of the rule
    const double W = 2 * sp(0.5555556f) + sp(0.8888889f);
    EXPECT_NEAR(s.rz, -p.q * p.a * p.a * (W / 2) * (W / 2), 1e-12);
}

// A prescribed value is reached at the load factor of each step and kept;
// a spring restraint reports its force at the accumulated displacement.
TEST(PlateSteps, PrescribedValueAndSpringReaction) {
    std::string m = cantilever("4 1 1 4 2 3 1 0 0 0 0 0 0 0 0 0");
    m.replace(m.find("1 2.0E5 0.3 0.1"), 0, "3 0 0 2 0 0 0 0 0 50.0 0 0 0\n");
    m.replace(m.find("2 1 1 1 1 1 1 0 0 0 0 0 0"), 25, "2 1 1 1 1 1 1 0 0 0.01 0 0 0");
    PlateRun r(m);
    std::vector<double> w2, w3, r3;
    const PlateStepObserver on_step = [&](const PlateState& ps) {
        w2.push_back(ps.w.ASDIS[6 + 3]);
        w3.push_back(ps.w.ASDIS[12 + 3]);
        r3.push_back(ps.w.RCTVEC[12 + 3]);
    };
    r.run(on_step);
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(w2.size(), 2u);
    EXPECT_NEAR(w2[0], 0.005, 1e-15);
    EXPECT_NEAR(w2[1], 0.01, 1e-15);
    for (int k = 0; k < 2; ++k) EXPECT_DOUBLE_EQ(r3[static_cast<std::size_t>(k)], 50.0 * w3[static_cast<std::size_t>(k)]);
}

}  // namespace
}  // namespace tolve
