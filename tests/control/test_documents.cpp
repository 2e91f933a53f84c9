// The figures of the documents against runs: the accuracy tables of the
// finite differences (docs/ACCURACY.md) are what runs of the page's model
// print, and their errors are the closed forms'; the tests that the
// verification page (docs/VERIFICATION.md) names are in the suite; the
// plane model's orientation rows of the plot data file are what
// docs/OUTPUTS.md says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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
    EXPECT_EQ(dir.read(11), "");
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

}  // namespace
}  // namespace tolve
