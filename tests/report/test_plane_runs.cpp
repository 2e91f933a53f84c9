// Whole plane-model runs through the per-pile tables: statics of a rigid
// cap on rows of pinned piles read from the summary, the moment extreme of
// a long pile on an elastic subgrade, the load-case envelopes against the
// cases' blocks, a combination envelope without combinations, and the
// files that neither the thread count nor the print level may change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "frame/stages.h"
#include "support/rundir.h"
#include "support/text.h"

namespace tolve {
namespace {

struct Case {
    std::string cload;  // concentrated loads, one line each (input order, 9 values)
    int level = 2, interval = 1, nproc = 0;
};

/// Rows of identical vertical piles under a cap, one pile group per row,
/// in English units; linear axial curves and an elastic subgrade.
struct PlaneModel {
    int ictrl20 = 0;
    int conn = 1;  // pile-head connection of every row
    std::vector<std::pair<int, double>> rows = {{1, 0.0}};  // (piles, Y in ft)
    std::vector<Case> cases;
    std::string lcenv = "0 0 0 0\n";
    std::string combs = "0 0 0 0 0\n";

    std::string text() const {
        std::ostringstream o;
        o.precision(17);
        o << "PLANE RUN\nPER-PILE TABLES\n* CONTROL DATA\n1 2 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 "
          << ictrl20 << " 0 0 0 0\n";
        o << "* PILE CAP\n10.0 10.0 2.0 0.0 0.0 0\n";
        o << "* LOAD CASES\n" << cases.size() << " " << lcenv;
        for (const Case& c : cases) {
            o << "0 0 " << c.nproc << " 1 0 100 200\n1.0E-9 1.0E-12 1.0 0.01\nCASE\n";
            o << "0 0 0 0 0 0 0 0\n";
            o << c.level << " " << c.interval << " 1.0 0 0.0 0.0 0 0 0 0 0\n0\n";
            o << "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n";
            int n = 0;
            for (char ch : c.cload) n += ch == '\n';
            o << n << "\n" << c.cload << "0\n0\n0\n0 0 0 0 0 0 0 0\n0\n";
        }
        o << "* LOAD COMBINATIONS\n" << combs;
        o << "* SETS OF DISTRIBUTED LOAD\n0\n* SETS OF SOIL MOVEMENT\n0\n";
        o << "* PILE GROUPS\n" << rows.size() << "\n";
        for (auto [n, y] : rows)
            o << conn << " " << n << " 1 0 1 0 0\n0.0 3.0 1.0 1.0 1.0\n0.0 " << y << " 0.0 -0.01\n";
        o << "* PILE PROPERTIES\n1\n1 1\n200 100.0 1\n0.0 100.0 1\n";
        o << "* CROSS SECTIONS\n1\n1 0 0 0\n'ELASTIC'\n24.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
             "11.5E6 40.0 1000.0 1000.0 0.0 1.0E10 1.0E12 1.0E9 29.0E6 0.0 75.4 1 1.0E12 1.0E9 0\n"
             "0 0 0.0 0 0 0\n'NONE'\n";
        o << "* SOIL LAYERS\n1\n1 12\n-0.01 150.0\n2 9\n";
        for (int r = 0; r < 2; ++r) o << "50.0 0.0 0.0 " << 1000.0 / 24.0 << " 0.0 0.0 0.0 0.0 0.0\n";
        o << "* GENERATED LOAD-SETTLEMENT CURVES\n0\n";
        o << "* USER AXIAL CURVES\n1\n1 3\n-2.0E6 -1.0\n0.0 0.0\n2.0E6 1.0\n";
        o << "* MOMENT-CURVATURE SETS\n0\n* NONLINEAR FIRST\n0\n* NONLINEAR SECOND\n0\n";
        return o.str();
    }
    int run(test::RunDir& dir) const { return dir.run(text()); }
};

std::string load(double V, double H, double M) {
    std::ostringstream o;
    o.precision(17);
    o << V << " " << H << " " << M << " 0.0 0.0 0.0 0.0 0.0 0.0\n";
    return o.str();
}

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> v;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) v.push_back(l);
    return v;
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> v;
    std::istringstream in(line);
    std::string w;
    while (in >> w) v.push_back(w);
    return v;
}

/// The rows of the summary table that follows the n-th line holding title.
struct Table {
    std::vector<std::vector<std::string>> rows;  // per pile group: the words
    std::vector<std::string> min, max;           // the values of the closing rows
    std::vector<std::string> pmin, pmax;         // their pile positions
    std::string heading;
};

Table summary_table(const std::string& text, const std::string& title, int n) {
    const auto ls = split(text);
    Table t;
    std::size_t i = 0;
    for (int seen = 0; i < ls.size(); ++i)
        if (ls[i].find(title) != std::string::npos && ++seen == n) break;
    i += 2;
    if (i >= ls.size()) return t;
    t.heading = ls[i];
    for (i += 2; i < ls.size() && !ls[i].empty(); ++i) t.rows.push_back(words(ls[i]));
    auto rest = [](const std::string& l) {
        auto w = words(l);
        w.erase(w.begin(), w.begin() + 1);
        return w;
    };
    if (i + 4 >= ls.size()) return t;
    t.min = rest(ls[i + 1]);
    t.pmin = words(ls[i + 2]);
    t.pmin.erase(t.pmin.begin(), t.pmin.begin() + 2);
    t.max = rest(ls[i + 3]);
    t.pmax = words(ls[i + 4]);
    t.pmax.erase(t.pmax.begin(), t.pmax.begin() + 2);
    return t;
}

/// Four rows at y = -90, -30, 30, 90 in of 2, 3, 3, 2 pinned piles under a
/// vertical load and a moment: the axial reactions of a rigid cap on equal
/// springs, V/n - M y / sum(n y^2), through the summary's tables.
TEST(PlaneRuns, RigidCapStaticsThroughTheSummary) {
    for (int kips : {0, 1}) {
        PlaneModel m;
        m.ictrl20 = kips;
        m.rows = {{2, -7.5}, {3, -2.5}, {3, 2.5}, {2, 7.5}};
        m.cases = {Case{load(1.0e4, 0.0, 4.0e5)}};
        test::RunDir dir("plane");
        ASSERT_EQ(m.run(dir), 0) << dir.read(10);
        const std::string sum = dir.read(8);
        // the pile-axes reactions: the second "PILE TOP REACTIONS" table
        const Table t = summary_table(sum, "* PILE TOP REACTIONS *", 2);
        ASSERT_EQ(t.rows.size(), 4u) << sum;
        const char* lb[4] = {"1952.4", "1317.5", "682.54", "47.619"};
        const char* kp[4] = {"1.9524", "1.3175", "0.6825", "0.047619"};
        const int n[4] = {2, 3, 3, 2};
        double total = 0.0;
        for (int g = 0; g < 4; ++g) {
            EXPECT_EQ(t.rows[g][0], std::to_string(g + 1));
            EXPECT_EQ(t.rows[g][1], kips ? kp[g] : lb[g]) << "group " << g + 1;
            total += n[g] * std::stod(t.rows[g][1]);
        }
        const double V = kips ? 10.0 : 1.0e4;
        EXPECT_NEAR(total, V, 2e-5 * V);
        EXPECT_EQ(t.min[0], kips ? "0.047619" : "47.619");
        EXPECT_EQ(t.pmin[0], "4");
        EXPECT_EQ(t.max[0], kips ? "1.9524" : "1952.4");
        EXPECT_EQ(t.pmax[0], "1");
        EXPECT_NE(t.heading.find(kips ? "AXIAL,KIP" : "AXIAL,LBS"), std::string::npos) << t.heading;
        EXPECT_NE(t.heading.find(kips ? "STRESS,KIP/IN**2" : "STRESS,LBS/IN**2"), std::string::npos);
        // the same closing rows in the case summary at the end of the summary file
        const std::string tail = sum.substr(sum.find("SUMMARY FOR LOAD CASES AND COMBINATIONS"));
        const std::size_t local = tail.find("* PILE TOP REACTIONS, LOCAL *");
        ASSERT_NE(local, std::string::npos);
        const std::size_t mn = tail.find("  MINIMUM ", local);
        ASSERT_NE(mn, std::string::npos);
        EXPECT_EQ(words(tail.substr(mn, tail.find('\n', mn) - mn))[1], kips ? "0.047619" : "47.619");
        // the global vertical reactions are the same values
        const Table g = summary_table(sum, "* PILE TOP REACTIONS *", 1);
        ASSERT_EQ(g.rows.size(), 4u);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(g.rows[k][1], t.rows[k][1]);
    }
}

/// A long free-headed pile on an elastic subgrade: the largest moment of the
/// summary's effects tables is 0.3224 H / beta.
TEST(PlaneRuns, ElasticSubgradeMomentExtreme) {
    PlaneModel m;
    m.conn = 2;
    const double H = 1.0e4;
    m.cases = {Case{load(0.0, H, 0.0)}};
    test::RunDir dir("plane");
    ASSERT_EQ(m.run(dir), 0) << dir.read(10);
    const double beta = std::pow(1000.0 / (4.0 * 29.0e6 * 1000.0), 0.25);
    const auto ls = split(dir.read(8));
    double mmax = 0.0;
    int found = 0;
    for (std::size_t i = 0; i < ls.size(); ++i) {
        if (ls[i].find("MOMENT") == std::string::npos || ls[i].find("BENDING") != std::string::npos)
            continue;
        // the column of the bending moment among the effects titles
        const auto titles = words(ls[i - 1]);
        const auto pos = std::find(titles.begin(), titles.end(), "BENDING");
        if (pos == titles.end()) continue;
        const std::size_t col = static_cast<std::size_t>(pos - titles.begin());  // after "PILE"
        for (std::size_t k = i; k < ls.size() && k < i + 12; ++k)
            if (ls[k].rfind("      Min.", 0) == 0 || ls[k].rfind("      Max.", 0) == 0) {
                const auto w = words(ls[k]);
                mmax = std::max(mmax, std::fabs(std::stod(w[col])));
                ++found;
            }
    }
    EXPECT_GE(found, 2);
    EXPECT_NEAR(mmax, 0.3224 * H / beta, 0.01 * 0.3224 * H / beta);
}

/// The analysis blocks of the per-node result file: cap lines and node rows
/// of every pile group.
struct NodeBlock {
    std::string head;
    std::vector<double> load, disp;
    std::map<int, std::vector<std::vector<double>>> rows;  // group: rows
};

using test::numbers;

std::vector<NodeBlock> node_blocks(const std::string& text) {
    std::vector<NodeBlock> out;
    const auto ls = split(text);
    int group = 0;
    bool rows = false;
    for (std::size_t i = 0; i < ls.size(); ++i) {
        const std::string& l = ls[i];
        if (l.rfind("LOAD CASE", 0) == 0 || l.rfind("LOAD COMB", 0) == 0) {
            if (l.find("RESULTS") != std::string::npos) continue;
            out.push_back(NodeBlock{l, {}, {}, {}});
            group = 0;
            rows = false;
            continue;
        }
        if (out.empty()) continue;
        NodeBlock& b = out.back();
        if (l == "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *" && i + 1 < ls.size()) {
            b.load = numbers(ls[i + 1]);
        } else if (l == "* DISPLACEMENT OF PILE CAP AT ORIGIN *" && i + 1 < ls.size()) {
            b.disp = numbers(ls[i + 1]);
        } else if (l.rfind("* PILE GROUP *", 0) == 0) {
            group = static_cast<int>(numbers(l.substr(14))[0]);
            rows = false;
        } else if (group > 0 && l.rfind("        29", 0) == 0) {
            rows = true;
        } else if (rows && l.rfind("      ", 0) == 0) {
            b.rows[group].push_back(numbers(l));
        } else {
            rows = false;
        }
    }
    return out;
}

/// Two cases on the four rows with the load-case envelope on: every node
/// row of the envelopes is the node-wise minimum or maximum of the cases'
/// rows, and the envelope's cap lines the component-wise extremes.
TEST(PlaneRuns, LoadCaseEnvelopesAgainstTheCases) {
    PlaneModel m;
    m.conn = 2;
    m.rows = {{2, -7.5}, {3, 2.5}};
    m.cases = {Case{load(1.0e4, 2.0e3, 4.0e5)}, Case{load(5.0e3, -3.0e3, -1.0e5)}};
    m.lcenv = "1 2 5 0\n1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n";
    test::RunDir dir("plane");
    ASSERT_EQ(m.run(dir), 0) << dir.read(10);
    const auto b = node_blocks(dir.read(12));
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[2].head, "LOAD CASE ENV : 1");
    EXPECT_EQ(b[3].head, "LOAD CASE ENV : 2");
    for (int side : {2, 3}) {
        auto pick = [side](double a, double c) { return side == 2 ? std::min(a, c) : std::max(a, c); };
        ASSERT_EQ(b[side].load.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(b[side].load[i], pick(b[0].load[i], b[1].load[i])) << i;
            EXPECT_EQ(b[side].disp[i], pick(b[0].disp[i], b[1].disp[i])) << i;
        }
        for (int g : {1, 2}) {
            const auto& e = b[side].rows.at(g);
            ASSERT_EQ(e.size(), 201u);
            for (std::size_t r = 0; r < e.size(); ++r)
                for (std::size_t q = 1; q < e[r].size(); ++q)
                    ASSERT_EQ(e[r][q], pick(b[0].rows.at(g)[r][q], b[1].rows.at(g)[r][q]))
                        << "side " << side << " group " << g << " row " << r << " column " << q;
        }
    }
    // the envelope headings and the cap envelope of the reports
    const std::string out = dir.read(7);
    EXPECT_NE(out.find("\n     LOAD CASE ENV : 1\n     CASE NAME     : MINIMUM ENVELOPE\n"),
              std::string::npos);
    EXPECT_NE(out.find("\n     LOAD CASE ENV : 2\n     CASE NAME     : MAXIMUM ENVELOPE\n"),
              std::string::npos);
    const std::string cmp = dir.read(11);
    EXPECT_NE(cmp.find("LOAD CASE ENV : 1\n      MINIMUM ENVELOPE\n    1 CALCULATED AND PRINTED\n"),
              std::string::npos)
        << cmp;
}

/// A combination envelope asked for without any combination holds nothing:
/// it says so and prints no table, neither zeros nor the load cases'
/// envelope, and its completion lines say it was not performed.
TEST(PlaneRuns, CombinationEnvelopeWithoutCombinations) {
    PlaneModel m;
    m.conn = 2;
    m.cases = {Case{load(1.0e4, 2.0e3, 4.0e5)}};
    m.combs = "0 1 2 1 0\n1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n";
    test::RunDir dir("plane");
    ASSERT_EQ(m.run(dir), 0) << dir.read(10);
    const auto b = node_blocks(dir.read(12));
    ASSERT_EQ(b.size(), 3u);
    for (int side : {1, 2}) {
        EXPECT_EQ(b[side].head, "LOAD COMB. ENV : " + std::to_string(side));
        EXPECT_TRUE(b[side].load.empty());
        EXPECT_TRUE(b[side].disp.empty());
        EXPECT_TRUE(b[side].rows.empty());
    }
    const std::string note = "     NOTE: NO LOAD COMB. WAS ANALYZED, THE ENVELOPE HOLDS NOTHING\n";
    for (int r : {7, 8, 10}) {  // results report, summary, runtime file
        const std::string t = dir.read(r);
        for (const char* side : {"1\n     COMB. NAME     : MINIMUM", "2\n     COMB. NAME     : MAXIMUM"}) {
            const std::size_t at = t.find(std::string("     LOAD COMB. ENV : ") + side);
            ASSERT_NE(at, std::string::npos) << r;
            EXPECT_EQ(t.find(note, at), t.find('\n', t.find('\n', at) + 1) + 1) << r;
        }
        EXPECT_EQ(t.find("COMB. NAME     : MAXIMUM ENVELOPE\n\n\n\n     * TABLE L *"), std::string::npos);
    }
    EXPECT_NE(dir.read(11).find("LOAD COMB. ENV : 1\n      MINIMUM ENVELOPE\n     9 ANALYSIS NOT PERFORMED\n"
                                "LOAD COMB. ENV : 2\n      MAXIMUM ENVELOPE\n     9 ANALYSIS NOT PERFORMED\n"),
              std::string::npos)
        << dir.read(11);
    EXPECT_EQ(dir.read(11).find("LOAD COMB. ENV : 1\n      MINIMUM ENVELOPE\n    1 CALCULATED"), std::string::npos);
}

/// The wharf bent's two load cases without its combination, in the order
/// given or swapped: case 1 computes the axial variation along the piles,
/// case 2 does not.
std::string wharf_cases(bool swap) {
    const std::string t = test::slurp(std::string(TOLVE_SOURCE_DIR) + "/examples/wharf_bent_2d_english.inp");
    const std::size_t a = t.find("0 0 0 1 0 100 100"), b = t.find("0 0 0 0 20 100 150");
    const std::size_t c = t.find("* LOAD COMBINATIONS"), d = t.find("* SETS OF DISTRIBUTED LOAD");
    EXPECT_TRUE(a < b && b < c && c < d);
    const std::string one = t.substr(a, b - a), two = t.substr(b, c - b);
    return t.substr(0, a) + (swap ? two + one : one + two) + "* LOAD COMBINATIONS\n0 0 0 0 0\n" + t.substr(d);
}

/// Per analysis block of the per-node file (by its heading) and pile group,
/// the node rows as 29 quantities, NaN where the block leaves one out.
using NodeRows = std::vector<std::vector<double>>;
std::map<std::string, std::map<int, NodeRows>> node_quantities(const std::string& text) {
    std::map<std::string, std::map<int, NodeRows>> out;
    std::string head;
    int group = 0;
    std::vector<int> present;  // the quantities the rows carry, in order
    bool rows = false;
    for (const std::string& l : split(text)) {
        if (l.rfind("LOAD CASE :", 0) == 0 || l.rfind("LOAD CASE ENV", 0) == 0) {
            head = l;
            group = 0;
            rows = false;
        } else if (l.rfind("* PILE GROUP *", 0) == 0) {
            group = static_cast<int>(test::numbers(l.substr(14))[0]);
            rows = false;
        } else if (group > 0 && l.rfind("        29", 0) == 0) {
            const auto f = test::numbers(l);
            present.clear();
            for (std::size_t q = 1; q < f.size(); ++q)
                if (f[q] == 1) present.push_back(static_cast<int>(q));
            rows = true;
        } else if (rows && l.rfind("      ", 0) == 0) {
            const auto v = test::numbers(l);
            std::vector<double> r(30, std::nan(""));
            for (std::size_t k = 0; k < present.size() && k + 1 < v.size(); ++k) r[present[k]] = v[k + 1];
            out[head][group].push_back(r);
        } else {
            rows = false;
        }
    }
    return out;
}

/// An envelope does not depend on the order of its cases, and holds each
/// quantity over the cases that computed it: the axial displacement, the
/// displacements in global axes and the axial force over case 1 alone
/// (case 2 files no axial variation), shown because case 1 computed them;
/// every other quantity over both cases.  (Each case starts from the state
/// the case before it left, so the cases' own figures move a little with
/// the order: the envelope is checked against the cases of its own run.)
TEST(PlaneRuns, CaseEnvelopeWhateverTheOrderOfItsCases) {
    std::string headings[2];
    for (int swap : {0, 1}) {
        SCOPED_TRACE(swap == 1 ? "cases swapped" : "cases in order");
        test::RunDir dir("plane");
        ASSERT_EQ(dir.run(wharf_cases(swap == 1)), 0) << dir.read(10);
        // the column headings of the envelopes' tables along the piles
        const std::string out = dir.read(7);
        for (std::size_t at = out.find("LOAD CASE ENV"); (at = out.find("EFFECTS FOR LATERALLY", at)) != std::string::npos; ++at)
            headings[swap] += out.substr(at, out.find("*****", at) - at);
        EXPECT_NE(headings[swap].find("   AXIAL  "), std::string::npos) << headings[swap];
        EXPECT_NE(headings[swap].find("   X-DIR  "), std::string::npos) << headings[swap];

        const auto blocks = node_quantities(dir.read(12));
        const auto& axial = blocks.at(swap == 1 ? "LOAD CASE :     2" : "LOAD CASE :     1");  // case 1
        const auto& plain = blocks.at(swap == 1 ? "LOAD CASE :     1" : "LOAD CASE :     2");  // case 2
        for (const char* side : {"LOAD CASE ENV : 1", "LOAD CASE ENV : 2"}) {
            SCOPED_TRACE(side);
            const bool max = side[16] == '2';
            for (int g : {1, 2, 3}) {
                const NodeRows& e = blocks.at(side).at(g);
                ASSERT_EQ(e.size(), axial.at(g).size());
                ASSERT_GT(e.size(), 100u);
                for (std::size_t r = 0; r < e.size(); ++r)
                    for (int q = 1; q <= 29; ++q) {
                        const double a = axial.at(g)[r][q], p = plain.at(g)[r][q];
                        if (std::isnan(a)) {
                            ASSERT_TRUE(std::isnan(e[r][q])) << "group " << g << " row " << r << " quantity " << q;
                            continue;
                        }
                        const double want = std::isnan(p) ? a : max ? std::max(a, p) : std::min(a, p);
                        ASSERT_EQ(e[r][q], want) << "group " << g << " row " << r << " quantity " << q;
                    }
            }
        }
        // pile 1's head moves towards its tip in case 1: the minimum is
        // that, not the 0.0 that case 2 files in its place
        EXPECT_GT(axial.at(1)[0][1], 0.0);
        EXPECT_EQ(blocks.at("LOAD CASE ENV : 1").at(1)[0][1], axial.at(1)[0][1]);
    }
    EXPECT_EQ(headings[0], headings[1]);
}

/// Where two texts part, with the lines around it.
std::string first_difference(const std::string& a, const std::string& b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    if (i == a.size() && i == b.size()) return "";
    const std::size_t from = i > 200 ? i - 200 : 0;
    return "at " + std::to_string(i) + ":\n" + a.substr(from, 400) + "\n----\n" + b.substr(from, 400);
}

/// The files of a run do not depend on the thread count, and the print
/// level changes only the output results file (and, on the summary, the
/// "TABLE M" title that the cap solver writes before the tables of a
/// printed analysis).
TEST(PlaneRuns, FilesByThreadCountAndPrintLevel) {
    auto files = [](int nproc, int level) {
        PlaneModel m;
        m.conn = 2;
        m.rows = {{2, -7.5}, {3, -2.5}, {3, 2.5}, {2, 7.5}};
        m.cases = {Case{load(1.0e4, 2.0e3, 4.0e5), level, 7, nproc},
                   Case{load(5.0e3, -3.0e3, -1.0e5), level, 7, nproc}};
        m.lcenv = "1 " + std::to_string(level) + " 7 0\n1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n";
        test::RunDir dir("plane");
        EXPECT_EQ(m.run(dir), 0);
        std::map<int, std::string> f;
        for (int r : {7, 8, 12, 17, 26}) f[r] = dir.read(r);
        // the banner holds the run's directory, date and time
        for (int r : {7, 8, 12}) f[r] = f[r].substr(f[r].find("LOAD CASES RESULTS"));
        return f;
    };
    const auto one = files(1, 2), eight = files(8, 2);
    for (int r : {7, 8, 12, 17, 26}) EXPECT_EQ(first_difference(one.at(r), eight.at(r)), "") << "record " << r;
    EXPECT_NE(one.at(7).find("* EFFECTS FOR LATERALLY LOADED PILE *"), std::string::npos);
    auto untitled = [](std::string s) {
        const std::string m = "\n\n\n     * TABLE M *   COMPUTATION ON INDIVIDUAL PILE\n";
        for (std::size_t at; (at = s.find(m)) != std::string::npos;) s.erase(at, m.size());
        return s;
    };
    for (int level : {0, 1}) {
        const auto f = files(1, level);
        for (int r : {12, 17, 26})
            EXPECT_EQ(first_difference(f.at(r), one.at(r)), "") << "level " << level << " record " << r;
        EXPECT_EQ(first_difference(untitled(f.at(8)), untitled(one.at(8))), "") << "level " << level;
        // level 1 prints the pile heads of an analysis and of a load-case
        // envelope, level 2 also the effects tables along the piles
        EXPECT_NE(f.at(7), one.at(7)) << "level " << level;
        EXPECT_EQ(f.at(7).find("* PILE TOP DISPLACEMENTS AND REACTIONS *") != std::string::npos, level == 1);
        EXPECT_EQ(f.at(7).find("* EFFECTS FOR LATERALLY LOADED PILE *"), std::string::npos) << "level " << level;
    }
}

}  // namespace
}  // namespace tolve
