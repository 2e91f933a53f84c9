// Status endings of the echo through a whole run: a curve generator or a
// default lookup that fails stops the echo at once (later tables absent),
// the curve data file is closed, the analysis is skipped, the completion
// message goes to the runtime file, every file is closed and the run's
// status is the failure's code.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "echo_fixture.h"

namespace tolve {
namespace {

using test::has_line;
using test::RunDir;
using test::split_lines;

/// A one-pile model as an input data file.  Units: 1 English, 2 SI, 3
/// generic; the tip layer (20 to 60 ft or m) is of `tip_code` with cohesion
/// `c`, e50 `e50` and tip resistance `qt` at both ends; `gj` the section's
/// torsional rigidity.
struct Model {
    int iunit = 1, idim = 2;
    int tip_code = 3;
    double c = 2000, e50 = 0.005, gj = 1e10;
    std::string gj_text{};  // the torsional rigidity as written, when not empty
    double qt = -1;  // tip resistance of the tip layer (-1: a plain value)
    double fs = -1;  // side friction of the tip layer (-1: a plain value)
    bool user_axial = false;  // the group names a user axial curve
    bool inverted = false;    // the tip layer's bottom above its top
    std::string tip_range{};  // the tip layer's top and bottom as written, when not empty
    int top_code = 4;                 // the soil type of the top layer (0 to 20 ft or m)
    std::string top_counts = "2 9";   // its counts of rows and of values per row

    std::string text() const {
        const bool si = iunit == 2;
        const bool three = idim == 3;
        std::string t;
        auto L = [&t](const std::string& s) { t += s + "\n"; };
        L("STATUS TEST MODEL");
        L("ONE DRIVEN PILE");
        L("* CONTROL DATA");
        L(std::to_string(iunit) + " " + std::to_string(idim) + " 0 0 0 " + (user_axial ? "1" : "0") +
          " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
        L("* PILE CAP");
        L("0.0 0.0 0.0 0.0 0.0 0");
        L("* LOAD CASES");
        L("1 0 0 0 0");
        L("0 0 0 1 0 100 100");
        L("1.0E-5 1.0E-5 1.0 0.1");
        L("CASE ONE");
        L("0 0 0 0 0 0 0 0");
        L("0 1 1.0 0 0.0 0.0 0 0 0 0 0");
        L("0");
        L("1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 0 0");
        L("1");
        L("1000.0 100.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0");
        L("0");
        L("0");
        L("0");
        L("0 0 0 0 0 0 0 0");
        L("0");
        L("* LOAD COMBINATIONS");
        L("0 0 0 0 0");
        L("* SETS OF DISTRIBUTED LOAD");
        L("0");
        L("* SETS OF SOIL MOVEMENT");
        L("0");
        L("* PILE GROUPS");
        L("1");
        const char* lsc = user_axial ? "1" : "0";
        if (three) {
            L(std::string("2 2 1 0 ") + lsc + " 0 0 0 1 1");
            L("0.0 0.0 1.0 1.0 1.0 1.0 1.0");
            L("0.0 0.0 0.0 0.0 90.0 0.0 0.0");
        } else {
            L(std::string("2 1 1 0 ") + lsc + " 0 1");
            L("0.0 3.0 1.0 1.0 1.0");
            L("0.0 0.0 0.0 0.0");
        }
        L("* PILE PROPERTIES");
        L("1");
        L("1 1");
        L("20 40.0 1");
        L("0.0 40.0 1");
        L("* CROSS SECTIONS");
        L("1");
        L("1 0 0 0");
        L("'PILE'");
        L(si ? "450.0 0 0 0 0 0 0 0" : "18.0 0 0 0 0 0 0 0");
        const std::string gjs = gj_text.empty() ? std::to_string(gj) : gj_text;
        L(si ? "1.0E7 159000.0 2.0E9 2.0E9 0.0 " + gjs + " 0 0 3.0E7 0.0 1414.0 0 0 0 0"
             : "1.0E6 254.0 5153.0 5153.0 0.0 " + gjs + " 0 0 4.0E6 0.0 56.5 0 0 0 0");
        L("0 0 0.0 0 0 0");
        L("'NONE'");
        L("* SOIL LAYERS");
        L("2");
        L("1 " + std::to_string(top_code));
        L("0.0 20.0");
        L(top_counts);
        {
            // as many rows as the counts read, each of the first values of
            // the full row (a row of no values: a line the reader skips)
            int rows = 0, nv = 0;
            std::sscanf(top_counts.c_str(), "%d %d", &rows, &nv);
            const std::string full =
                si ? "9.0 1.0 32.0 20000.0 1.0 0.0005 10.0 30.0 3000.0" : "60.0 1.0 32.0 90.0 1.0 0.0005 10.0 600.0 60000.0";
            std::string row;
            std::size_t at = 0;
            for (int k = 0; k < nv; ++k) {
                const std::size_t next = full.find(' ', at);
                if (k > 0) row += ' ';
                row.append(full, at, next - at);
                at = next + 1;
            }
            for (int r = 0; r < rows; ++r) L(nv > 0 ? row : "A LINE THE READER SKIPS");
        }
        L("2 " + std::to_string(tip_code));
        L(!tip_range.empty() ? tip_range : inverted ? "20.0 10.0" : "20.0 60.0");
        L("2 9");
        const std::string row = (si ? "9.0 " : "60.0 ") + std::to_string(c) + " 0.0 0.0 0.0 " +
                                std::to_string(e50) + " 0.0 " + (fs >= 0 ? std::to_string(fs) + " " : (si ? "50.0 " : "1000.0 ")) +
                                std::to_string(qt >= 0 ? qt : (si ? 900.0 : 18000.0));
        L(row);
        L(row);
        L("* GENERATED LOAD-SETTLEMENT CURVES");
        L("1");
        L("1");
        if (three) {
            L("* GENERATED TORQUE-ROTATION CURVES");
            L("1");
            L("1");
        }
        if (user_axial) {
            L("* USER AXIAL LOAD-DISPLACEMENT CURVES");
            L("1");
            L("1 3");
            L("-100.0 -0.5");
            L("0.0 0.0");
            L("100.0 0.5");
        }
        L("* MOMENT-CURVATURE SETS");
        L("0");
        L("* NONLINEAR SECTION CURVES, FIRST FAMILY");
        L("0");
        L("* NONLINEAR SECTION CURVES, SECOND FAMILY");
        L("0");
        return t;
    }
};

struct Outcome {
    int status = -1;
    bool all_closed = false;
    std::vector<std::string> echo, log, curve_data;
};

/// The steps of the driver up to the echo, then its close-down: the status
/// the echo leaves is the run's status (the release of the work arrays at
/// the very end resets the word the entry returns).
Outcome run(const Model& m) {
    RunDir dir("status");
    dir.write(5, m.text());
    auto rc = std::make_unique<RunContext>();
    rc->workdir = dir.dir().string();
    Outcome o;
    int st = 0;
    ALLOCWK(rc->wk, st);
    if (st == 0) OPENFILS(*rc, st);
    if (st == 0) READINP(*rc, st);
    if (st == 0) CONVINP(*rc);
    if (st == 0) ECHOINP(*rc, st);
    o.status = st;
    ENDRUN(*rc, st);
    FREEWK(rc->wk, st);
    o.all_closed = true;
    for (int n = 0; n <= io::Units::kMaxUnit; ++n) o.all_closed = o.all_closed && !rc->units.is_open(n);
    o.echo = split_lines(dir.read(6));
    o.log = split_lines(dir.read(10));
    o.curve_data = split_lines(dir.read(28));
    return o;
}

TEST(EchoStatus, CurveFailuresStopTheEcho) {
    struct Case {
        const char* name;
        Model m;
        int status;
        const char* message;
        const char* last_table;  // the last table written
        const char* missing;     // the first table not written
    } cases[] = {
        {"a subgrade tip with cohesion and no e50", {.tip_code = 12, .e50 = 0.0}, 32, "     LS CURVE, E50 VALUE IS ZERO",
         "* TABLE H *", "* TABLE K *"},
        {"no cohesion at the tip", {.tip_code = 1, .c = 0.0, .qt = 0.0}, 33, "      LS CURVE, COHESION VALUE IS ZERO",
         "* TABLE H *", "* TABLE K *"},
        // (a torque curve's tip without e50 is reached only in a unit system
        // without soil defaults, whose echo refuses such a layer first; the
        // curve's own test covers its status)
        {"torque curve without cohesion", {.idim = 3, .tip_code = 1, .c = 0.0, .user_axial = true}, 35,
         "     TORQUE CURVE, COHESION VALUE IS ZERO", "* TABLE I *", "* TABLE K *"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = run(c.m);
        EXPECT_EQ(o.status, c.status);
        EXPECT_TRUE(o.all_closed);
        EXPECT_TRUE(has_line(o.log, "     * ERROR IN ANALYSIS *"));
        EXPECT_TRUE(has_line(o.log, c.message));
        EXPECT_TRUE(has_line(o.echo, c.last_table));
        EXPECT_FALSE(has_line(o.echo, c.missing));
        EXPECT_FALSE(has_line(o.echo, "GENERATED INTERNALLY"));  // the failed table's curves
    }
    // the axial failure closed the curve data file after its records
    const Outcome o = run(Model{.tip_code = 12, .e50 = 0.0});
    ASSERT_GE(o.curve_data.size(), 2u);
    EXPECT_EQ(o.curve_data[1], "           1           1           1");
}

/// The torque-rotation curve of a pile integrates the twist along it with
/// the sections' torsional rigidity, which must be above 1.0E-06 (pounds and
/// inches, or kilonewtons and metres) for the twist to have a bound.  The
/// echo refuses a rigidity at or below that, naming the property, the range
/// and the value, as it refuses the other section properties; it used to
/// pass it, and the curve stopped the run with "GJ IS ZERO", naming none.
/// The plane model builds no torque curve, and takes any rigidity not
/// negative.
TEST(EchoStatus, ATorsionalRigidityTheTorqueCurveCannotUseIsRefusedByTheEcho) {
    const std::string head = "     TABLE E, PILE PROPERTY     1: GJ =";
    const std::string english = ", MUST BE ABOVE 1.0E-06 LBS-IN**2 FOR THE TORQUE-ROTATION CURVE (SECTION RANGE 1)";
    const std::string si = ", MUST BE ABOVE 1.0E-06 KN-M**2 FOR THE TORQUE-ROTATION CURVE (SECTION RANGE 1)";
    struct Case {
        const char* name;
        Model m;
        std::string said;  // the refusal, or empty: the echo completes
    } cases[] = {
        {"no rigidity", {.idim = 3, .gj = 0.0, .user_axial = true}, head + "   0.0000    " + english},
        {"a rigidity of 1.0E-9 kN-m2", {.iunit = 2, .idim = 3, .gj_text = "1.0E-9", .user_axial = true},
         head + "  1.00000E-09" + si},
        {"a rigidity of 1.0E-7 lb-in2", {.idim = 3, .gj_text = "1.0E-7", .user_axial = true}, head + "  1.00000E-07" + english},
        {"a plane model", {.idim = 2, .gj = 0.0, .user_axial = true}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = run(c.m);
        if (c.said.empty()) {
            EXPECT_EQ(o.status, 0);
            continue;
        }
        EXPECT_EQ(o.status, 38);
        EXPECT_TRUE(has_line(o.log, "     **** INPUT ERROR ****"));
        EXPECT_TRUE(has_line(o.log, c.said)) << o.log.back();
        EXPECT_FALSE(has_line(o.log, "     TORQUE CURVE, GJ IS ZERO"));
        EXPECT_FALSE(has_line(o.echo, "* TABLE I *"));  // no curve was begun
    }
}

TEST(EchoStatus, ValuesThatASoilLayersCountsLeaveOutAreNamed) {
    // A count of zero or less reads nothing; the values a layer's criterion
    // then lacks are named: refused (38) where the criterion cannot use a
    // zero, a warning where the zero is merely empty.
    struct Case {
        const char* name;
        int code;
        const char* counts;
        int status;
        std::vector<std::string> said;  // lines of the runtime file, in order
    } cases[] = {
        {"sand of no values", 4, "2 -3", 38,
         {"                             **** WARNING ****",
          "     SOIL LAYER 1: THE LAYER'S COUNTS (2 ROWS OF -3 VALUES) LEAVE OUT THE EFFECTIVE UNIT WEIGHT (VALUE 1) IN BOTH ROWS;",
          "     THE SAND CRITERION TAKES IT AS 0.",
          "     TABLE F, SOIL LAYER     1: FRICTION ANGLE (VALUE 3) IN BOTH ROWS =   0.0000    , THE LAYER'S COUNTS "
          "(2 ROWS OF -3 VALUES) LEAVE IT OUT, AND THE SAND CRITERION CANNOT USE 0"}},
        {"sand of no rows", 8, "-2 9", 38,
         {"                             **** WARNING ****",
          "     SOIL LAYER 1: THE LAYER'S COUNTS (-2 ROWS OF 9 VALUES) LEAVE OUT THE EFFECTIVE UNIT WEIGHT (VALUE 1) IN BOTH ROWS;",
          "     THE API SAND CRITERION TAKES IT AS 0.",
          "     TABLE F, SOIL LAYER     1: FRICTION ANGLE (VALUE 3) IN BOTH ROWS =   0.0000    , THE LAYER'S COUNTS "
          "(-2 ROWS OF 9 VALUES) LEAVE IT OUT, AND THE API SAND CRITERION CANNOT USE 0"}},
        {"sand of one row", 4, "1 9", 38,
         {"                             **** WARNING ****",
          "     SOIL LAYER 1: THE LAYER'S COUNTS (1 ROW OF 9 VALUES) LEAVE OUT THE EFFECTIVE UNIT WEIGHT (VALUE 1) AT THE BOTTOM;",
          "     THE SAND CRITERION TAKES IT AS 0.",
          "     TABLE F, SOIL LAYER     1: FRICTION ANGLE (VALUE 3) AT THE BOTTOM =   0.0000    , THE LAYER'S "
          "COUNTS (1 ROW OF 9 VALUES) LEAVE IT OUT, AND THE SAND CRITERION CANNOT USE 0"}},
        {"weak rock without its modulus", 9, "2 4", 38,
         {"     TABLE F, SOIL LAYER     1: ER OF THE ROCK (VALUE 5) IN BOTH ROWS =   0.0000    , THE LAYER'S "
          "COUNTS (2 ROWS OF 4 VALUES) LEAVE IT OUT, AND THE WEAK ROCK CRITERION CANNOT USE 0"}},
        {"clay of no values", 1, "2 -3", 0,
         {"                             **** WARNING ****",
          "     SOIL LAYER 1: THE LAYER'S COUNTS (2 ROWS OF -3 VALUES) LEAVE OUT THE EFFECTIVE UNIT WEIGHT (VALUE 1) "
          "IN BOTH ROWS;",
          "     THE SOFT CLAY CRITERION TAKES IT AS 0.", "                             **** WARNING ****",
          "     SOIL LAYER 1: THE LAYER'S COUNTS (2 ROWS OF -3 VALUES) LEAVE OUT THE UNDRAINED COHESION (VALUE 2) "
          "IN BOTH ROWS;",
          "     THE SOFT CLAY CRITERION TAKES IT AS 0."}},
        {"elastic subgrade without k", 12, "2 3", 0,
         {"                             **** WARNING ****",
          "     SOIL LAYER 1: THE LAYER'S COUNTS (2 ROWS OF 3 VALUES) LEAVE OUT THE SUBGRADE MODULUS K (VALUE 4) IN "
          "BOTH ROWS;",
          "     THE ELASTIC SUBGRADE CRITERION TAKES IT AS 0."}},
        // what the criterion uses is there: nothing to say
        {"sand of its first values", 4, "2 3", 0, {}},
        {"clay of its first values", 3, "2 2", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = run(Model{.top_code = c.code, .top_counts = c.counts});
        EXPECT_EQ(o.status, c.status);
        std::vector<std::string> said;
        for (const std::string& l : o.log)
            if (l.starts_with("     SOIL LAYER") || l.starts_with("     TABLE F") || l.find("CRITERION") != std::string::npos ||
                l.find("**** WARNING ****") != std::string::npos)
                said.push_back(l);
        EXPECT_EQ(said, c.said);
        if (c.status == 0) {
            EXPECT_TRUE(has_line(o.echo, "* TABLE K *"));
        }
    }
}

TEST(EchoStatus, TheRunnerExitsNonzero) {
    RunDir dir("runner");
    const std::string file = (dir.dir() / "model.inp").string();
    test::spit(file, Model{.tip_code = 12, .e50 = 0.0}.text());
    const std::string cmd = std::string(TOLVE_BINARY_DIR) + "/tolve run " + file + " > /dev/null";
    const int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 1);
    EXPECT_TRUE(has_line(split_lines(test::slurp(dir.dir() / "model.run")), "LS CURVE, E50 VALUE IS ZERO"));
}

TEST(EchoStatus, AZeroE50GetsItsDefaultInEnglishAndSi) {
    for (int iunit : {1, 2}) {
        Model m{.iunit = iunit, .c = iunit == 2 ? 100.0 : 2000.0, .e50 = 0.0};
        const Outcome o = run(m);
        EXPECT_EQ(o.status, 0) << iunit;
        EXPECT_TRUE(has_line(o.echo, "* TABLE K *"));
        EXPECT_TRUE(has_line(o.echo, " (E)"));  // TABLE F shows the default it estimates
        EXPECT_TRUE(o.all_closed);
    }
}

TEST(EchoStatus, LayersOutOfOrderAreRefusedBeforeTableFEstimates) {
    // A layer inverted, of no thickness, or overlapping the layer above is
    // refused naming the layer and the coordinate (38) before TABLE F: with
    // a side friction or tip resistance left to estimate, the estimates
    // looked the average unit weight up below the profile's deepest point,
    // and its warning (status 22) spoke in place of the refusal.
    const std::string bottom = "THE BOTTOM OF THE LAYER IS NOT BELOW ITS TOP";
    const std::string overlap = "THE LAYER OVERLAPS THE LAYER ABOVE";
    struct Case {
        const char* what;
        int iunit;
        const char* range;  // the second layer's top and bottom
        const char* said;   // the refusal's line, up to its reason
        const std::string& why;
    } cases[] = {
        {"inverted", 1, "20.0 10.0", "TABLE F, SOIL LAYER     2: BOTTOM =   10.000    , ", bottom},
        {"inverted, SI", 2, "20.0 10.0", "TABLE F, SOIL LAYER     2: BOTTOM =   10.000    , ", bottom},
        {"no thickness", 1, "20.0 20.0", "TABLE F, SOIL LAYER     2: BOTTOM =   20.000    , ", bottom},
        {"overlapping", 1, "15.0 60.0", "TABLE F, SOIL LAYER     2: TOP =   15.000    , ", overlap},
        {"inside the layer above", 1, "15.0 18.0", "TABLE F, SOIL LAYER     2: TOP =   15.000    , ", overlap},
        {"overlapping, SI", 2, "15.0 60.0", "TABLE F, SOIL LAYER     2: TOP =   15.000    , ", overlap},
        {"above the layer above", 1, "-5.0 10.0", "TABLE F, SOIL LAYER     2: TOP =  -5.0000    , ", overlap},
    };
    for (const Case& k : cases)
        for (double fs : {0.0, -1.0})      // side friction estimated, or given
            for (double qt : {0.0, -1.0}) {  // tip resistance estimated, or given
                SCOPED_TRACE(std::string(k.what) + (fs == 0 ? ", side friction estimated" : "") +
                             (qt == 0 ? ", tip resistance estimated" : ""));
                Model m{.iunit = k.iunit, .qt = qt, .fs = fs};
                m.tip_range = k.range;
                const Outcome o = run(m);
                EXPECT_EQ(o.status, 38);
                EXPECT_TRUE(o.all_closed);
                EXPECT_TRUE(has_line(o.log, std::string(k.said) + k.why));
                EXPECT_FALSE(has_line(o.log, "THE INPUT CURVE FOR UNIT WEIGHT"));
                EXPECT_FALSE(has_line(o.echo, "THE INPUT CURVE FOR UNIT WEIGHT"));
                EXPECT_FALSE(has_line(o.echo, "* TABLE F *"));
                EXPECT_FALSE(has_line(o.echo, "* TABLE H *"));
            }
}

}  // namespace
}  // namespace tolve
