// The figures of the documents against runs: the accuracy tables of the
// finite differences (docs/ACCURACY.md) are what runs of the page's model
// print, and their errors are the closed forms'; the tests that the
// verification page (docs/VERIFICATION.md) names are in the suite; the
// plane model's orientation rows of the plot data file are what
// docs/OUTPUTS.md says; the figures that docs/OUTPUTS.md and the examples'
// pages quote from the shipped examples are what their runs print.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "control/switch_runs.h"
#include "runlog.h"
#include "support/edit.h"
#include "support/rundir.h"
#include "support/text.h"

namespace tolve {
namespace {

std::string doc(const std::string& name) { return test::slurp(std::string(TOLVE_SOURCE_DIR) + "/docs/" + name); }

/// The cells of a Markdown table row, trimmed.
std::vector<std::string> cells(const std::string& row) {
    std::vector<std::string> out;
    std::istringstream in(row.substr(1));
    for (std::string c; std::getline(in, c, '|');) {
        const std::size_t a = c.find_first_not_of(' '), b = c.find_last_not_of(' ');
        out.push_back(a == std::string::npos ? "" : c.substr(a, b - a + 1));
    }
    return out;
}

/// The page's model with the lines that tools/fd_accuracy.py changes,
/// found by their notes: the increments, the ground line below the head
/// and, for a modulus growing with depth, the k of the layer's two rows.
std::string variant(const std::vector<std::string>& model, const std::string& n, const std::string& ground,
                    bool grow) {
    std::string out;
    for (const std::string& line : model) {
        const std::size_t bang = line.find('!');
        const std::string note = bang == std::string::npos ? "" : line.substr(bang);
        std::istringstream in(line.substr(0, bang));
        std::vector<std::string> v;
        for (std::string t; in >> t;) v.push_back(t);
        if (note.find("increments") != std::string::npos) {
            v[0] = n;
        } else if (note.find("ground line") != std::string::npos) {
            v.back() = ground;
        } else if (grow && (note.rfind("! top:", 0) == 0 || note.rfind("! bottom", 0) == 0)) {
            v[3] = note.rfind("! top:", 0) == 0 ? "0.0" : "600000.0";
        } else {
            out += line + "\n";
            continue;
        }
        for (const std::string& t : v) out += t + " ";
        out += note + "\n";
    }
    return out;
}

/// Half a unit of the last digit of a number written as `t`.
double half_unit(const std::string& t) {
    const std::size_t e = t.find_first_of("Ee");
    const std::string mant = t.substr(0, e);
    const std::size_t dot = mant.find('.');
    const int decimals = dot == std::string::npos ? 0 : static_cast<int>(mant.size() - dot - 1);
    return 0.5 * std::pow(10.0, (e == std::string::npos ? 0 : std::stoi(t.substr(e + 1))) - decimals);
}

TEST(Documents, AccuracyTableIsWhatTheRunsGive) {
    // Every row of both tables: the run of the page's model at that many
    // increments prints the head deflection, the largest moment and its
    // depth of the row, and the row's errors are those values against the
    // closed forms (the beam on an elastic foundation; Matlock and Reese's
    // coefficients for the modulus growing with depth).
    const std::string page = doc("ACCURACY.md");
    std::vector<std::string> model;
    for (const auto& [tag, lines] : test::fenced(page))
        if (tag == "input") model = lines;
    ASSERT_FALSE(model.empty());

    const double EI = 200.0e6 * 1.0633e9 * 1.0e-12, b = 0.61, H = 100.0, L = 30.0;
    const double Es = 20000.0 * b, beta = std::pow(Es / (4.0 * EI), 0.25);
    const double y0 = 2.0 * H * beta / Es, m0 = std::exp(-std::numbers::pi / 4) * std::sin(std::numbers::pi / 4) * H / beta;
    const double T = std::pow(EI / (600000.0 / 60.0 * b), 0.2);
    const double y1 = 2.435 * H * T * T * T / EI, m1 = 0.772 * H * T;

    int constant = 0, growing = 0;
    for (const std::string& line : test::lines_of(page)) {
        if (line.rfind("| ", 0) != 0) continue;
        const std::vector<std::string> c = cells(line);
        SCOPED_TRACE(line);
        if (c[0] == "closed form") {
            EXPECT_NEAR(std::stod(c[4]), y0, half_unit(c[4]));
            EXPECT_NEAR(std::stod(c[6]), m0, half_unit(c[6]));
            EXPECT_NEAR(std::stod(c[7]), std::numbers::pi / 4 / beta, half_unit(c[7]));
        }
        if (c[0] == "Matlock-Reese") {
            EXPECT_NEAR(std::stod(c[3]), y1, half_unit(c[3]));
            EXPECT_NEAR(std::stod(c[5]), m1, half_unit(c[5]));
        }
        if (c[0].empty() || c[0].find_first_not_of("0123456789") != std::string::npos) continue;
        const int n = std::stoi(c[0]);
        const double h = L / n;
        EXPECT_NEAR(std::stod(c[1]), h, half_unit(c[1]));
        const bool grow = c.size() == 8;
        std::string ground = "0.0";
        if (!grow) {
            EXPECT_NEAR(std::stod(c[2]), beta * h, half_unit(c[2]));
            ASSERT_TRUE(c[3] == "at the head" || c[3] == "h/2 above" || c[3] == "1 mm above");
            if (c[3] == "h/2 above") {
                std::ostringstream g;
                g << -h / 2;
                ground = g.str();
            } else if (c[3] == "1 mm above") {
                ground = "-0.001";
            }
        } else {
            EXPECT_NEAR(std::stod(c[2]), h / T, half_unit(c[2]));
        }
        ++(grow ? growing : constant);

        test::RunDir dir("accuracy");
        ASSERT_EQ(dir.run(variant(model, c[0], ground, grow)), 0) << dir.read(10);
        const std::vector<std::string> sum = test::lines_of(dir.read(8));
        std::string y, m, x;
        for (std::size_t k = 0; k + 1 < sum.size(); ++k)
            if (sum[k].find("DISP Y, M") != std::string::npos && y.empty()) {
                std::istringstream in(sum[k + 1]);
                in >> y >> y;
            } else if (sum[k].find("* MAXIMUM VALUES AND LOCATIONS *") != std::string::npos) {
                for (std::size_t r = k; r + 1 < sum.size() && m.empty(); ++r)
                    if (sum[r].rfind("        1 ", 0) == 0) {
                        std::istringstream v(sum[r]), w(sum[r + 1]);
                        std::string s;
                        v >> s >> s >> m;
                        w >> s >> s >> s >> x;
                    }
            }
        const std::size_t at = grow ? 3 : 4;  // the deflection's cell
        EXPECT_EQ(y, c[at]);
        EXPECT_EQ(m, c[at + 2]);
        EXPECT_EQ(x, c[at + 3]);
        const double ry = grow ? y1 : y0, rm = grow ? m1 : m0;
        EXPECT_NEAR(std::stod(c[at + 1]), 100.0 * (std::stod(c[at]) / ry - 1.0), 0.005 + 1e-9);
        EXPECT_NEAR(std::stod(c[at + 4]), 100.0 * (std::stod(c[at + 2]) / rm - 1.0), 0.005 + 1e-9);
    }
    EXPECT_EQ(constant, 9);
    EXPECT_EQ(growing, 3);
}

TEST(Documents, PlaneOrientationRowsOfThePlotFileAreAsOutputsSays) {
    // The accuracy page's pile battered 10 degrees (tip towards +Y) under a
    // vertical and a horizontal load, with the plot data file: the rows
    // after the head are, in the order (Y, X), the pile axis (sin b, cos b)
    // and (-cos b, sin b), the opposite of the local y in which the pile-top
    // table in pile axes gives the head's lateral displacement.
    std::string model;
    for (const auto& [tag, lines] : test::fenced(doc("ACCURACY.md")))
        if (tag == "input") model = variant(lines, "200", "0.0", false);
    const std::string ctl = "2 2 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0", load = "\n0.0 100.0 0.0",
                      head = "\n0.0 0.0 0.0 0.0 ";
    ASSERT_NE(model.find(ctl), std::string::npos);
    ASSERT_NE(model.find(load), std::string::npos);
    ASSERT_NE(model.find(head), std::string::npos);
    model.replace(model.find(ctl), ctl.size(), "2 2 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 1 0");
    model.replace(model.find(load), load.size(), "\n500.0 100.0 0.0");
    model.replace(model.find(head), head.size(), "\n0.0 0.0 10.0 0.0 ");
    model += "* PLOT DATA FILE OPTIONS\n4 0 0\n";
    test::RunDir dir("plot");
    ASSERT_EQ(dir.run(model), 0) << dir.read(10);
    const std::vector<std::string> plt = test::lines_of(dir.read(24));
    ASSERT_GE(plt.size(), 6u);
    EXPECT_EQ(test::numbers(plt[1]), (std::vector<double>{1, 4, 0}));
    const std::vector<double> axis = test::numbers(plt[4]), row = test::numbers(plt[5]);
    ASSERT_EQ(axis.size(), 2u);
    ASSERT_EQ(row.size(), 2u);
    const double b = 10.0 * std::numbers::pi / 180.0;  // the batter, converted in single precision
    EXPECT_NEAR(axis[0], std::sin(b), 1e-5);
    EXPECT_NEAR(axis[1], std::cos(b), 1e-5);
    EXPECT_NEAR(row[0], -std::cos(b), 1e-5);
    EXPECT_NEAR(row[1], std::sin(b), 1e-5);
    // the head's displacements in global axes (X, Y) and in pile axes (x, y)
    const std::vector<std::string> node = test::lines_of(dir.read(12));
    std::vector<double> global, local;
    for (std::size_t k = 0; k + 1 < node.size(); ++k) {
        if (node[k].find("PILE TOP DISP. AND REACT. GLOBAL") != std::string::npos) global = test::numbers(node[k + 1]);
        if (node[k].find("PILE TOP DISP. AND REACT. LOCAL") != std::string::npos) local = test::numbers(node[k + 1]);
    }
    ASSERT_GE(global.size(), 2u);
    ASSERT_GE(local.size(), 2u);
    ASSERT_GT(std::fabs(global[0]), 1e-5);
    const double X = global[0], Y = global[1];
    EXPECT_NEAR(local[0], axis[0] * Y + axis[1] * X, 1e-5 * std::fabs(local[0]));
    EXPECT_NEAR(local[1], -(row[0] * Y + row[1] * X), 1e-5 * std::fabs(local[1]));
}

/// The file of the first "(tests/....cpp)" on `line` (lower-case letters,
/// digits, '_' and '/' in its path), empty if none.
std::string test_file_on(const std::string& line) {
    const std::string lead = "(tests/", tail = ".cpp)";
    for (std::size_t p = line.find(lead); p != std::string::npos; p = line.find(lead, p + 1)) {
        const std::size_t a = p + lead.size();
        const std::size_t b = std::min(line.find_first_not_of("abcdefghijklmnopqrstuvwxyz_/0123456789", a), line.size());
        const std::size_t end = b + tail.size() - 1;  // at the closing parenthesis
        if (b > a && line.compare(b, tail.size(), tail) == 0) return line.substr(p + 1, end - (p + 1));
    }
    return {};
}

/// The tests named on `line` as `Suite.Name` (letters and digits), as
/// (suite, name), left to right.
std::vector<std::pair<std::string, std::string>> tests_on(const std::string& line) {
    auto word_end = [&line](std::size_t a) {
        while (a < line.size() && std::isalnum(static_cast<unsigned char>(line[a]))) ++a;
        return a;
    };
    std::vector<std::pair<std::string, std::string>> v;
    for (std::size_t p = line.find('`'); p != std::string::npos; p = line.find('`', p + 1)) {
        const std::size_t s = p + 1, dot = word_end(s);
        if (dot == s || dot >= line.size() || line[dot] != '.') continue;
        const std::size_t n = dot + 1, end = word_end(n);
        if (end == n || end >= line.size() || line[end] != '`') continue;
        v.emplace_back(line.substr(s, dot - s), line.substr(n, end - n));
        p = end;  // the next name starts past this one's closing quote
    }
    return v;
}

TEST(Documents, VerificationPageNamesTestsThatExist) {
    // Every test named in a row of the page (`Suite.Name`) is registered in
    // this suite (a parametrised one under any instantiation) and stands in
    // the file the row names as TEST..(Suite, Name).
    const std::string page = doc("VERIFICATION.md");
    const ::testing::UnitTest& all = *::testing::UnitTest::GetInstance();
    auto registered = [&](const std::string& suite, const std::string& name) {
        for (int i = 0; i < all.total_test_suite_count(); ++i) {
            const ::testing::TestSuite& ts = *all.GetTestSuite(i);
            std::string sn = ts.name();
            if (const std::size_t slash = sn.find('/'); slash != std::string::npos) sn = sn.substr(slash + 1);
            if (sn != suite) continue;
            for (int j = 0; j < ts.total_test_count(); ++j) {
                const std::string tn = ts.GetTestInfo(j)->name();
                if (tn == name || tn.rfind(name + "/", 0) == 0) return true;
            }
        }
        return false;
    };
    int rows = 0, named = 0;
    for (const std::string& line : test::lines_of(page)) {
        if (line.rfind("| ", 0) != 0 || line.find("`") == std::string::npos) continue;
        SCOPED_TRACE(line);
        ++rows;
        const std::string file = test_file_on(line);
        ASSERT_FALSE(file.empty());
        const std::string source = test::slurp(std::string(TOLVE_SOURCE_DIR) + "/" + file);
        ASSERT_FALSE(source.empty()) << file;
        for (const auto& [suite, name] : tests_on(line)) {
            ++named;
            EXPECT_TRUE(registered(suite, name)) << suite << "." << name;
            EXPECT_NE(source.find("(" + suite + ", " + name + ")"), std::string::npos)
                << suite << "." << name << " not in " << file;
        }
    }
    EXPECT_GT(rows, 20);
    EXPECT_GE(named, rows);
}

/// A page's text with every run of blanks and line ends made one blank and
/// the minus sign written as a hyphen, so that a phrase is found whatever
/// the wrapping of its lines.
std::string flat(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 3, "\u2212") == 0) {
            out += '-';
            i += 2;
        } else if (std::isspace(static_cast<unsigned char>(text[i]))) {
            if (out.empty() || out.back() != ' ') out += ' ';
        } else {
            out += text[i];
        }
    }
    return out;
}

TEST(Documents, GroundLineNotesQuoteTheAccuracyTable) {
    // Where a user writes the ground line (INPUT.md, the group records) the
    // cost of a ground line at the head is quoted from the accuracy page's
    // table (its head deflection errors, and that of a ground line 1 mm
    // above the head), which the test above holds to runs.
    const std::string input = flat(doc("INPUT.md")), first = flat(doc("FIRST_MODEL.md"));
    std::string err[201], above200;
    for (const std::string& line : test::lines_of(doc("ACCURACY.md"))) {
        if (line.rfind("| ", 0) != 0) continue;
        const std::vector<std::string> c = cells(line);
        if (c.size() != 9 || c[0].empty() || c[0].find_first_not_of("0123456789") != std::string::npos) continue;
        const int n = std::stoi(c[0]);
        if (n > 200) continue;
        if (c[3] == "at the head") err[n] = c[5];
        if (c[3] == "1 mm above" && n == 200) above200 = c[5];
    }
    ASSERT_FALSE(err[50].empty());
    ASSERT_FALSE(above200.empty());
    for (const std::string& said : std::vector<std::string>{
             err[50] + " on the head deflection at 50 increments, " + err[100] + " at 100, " + err[200] + " at 200",
          "put the ground line a millimetre above the head, -0.001 m (-0.003 ft)",
          "(" + above200 + " at 200 increments)"})
        EXPECT_NE(input.find(said), std::string::npos) << said;
    EXPECT_NE(input.find("a ground line at the head costs accuracy as in the plane model's record 3"), std::string::npos);
    // the first model's 75 increments of its 15 m pile: beta h for the
    // subgrade of the accuracy page, which the page says the error is about
    const double EI = 200.0e6 * 1.0633e9 * 1.0e-12, beta = std::pow(20000.0 * 0.61 / (4.0 * EI), 0.25);
    char b[80];
    std::snprintf(b, sizeof b, "(beta = %.3f 1/m for this pipe) that is about %.0f %%", beta, 100.0 * beta * 0.2);
    std::string said = b;
    said.replace(said.find("beta"), 4, "\u03b2");
    EXPECT_NE(first.find(said), std::string::npos) << said;
}

/// The page's model (ACCURACY.md) with item `item` of its control record
/// set to v.
std::string accuracy_model_with(int item, int v) {
    std::vector<std::string> model;
    for (const auto& [tag, lines] : test::fenced(doc("ACCURACY.md")))
        if (tag == "input") model = lines;
    std::string out;
    for (std::size_t i = 0; i < model.size(); ++i) {
        std::string line = model[i];
        if (i > 0 && model[i - 1] == "* CONTROL DATA") {
            std::istringstream in(line.substr(0, line.find('!')));
            std::vector<int> items(24);
            for (int& x : items) in >> x;
            items[static_cast<std::size_t>(item - 1)] = v;
            line.clear();
            for (int x : items) line += std::to_string(x) + " ";
        }
        out += line + "\n";
    }
    return out;
}

/// OUTPUTS.md: the pile-top table's slope is the cap's rotation at the
/// head; a head joined by a rotational spring turns from it by the head
/// moment over the spring, which the first row of the per-node file gives.
/// The page's figures, on the accuracy page's model with the cap's
/// rotation prescribed 0 at a point of definition and a head spring of
/// 1.0E5 kN-m/rad.
TEST(Documents, PileTopSlopeIsTheCapsRotationAtTheHead) {
    std::string model = accuracy_model_with(1, 2);  // as on the page
    model = test::swapped(model, "0 0 0 0 0 0 0 0\n2 1 1.0", "0 0 0 0 0 0 0 1\n2 1 1.0");
    model = test::swapped(model, "at the origin\n0\n0\n",
                          "at the origin\n0\n0\n1 1 0 1 1 1\n0.0 0.0 0.0 100.0 0.0 0.0\n"
                          "0.0 0.0 0.0 0.0 0.0 0.0\n0.0 0.0 0.0\n");
    model = test::swapped(model, "\n2 1 1 0 1 0 0", "\n3 1 1 0 1 0 0");
    model = test::swapped(model, "\n0.0 1.0 1.0 1.0 1.0\n", "\n1.0E5 1.0 1.0 1.0 1.0\n");
    test::RunDir dir("slope");
    ASSERT_EQ(dir.run(model), 0) << dir.read(10);
    // the pile-top table in global axes: X, Y, SLOPE, FOR.X, FOR.Y, BM, STRESS
    const std::string out = dir.read(7);
    const std::size_t at = out.find("SLOPE", out.find("THE GLOBAL STRUCTURAL COORDINATE SYSTEM"));
    ASSERT_NE(at, std::string::npos);
    const auto top = test::numbers(test::lines_of(out.substr(at))[2]);
    ASSERT_EQ(top.size(), 7u);
    EXPECT_EQ(top[2], 0.0);
    EXPECT_DOUBLE_EQ(top[5], 86.342);
    // the head's own slope: quantity 26 of the first row of the per-node file
    const auto node = test::lines_of(dir.read(12));
    std::size_t h = 0;
    while (h < node.size() && node[h].rfind("        29", 0) != 0) ++h;
    ASSERT_LT(h + 1, node.size());
    const auto flags = test::numbers(node[h]), row = test::numbers(node[h + 1]);
    std::size_t col = 0;  // the depth first
    for (std::size_t q = 1; q < 26; ++q) col += flags[q] == 1;
    ASSERT_EQ(flags[26], 1);
    const double slope = row[col + 1];
    EXPECT_NEAR(slope, -86.342 / 1.0e5, 1e-8);
    const std::string page = flat(doc("OUTPUTS.md"));
    EXPECT_NE(page.find("prints SLOPE 0.0000 beside a head moment of 86.342 kN-m; the head's slope in `.node` is "
                        "-8.6342E-04 rad, 86.342 / 1.0E5"),
              std::string::npos);
    char said[16];
    std::snprintf(said, sizeof said, "%.4E", slope);
    EXPECT_STREQ(said, "-8.6342E-04");
}

TEST(Documents, ARefusedControlSwitchEndsAsInputSays) {
    // INPUT.md, section 1, says what a user sees when the reader refuses a
    // switch of the control record: every text it quotes for it (but the
    // patterns with the item, its name and range) stands in the runtime
    // file, no analysis runs (the completion-code file stays empty) and the
    // echo holds the banner only.
    const std::string page = flat(doc("INPUT.md"));
    const std::size_t a = page.find("What you see:");
    ASSERT_NE(a, std::string::npos);
    const std::string said = page.substr(a, page.find("standard error", a) - a);
    test::RunDir dir("switch");
    dir.run(accuracy_model_with(5, 2));
    const std::string log = dir.read(10);
    EXPECT_NE(log.find("     CONTROL DATA, ITEM     5: INPUT P-Y CURVES =       2, MUST BE 0 OR 1\n"),
              std::string::npos) << log;
    int quoted = 0;
    for (std::size_t q = said.find('"'); q != std::string::npos; q = said.find('"', q + 1)) {
        const std::size_t e = said.find('"', q + 1);
        ASSERT_NE(e, std::string::npos);
        const std::string text = said.substr(q + 1, e - q - 1);
        q = e;
        if (text.find("ITEM n") != std::string::npos || text.rfind("MUST BE", 0) == 0) continue;
        ++quoted;
        EXPECT_NE(log.find("     " + text + "\n"), std::string::npos) << text << "\n" << log;
    }
    EXPECT_EQ(quoted, 3);
    // no analysis: the completion-code file holds the completion message alone
    EXPECT_EQ(dir.read(11), "     * ERROR IN ANALYSIS *\n     ERROR IN INPUT DATA REFERENCES\n");
    EXPECT_EQ(dir.read(6).find("TABLE"), std::string::npos);
}

TEST(Documents, SwitchValuesThePagesDescribeAreThoseTheReaderTakes) {
    // OPTIONS.md's table of control item 8 has one row per value the reader
    // takes, 0 to 4; SOILS.md says item 19 takes 0 and 1 and the reader
    // refuses any other value; the runs refuse the values next to them.
    std::vector<std::string> values;
    bool in_table = false;
    for (const std::string& line : test::lines_of(doc("OPTIONS.md"))) {
        if (line.rfind("| item 8 |", 0) == 0) in_table = true;
        else if (in_table && line.rfind("|", 0) != 0) break;
        else if (in_table && line.rfind("|---", 0) != 0) values.push_back(cells(line)[0]);
    }
    EXPECT_EQ(values, (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    const std::string soils = flat(doc("SOILS.md"));
    const std::size_t a = soils.find("control item 19 decides:");
    ASSERT_NE(a, std::string::npos);
    const std::string rule = soils.substr(a, soils.find("### ", a) - a);
    EXPECT_NE(rule.find("1 holds the curve's last force"), std::string::npos) << rule;
    EXPECT_NE(rule.find("0 gives the pile no axial force at all"), std::string::npos) << rule;
    EXPECT_NE(rule.find("Any other value is refused as soon as the control record is read"), std::string::npos)
        << rule;
    const struct {
        int item, value;
        const char* said;
    } refused[] = {
        {8, -1, "CONTROL DATA, ITEM     8: CLOSELY SPACED PILES =      -1, MUST BE 0 TO 4"},
        {8, 5, "CONTROL DATA, ITEM     8: CLOSELY SPACED PILES =       5, MUST BE 0 TO 4"},
        {19, 2, "CONTROL DATA, ITEM    19: HOLD CURVE END =       2, MUST BE 0 OR 1"},
        {19, -1, "CONTROL DATA, ITEM    19: HOLD CURVE END =      -1, MUST BE 0 OR 1"},
    };
    for (const auto& r : refused) {
        test::RunDir dir("switch");
        dir.run(accuracy_model_with(r.item, r.value));
        EXPECT_NE(dir.read(10).find(r.said), std::string::npos) << r.said;
    }
}


// ---------------------------------------------------------------------------
// The figures that docs/OUTPUTS.md and the examples' pages quote from runs of
// the shipped examples.

/// A run of a shipped example (its stem), or of the accuracy page's model at
/// n increments with its ground line a millimetre above the head ("accuracy
/// n"): made once in the test binary and kept for every test that quotes it.
struct Ran {
    test::RunDir dir{"pages"};
    int status = 0;
    std::string results;  // the results report
};

/// The runs of a shipped example with lines changed that a page quotes:
/// the name the quotes give the run, the example, and per line the start
/// that finds it and the line put in its place.
struct Edited {
    struct Line {
        const char* from;
        const char* to;
        bool every = false;  // every line that starts so, not the first alone
    };
    const char* name;
    const char* stem;
    std::vector<Line> lines;
};

constexpr const char* kSmallImpact = "embedded_cap_3d_english, impact 1.0E4 lb";
constexpr const char* kSmallImpactTight = "embedded_cap_3d_english, impact 1.0E4 lb, cap tolerance 1.0E-7";
constexpr const char* kImpactBack = "embedded_cap_3d_english, impact along -Y";
constexpr const char* kWharfEmbedded = "wharf_bent_2d_english, cap embedded 2 ft";
constexpr const char* kEmbeddedFlat = "embedded_cap_3d_english, no variation of axial load";
// the group factors under each value of control item 8: the bridge pier
// (item 8 = 2) and the wharf bent (item 8 = 1), with every group's P-FACTOR
// (in space, in Y or in Z) at 0.3
constexpr const char* kPier0 = "bridge_pier_3d_si, item 8 = 0";
constexpr const char* kPier0Y = "bridge_pier_3d_si, item 8 = 0, P-FACTOR in Y 0.3";
constexpr const char* kPier0Z = "bridge_pier_3d_si, item 8 = 0, P-FACTOR in Z 0.3";
constexpr const char* kPier2Y = "bridge_pier_3d_si, P-FACTOR in Y 0.3";
constexpr const char* kPier2Z = "bridge_pier_3d_si, P-FACTOR in Z 0.3";
constexpr const char* kPier1 = "bridge_pier_3d_si, item 8 = 1";
constexpr const char* kPier1Y = "bridge_pier_3d_si, item 8 = 1, P-FACTOR in Y 0.3";
constexpr const char* kWharf1P = "wharf_bent_2d_english, P-FACTOR 0.3";
constexpr const char* kWharf0P = "wharf_bent_2d_english, item 8 = 0, P-FACTOR 0.3";
constexpr const char* kWharf2P = "wharf_bent_2d_english, item 8 = 2, P-FACTOR 0.3";
constexpr const char* kWharf4P = "wharf_bent_2d_english, item 8 = 4, P-FACTOR 0.3";

const std::vector<Edited>& edited() {
    static const std::vector<Edited> runs = {
        {kSmallImpact, "embedded_cap_3d_english", {{"0.0 2.4E5 0.0 ", "0.0 1.0E4 0.0 0.0 0.0 0.0 -10.0 0.0 0.0"}}},
        {kSmallImpactTight,
         "embedded_cap_3d_english",
         {{"0.0 2.4E5 0.0 ", "0.0 1.0E4 0.0 0.0 0.0 0.0 -10.0 0.0 0.0"},
          {"1.0E-5 1.0E-5 0.5 0.05 ", "1.0E-7 1.0E-5 0.5 0.05"}}},
        {kImpactBack, "embedded_cap_3d_english", {{"0.0 2.4E5 0.0 ", "0.0 -2.4E5 0.0 0.0 0.0 0.0 -10.0 0.0 0.0"}}},
        // both cases' record e without the axial load's variation along the piles
        {kEmbeddedFlat,
         "embedded_cap_3d_english",
         {{"2 10 1.0 0 0.0 0.0 1 0 0 0 0", "2 10 1.0 0 0.0 0.0 0 0 0 0 0", true}}},
        // the ground line 2 ft above the pile heads, the cap embedded with
        // its passive resistance (control item 3 = 1)
        {kWharfEmbedded,
         "wharf_bent_2d_english",
         {{"1 2 0 0 0 ", "1 2 1 0 0 0 0 1 0 0 1 0 0 0 1 1 0 0 0 1 0 0 1 0"},
          {"0.0 -10.0 0.0 5.0 ", "0.0 -10.0 0.0 -2.0"},
          {"0.0 0.0 0.0 5.0", "0.0 0.0 0.0 -2.0"},
          {"0.0 10.0 14.0 5.0", "0.0 10.0 14.0 -2.0"},
          {"5.0 20.0 ", "-2.0 20.0"}}},
        {kPier0, test::kPier, {{"2 3 0 0 0 0 0 2 ", "2 3 0 0 0 0 0 0 1 0 0 0 0 0 1 1 0 0 0 0 0 0 0 0"}}},
        {kPier0Y,
         test::kPier,
         {{"2 3 0 0 0 0 0 2 ", "2 3 0 0 0 0 0 0 1 0 0 0 0 0 1 1 0 0 0 0 0 0 0 0"},
          {"0.0 0.0 1.0 1.0 1.0 1.0 1.0", "0.0 0.0 0.3 1.0 1.0 1.0 1.0", true}}},
        {kPier0Z,
         test::kPier,
         {{"2 3 0 0 0 0 0 2 ", "2 3 0 0 0 0 0 0 1 0 0 0 0 0 1 1 0 0 0 0 0 0 0 0"},
          {"0.0 0.0 1.0 1.0 1.0 1.0 1.0", "0.0 0.0 1.0 1.0 0.3 1.0 1.0", true}}},
        {kPier2Y, test::kPier, {{"0.0 0.0 1.0 1.0 1.0 1.0 1.0", "0.0 0.0 0.3 1.0 1.0 1.0 1.0", true}}},
        {kPier2Z, test::kPier, {{"0.0 0.0 1.0 1.0 1.0 1.0 1.0", "0.0 0.0 1.0 1.0 0.3 1.0 1.0", true}}},
        {kPier1, test::kPier, {{"2 3 0 0 0 0 0 2 ", "2 3 0 0 0 0 0 1 1 0 0 0 0 0 1 1 0 0 0 0 0 0 0 0"}}},
        {kPier1Y,
         test::kPier,
         {{"2 3 0 0 0 0 0 2 ", "2 3 0 0 0 0 0 1 1 0 0 0 0 0 1 1 0 0 0 0 0 0 0 0"},
          {"0.0 0.0 1.0 1.0 1.0 1.0 1.0", "0.0 0.0 0.3 1.0 1.0 1.0 1.0", true}}},
        {kWharf1P, test::kWharf, {{"0.0 6.0 1.0 1.0 1.0", "0.0 6.0 0.3 1.0 1.0", true}}},
        {kWharf0P,
         test::kWharf,
         {{"1 2 0 0 0 0 0 1 ", "1 2 0 0 0 0 0 0 0 0 1 0 0 0 1 1 0 0 0 1 0 0 1 0"},
          {"0.0 6.0 1.0 1.0 1.0", "0.0 6.0 0.3 1.0 1.0", true}}},
        {kWharf2P,
         test::kWharf,
         {{"1 2 0 0 0 0 0 1 ", "1 2 0 0 0 0 0 2 0 0 1 0 0 0 1 1 0 0 0 1 0 0 1 0"},
          {"0.0 6.0 1.0 1.0 1.0", "0.0 6.0 0.3 1.0 1.0", true}}},
        {kWharf4P,
         test::kWharf,
         {{"1 2 0 0 0 0 0 1 ", "1 2 0 0 0 0 0 4 0 0 1 0 0 0 1 1 0 0 0 1 0 0 1 0\n1.0 0.0"},
          {"0.0 6.0 1.0 1.0 1.0", "0.0 6.0 0.3 1.0 1.0", true}}},
    };
    return runs;
}

const Ran& ran(const std::string& what) {
    static std::map<std::string, std::unique_ptr<Ran>> runs;
    std::unique_ptr<Ran>& r = runs[what];
    if (!r) {
        std::string input;
        const auto e = std::find_if(edited().begin(), edited().end(), [&](const Edited& x) { return what == x.name; });
        if (what.rfind("accuracy ", 0) == 0) {
            for (const auto& [tag, lines] : test::fenced(doc("ACCURACY.md")))
                if (tag == "input") input = variant(lines, what.substr(9), "-0.001", false);
        } else if (e != edited().end()) {
            input = test::example(e->stem);
            for (const Edited::Line& l : e->lines) {
                input = test::line_edited(input, l.from, l.to);
                while (l.every && input.find(std::string("\n") + l.from) != std::string::npos)
                    input = test::line_edited(input, l.from, l.to);
            }
        } else {
            input = test::example(what);
        }
        r = std::make_unique<Ran>();
        r->status = r->dir.run(input);
        r->results = r->dir.read(7);
    }
    return *r;
}

using test::kPier;
using test::kWharf;
constexpr const char* kEmbedded = "embedded_cap_3d_english";
constexpr const char* kSprings = "embedded_cap_springs_3d_english";

// the headings of the tables of a results report
constexpr const char* kLoad = "EQUIVALENT CONCENTRATED LOAD AT ORIGIN";
constexpr const char* kDisp = "DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN";
constexpr const char* kPassive = "PASSIVE RESISTANCE IN PILE CAP";
constexpr const char* kGlobal = "THE GLOBAL STRUCTURAL COORDINATE SYSTEM";
constexpr const char* kLocal = "THE PILE COORDINATE SYSTEM";
constexpr const char* kAlong = "EFFECTS FOR LATERALLY LOADED PILE";
constexpr const char* kPointLoad = "CONCENTRATED LOAD AT SPECIFIED POINT";
constexpr const char* kPointDisp = "DISPLACEMENT OF GROUPED PILE FOUNDATION AT SPECIFIED POINT";

/// The number written at `at` in `s` (a sign, digits, a decimal part, an
/// exponent): its length, 0 if none starts there.
std::size_t number_at(const std::string& s, std::size_t at) {
    auto digits = [&s](std::size_t i) {
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
        return i;
    };
    std::size_t i = at < s.size() && (s[at] == '-' || s[at] == '+') ? at + 1 : at;
    const std::size_t lead = i;
    i = digits(i);
    if (i == lead) return 0;
    if (i + 1 < s.size() && s[i] == '.' && std::isdigit(static_cast<unsigned char>(s[i + 1]))) i = digits(i + 1);
    if (i + 2 < s.size() && s[i] == 'E' && (s[i + 1] == '-' || s[i + 1] == '+') &&
        std::isdigit(static_cast<unsigned char>(s[i + 2])))
        i = digits(i + 2);
    else if (i + 1 < s.size() && s[i] == 'E' && std::isdigit(static_cast<unsigned char>(s[i + 1])))
        i = digits(i + 1);  // an exponent without its sign, as the input's values are written
    return i - at;
}

/// The figures that `page` writes where `words` has "{}", from the first
/// place that says `words` so; empty when none does.
std::vector<std::string> figures_in(const std::string& page, const std::string& words) {
    std::vector<std::string> parts;  // the words around the figures
    for (std::size_t a = 0;;) {
        const std::size_t b = words.find("{}", a);
        parts.push_back(words.substr(a, b == std::string::npos ? b : b - a));
        if (b == std::string::npos) break;
        a = b + 2;
    }
    for (std::size_t start = 0; start < page.size(); ++start) {
        if (page.compare(start, parts[0].size(), parts[0]) != 0) continue;
        std::vector<std::string> got;
        std::size_t at = start + parts[0].size();
        for (std::size_t k = 1; k < parts.size(); ++k) {
            const std::size_t n = number_at(page, at);
            if (n == 0 || page.compare(at + n, parts[k].size(), parts[k]) != 0) break;
            got.push_back(page.substr(at, n));
            at += n + parts[k].size();
        }
        if (got.size() + 1 == parts.size()) return got;
    }
    return {};
}

/// Whether a figure written as `said` is `value` to its last digit.
bool agrees(const std::string& said, double value) {
    return std::fabs(std::stod(said) - value) <= half_unit(said) + 1e-9 * std::fabs(value);
}

/// The value that a results report prints in the column titled `column` of
/// the table under `heading` in analysis `analysis` (load case n, or
/// combination -n), at pile group `group` (0: the cap's tables); a table
/// along the pile gives its first row, at the head. Empty when the report
/// has none.
std::string printed(const std::string& out, int analysis, int group, const std::string& heading,
                    const std::string& column) {
    const std::vector<std::string> l = test::lines_of(out);
    auto tag = [](const char* what, int n) {
        const std::string v = std::to_string(n);
        return what + std::string(6 - v.size(), ' ') + v;
    };
    auto ends = [](std::string line, const std::string& with) {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        return line.ends_with(with);
    };
    std::size_t i = 0;
    const std::string open = analysis > 0 ? tag("LOAD CASE :", analysis) : tag("LOAD COMB. :", -analysis);
    while (i < l.size() && !ends(l[i], open)) ++i;
    if (group > 0)
        while (i < l.size() && !ends(l[i], tag("* PILE GROUP *", group))) ++i;
    while (i < l.size() && l[i].find(heading) == std::string::npos) ++i;
    if (i == l.size()) return {};
    std::vector<std::string> rows;  // the lines after the heading that hold words
    for (std::size_t k = i + 1; k < l.size() && rows.size() < 8; ++k)
        if (l[k].find_first_not_of(' ') != std::string::npos) rows.push_back(l[k]);
    if (heading == kAlong) {
        // two lines of titles, their units, a rule of asterisks, the rows:
        // column k is titled by the words of both title lines above it
        if (rows.size() < 5) return {};
        std::istringstream a(rows[0]), b(rows[1]), v(rows[4]);
        std::vector<std::string> top, low, row;
        for (std::string t; a >> t;) top.push_back(t);
        for (std::string t; b >> t;) low.push_back(t);
        for (std::string t; v >> t;) row.push_back(t);
        for (std::size_t k = 0; k < low.size() && k + 1 < top.size() && k + 1 < row.size(); ++k)
            if (top[k + 1] + " " + low[k] == column) return row[k + 1];
        return {};
    }
    // a line of titles and below it the values, each ending under or past
    // the start of its title
    for (std::size_t k = 0; k + 1 < rows.size(); ++k) {
        const std::size_t p = rows[k].find(column);
        if (p == std::string::npos) continue;
        const std::string& v = rows[k + 1];
        for (std::size_t a = v.find_first_not_of(' '); a != std::string::npos; a = v.find_first_not_of(' ', a)) {
            const std::size_t e = std::min(v.find(' ', a), v.size());
            if (e > p) return v.substr(a, e - a);
            a = e;
        }
        return {};
    }
    return {};
}

/// Where a run prints a figure that a page quotes: the run (see ran()),
/// the analysis (load case n, combination -n), the pile groups that each
/// print it (none: the cap), the table's heading and the column's title,
/// and the page's unit in the printed one (mm in m: 1000; "above": -1).
struct At {
    std::string run;
    int analysis;
    std::vector<int> groups;
    std::string heading, column;
    double scale = 1.0;

    /// The values, one per group, in the page's unit; NaN where none is printed.
    std::vector<double> values() const {
        std::vector<double> v;
        for (int g : groups.empty() ? std::vector<int>{0} : groups) {
            const std::string t = printed(ran(run).results, analysis, g, heading, column);
            v.push_back(t.empty() ? NAN : scale * std::stod(t));
        }
        return v;
    }
};

At cap(const char* run, int analysis, const char* heading, const char* column, double scale = 1.0) {
    return {run, analysis, {}, heading, column, scale};
}
At piles(const char* run, int analysis, std::vector<int> groups, const char* heading, const char* column) {
    return {run, analysis, std::move(groups), heading, column};
}

/// A figure a page quotes: what the run prints at `at` (at every group of
/// it) or, with `of`, the percentage by which that value exceeds the value
/// at `of`, of which a figure written without a sign gives the size.
struct Figure {
    Figure(At a) : at(std::move(a)) {}
    Figure(At a, At b) : at(std::move(a)), of(std::move(b)) {}
    At at;
    std::optional<At> of;
};

/// A page's words with its figures in the places of "{}".
struct Quote {
    std::string page;
    std::string words;
    std::vector<Figure> figures;
};

std::vector<Quote> quotes() {
    // a head's shear at the first row along the pile, and at the pile top
    const At pier_shear = piles(kPier, 1, {1}, kAlong, "SHEAR y-DIR");
    const At pier_head = piles(kPier, 1, {1}, kLocal, "LAT. y");
    const At emb_shear = piles(kEmbedded, 2, {4}, kAlong, "SHEAR z-DIR");
    const At emb_head = piles(kEmbedded, 2, {4}, kLocal, "LAT. z");
    const At wharf_shear = piles(kWharf, 2, {1}, kAlong, "SHEAR FORCE");
    const At wharf_head = piles(kWharf, 2, {1}, kLocal, "LAT");
    auto acc_shear = [](const char* n) { return piles(n, 1, {1}, kAlong, "SHEAR FORCE"); };
    auto acc_head = [](const char* n) { return piles(n, 1, {1}, kLocal, "LAT"); };
    const At emb_y = cap(kEmbedded, 1, kDisp, "HORIZONTAL Y"), springs_y = cap(kSprings, 1, kDisp, "HORIZONTAL Y");
    const std::string outputs = "docs/OUTPUTS.md", pier = "examples/bridge_pier_3d_si.md";
    return {
        {outputs, "table L gives {} kN vertical, {} kN along Y and {} kN-m about Z",
         {cap(kPier, 1, kLoad, "VERT. LOAD"), cap(kPier, 1, kLoad, "HOR. LOAD Y"), cap(kPier, 1, kLoad, "MOMENT Z")}},
        {outputs, "take the braking force mostly along their axes ({} kN each)",
         {piles(kPier, 1, {7, 9}, kGlobal, "FOR. Y")}},
        {outputs, "the two differ by only {} % ({} against {} kN)", {{pier_shear, pier_head}, pier_shear, pier_head}},
        {outputs,
         "{} % in the model of [ACCURACY.md](ACCURACY.md) with the ground line a millimetre above the head ({} against "
         "{} kN at 200 increments; {} % at 100, {} % at 50)",
         {{acc_shear("accuracy 200"), acc_head("accuracy 200")},
          acc_shear("accuracy 200"),
          acc_head("accuracy 200"),
          {acc_shear("accuracy 100"), acc_head("accuracy 100")},
          {acc_shear("accuracy 50"), acc_head("accuracy 50")}}},
        {outputs, "{} % at pile 4 of `examples/embedded_cap_3d_english.inp` in case 2 ({} against {} kips along z)",
         {{emb_shear, emb_head}, emb_shear, emb_head}},
        {outputs, "the wharf's front row in case 2 shows {} against {} kips ({} %)",
         {wharf_shear, wharf_head, {wharf_shear, wharf_head}}},
        {pier, "{} kN down, {} kN along Y and {} kN-m about Z for case 1",
         {cap(kPier, 1, kLoad, "VERT. LOAD"), cap(kPier, 1, kLoad, "HOR. LOAD Y"), cap(kPier, 1, kLoad, "MOMENT Z")}},
        {pier, "displacements and rotations at the origin: {} mm down, {} mm along Y and a rotation of {} rad about Z",
         {cap(kPier, 1, kDisp, "VERTICAL", 1000.0), cap(kPier, 1, kDisp, "HORIZONTAL Y", 1000.0),
          cap(kPier, 1, kDisp, "ROT. Z")}},
        {pier, "(FOR. Y {} kN each) and, with pile 8 between them ({} kN), the most vertical load ({} kN each)",
         {piles(kPier, 1, {7, 9}, kGlobal, "FOR. Y"), piles(kPier, 1, {8}, kGlobal, "FOR. X"),
          piles(kPier, 1, {7, 9}, kGlobal, "FOR. X")}},
        {pier, "every vertical pile takes {} to {} kN of it in bending ({} kN each in the middle row, piles 4 to 6)",
         {piles(kPier, 1, {8}, kGlobal, "FOR. Y"), piles(kPier, 1, {2}, kGlobal, "FOR. Y"),
          piles(kPier, 1, {4, 5, 6}, kGlobal, "FOR. Y")}},
        {pier, "take {} kN of it and {} kN of the vertical load",
         {piles(kPier, 1, {1, 3}, kGlobal, "FOR. Y"), piles(kPier, 1, {1, 3}, kGlobal, "FOR. X")}},
        {pier, "move the cap {} mm along Z and turn it {} rad about the vertical",
         {cap(kPier, 2, kDisp, "HORIZONTAL Z", 1000.0), cap(kPier, 2, kDisp, "ROT. X")}},
        {pier, "are pulled out slightly (FOR. X {} and {} kN)",
         {piles(kPier, 2, {1}, kGlobal, "FOR. X"), piles(kPier, 2, {7}, kGlobal, "FOR. X")}},
        {pier, "take the most vertical load ({} and {} kN)",
         {piles(kPier, 2, {3}, kGlobal, "FOR. X"), piles(kPier, 2, {9}, kGlobal, "FOR. X")}},
        {"examples/embedded_cap_3d_english.md", "(about {} kips along Y in case 1, {} ft above the cap's base",
         {cap(kEmbedded, 1, kPassive, "HOR. LOAD Y"), cap(kEmbedded, 1, kPassive, "POSITION", -1.0)}},
        {"examples/embedded_cap_3d_english.md",
         "Compare the cap displacement along Y ({} in) with that of `embedded_cap_springs_3d_english` ({} in)",
         {emb_y, springs_y}},
        {"examples/embedded_cap_springs_3d_english.md",
         "the cap moves {} in along Y in case 1 against {} in with the passive resistance", {springs_y, emb_y}},
        {outputs,
         "\"VERTICAL ,IN*\" prints the {} it prescribes, \"VERT. LOAD, LBS\" the {} lb that hold the cap there, and "
         "\"HOR. LOAD Y, LBS*\" the {} lb given",
         {cap(test::kEvery, 1, kPointDisp, "VERTICAL"), cap(test::kEvery, 1, kPointLoad, "VERT. LOAD"),
          cap(test::kEvery, 1, kPointLoad, "HOR. LOAD Y")}},
        {outputs,
         "moves the cap {} in along +Y and prints HOR. LOAD Y {} kips: a force of {} kips on the cap along -Y",
         {emb_y, cap(kEmbedded, 1, kPassive, "HOR. LOAD Y"), cap(kEmbedded, 1, kPassive, "HOR. LOAD Y")}},
        {"docs/INPUT.md",
         "(item 8 = 2, every factor 1) case 1 moves the cap {} mm along Y and case 2 {} mm along Z. With item 8 = 0 and "
         "every group's P-FACTOR in Y at 0.3, case 1 moves it {} mm along Y and case 2 {} mm along Z",
         {cap(kPier, 1, kDisp, "HORIZONTAL Y", 1000.0), cap(kPier, 2, kDisp, "HORIZONTAL Z", 1000.0),
          cap(kPier0Y, 1, kDisp, "HORIZONTAL Y", 1000.0), cap(kPier0Y, 2, kDisp, "HORIZONTAL Z", 1000.0)}},
        {"docs/INPUT.md",
         "With item 8 = 2 the P-FACTORs in Y at 0.3 move case 1 {} mm and leave case 2 at {} mm, and those in Z at 0.3 "
         "leave case 1 at {} mm and move case 2 {} mm",
         {cap(kPier2Y, 1, kDisp, "HORIZONTAL Y", 1000.0), cap(kPier2Y, 2, kDisp, "HORIZONTAL Z", 1000.0),
          cap(kPier2Z, 1, kDisp, "HORIZONTAL Y", 1000.0), cap(kPier2Z, 2, kDisp, "HORIZONTAL Z", 1000.0)}},
        {"examples/wharf_bent_2d_english.md", "case 1 moves the cap {} in down", {cap(kWharf, 1, kDisp, "VERTICAL")}},
        {"docs/SOILS.md",
         "`examples/embedded_cap_3d_english.inp` settles {} in under case 1 with the switch and {} in without it",
         {cap(kEmbedded, 1, kDisp, "VERTICAL"), cap(kEmbeddedFlat, 1, kDisp, "VERTICAL")}},
        {"examples/wharf_bent_2d_english.md",
         "the combination is solved with {} kips down, {} kips horizontal and no moment at the origin",
         {cap(kWharf, -1, kLoad, "VERT. LOAD"), cap(kWharf, -1, kLoad, "HORI. LOAD")}},
    };
}

std::string source(const std::string& path) { return test::slurp(std::string(TOLVE_SOURCE_DIR) + "/" + path); }

TEST(Documents, PagesQuoteWhatTheShippedExamplesPrint) {
    // Every figure that docs/OUTPUTS.md and the examples' pages quote from a
    // run, read from the page where its words (the table of quotes above)
    // put it, is what the run prints in the table and column it comes from,
    // to the last digit the page writes; a percentage is that of the two
    // values it compares. Each example page's account of how its run ends
    // ("analysis completed", and the warnings the runner names with their
    // files and numbers) is that run's.
    for (const Quote& q : quotes()) {
        SCOPED_TRACE(q.page + ": " + q.words);
        const std::vector<std::string> said = figures_in(flat(source(q.page)), q.words);
        ASSERT_EQ(said.size(), q.figures.size()) << "the page does not say it so";
        for (std::size_t k = 0; k < said.size(); ++k) {
            const Figure& f = q.figures[k];
            ASSERT_EQ(ran(f.at.run).status, 0) << f.at.run;
            const std::vector<double> v = f.at.values();
            if (f.of) {
                double pct = 100.0 * (v[0] / f.of->values()[0] - 1.0);
                if (said[k][0] != '+' && said[k][0] != '-') pct = std::fabs(pct);
                EXPECT_TRUE(agrees(said[k], pct)) << said[k] << " % against " << pct << " %";
            } else {
                for (std::size_t g = 0; g < v.size(); ++g)
                    EXPECT_TRUE(agrees(said[k], v[g]))
                        << said[k] << " against " << v[g] << " (" << f.at.column << ", group "
                        << (f.at.groups.empty() ? 0 : f.at.groups[g]) << ")";
            }
        }
    }

    const std::pair<std::string, int> files[] = {
        {"the runtime file", 10}, {"the echo of input", 6}, {"the results report", 7}};
    int pages = 0;
    for (const auto& e : std::filesystem::directory_iterator(std::string(TOLVE_SOURCE_DIR) + "/examples")) {
        if (e.path().extension() != ".md") continue;
        const std::string stem = e.path().stem().string(), page = flat(test::slurp(e.path()));
        SCOPED_TRACE(stem);
        ++pages;
        const std::string ends = "`tolve run examples/" + stem + ".inp` exits 0 and prints \"analysis completed\"";
        const std::size_t at = page.find(ends);
        ASSERT_NE(at, std::string::npos);
        const Ran& r = ran(stem);
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(runner::read_ending(test::lines_of(r.dir.read(10))).completed);
        std::string warned;  // what the page quotes of the runner's line of warnings
        const std::string lead = ", then \"the run wrote warnings: ";
        if (page.compare(at + ends.size(), lead.size(), lead) == 0) {
            const std::size_t a = at + ends.size() + lead.size();
            warned = page.substr(a, page.find('"', a) - a);
        }
        for (const auto& [file, record] : files) {
            const std::size_t held = runner::count_warnings(test::lines_of(r.dir.read(record)));
            const std::size_t p = warned.find(" in " + file);
            std::size_t n = 0;
            if (p != std::string::npos) {
                std::size_t b = p;
                while (b > 0 && std::isdigit(static_cast<unsigned char>(warned[b - 1]))) --b;
                n = std::stoul(warned.substr(b, p - b));
            }
            EXPECT_EQ(n, held) << file;
        }
    }
    EXPECT_EQ(pages, 6);
}

TEST(Documents, PointOfDefinitionStarsMarkWhatTheInputGave) {
    // docs/OUTPUTS.md: a star after a unit of the point-of-definition
    // tables marks the value the input gave, the load of a freedom whose
    // flag is not 0, the displacement of one whose flag is 0; the
    // three-dimensional model's summary prints the blocks without them,
    // the plane model's with them.
    const struct {
        const char* run;
        int analysis;
        std::vector<std::string> titles;  // the title lines of the point's load and displacement rows
    } cases[] = {
        {test::kEvery, 1,
         {"VERT. LOAD, LBS    HOR. LOAD Y, LBS*  HOR. LOAD Z, LBS*",
          "MOMENT X ,LBS-IN*   MOMENT Y,LBS-IN*   MOMENT Z,LBS-IN*",
          "VERTICAL ,IN*     HORIZONTAL Y,IN     HORIZONTAL Z,IN ",
          "ANGLE ROT. X,RAD    ANGLE ROT. Y,RAD    ANGLE ROT. Z,RAD "}},
        {kWharf, 2,
         {"VERT. LOAD,KIPS*   HORI. LOAD,KIPS*   MOMENT,KIP-IN*", "VERTICAL,IN      HORIZONTAL,IN     ROTATION,RAD "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.run);
        const Ran& r = ran(c.run);
        ASSERT_EQ(r.status, 0);
        const std::string out = r.results.substr(r.results.find(c.analysis == 1 ? "LOAD CASE :     1" : "LOAD CASE :     2"));
        const std::string sum = r.dir.read(8);
        for (const std::string& t : c.titles) {
            EXPECT_NE(out.find(t), std::string::npos) << t;
            // the same line with a blank for each star, as far as its last word
            std::string bare = t;
            std::replace(bare.begin(), bare.end(), '*', ' ');
            bare.erase(bare.find_last_not_of(' ') + 1);
            const bool plane = std::string(c.run) == kWharf;
            EXPECT_NE(sum.find(plane ? t : bare), std::string::npos) << t;
        }
    }
}

/// The cap's displacements at the origin of every analysis of a results
/// report, as printed.
std::string cap_displacements(const std::string& out) {
    std::string all;
    const std::vector<std::string> l = test::lines_of(out);
    for (std::size_t i = 0; i < l.size(); ++i)
        if (l[i].find(kDisp) != std::string::npos)
            for (std::size_t k = i + 1; k < l.size() && k < i + 10; ++k) all += l[k] + "\n";
    return all;
}

TEST(Documents, GroupFactorsActAsInputSaysForEachValueOfItem8) {
    // docs/INPUT.md, "The group's factors and control item 8": runs that the
    // page says give the same displacements do, to every printed digit, in
    // every analysis (the figures it quotes are held with the other quotes).
    const struct {
        const char *a, *b;
        const char* why;
    } same[] = {
        {kPier0Z, kPier0, "item 8 = 0 in space: the factors in Z change nothing"},
        {kPier1Y, kPier1, "item 8 = 1: the option computes the factors"},
        {kWharf1P, kWharf, "item 8 = 1 in the plane: the option computes the factors"},
        {kWharf2P, kWharf0P, "item 8 = 2 in the plane acts as 0"},
        {kWharf4P, kWharf0P, "item 8 = 4 in the plane acts as 0"},
    };
    for (const auto& c : same) {
        SCOPED_TRACE(c.why);
        const Ran &a = ran(c.a), &b = ran(c.b);
        ASSERT_EQ(a.status, 0);
        ASSERT_EQ(b.status, 0);
        const std::string da = cap_displacements(a.results);
        EXPECT_FALSE(da.empty());
        EXPECT_EQ(da, cap_displacements(b.results));
    }
    // and the factors of the plane records act with item 8 = 0: the wharf
    // bent's case 2 moves further on them
    EXPECT_GT(std::stod(printed(ran(kWharf0P).results, 2, 0, kDisp, "HORIZONTAL")),
              1.5 * std::stod(printed(ran(kWharf).results, 2, 0, kDisp, "HORIZONTAL")));
    // the echo says the factors are not considered, and shows none
    const std::string echo = ran(kPier0Y).dir.read(6);
    EXPECT_NE(echo.find("ARE NOT CONSIDERED"), std::string::npos);
    EXPECT_EQ(echo.find("0.3000"), std::string::npos);
}

TEST(Documents, PassiveResistanceIsPrintedAsOutputsSays) {
    // docs/OUTPUTS.md: in space the passive-resistance table prints the
    // sizes of the resistance's components, the same for the impact along
    // +Y and along -Y; in the plane the equivalent lateral load prints with
    // the sign of the cap's horizontal movement (each analysis of the
    // wharf bent with its cap embedded, which move the cap both ways).
    const Ran &along = ran(kEmbedded), &back = ran(kImpactBack);
    ASSERT_EQ(along.status, 0);
    ASSERT_EQ(back.status, 0);
    const double y = std::stod(printed(along.results, 1, 0, kDisp, "HORIZONTAL Y")),
                 y_back = std::stod(printed(back.results, 1, 0, kDisp, "HORIZONTAL Y"));
    EXPECT_GT(y, 0.0);
    EXPECT_LT(y_back, 0.0);
    const std::string p = printed(along.results, 1, 0, kPassive, "HOR. LOAD Y");
    EXPECT_GT(std::stod(p), 1.0);
    EXPECT_EQ(printed(back.results, 1, 0, kPassive, "HOR. LOAD Y"), p);

    const Ran& plane = ran(kWharfEmbedded);
    ASSERT_EQ(plane.status, 0);
    int ways = 0;  // 1 a movement along +Y seen, 2 one along -Y
    for (int analysis : {1, 2, -1}) {
        SCOPED_TRACE(analysis);
        const double v = std::stod(printed(plane.results, analysis, 0, kDisp, "HORIZONTAL")),
                     f = std::stod(printed(plane.results, analysis, 0, kPassive, "HORI. LOAD"));
        EXPECT_GT(std::fabs(f), 0.5);
        EXPECT_EQ(f > 0.0, v > 0.0) << f << " at " << v;
        ways |= v > 0.0 ? 1 : 2;
    }
    EXPECT_EQ(ways, 3);
}

TEST(Documents, ACompletedAnalysisCarriesItsLoadAsOutputsSays) {
    // docs/OUTPUTS.md says what "1 ANALYSIS COMPLETED" guarantees of the
    // balance, on the embedded cap's case 1 with a small impact beside its
    // vertical load: the pile tops and the cap's passive resistance carry
    // the sum the page gives, within the allowance the page works out (a
    // thousandth of the load's force and of its moment over the arm of the
    // group, plus 20 lb); with the tighter tolerance on the cap movement
    // the sum is the load.
    const std::string page = flat(doc("OUTPUTS.md"));
    const std::vector<std::string> s = figures_in(
        page,
        "the six pile tops carry FOR. Y {} kips each and the cap's passive resistance {} kips: together {} kips "
        "against the {} of table L, beside {} kips vertical, within the allowance of {} kips (a thousandth of the {} "
        "kips and of the {} kip-in moment over the arm of {} in, plus 20 lb)");
    ASSERT_EQ(s.size(), 9u) << "the page does not say it so";
    const std::vector<std::string> along = figures_in(page, "and within the allowance along Y of {} kips");
    ASSERT_EQ(along.size(), 1u) << "the page does not say it so";
    const std::vector<std::string> tight = figures_in(page, "instead of 1.0E-5 the same case carries {} kips");
    ASSERT_EQ(tight.size(), 1u);

    // what the six pile tops and the cap carry along Y, from what the
    // report prints
    auto carried = [](const Ran& r, std::vector<double>* tops) {
        double sum = std::stod(printed(r.results, 1, 0, kPassive, "HOR. LOAD Y"));
        for (int g = 1; g <= 6; ++g) {
            const double v = std::stod(printed(r.results, 1, g, kGlobal, "FOR. Y"));
            if (tops) tops->push_back(v);
            sum += v;
        }
        return sum;
    };
    const Ran& r = ran(kSmallImpact);
    ASSERT_EQ(r.status, 0);
    std::vector<double> tops;
    const double sum = carried(r, &tops);
    for (double v : tops) EXPECT_TRUE(agrees(s[0], v)) << s[0] << " against " << v;
    EXPECT_TRUE(agrees(s[1], std::stod(printed(r.results, 1, 0, kPassive, "HOR. LOAD Y"))));
    EXPECT_TRUE(agrees(s[2], sum)) << sum;
    auto load = [&r](const char* column) { return std::stod(printed(r.results, 1, 0, kLoad, column)); };
    const double H = load("HOR. LOAD Y"), V = load("VERT. LOAD");
    EXPECT_TRUE(agrees(s[3], H));
    EXPECT_TRUE(agrees(s[4], V));
    EXPECT_TRUE(agrees(s[6], V));
    EXPECT_TRUE(agrees(s[7], std::fabs(load("MOMENT Z"))));
    // the arm: the farthest pile head from the origin (in), at least a foot
    double arm = 12.0;
    const std::vector<std::string> inp = test::lines_of(test::example(kEmbedded));
    const auto groups = std::find(inp.begin(), inp.end(), "* PILE GROUPS");
    ASSERT_NE(groups, inp.end());
    for (int g = 0; g < static_cast<int>(test::numbers(groups[1])[0]); ++g) {
        const std::vector<double> h = test::numbers(groups[2 + 3 * g + 2]);
        arm = std::max(arm, 12.0 * std::sqrt(h[0] * h[0] + h[1] * h[1] + h[2] * h[2]));
    }
    EXPECT_TRUE(agrees(s[8], arm)) << arm;
    const double force = std::hypot(V, H, load("HOR. LOAD Z"));
    const double moment = std::hypot(load("MOMENT X"), load("MOMENT Y"), load("MOMENT Z"));
    const double allowed = 0.001 * (force + moment / arm) + 0.020;
    EXPECT_TRUE(agrees(s[5], allowed)) << allowed;
    EXPECT_LE(std::fabs(sum - H), allowed);
    // along Y on its own: a thousandth of its load and of the moment about
    // Z over the arm, plus 20 lb (less than a fiftieth of that load)
    const double own = 0.001 * (H + std::fabs(load("MOMENT Z")) / arm) + 0.020;
    EXPECT_TRUE(agrees(along[0], own)) << own;
    EXPECT_LE(std::fabs(sum - H), own);

    const Ran& t = ran(kSmallImpactTight);
    ASSERT_EQ(t.status, 0);
    EXPECT_TRUE(agrees(tight[0], carried(t, nullptr))) << carried(t, nullptr);
}

TEST(Documents, FlexibleCapMeshesAreWhereInputSaysTheRunsComplete) {
    // docs/INPUT.md, the flexible cap's plate: the example completes every
    // analysis on a plate of one element made stiff, and on its own mesh at
    // the least modulus the page quotes; the stiff plate twists under load
    // case 2 as the page says, against the rigid cap's turn it quotes.
    const std::string page = flat(doc("INPUT.md"));
    const std::vector<std::string> stiff = figures_in(
        page, "every analysis completes on meshes of {} x {}, 2 x 1, 3 x 1, 1 x 4, 2 x 2, 3 x 3 and 4 x 4 elements at E = {} kPa");
    ASSERT_EQ(stiff.size(), 3u) << "the page does not say it so";
    const std::vector<std::string> least = figures_in(page, "and on its 4 x 4 mesh at every E from {} kPa");
    ASSERT_EQ(least.size(), 1u);
    const std::vector<std::string> twist = figures_in(
        page, "load case 2 (150 kN-m of torsion) twists it by {} rad, (UX at node 65 - UX at node 1) / 4 m, where the rigid cap (item 4 = 0) turns {} rad about X");
    ASSERT_EQ(twist.size(), 2u);
    const std::string example = test::example("flexible_cap_3d_si");
    auto run = [&](const std::string& mesh, std::string* out) {
        const std::string t = test::line_edited(example, "0.0 0.0 4 4 3.0E7 0.2", "0.0 0.0 " + mesh + " 0.2");
        test::RunDir dir("plate");
        EXPECT_EQ(dir.run(t), 0) << mesh;
        std::string codes;
        for (const std::string& l : test::lines_of(dir.read(11))) {
            // a completion line: its code, then its words
            const std::size_t a = l.find_first_not_of(' ');
            if (a != std::string::npos && std::isdigit(static_cast<unsigned char>(l[a])))
                codes += l.substr(a, l.find(' ', a) - a);
        }
        if (out) *out = dir.read(7);
        return codes;
    };
    EXPECT_EQ(run(stiff[0] + " " + stiff[1] + " " + stiff[2], nullptr), "111");
    EXPECT_EQ(run("4 4 " + least[0], nullptr), "111");
    // the twist of the stiff plate at the end of load case 2's steps
    std::string results;
    EXPECT_EQ(run("4 4 " + stiff[2], &results), "111");
    const std::vector<std::string> lines = test::lines_of(results);
    int block = 0;
    double ux1 = 0.0, ux65 = 0.0, turned = 0.0;
    for (const std::string& l : lines) {
        if (l.rfind("END_STEP_DATA", 0) == 0 && ++block == 2) {
            turned = (ux65 - ux1) / 4.0;
            break;
        }
        const std::vector<double> v = test::numbers(l);
        if (v.size() > 10 && v[0] == 1.0) ux1 = v[1];
        if (v.size() > 10 && v[0] == 65.0) ux65 = v[1];
    }
    EXPECT_NEAR(turned, std::stod(twist[0]), 0.005e-4) << turned;
    EXPECT_LT(std::fabs(turned / std::stod(twist[1]) - 1.0), 0.02);
    // the rigid twin (item 4 = 0, no plate record) turns as the page says
    {
        std::string t = test::line_edited(example, "2 3 0 1 0 0 0", "2 3 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0");
        const std::size_t plate = t.find("\n0.0 0.0 4 4 3.0E7 0.2");
        ASSERT_NE(plate, std::string::npos);
        t.erase(plate, t.find('\n', plate + 1) - plate);
        test::RunDir dir("rigidtwin");
        ASSERT_EQ(dir.run(t), 0);
        const std::vector<std::string> out = test::lines_of(dir.read(7));
        std::vector<double> about_x;
        for (std::size_t i = 0; i + 1 < out.size(); ++i)
            if (out[i].find("ANGLE ROT. X,RAD") != std::string::npos) about_x.push_back(test::numbers(out[i + 1])[0]);
        ASSERT_GE(about_x.size(), 2u);
        EXPECT_NEAR(about_x[1], std::stod(twist[1]), 5e-10) << about_x[1];
    }
}

TEST(Documents, AFinerPlateMeshIsWhatInputSaysAtTheHeadsAndUnderTheColumn) {
    // docs/INPUT.md, the flexible cap's plate: the head Y of pile 1 and the
    // settlement of the node under the column in load case 1 on each mesh
    // the page quotes, with fixed heads and with moment-free ones, are the
    // runs' to the last digit the page writes.
    const std::string page = flat(doc("INPUT.md"));
    const std::vector<std::string> meshes = figures_in(
        page, "meshes of {} x {}, {} x {}, {} x {}, {} x {} and {} x {} elements give load case 1 a head Y of pile 1 of ");
    ASSERT_EQ(meshes.size(), 10u) << "the page does not say it so";
    const std::vector<std::string> fixed_y = figures_in(page, "a head Y of pile 1 of {}, {}, {}, {} and {} mm");
    const std::vector<std::string> fixed_x = figures_in(page, "a settlement of the node under the column of {}, {}, {}, {} and {} mm");
    const std::vector<std::string> free_y = figures_in(page, "heads converge (pile 1's head Y {} mm on every mesh)");
    const std::vector<std::string> free_x = figures_in(page, "node under the column settles {}, {}, {}, {} and {} mm");
    ASSERT_EQ(fixed_y.size(), 5u);
    ASSERT_EQ(fixed_x.size(), 5u);
    ASSERT_EQ(free_y.size(), 1u);
    ASSERT_EQ(free_x.size(), 5u);
    const std::string example = test::example("flexible_cap_3d_si");
    for (int k = 0; k < 5; ++k)
        for (bool fixed : {true, false}) {
            const std::string n = meshes[2 * k];
            SCOPED_TRACE(n + (fixed ? " fixed" : " moment-free"));
            std::string t = test::line_edited(example, "0.0 0.0 4 4 3.0E7 0.2", "0.0 0.0 " + n + " " + n + " 3.0E7 0.2");
            if (!fixed)
                for (std::size_t at = t.find("\n2 2 1 0 0 0 0 0 1 1"); at != std::string::npos;
                     at = t.find("\n2 2 1 0 0 0 0 0 1 1", at + 1))
                    t.replace(at + 1, 3, "1 1");
            test::RunDir dir("mesh");
            ASSERT_EQ(dir.run(t), 0);
            // pile 1's head Y: the second figure of its DD2 line in the
            // first hand-over of the trace (load case 1)
            const std::vector<std::string> trace = test::lines_of(test::slurp(dir.dir() / "fort.9"));
            double y = 0.0;
            for (std::size_t i = 0; i + 3 < trace.size(); ++i)
                if (trace[i].rfind(" ITER =", 0) == 0 && test::numbers(trace[i].substr(7)).size() == 1 &&
                    test::numbers(trace[i + 1]) == std::vector<double>{1.0} && trace[i + 3].rfind("DD2", 0) == 0) {
                    y = test::numbers(trace[i + 3].substr(3)).at(1);
                    break;
                }
            // the centre node's UZ at load case 1's last step
            const int nel = std::stoi(n), centre = 1 + (nel / 2) * (3 * nel + 2) + nel;
            double uz = 0.0;
            for (const std::string& l : test::lines_of(dir.read(7))) {
                if (l.rfind("END_STEP_DATA", 0) == 0) break;
                const std::vector<double> v = test::numbers(l);
                if (v.size() == 15 && v[0] == centre) uz = v[3];
            }
            EXPECT_TRUE(agrees(fixed ? fixed_y[k] : free_y[0], 1000.0 * y)) << 1000.0 * y;
            EXPECT_TRUE(agrees(fixed ? fixed_x[k] : free_x[k], -1000.0 * uz)) << -1000.0 * uz;
        }
}

TEST(Documents, OutputsTablesAreTheBridgePiersPileTops) {
    // docs/OUTPUTS.md works the cap's equilibrium through on a load case of
    // the bridge pier and sets a pile's head against the first row along
    // it. Each figure of both tables is what the run prints in the column
    // its table names, the heads lie where the input puts them, and the
    // sums the page works from the table hold to the last digit it writes.
    const std::string page = flat(doc("OUTPUTS.md"));
    const std::vector<std::string> lc = figures_in(page, "`examples/bridge_pier_3d_si.inp`, load case {}:"),
                                   pile = figures_in(page, "differ at the head. Pile {} of the same case:");
    ASSERT_EQ(lc.size(), 1u);
    ASSERT_EQ(pile.size(), 1u);
    const int c = std::stoi(lc[0]);
    const Ran& r = ran(kPier);
    ASSERT_EQ(r.status, 0);

    // the heads' Y and Z of the input's pile groups
    std::vector<std::vector<double>> heads;
    const std::vector<std::string> inp = test::lines_of(test::example(kPier));
    const auto groups = std::find(inp.begin(), inp.end(), "* PILE GROUPS");
    ASSERT_NE(groups, inp.end());
    const int n = static_cast<int>(test::numbers(groups[1])[0]);
    for (int g = 0; g < n; ++g) heads.push_back(test::numbers(groups[2 + 3 * g + 2]));

    // the equilibrium table: pile, head Y and Z, then columns of the pile-top
    // table in global axes, titled as the report titles them, with the unit
    std::vector<std::string> titles;
    double sum_x = 0.0, sum_y = 0.0, sum_mz = 0.0, arm = 0.0;  // arm: -sum of y FX
    std::vector<std::pair<double, std::string>> fx;              // (head Y, FX as written)
    int rows = 0;
    for (const std::string& raw : test::lines_of(doc("OUTPUTS.md"))) {
        const std::string line = flat(raw);
        if (line.rfind("| pile | Y, Z (m) |", 0) == 0) {
            titles = cells(line);
            continue;
        }
        if (titles.empty() || line.rfind("|---", 0) == 0) continue;
        if (line.rfind("| ", 0) != 0) {
            if (rows > 0) break;
            continue;
        }
        const std::vector<std::string> v = cells(line);
        ASSERT_EQ(v.size(), titles.size()) << line;
        SCOPED_TRACE(line);
        ++rows;
        const int g = std::stoi(v[0]);
        ASSERT_GE(g, 1);
        ASSERT_LE(g, n);
        const std::size_t comma = v[1].find(", ");
        const double y = std::stod(v[1].substr(0, comma)), z = std::stod(v[1].substr(comma + 2));
        EXPECT_EQ(y, heads[g - 1][1]);
        EXPECT_EQ(z, heads[g - 1][2]);
        for (std::size_t k = 2; k < v.size(); ++k) {
            const std::string column = titles[k].substr(0, titles[k].find(" ("));
            const std::string t = printed(r.results, c, g, kGlobal, column);
            ASSERT_FALSE(t.empty()) << column;
            EXPECT_TRUE(agrees(v[k], std::stod(t))) << column << ": " << v[k] << " against " << t;
            if (column == "FOR. X") {
                sum_x += std::stod(v[k]);
                arm -= y * std::stod(v[k]);
                fx.emplace_back(y, v[k]);
            }
            if (column == "FOR. Y") sum_y += std::stod(v[k]);
            if (column == "MOM Z") sum_mz += std::stod(v[k]);
        }
    }
    EXPECT_EQ(rows, n);
    const std::vector<std::string> s = figures_in(
        page,
        "Σ FOR. X = {} kN and Σ FOR. Y = {} kN. About Z: Σ MOM Z = {} kN-m, and -Σ y·FX = "
        "{} × ({} + {} + {}) - {} × ({} + {} + {}) = {} kN-m; together {} kN-m against {}");
    ASSERT_EQ(s.size(), 14u);
    EXPECT_TRUE(agrees(s[0], sum_x)) << sum_x;
    EXPECT_TRUE(agrees(s[1], sum_y)) << sum_y;
    EXPECT_TRUE(agrees(s[2], sum_mz)) << sum_mz;
    // the products: |y| times the FX of the heads at -|y|, less |y| times
    // those at +|y|, in the table's order
    std::vector<std::string> below, above;
    for (const auto& [y, x] : fx) {
        if (y == -std::stod(s[3])) below.push_back(x);
        if (y == std::stod(s[7])) above.push_back(x);
    }
    EXPECT_EQ(below, (std::vector<std::string>{s[4], s[5], s[6]}));
    EXPECT_EQ(above, (std::vector<std::string>{s[8], s[9], s[10]}));
    EXPECT_TRUE(agrees(s[11], arm)) << arm;
    EXPECT_TRUE(agrees(s[12], sum_mz + arm)) << sum_mz + arm;
    EXPECT_TRUE(agrees(s[13], std::stod(printed(r.results, c, 0, kLoad, "MOMENT Z"))));

    // the pile-top table: a cell is a column's title, the figure and its
    // unit; the middle column is the pile-top table in pile axes, the last
    // the first row of the table along the pile
    int cells_held = 0;
    bool in = false;
    for (const std::string& raw : test::lines_of(doc("OUTPUTS.md"))) {
        const std::string line = flat(raw);
        if (line.rfind("| | pile top (local) | first row along the pile (x = 0) |", 0) == 0) in = true;
        else if (in && line.rfind("|", 0) != 0) break;
        if (!in || line.rfind("| | ", 0) == 0 || line.rfind("|---", 0) == 0) continue;
        const std::vector<std::string> v = cells(line);
        ASSERT_EQ(v.size(), 3u) << line;
        for (std::size_t k = 1; k < 3; ++k) {
            std::istringstream in_cell(v[k]);
            std::string column, t;
            while (in_cell >> t && number_at(t, 0) != t.size()) column += (column.empty() ? "" : " ") + t;
            SCOPED_TRACE(v[k]);
            const std::string p = printed(r.results, c, std::stoi(pile[0]), k == 1 ? kLocal : kAlong, column);
            ASSERT_FALSE(p.empty());
            EXPECT_TRUE(agrees(t, std::stod(p))) << t << " against " << p;
            ++cells_held;
        }
    }
    EXPECT_EQ(cells_held, 8);
}

}  // namespace
}  // namespace tolve
