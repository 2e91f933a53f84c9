// Which sections a control record switches on, and the record layouts'
// edge cases: what is read, what is skipped, what stays as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "input/readinp.h"
#include "input_support.h"

namespace tolve {
namespace {

using test::build_file;
using test::Ctl;
using test::InpFile;
using test::InputRun;

/// The numbers of the sections logged as read ("S01" -> 1).
std::vector<int> numbers(const std::vector<std::string>& titles) {
    std::vector<int> out;
    for (const std::string& t : titles)
        if (t.size() > 3 && t[0] == 'S') out.push_back(std::stoi(t.substr(1, 2)));
    return out;
}

TEST(InputSections, ControlRecordSwitchesSections) {
    const std::vector<int> base = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 17, 18, 19};
    struct Case {
        const char* what;
        Ctl ctl;
        int nsect;
        std::vector<int> want;
    } cases[] = {
        {"always-present sections only", Ctl(), 2, base},
        {"three-dimensional adds the torque-rotation groups", Ctl().set(2, 3), 2,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 17, 18, 19}},
        {"p-y curves to print", Ctl().set(12, 1), 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 17, 18, 19}},
        {"input p-y curves", Ctl().set(5, 1), 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 17, 18, 19}},
        {"user axial curves", Ctl().set(6, 1), 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 15, 17, 18, 19}},
        {"user torque curves", Ctl().set(7, 1), 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 16, 17, 18, 19}},
        {"factors along depth", Ctl().set(21, 1), 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 17, 18, 19, 20}},
        {"soil movement", Ctl().set(22, 1), 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 17, 18, 19, 21}},
        {"plot options", Ctl().set(23, 1), 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 17, 18, 19, 22}},
        {"no cross sections: no nonlinear-section families", Ctl(), 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 17}},
        {"everything on", Ctl::all_on(), 2,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}},
    };
    InputRun run;  // one process, many runs: nothing of a run leaks into the next
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const InpFile f = build_file(c.ctl, c.nsect);
        ASSERT_EQ(run.read(f.text()), 0) << run.log().back();
        const std::vector<std::string> titles = run.sections_read();
        ASSERT_FALSE(titles.empty());
        EXPECT_EQ(titles.front(), "* TITLE AND VERSION");
        EXPECT_EQ(numbers(titles), c.want);
    }
    // a switch of a value without a meaning, or another model dimension, is
    // refused with the control record: no record it steers is read
    for (const auto& [item, value] : {std::pair{2, 4}, {3, 4}, {4, -1}, {5, 2}, {8, 5}, {10, 2}, {12, 2}, {21, 2},
                                      {22, 2}, {23, 2}, {24, 2}}) {
        SCOPED_TRACE("item " + std::to_string(item) + " = " + std::to_string(value));
        EXPECT_EQ(run.read(build_file(Ctl().set(item, value), 2).text()), kStatusInputRef);
        EXPECT_EQ(numbers(run.sections_read()), std::vector<int>{1});
    }
}

TEST(InputSections, CloselySpacedGroupFactors) {
    InputRun run;
    for (int option : {3, 4}) {
        ASSERT_EQ(run.read(build_file(Ctl().set(8, option)).text()), 0);
        EXPECT_DOUBLE_EQ(run.d().c.GRPRF1, 0.5);
        EXPECT_DOUBLE_EQ(run.d().c.GRPRF2, 0.6);
    }
    // options 1 and 2 read no factor record and both factors stay 1.0
    ASSERT_EQ(run.read(build_file(Ctl().set(8, 2)).text()), 0);
    EXPECT_EQ(run.d().c.GRPRF1, 1.0);
    EXPECT_EQ(run.d().c.GRPRF2, 1.0);
}

TEST(InputSections, PlotDataFileForm) {
    InputRun run;
    ASSERT_EQ(run.read(build_file(Ctl()).text()), 0);
    EXPECT_TRUE(run.rc().units.is_open(kPlotData));
    EXPECT_EQ(run.rc().units[kPlotData].form(), io::Form::Formatted);
    ASSERT_EQ(run.read(build_file(Ctl().set(24, 1)).text()), 0);
    EXPECT_EQ(run.rc().units[kPlotData].form(), io::Form::Unformatted);
    EXPECT_EQ(run.rc().units[kPlotData].path(), run.dir().path(24).string());
    EXPECT_EQ(run.d().MODE, 1);
}

TEST(InputSections, TitleLinesCutOrPadded) {
    InpFile f = build_file(Ctl());
    const std::string long_title = "S02 " + std::string(76, 'A') + "CUT OFF HERE";
    f.set("TITLE1", "RUN TITLE").set("TITLE2", std::string(85, 'B'));
    std::string text = f.text();
    text.replace(text.find("S02 PILE CAP"), 12, long_title);
    InputRun run;
    ASSERT_EQ(run.read(text), 0);
    EXPECT_EQ(run.d().TITLE1, "RUN TITLE" + std::string(71, ' '));
    EXPECT_EQ(run.d().TITLE2, std::string(80, 'B'));
    const std::vector<std::string> log = run.log();
    const std::string cut = "     READING " + long_title.substr(0, 80);
    const std::string padded = "     READING S01 CONTROL DATA" + std::string(80 - 16, ' ');
    EXPECT_NE(std::find(log.begin(), log.end(), cut), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), padded), log.end());
    // the run title block: empty line, 12 blanks and the title, two empty lines
    const auto it = std::find(log.begin(), log.end(), "            RUN TITLE" + std::string(71, ' '));
    ASSERT_NE(it, log.end());
    ASSERT_GE(it - log.begin(), 1);
    EXPECT_EQ(*(it - 1), "");
    EXPECT_EQ(*(it + 1), "");
    EXPECT_EQ(*(it + 2), "");
    EXPECT_EQ(*(it + 3), "     READING * TITLE AND VERSION");
}

TEST(InputSections, PileCapOptions) {
    InputRun run;
    // option 2: two integers
    ASSERT_EQ(run.read(build_file(Ctl().set(3, 2)).text()), 0);
    EXPECT_EQ(run.d().CAPEQL, 1);
    EXPECT_EQ(run.d().CAPINC, 3);
    // option 3: six values
    ASSERT_EQ(run.read(build_file(Ctl().set(3, 3)).text()), 0);
    EXPECT_EQ(run.d().CAPINC, 3);
    EXPECT_DOUBLE_EQ(run.d().CAPYMAX, 3.0);
    // option 1: nothing more; the defaults
    ASSERT_EQ(run.read(build_file(Ctl().set(3, 1)).text()), 0);
    EXPECT_EQ(run.d().CAPEQL, 0);
    EXPECT_EQ(run.d().CAPINC, 2);
    // the plate record of a flexible cap
    ASSERT_EQ(run.read(build_file(Ctl().set(4, 2)).text()), 0);
    EXPECT_EQ(run.d().FCNEL1, 3);
    EXPECT_DOUBLE_EQ(run.d().FCMAT2, 6.0);

    // a sixth value of 1 is followed by a discarded block; 0 is not, and 2,
    // which has no meaning, is refused by name
    InpFile f = build_file(Ctl());
    const std::string block = "1.0 2.0 3.0 4.0 5.0 1\n2\n1\n9.0\n0\n";
    std::string text = f.text();
    text.replace(text.find("1.0 2.0 3.0 4.0 5.0 0\n"), 22, block);
    ASSERT_EQ(run.read(text), 0) << run.log().back();
    EXPECT_DOUBLE_EQ(run.d().CAPR5, 5.0);
    EXPECT_EQ(run.d().NLC, 1);
    text = f.text();
    ASSERT_EQ(run.read(text), 0);
    EXPECT_EQ(run.d().NLC, 1);
    text.replace(text.find("1.0 2.0 3.0 4.0 5.0 0\n"), 22, "1.0 2.0 3.0 4.0 5.0 2\n");
    EXPECT_EQ(run.read(text), 38);
}

TEST(InputSections, LoadCaseCountsReadAgain) {
    InputRun run;
    InpFile f = build_file(Ctl());
    // a case without a point of definition reads no point records
    f.set("LCKIND", "0 0 0 0 0 0 0 0");
    ASSERT_EQ(run.read(f.without("PTFLAG", 4)), 0) << run.log().back();
    EXPECT_EQ(run.d().LCSPEC(1), 0);
    EXPECT_EQ(run.d().PTFLAG(1, 1), 0);
    EXPECT_EQ(run.d().NPUSH(1), 1);

    // three pushover factors in the option record, none in the list: 0 stays
    f = build_file(Ctl());
    f.set("LCPRINT", "2 5 1.0 0 0.0 0.0 0 0 0 1 3").set("NPUSH", "0");
    ASSERT_EQ(run.read(f.without("PUSHF")), 0) << run.log().back();
    EXPECT_EQ(run.d().NPUSH(1), 0);
    EXPECT_EQ(run.d().LCPUSH(1), 1);

    // a combination whose pair list gives 0 reads no pairs
    f = build_file(Ctl());
    f.set("CBRF", "0.9 0.75 4").set("NCBLC", "0");
    ASSERT_EQ(run.read(f.without("CBLC")), 0) << run.log().back();
    EXPECT_EQ(run.d().NCBLC(1), 0);
    EXPECT_EQ(run.d().CBLC(1, 1), 0);

    // no load cases: only the first record of the section
    f = build_file(Ctl());
    const int after = f.at("NLC") + 1;
    const int next = f.titles()[3];
    f.set("NLC", "0 0 0 0 0");
    std::vector<std::string> lines = f.lines();
    lines.erase(lines.begin() + after, lines.begin() + next);
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    ASSERT_EQ(run.read(text), 0) << run.log().back();
    EXPECT_EQ(run.d().NLC, 0);
    EXPECT_EQ(run.d().NCOMB, 1);
}

/// Every named position of the case and combination records reads back the
/// value written at that position of its record: a file with a distinct
/// value in each position, read, and each value taken through its name.
TEST(InputSections, NamedPositionsReadTheirRecordPositions) {
    InputRun run;
    InpFile f = build_file(Ctl());
    f.set("NLC", "1 1 2 3 4");
    f.set("LCOPT", "91 92 2 1 7 16 17").set("LCREAL", "1.5E-5 2.5E-5 0.5 0.05");
    f.set("LCKIND", "4 12 3 1 95 96 1 1");
    f.set("LCPRINT", "1 5 1.0 1 0.25 0.125 1 0 1 1 1");
    f.set("CLOAD", "11 12 13 14 15 16 17 18 19");
    f.set("DLENT", "9 2 3 7 2 5 1.0 0 0.0");
    f.set("NCOMB", "1 1 2 6 0");
    f.set("CBOPT", "0 0 3 0 4 26 27").set("CBREAL", "3.5E-5 4.5E-5 0.75 0.025");
    f.set("CBRF", "0.9 0.75 1").set("CBPRINT", "2 4 1 0.5 0.375 1 0 1");
    ASSERT_EQ(run.read(f.text()), 0) << run.log().back();
    const InputData& d = run.d();
    const SolutionControls lc = d.case_solution(1), cb = d.comb_solution(1);
    // (what, the value through its name, the value written at its position)
    auto check = [](const char* what, double got, double want) { EXPECT_EQ(got, want) << what; };
    check("LCENV on", d.LCENV(kEnvOn), 1);
    check("LCENV print", d.LCENV(kEnvPrint), 2);
    check("LCENV interval", d.LCENV(kEnvInterval), 3);
    check("LCENV spare", d.LCENV(kEnvSpare), 4);
    check("case processors", lc.nproclim, 2);
    check("case static", lc.static_loading, 1);
    check("case cycles", lc.ncycles, 7);
    check("case cap iterations", lc.maxitcap, 16);
    check("case pile iterations", lc.maxitpile, 17);
    check("case cap tolerance", lc.tolcap, 1.5e-5);
    check("case pile tolerance", lc.tolpile, 2.5e-5);
    check("case load step", lc.dtload, 0.5);
    check("case minimum step", lc.dtminld, 0.05);
    check("case alternate tolerances", lc.alt_tolerances, 1);
    check("case alternate deflection", lc.alttold, 0.25);
    check("case alternate rotation", lc.alttolr, 0.125);
    check("case axial variation", lc.axial_variation, 1);
    check("case previous EI", lc.previous_ei, 1);
    check("case print", lc.print == PrintLevel::Heads, 1);
    check("case print interval", lc.iprnode, 5);
    check("load type", d.LCTYPE(1), 4);
    check("analysis mode", d.LCMODE(1), 12);
    check("stiffness report", d.LCKIND(1, kKindStiffReport), 3);
    check("stiffness diagonal", d.LCKIND(1, kKindStiffDiagonal), 1);
    check("axial distributed load", d.LCDLGAX(1), 1);
    check("load FX", d.CLOAD(1, 1, kLoadFX), 11);
    check("load FY", d.CLOAD(1, 1, kLoadFY), 12);
    check("load MZ", d.CLOAD(1, 1, kLoadMZ), 13);
    check("load FZ", d.CLOAD(1, 1, kLoadFZ), 14);
    check("load MY", d.CLOAD(1, 1, kLoadMY), 15);
    check("load MX", d.CLOAD(1, 1, kLoadMX), 16);
    check("load X", d.CLOAD(1, 1, kLoadX), 17);
    check("load Y", d.CLOAD(1, 1, kLoadY), 18);
    check("load Z", d.CLOAD(1, 1, kLoadZ), 19);
    check("entry number", d.DLENT(1, 1, kEntNumber), 9);
    check("entry axis", d.DLENT(1, 1, kEntAxis), 2);
    check("entry first group", d.DLENT(1, 1, kEntFirst), 3);
    check("entry last group", d.DLENT(1, 1, kEntLast), 7);
    check("entry step", d.DLENT(1, 1, kEntStep), 2);
    check("entry set Y", d.DLENT(1, 1, kEntSetY), 5);
    check("CBENV print", d.CBENV(kEnvPrint), 2);
    check("CBENV interval", d.CBENV(kEnvInterval), 6);
    check("comb processors", cb.nproclim, 3);
    check("comb static", cb.static_loading, 0);
    check("comb cycles", cb.ncycles, 4);
    check("comb cap iterations", cb.maxitcap, 26);
    check("comb pile iterations", cb.maxitpile, 27);
    check("comb cap tolerance", cb.tolcap, 3.5e-5);
    check("comb pile tolerance", cb.tolpile, 4.5e-5);
    check("comb load step", cb.dtload, 0.75);
    check("comb minimum step", cb.dtminld, 0.025);
    check("comb alternate tolerances", cb.alt_tolerances, 1);
    check("comb alternate deflection", cb.alttold, 0.5);
    check("comb alternate rotation", cb.alttolr, 0.375);
    check("comb axial variation", cb.axial_variation, 1);
    check("comb previous EI", cb.previous_ei, 1);
    check("comb print", cb.print == PrintLevel::AlongPiles, 1);
    check("comb print interval", cb.iprnode, 4);
    check("bending factor", d.CBRF(1, kRfBending), 0.9);
    check("shear factor", d.CBRF(1, kRfShear), 0.75);
}

/// The named columns of the group rows of both models and of a soil
/// layer's property row read the value written at their record position.
TEST(InputSections, NamedGroupAndSoilColumnsReadTheirRecordPositions) {
    InputRun run;
    InpFile f = build_file(Ctl());
    f.set("GRPINT", "1 4 3 5 6 7 8").set("GRPREAL", "11 12 13 14 15").set("GRPREAL2", "16 17 18 19");
    f.set("SOILROW", "21 22 23 24 25 26 27 28 29");
    ASSERT_EQ(run.read(f.text()), 0) << run.log().back();
    const WorkArrays& wk = run.rc().wk;
    const InputData& d = run.d();
    auto check = [](const char* what, double got, double want) { EXPECT_EQ(got, want) << what; };
    check("CONNECT", wk.GRPINT2(1, kG2Connect), 1);
    check("NO OF PILE", wk.GRPINT2(1, kG2Piles), 4);
    check("PILE PROP", wk.GRPINT2(1, kG2Property), 3);
    check("P-Y CURVE", wk.GRPINT2(1, kG2PyCurve), 5);
    check("L-S CURVE", wk.GRPINT2(1, kG2AxialCurve), 6);
    check("R-F-L SET", wk.GRPINT2(1, kG2DepthFactors), 7);
    check("generated curve", wk.GRPINT2(1, kG2GenAxial), 8);
    check("SPRING", wk.GRPREAL2(1, kG2Spring), 11);
    check("SPACING", wk.GRPREAL2(1, kG2Spacing), 12);
    check("P-FACTOR", wk.GRPREAL2(1, kG2PFactor), 13);
    check("Y-FACTOR", wk.GRPREAL2(1, kG2YFactor), 14);
    check("axial factor", wk.GRPREAL2(1, kG2AxialFactor), 15);
    check("VERT", wk.GRPREAL2(1, kG2X), 16);
    check("HOR", wk.GRPREAL2(1, kG2Y), 17);
    check("SLOPE", wk.GRPREAL2(1, kG2Slope), 18);
    check("GROUND", wk.GRPREAL2(1, kG2Ground), 19);
    check("unit weight", d.SOILTAB(1, 1, kSoilGamma), 21);
    check("cohesion", d.SOILTAB(1, 1, kSoilCohesion), 22);
    check("friction angle", d.SOILTAB(1, 1, kSoilPhi), 23);
    check("k", d.SOILTAB(1, 1, kSoilK), 24);
    check("Er", d.SOILTAB(1, 1, kSoilEr), 25);
    check("e50", d.SOILTAB(1, 1, kSoilE50), 26);
    check("RQD", d.SOILTAB(1, 1, kSoilRqd), 27);
    check("side friction", d.SOILTAB(1, 1, kSoilSideFriction), 28);
    check("tip resistance", d.SOILTAB(1, 1, kSoilTipResistance), 29);

    f = build_file(Ctl().set(2, 3));
    f.set("GRPINT", "1 2 3 4 5 6 7 8 9 10").set("GRPREAL", "11 12 13 14 15 16 17");
    f.set("GRPREAL2", "18 19 20 21 22 23 24");
    ASSERT_EQ(run.read(f.text()), 0) << run.log().back();
    check("CONN.Z-Z", wk.GRPINT3(1, kG3ConnectZ), 1);
    check("CONN.Y-Y", wk.GRPINT3(1, kG3ConnectY), 2);
    check("PILE PROP", wk.GRPINT3(1, kG3Property), 3);
    check("P-Y CURVE", wk.GRPINT3(1, kG3PyCurve), 4);
    check("L-S CURVE", wk.GRPINT3(1, kG3AxialCurve), 5);
    check("T-R CURVE", wk.GRPINT3(1, kG3TorsionCurve), 6);
    check("R-F-L SET", wk.GRPINT3(1, kG3DepthFactors), 7);
    check("spare", wk.GRPINT3(1, kG3Spare), 8);
    check("generated axial curve", wk.GRPINT3(1, kG3GenAxial), 9);
    check("generated torsional curve", wk.GRPINT3(1, kG3GenTorsion), 10);
    check("SPz", wk.GRPREAL3(1, kG3SpringZ), 11);
    check("SPy", wk.GRPREAL3(1, kG3SpringY), 12);
    check("P-FACTOR y", wk.GRPREAL3(1, kG3PFactorY), 13);
    check("Y-FACTOR y", wk.GRPREAL3(1, kG3YFactorY), 14);
    check("P-FACTOR z", wk.GRPREAL3(1, kG3PFactorZ), 15);
    check("Y-FACTOR z", wk.GRPREAL3(1, kG3YFactorZ), 16);
    check("FACT.AX.LD", wk.GRPREAL3(1, kG3AxialFactor), 17);
    check("CorX", wk.GRPREAL3(1, kG3X), 18);
    check("CorY", wk.GRPREAL3(1, kG3Y), 19);
    check("CorZ", wk.GRPREAL3(1, kG3Z), 20);
    check("ALPHA", wk.GRPREAL3(1, kG3Alpha), 21);
    check("BETA", wk.GRPREAL3(1, kG3Beta), 22);
    check("THETA", wk.GRPREAL3(1, kG3Theta), 23);
    check("GROUND", wk.GRPREAL3(1, kG3Ground), 24);
}

/// The named columns of a cross section's real values, top and bottom, and
/// of a nonlinear section's values read the value written at their record
/// position: a tapered elastic section and a nonlinear one whose every real
/// is distinct (100 + the column of XSR, 200 + that of XSN, as the records
/// lay them out).
TEST(InputSections, NamedSectionColumnsReadTheirRecordPositions) {
    InputRun run;
    InpFile f = build_file(Ctl());
    f.set("XSR1", "101 102 103 104 105 106 107 108");
    // the top's second record, then the two records of the bottom values
    f.set("XSR9", "109 110 111 112 113 114 115 116 117 118 138 1 140 142 1\n"
                  "119 120 121 122 123 124 125 126\n"
                  "127 128 129 130 131 132 133 134 135 136 139 141 143");
    f.set("AISC", "12 0 137 1 0 0");
    f.set("XS51", "301 310 311 312 314 315 316 317 338");
    f.set("XS52", "2 201 202 203 204 205 206 207 208 209 210");
    f.set("XS53", "211 212 213 214 215 216 0 0 0 0");
    f.set("XSNBAR", "0 0 0 0 1 217 218 219 220 221 1");
    f.set("XS56", "0 0 0 1 0 0 222 223 224 225");
    f.set("XSNSTR", "0 0 0 0 1 226 227 228 229 230");
    f.set("XS58", "1 0 0 231 232");
    f.set("XS59", "0 0 0 0 1 0 0 1 233 234 235 0 236 237 238 1");
    ASSERT_EQ(run.read(f.text()), 0) << run.log().back();
    const InputData& d = run.d();
    // (what, its column, the values written at the positions of its top
    // and of its bottom)
    struct Ends {
        const char* what;
        int col;
        double top, bottom;
    };
    const Ends elastic[] = {
        {"diameter", kXsDiameter, 101, 119},          {"internal diameter", kXsInnerDiameter, 102, 120},
        {"width", kXsWidth, 103, 121},                {"depth", kXsDepth, 104, 122},
        {"internal width", kXsInnerWidth, 105, 123},  {"internal depth", kXsInnerDepth, 106, 124},
        {"flange", kXsFlange, 107, 125},              {"web", kXsWeb, 108, 126},
        {"shear modulus", kXsShearModulus, 109, 127}, {"area", kXsArea, 110, 128},
        {"Iz", kXsIz, 111, 129},                      {"Iy", kXsIy, 112, 130},
        {"spare 13", kXsSpare1, 113, 131},            {"GJ", kXsGJ, 114, 132},
        {"moment about z", kXsMomentZ, 115, 133},     {"shear", kXsShear, 116, 134},
        {"modulus", kXsModulus, 117, 135},            {"spare 18", kXsSpare2, 118, 136},
        {"perimeter", kXsPerimeter, 138, 139},        {"moment about y", kXsMomentY, 140, 141},
        {"shear for y", kXsShearY, 142, 143},
    };
    for (const Ends& c : elastic) {
        EXPECT_EQ(d.XSR(1, c.col), c.top) << c.what;
        EXPECT_EQ(d.XSR(1, xs_bottom(c.col)), c.bottom) << c.what << " at the bottom";
    }
    EXPECT_EQ(d.XSR(1, kXsPipeWall), 137);
    EXPECT_EQ(xs_bottom(kXsPipeWall), 0) << "the pipe wall has no bottom column";
    EXPECT_EQ(d.XSMOM(1), 1);
    EXPECT_EQ(d.XSTAPER(1), 1);

    // a nonlinear section: its elastic values, equal at the bottom
    struct Col {
        const char* what;
        int col;
        double want;
    };
    const Col equivalent[] = {
        {"diameter", kXsDiameter, 301}, {"area", kXsArea, 310},         {"Iz", kXsIz, 311},
        {"Iy", kXsIy, 312},             {"GJ", kXsGJ, 314},             {"moment", kXsMomentZ, 315},
        {"shear", kXsShear, 316},       {"modulus", kXsModulus, 317},   {"perimeter", kXsPerimeter, 338},
    };
    for (const Col& c : equivalent) {
        EXPECT_EQ(d.XSR(2, c.col), c.want) << c.what;
        EXPECT_EQ(d.XSR(2, xs_bottom(c.col)), c.want) << c.what << " at the bottom";
    }
    for (int c : {kXsMomentY, kXsShearY}) {  // no second direction
        EXPECT_EQ(d.XSR(2, c), 0.0) << c;
        EXPECT_EQ(d.XSR(2, xs_bottom(c)), 0.0) << c;
    }
    const Col nonlinear[] = {
        {"width", kXnWidth, 201},
        {"depth", kXnDepth, 202},
        {"diameter", kXnDiameter, 203},
        {"void", kXnVoid, 204},
        {"chamfer", kXnChamfer, 205},
        {"web", kXnWeb, 206},
        {"flange", kXnFlange, 207},
        {"casing diameter", kXnCasingDiameter, 208},
        {"casing thickness", kXnCasingThickness, 209},
        {"steel diameter", kXnSteelDiameter, 210},
        {"steel thickness", kXnSteelThickness, 211},
        {"CONCRETE FC", kXnConcreteFc, 212},
        {"ES CASING", kXnCasingEs, 213},
        {"FY CASING", kXnCasingFy, 214},
        {"ES STEEL", kXnSteelEs, 215},
        {"FY STEEL", kXnSteelFy, 216},
        {"AREA REINFORCEMENT", kXnBarArea, 217},
        {"DIAMETER REINF.", kXnBarDiameter, 218},
        {"bar cover", kXnBarCover, 219},
        {"ES REINFORCEMENT", kXnBarEs, 220},
        {"FY REINFORCEMENT", kXnBarFy, 221},
        {"AREA TRANSV. REINF.", kXnTransArea, 222},
        {"DIAMETER TR. REINF.", kXnTransDiameter, 223},
        {"SPACING TR. REINF.", kXnTransSpacing, 224},
        {"FY TRANSV. REINF.", kXnTransFy, 225},
        {"AREA STRAND", kXnStrandArea, 226},
        {"DIAMETER STRAND", kXnStrandDiameter, 227},
        {"strand cover", kXnStrandCover, 228},
        {"FU STRAND", kXnStrandFu, 229},
        {"FORCE AFTER LOSSES", kXnForceAfterLosses, 230},
        {"spare 31", kXnSpare1, 231},
        {"spare 32", kXnSpare2, 232},
        {"spare 33", kXnSpare3, 233},
        {"ESH", kXnEsh, 234},
        {"ESU", kXnEsu, 235},
        {"FU/FY", kXnFuFy, 236},
        {"INITIAL PRESS. FORCE", kXnInitialPrestress, 236},
        {"FRACT. PRESS. LOSSES", kXnLossFraction, 237},
        {"ES STRAND", kXnStrandEs, 238},
    };
    for (const Col& c : nonlinear) EXPECT_EQ(d.XSN(2, c.col), c.want) << c.what;
}

TEST(InputSections, ListEdgeCases) {
    InputRun run;
    // a property without section ranges still starts its first range at 0
    InpFile f = build_file(Ctl());
    f.set("NSEG", "1 0");
    ASSERT_EQ(run.read(f.without("PPRANGE")), 0) << run.log().back();
    EXPECT_EQ(run.d().NSEG(1), 0);
    EXPECT_EQ(run.d().PPFROM(1, 1), 0.0);
    EXPECT_EQ(run.d().NSECT, 2);
    // a negative count reads no range either and is kept as no range, so
    // no table is ever indexed by it
    f.set("NSEG", "1 -1");
    ASSERT_EQ(run.read(f.without("PPRANGE")), 0) << run.log().back();
    EXPECT_EQ(run.d().NSEG(1), 0);
    EXPECT_EQ(run.d().NSECT, 2);

    // an unquoted section name ends at its first blank
    f = build_file(Ctl());
    f.set("XSNAME", "PIPE SECTION 24");
    ASSERT_EQ(run.read(f.text()), 0);
    EXPECT_EQ(run.d().XSNAME(1), "PIPE" + std::string(76, ' '));

    // no values per row, or a negative number of them, read each row as an
    // empty record
    for (const char* counts : {"2 0", "2 -3"}) {
        f = build_file(Ctl());
        f.set("LAYNPT", counts).set("SOILROW", "THESE WORDS ARE SKIPPED");
        ASSERT_EQ(run.read(f.text()), 0) << run.log().back();
        EXPECT_EQ(run.d().LAYNV(1), counts[2] == '-' ? -3 : 0);
        EXPECT_EQ(run.d().SOILTAB(1, 1, 1), 0.0);
        EXPECT_EQ(run.d().NLSGRP, 1);
    }

    // no soil layers: the count only
    f = build_file(Ctl());
    f.set("NLAYER", "0");
    ASSERT_EQ(run.read(f.without("LTYPE", 5)), 0) << run.log().back();
    EXPECT_EQ(run.d().NLAYER, 0);

    // a printed curve with no deflections is followed by the next curve
    f = build_file(Ctl().set(12, 1));
    f.set("NPYPRT", "2").set("PYPNPT", "0").set("PYPDEF", "2 20.0\n1\n0.7");
    ASSERT_EQ(run.read(f.text()), 0) << run.log().back();
    EXPECT_EQ(run.d().PYPGRP(2), 2);
    EXPECT_DOUBLE_EQ(run.d().PYPDEP(2), 20.0);
    EXPECT_DOUBLE_EQ(run.d().PYPDEF(2, 1), 0.7);
    EXPECT_EQ(run.d().PYPDEF(1, 1), 0.0);

    // a user axial point "150 0.2" is a load of 150 at a displacement of 0.2
    ASSERT_EQ(run.read(build_file(Ctl().set(6, 1)).text()), 0);
    EXPECT_DOUBLE_EQ(run.d().UAXP(1, 2), 150.0);
    EXPECT_DOUBLE_EQ(run.d().UAXD(1, 2), 0.2);

    // the second list of plot deflections alone
    f = build_file(Ctl().set(23, 1));
    f.set("PLTOPT", "10 0 1");
    ASSERT_EQ(run.read(f.without("PLTNPA", 2)), 0) << run.log().back();
    EXPECT_EQ(run.d().PLTNPA, 0);
    EXPECT_EQ(run.d().PLTYA(1), 0.0);
    EXPECT_EQ(run.d().PLTNPB, 1);
    EXPECT_DOUBLE_EQ(run.d().PLTYB(1), 1.0);
    f.set("PLTNPB", "3").set("PLTYB", "0.1\n0.2\n0.3");
    ASSERT_EQ(run.read(f.without("PLTNPA", 2)), 0) << run.log().back();
    EXPECT_DOUBLE_EQ(run.d().PLTYB(3), 0.3);

    // the first integer of a moment-curvature count record is replaced
    f = build_file(Ctl());
    f.set("MCNPT", "7 2");
    ASSERT_EQ(run.read(f.text()), 0);
    EXPECT_EQ(run.d().MCNPT(1, 1), 2);
}

TEST(InputSections, SoilMovementProfileCleared) {
    InputRun run;
    ASSERT_EQ(run.read(build_file(Ctl().set(22, 1)).text()), 0);
    ASSERT_EQ(run.d().NJ2PT, 2);
    EXPECT_DOUBLE_EQ(run.d().J2MYC(1), 1.5);
    EXPECT_DOUBLE_EQ(run.d().J2MZ0(2), 0.2);
    // the next run of the process switches the section off
    ASSERT_EQ(run.read(build_file(Ctl()).text()), 0);
    EXPECT_EQ(run.d().NJ2PT, 0);
    EXPECT_EQ(run.d().J2DEP(1), 0.0);
}

TEST(InputSections, NonlinearSectionFamilies) {
    InputRun run;
    // non-symmetric sections, three-dimensional: slot 0, two indices, two axes
    ASSERT_EQ(run.read(build_file(Ctl::all_on()).text()), 0) << run.log().back();
    const InputData& d = run.d();
    EXPECT_EQ(d.NLAID(1, 1), 1);
    EXPECT_EQ(d.NLANC(1, 2), 1);
    EXPECT_DOUBLE_EQ(d.NLAR1(1, 1, 1), 100.0);
    EXPECT_DOUBLE_EQ(d.NLAR2(1, 2, 1), 200.0);
    EXPECT_DOUBLE_EQ(d.NLAM(1, 1, 1, 0), -3.0e7);
    EXPECT_EQ(d.NLAK(1, 1, 1, 0), 0.0);
    EXPECT_DOUBLE_EQ(d.NLAM(1, 2, 1, 2), 2.0e7);
    EXPECT_EQ(d.NLBI1(1, 2, 1), 2);
    EXPECT_EQ(d.NLBI2(1, 2, 1), 3);
    EXPECT_DOUBLE_EQ(d.NLBK(1, 2, 1, 2), 5.0e-4);
    // symmetric, two-dimensional: no slot 0, one index, one axis
    ASSERT_EQ(run.read(build_file(Ctl()).text()), 0) << run.log().back();
    EXPECT_EQ(d.NLAM(1, 1, 1, 0), 0.0);
    EXPECT_EQ(d.NLBI1(1, 1, 1), 2);
    EXPECT_EQ(d.NLBI2(1, 1, 1), 0);
    EXPECT_EQ(d.NLAID(1, 2), 0);
    EXPECT_EQ(d.NLANC(1, 2), 0);
    EXPECT_EQ(d.NLBNPT(1, 1, 1), 2);
}

TEST(InputSections, SlashLeavesItemsUnchanged) {
    InputRun run;
    InpFile f = build_file(Ctl());
    f.set("CAP", "7.0 8.0 / 9.0 10.0");
    f.set("PPINC", "50 /");
    ASSERT_EQ(run.read(f.text()), 0) << run.log().back();
    EXPECT_DOUBLE_EQ(run.d().CAPWZ, 8.0);
    EXPECT_EQ(run.d().CAPTX, 0.0);
    EXPECT_EQ(run.d().CAPDEQ, 0.0);
    EXPECT_EQ(run.d().PPLEN(1), 0.0);
    EXPECT_EQ(run.d().PPINC(1), 50);
}

TEST(InputSections, ReductionFactorsSetToOne) {
    InputRun run;
    WorkArrays& wk = run.rc().wk;
    wk.PFAC(1) = wk.YFACS(2501) = 0.25;
    run.d().k.PI = 3.141592653589793;
    ASSERT_EQ(run.read(build_file(Ctl()).text()), 0);
    for (auto* a : {&wk.PFAC, &wk.YFAC, &wk.PFACZ, &wk.YFACZ, &wk.PFACS, &wk.YFACS}) {
        EXPECT_EQ((*a)(1), 1.0);
        EXPECT_EQ((*a)(2501), 1.0);
    }
    // pi as the single-precision 3.14159, whatever an earlier run stored
    EXPECT_EQ(run.d().k.PI, static_cast<double>(3.14159f));
}

}  // namespace
}  // namespace tolve
