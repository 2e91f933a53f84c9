// Input data files that cannot be read to their end: each ends the read with
// status 37 and three lines on the runtime file that name the section, the
// line, what was expected and what was found.  None may crash or write a
// table out of bounds (the sanitizer build runs the same table).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "frame/stages.h"
#include "input/readinp.h"
#include "input_support.h"

namespace tolve {
namespace {

using test::build_file;
using test::Ctl;
using test::InpFile;
using test::InputRun;

std::string line_label(int line) {
    char buf[32];
    // The text takes at most 22 characters even for the widest int, so the 32-byte buffer never
    // cuts it.
    std::snprintf(buf, sizeof buf, "     LINE%6d: ", line);
    return buf;
}

// Drops trailing blanks only. For a string that is empty or all blanks the search returns npos,
// and npos + 1 wraps to 0, so erase(0) empties the string.
std::string trimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

/// The three explanation lines at the end of the runtime file.
struct Explanation {
    // Both hold a whole line of the file, with its margin and its label, so the tests compare
    // complete lines and not just the message words.
    std::string section, line;
};

// Takes the explanation from the end of the runtime file, so it also checks that nothing was
// logged after it. Asking for the log closes all units of the run first, which puts buffered text
// on disk. The same run object can still be used again, because its next read opens the files
// anew.
Explanation explanation(InputRun& run) {
    const std::vector<std::string> log = run.log();
    EXPECT_GE(log.size(), 3u);
    // The expectation above does not stop the function. Without this return, log.size() - 3 would
    // wrap to a huge index for a log of fewer than three lines. The empty strings returned make
    // the caller's comparisons fail instead.
    if (log.size() < 3) return {};
    EXPECT_EQ(log[log.size() - 3], "     **** INPUT ERROR ****");
    return {log[log.size() - 2], log[log.size() - 1]};
}

// With no title line read yet, the reader has no section to name and reports its own heading for
// the run titles. The line named is the one it was waiting for, 1, although the file has no lines
// at all.
TEST(InputBadFile, EmptyFile) {
    InputRun run;
    EXPECT_EQ(run.read(""), kStatusInput);
    const Explanation e = explanation(run);
    EXPECT_EQ(e.section, "     SECTION: * TITLE AND VERSION");
    EXPECT_EQ(e.line, line_label(1) + "EXPECTED THE FIRST RUN TITLE, FOUND THE END OF THE FILE");
}

TEST(InputBadFile, TruncatedAnywhere) {
    // every proper prefix of a file with every section switched on
    for (const Ctl& ctl : {Ctl::all_on(), Ctl()}) {
        // The two control records give two shapes of file: three-dimensional with the optional
        // sections, and two-dimensional without them. Both are needed, since the group section has
        // different records in the two shapes.
        const InpFile f = build_file(ctl);
        const int n = static_cast<int>(f.lines().size());
        InputRun run;
        for (int cut = 0; cut < n; ++cut) {
            SCOPED_TRACE("file cut after line " + std::to_string(cut));
            ASSERT_EQ(run.read(f.first(cut)), kStatusInput);
            std::string section = "* TITLE AND VERSION";
            // Title positions were stored in file order, so the last one below the cut wins. A
            // title at the cut itself is not in the file: with cut = 2 the S01 title is missing
            // and the section is still the run-title heading.
            for (int t : f.titles())
                if (t < cut) section = trimmed(f.lines()[t]);
            const Explanation e = explanation(run);
            EXPECT_EQ(e.section, "     SECTION: " + section);
            // A result of 0 from rfind with start 0 means the line begins with this text. What was
            // expected differs from record to record, so only the label, the first word and the
            // ending are fixed here.
            EXPECT_EQ(e.line.rfind(line_label(cut + 1) + "EXPECTED ", 0), 0u) << e.line;
            EXPECT_NE(e.line.find(", FOUND THE END OF THE FILE"), std::string::npos) << e.line;
            const bool at_title = std::find(f.titles().begin(), f.titles().end(), cut) != f.titles().end();
            // The comparison works in both directions: the title wording must appear when the
            // missing line is a title, and must not appear when it is a data line.
            EXPECT_EQ(e.line.find("EXPECTED THE TITLE LINE OF THE SECTION") != std::string::npos, at_title)
                << e.line;
        }
        // The uncut file has to read without error; otherwise a fault in the built file could pass
        // for an effect of the cut.
        ASSERT_EQ(run.read(f.text()), 0);
    }
}

// Each case breaks one record of a good file. Besides plain words, it covers text that a C
// conversion would accept, such as NaN and Inf, an exponent without digits, a fraction where an
// integer belongs, an integer too large for 32 bits, and a repeat count of zero.
TEST(InputBadFile, ValuesThatAreNotNumbers) {
    struct Case {
        // The name given to the record in build_file, not its text. It selects the line to replace
        // and also yields the line number expected in the message.
        const char* line;
        const char* replacement;
        const char* section;
        // The message after the line label. The item number counts values within the record from
        // 1.
        const char* said;
    } cases[] = {
        {"NLC", "abc 1 0 0 0", "S03 LOAD CASES", "EXPECTED AN INTEGER (ITEM 1 OF THE RECORD), FOUND 'abc'"},
        {"CAP", "1.0 x 3.0 4.0 5.0 0", "S02 PILE CAP", "EXPECTED A REAL NUMBER (ITEM 2 OF THE RECORD), FOUND 'x'"},
        {"SOILROW", "50.0 NaN 0.0 30.0 0.0 0.02 0.0 350.0 3600.0", "S10 SOIL LAYERS",
         "EXPECTED A REAL NUMBER (ITEM 2 OF THE RECORD), FOUND 'NaN'"},
        {"CLOAD", "1 2 Inf 4 5 6 7 8 9", "S03 LOAD CASES", "EXPECTED A REAL NUMBER (ITEM 3 OF THE RECORD), FOUND 'Inf'"},
        {"J2ROW", "5.0 -Infinity 0.5", "S21 SOIL MOVEMENT PROFILE",
         "EXPECTED A REAL NUMBER (ITEM 2 OF THE RECORD), FOUND '-Infinity'"},
        {"CONTROL", "1 2.5 0 0 1 1 1 3 1 1 0 1 0 0 0 0 0 0 0 0 1 1 1 0", "S01 CONTROL DATA",
         "EXPECTED AN INTEGER (ITEM 2 OF THE RECORD), FOUND '2.5'"},
        {"NSECT", "99999999999", "S09 CROSS SECTIONS", "EXPECTED AN INTEGER (ITEM 1 OF THE RECORD), FOUND '99999999999'"},
        {"SETDLN", "two", "S05 SETS OF DISTRIBUTED LOAD", "EXPECTED AN INTEGER (ITEM 1 OF THE RECORD), FOUND 'two'"},
        {"PYPOINT", "0.0 1.0E", "S12 INPUT P-Y CURVES", "EXPECTED A REAL NUMBER (ITEM 2 OF THE RECORD), FOUND '1.0E'"},
        {"PTFLAG", "1 1 1 1 1 ONE", "S03 LOAD CASES", "EXPECTED AN INTEGER (ITEM 6 OF THE RECORD), FOUND 'ONE'"},
        {"XS59", "0 0 0 0 1 0 0 1 0.01 0.02 0.12 0 1.4 0.0 0.0 YES", "S09 CROSS SECTIONS",
         "EXPECTED AN INTEGER (ITEM 16 OF THE RECORD), FOUND 'YES'"},
        {"NPUSH", "0*1", "S03 LOAD CASES",
         "EXPECTED A POSITIVE REPEAT COUNT (ITEM 1 OF THE RECORD), FOUND '0*'"},
        {"PLTOPT", "10 'A' 1", "S22 PLOT DATA FILE OPTIONS", "EXPECTED AN INTEGER (ITEM 2 OF THE RECORD), FOUND 'A'"},
    };
    // All optional sections are needed here, because cases such as PYPOINT, J2ROW and PLTOPT name
    // lines that exist only when their section is switched on.
    const InpFile f = build_file(Ctl::all_on());
    InputRun run;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The replacement is made in a copy, so the file f stays good and one case cannot affect
        // the next.
        ASSERT_EQ(run.read(f.with(c.line, c.replacement)), kStatusInput);
        const Explanation e = explanation(run);
        EXPECT_EQ(e.section, std::string("     SECTION: ") + c.section);
        // Marks are zero-based positions and the message counts from 1, hence the + 1. Of lines
        // sharing a name, the first is the one marked.
        EXPECT_EQ(e.line, line_label(f.at(c.line) + 1) + c.said);
    }
}

// Each replacement holds its capacity plus one, as the expected FOUND number is computed from cap:
// NLC has cap 100, its record starts with 101, and the message must end in "AT MOST 100, FOUND
// 101".
TEST(InputBadFile, CountsOneAboveTheirCapacity) {
    struct Case {
        const char* line;
        const char* replacement;
        const char* section;
        // The words that follow "A COUNT " in the message. They can differ from the line's name:
        // the LAYNPT record carries both LAYNPT and LAYNV, and the nonlinear curve blocks say only
        // "OF CURVES" or "OF POINTS".
        const char* count;
        int cap;
    } cases[] = {
        {"NLC", "101 1 0 0 0", "S03", "NLC", 100},
        {"NCLOAD", "101", "S03", "NCLOAD", 100},
        {"NDLENT", "101", "S03", "NDLENT", 100},
        {"NSTLEV", "26", "S03", "NSTLEV", 25},
        {"NPUSH", "26", "S03", "NPUSH", 25},
        {"NSMENT", "101", "S03", "NSMENT", 100},
        {"NCOMB", "101 1 0 0 0", "S04", "NCOMB", 100},
        {"NCBLC", "101", "S04", "NCBLC", 100},
        {"NDLSET", "2501", "S05", "NDLSET", 2500},
        {"SETDLN", "202", "S05", "SETDLN", 201},
        {"NSMSET", "2501", "S06", "NSMSET", 2500},
        {"SETSMN", "202", "S06", "SETSMN", 201},
        {"NGRP3", "2501", "S07", "NGRP3", 2500},
        {"NPTYP", "51", "S08", "NPTYP", 50},
        {"NSEG", "1 21", "S08", "NSEG", 20},
        {"NSECT", "101", "S09", "NSECT", 100},
        {"XSNBAR", "0 0 0 0 101 1.0 1.128 3.0 29.0E6 60000.0 1", "S09", "XSNBAR", 100},
        {"XSNSTR", "0 0 0 0 101 0.15 0.5 2.0 270000.0 20000.0", "S09", "XSNSTR", 100},
        {"XS58", "101 0 0 0.0 0.0", "S09", "OF LIST VALUES", 100},
        {"NLAYER", "21", "S10", "NLAYER", 20},
        {"LAYNPT", "3 9", "S10", "LAYNPT", 2},
        {"LAYNPT", "2 11", "S10", "LAYNV", 10},
        {"NPYPRT", "51", "S11", "NPYPRT", 50},
        {"PYPNPT", "26", "S11", "PYPNPT", 25},
        {"NPYSET", "51", "S12", "NPYSET", 50},
        {"PYNCRV", "1 21", "S12", "PYNCRV", 20},
        {"PYNPT", "50", "S12", "PYNPT", 49},
        {"NLSGRP", "2502", "S13", "NLSGRP", 2501},
        {"NTRGRP", "2502", "S14", "NTRGRP", 2501},
        {"NAXCRV", "51", "S15", "NAXCRV", 50},
        {"UAXNPT", "1 51", "S15", "UAXNPT", 50},
        {"NTRCRV", "51", "S16", "NTRCRV", 50},
        {"UTRNPT", "1 51", "S16", "UTRNPT", 50},
        {"NMCSET", "151", "S17", "NMCSET", 150},
        {"MCNCRV", "1 26", "S17", "MCNCRV", 25},
        {"MCNPT", "0 400", "S17", "MCNPT", 399},
        {"NNLA", "101", "S18", "NNLA", 100},
        {"NCA", "1 26", "S18", "OF CURVES", 25},
        {"NPTAY", "1 400", "S18", "OF POINTS", 399},
        {"NNLB", "101", "S19", "NNLB", 100},
        {"NCBY", "1 26", "S19", "OF CURVES", 25},
        {"NPTB", "1 400", "S19", "OF POINTS", 399},
        {"NJ1SET", "101", "S20", "NJ1SET", 100},
        {"J1NPT", "1 51", "S20", "J1NPT", 50},
        {"NJ2PT", "26", "S21", "NJ2PT", 25},
        {"PLTNPA", "26", "S22", "PLTNPA", 25},
        {"PLTNPB", "26", "S22", "PLTNPB", 25},
    };
    const InpFile f = build_file(Ctl::all_on());
    InputRun run;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " -> " + c.replacement);
        ASSERT_EQ(run.read(f.with(c.line, c.replacement)), kStatusInput);
        const Explanation e = explanation(run);
        // The table gives just the section's number, such as "S03", so only the start of the title
        // line is compared.
        EXPECT_EQ(e.section.rfind(std::string("     SECTION: ") + c.section, 0), 0u) << e.section;
        EXPECT_EQ(e.line, line_label(f.at(c.line) + 1) + "EXPECTED A COUNT " + c.count + " OF AT MOST " +
                              std::to_string(c.cap) + ", FOUND " + std::to_string(c.cap + 1));
    }
    // the two-dimensional group count
    const InpFile f2 = build_file(Ctl());
    // NGRP2 is written only for a two-dimensional model, which the default control record gives,
    // so it cannot be tested with the file used by the table.
    ASSERT_EQ(run.read(f2.with("NGRP2", "2501")), kStatusInput);
    EXPECT_EQ(explanation(run).line,
              line_label(f2.at("NGRP2") + 1) + "EXPECTED A COUNT NGRP2 OF AT MOST 2500, FOUND 2501");
    // more increments than the node tables of a pile hold
    ASSERT_EQ(run.read(f2.with("PPINC", "201 40.0 1")), kStatusInput);
    EXPECT_EQ(explanation(run).line, line_label(f2.at("PPINC") + 1) +
                                         "EXPECTED A NUMBER OF PILE INCREMENTS PPINC OF AT MOST 200, FOUND 201");
}

TEST(InputBadFile, SoilLayerCountsBelowZeroReadNothing) {
    // A count of rows or of values per row of zero or less reads nothing,
    // as every count of the input does (the echo names what the layer's
    // criterion then lacks); a count beyond the rows and values a layer
    // holds is refused where it stands.
    struct Case {
        const char* counts;
        int rows_read;  // rows of values
        // With "2 -3" there are two rows of no values, and the reader still passes over one line
        // for each. With "-2 9" there are no rows, so no line is passed over.
        int skipped;    // rows of no values: one line skipped each
    } reads[] = {
        {"2 -3", 0, 2},
        {"2 -2147483647", 0, 2},
        {"-2 9", 0, 0},
        {"-1 -1", 0, 0},
        {"0 9", 0, 0},
    };
    InputRun run;
    for (const Case& c : reads) {
        SCOPED_TRACE(c.counts);
        InpFile f = build_file(Ctl());
        // Words stand in for the first row of numbers. If the reader tried to take a value from
        // that line, the read would fail, so a status of 0 shows that it was skipped.
        f.set("LAYNPT", c.counts).set("SOILROW", "THESE WORDS ARE SKIPPED");
        // The file must match what the reader consumes. Where no rows are skipped, both soil rows
        // are removed, or the next section title would be looked for on a row of soil values.
        const std::string text = c.skipped == 2 ? f.text() : f.without("SOILROW", 2);
        ASSERT_EQ(run.read(text), 0) << run.log().back();
        int rows = 0, nv = 0;
        // The expected counts come from the same string that was put in the file, so the case does
        // not state them twice.
        std::sscanf(c.counts, "%d %d", &rows, &nv);
        EXPECT_EQ(run.d().LAYNPT(1), rows);  // kept as read
        EXPECT_EQ(run.d().LAYNV(1), nv);
        EXPECT_EQ(run.d().SOILTAB(1, 1, 1), 0.0);
        EXPECT_EQ(run.d().NLSGRP, 1);  // the next section read in its place
    }
    struct Refused {
        const char* counts;
        const char* said;
    } refused[] = {
        {"2 11", "EXPECTED A COUNT LAYNV OF AT MOST 10, FOUND 11"},
        {"3 9", "EXPECTED A COUNT LAYNPT OF AT MOST 2, FOUND 3"},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.counts);
        InpFile f = build_file(Ctl());
        f.set("LAYNPT", c.counts);
        ASSERT_EQ(run.read(f.text()), kStatusInput);
        const Explanation e = explanation(run);
        EXPECT_EQ(e.section, "     SECTION: S10 SOIL LAYERS");
        EXPECT_EQ(e.line, line_label(f.at("LAYNPT") + 1) + c.said);
    }
}

TEST(InputBadFile, ValuesBeyondTheirBounds) {
    // counts that set a loop or a table's length, and reals whose conversion
    // or first use would overflow
    struct Case {
        const char* line;
        const char* replacement;
        // Chooses the base file. The seven-item GRPINT record fits only the two-dimensional file,
        // while PLTOPT and PYPGRP exist only when their optional sections are on.
        bool all_on;
        // The reals are printed from the converted value, not copied from the input: 1.7E308 in
        // the file is reported as 1.7E+308.
        const char* said;
    } cases[] = {
        // the echo prints the count in I5
        {"GRPINT", "2 100000 1 0 0 0 1", false,
         "EXPECTED A NUMBER OF PILES OF THE ROW OF AT MOST 99999, FOUND 100000"},
        {"GRPINT", "2 2147483647 1 0 0 0 1", false,
         "EXPECTED A NUMBER OF PILES OF THE ROW OF AT MOST 99999, FOUND 2147483647"},
        {"GRPINT", "2 -1 1 0 0 0 1", false, "EXPECTED A NUMBER OF PILES OF THE ROW OF AT LEAST 1, FOUND -1"},
        {"PPINC", "0 40.0 1", false, "EXPECTED A NUMBER OF PILE INCREMENTS PPINC OF AT LEAST 5, FOUND 0"},
        {"PPINC", "1 40.0 1", false, "EXPECTED A NUMBER OF PILE INCREMENTS PPINC OF AT LEAST 5, FOUND 1"},
        {"PLTOPT", "100000000 1 1", true,
         "EXPECTED A NUMBER OF PLOT INCREMENTS PLTNINC OF AT MOST 200, FOUND 100000000"},
        {"GRPREAL", "0.0 1.7E308 1.0 1.0 1.0", false,
         "EXPECTED A REAL NUMBER OF MAGNITUDE AT MOST 1.0E+20 (ITEM 2 OF THE RECORD), FOUND 1.7E+308"},
        {"CLOAD", "1 2 3 4 5 -1E300 7 8 9", true,
         "EXPECTED A REAL NUMBER OF MAGNITUDE AT MOST 1.0E+20 (ITEM 6 OF THE RECORD), FOUND -1E+300"},
        // numbers the echo prints in I8 before it looks them up
        {"PYPGRP", "100000 10.0", true, "EXPECTED A PILE GROUP NUMBER OF AT MOST 99999, FOUND 100000"},
        {"PPRANGE", "0.0 40.0 -10000", false, "EXPECTED A CROSS SECTION NUMBER OF AT LEAST -9999, FOUND -10000"},
        {"DLENT", "1 1 1 1 1 100000 1.0 0 0.0", false,
         "EXPECTED A PILE GROUP, STEP OR SET NUMBER (ITEM 6) OF AT MOST 99999, FOUND 100000"},
        {"SMENT", "1 1 1 1 1 1 1.0 -2147483647 0.0", true,
         "EXPECTED A PILE GROUP, STEP OR SET NUMBER (ITEM 8) OF AT LEAST -9999, FOUND -2147483647"},
    };
    InputRun run;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " -> " + c.replacement);
        const InpFile f = build_file(c.all_on ? Ctl::all_on() : Ctl());
        ASSERT_EQ(run.read(f.with(c.line, c.replacement)), kStatusInput);
        EXPECT_EQ(explanation(run).line, line_label(f.at(c.line) + 1) + c.said);
    }
    // at the bounds the file reads
    const InpFile f = build_file(Ctl());
    // These reads show that the limits themselves are allowed, for reals in both signs. They also
    // show that the reader checks only the range of a reference: cross section 99999 is accepted
    // although the file defines two sections.
    ASSERT_EQ(run.read(f.with("GRPINT", "2 99999 1 0 0 0 1")), 0);
    ASSERT_EQ(run.read(f.with("PPINC", "5 40.0 1")), 0);
    ASSERT_EQ(run.read(f.with("GRPREAL", "0.0 1.0E20 1.0 1.0 -1.0E20")), 0);
    ASSERT_EQ(run.read(f.with("PPRANGE", "0.0 40.0 99999")), 0);
    ASSERT_EQ(run.read(f.with("DLENT", "1 1 -9999 99999 -9999 99999 1.0 -9999 0.0")), 0);
    ASSERT_EQ(run.read(build_file(Ctl::all_on()).with("PYPGRP", "-9999 10.0")), 0);
    // a user-defined EI section (type 10) prints its two set numbers in I5;
    // another section's fields are not looked at
    for (int type : {10, 2}) {
        InpFile g = build_file(Ctl::all_on());
        // The first item of this record is the section type. Both passes put the same oversized
        // number in item 4 of XS59, so the type alone decides whether the file is refused.
        g.set("XS52", std::to_string(type) + " 0.0 0.0 36.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0");
        g.set("XS59", "0 0 1 123456 1 0 0 1 0.01 0.02 0.12 0 1.4 0.0 0.0 1");
        SCOPED_TRACE(type);
        ASSERT_EQ(run.read(g.text()), type == 10 ? kStatusInput : 0);
        // Type 2 reads to the end and leaves no explanation to compare.
        if (type != 10) continue;
        EXPECT_EQ(explanation(run).line, line_label(g.at("XS59") + 1) +
                                                 "EXPECTED A MOMENT-CURVATURE SET NUMBER (ITEM 4) OF AT MOST 99999, "
                                                 "FOUND 123456");
    }
}

TEST(InputBadFile, ARealBeyondItsBoundIsNamedOnItsOwnLine) {
    // a record may go on over several lines: the message names the line the
    // value stands on (it used to name the record's last line), and the
    // first such value when there are more
    struct Case {
        const char* replacement;
        // In the case with a blank line, that line supplies no item but still counts as a line, so
        // item 5 stands at offset 2. The repeat 2*5E25 fills items 5 and 6, and the first of them
        // is named.
        int line;  // from the record's first line, 0
        const char* found;
    } cases[] = {
        {"1 6E21 3\n4 5 6\n7 8 9", 0, "(ITEM 2 OF THE RECORD), FOUND 6E+21"},
        {"1 2 3\n4 5 -6E21\n7 8 9", 1, "(ITEM 6 OF THE RECORD), FOUND -6E+21"},
        {"1 2 3\n4 5 6\n7 8 6E21", 2, "(ITEM 9 OF THE RECORD), FOUND 6E+21"},
        {"1 2\n\n3 4 2*5E25 7 8 9", 2, "(ITEM 5 OF THE RECORD), FOUND 5E+25"},
        {"1 2 3\n4 7E21 6\n7 8E21 9", 1, "(ITEM 5 OF THE RECORD), FOUND 7E+21"},
    };
    InputRun run;
    const InpFile f = build_file(Ctl::all_on());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replacement);
        ASSERT_EQ(run.read(f.with("CLOAD", c.replacement)), kStatusInput);
        // The replacement is one entry of the built file but holds line breaks, so it becomes
        // several lines on disk. The lines before it do not move, so the record's first line plus
        // the offset is the true line number.
        EXPECT_EQ(explanation(run).line, line_label(f.at("CLOAD") + 1 + c.line) +
                                             "EXPECTED A REAL NUMBER OF MAGNITUDE AT MOST 1.0E+20 " + c.found);
    }
}

TEST(InputBadFile, ACountOrNumberBeyondItsBoundIsNamedOnItsOwnLine) {
    // the same for the counts and numbers checked once a record is read:
    // the line the value stands on, not the record's last line
    struct Case {
        const char* record;
        const char* replacement;
        bool all_on;
        // In the DLENT case three items stand on the first line and three on the second, so item 6
        // is at offset 1, while the record ends at offset 2. A message naming the last line read
        // would fail here.
        int line;  // from the record's first line, 0
        const char* said;
    } cases[] = {
        {"GRPINT", "2 100000\n1 0 0 0 1", false, 0,
         "EXPECTED A NUMBER OF PILES OF THE ROW OF AT MOST 99999, FOUND 100000"},
        {"PPINC", "0\n40.0\n1", false, 0, "EXPECTED A NUMBER OF PILE INCREMENTS PPINC OF AT LEAST 5, FOUND 0"},
        {"DLENT", "1 1 1\n1 1 100000\n1.0 0 0.0", false, 1,
         "EXPECTED A PILE GROUP, STEP OR SET NUMBER (ITEM 6) OF AT MOST 99999, FOUND 100000"},
        {"SMENT", "1 1 1 1 1 1\n1.0 -2147483647\n0.0", true, 1,
         "EXPECTED A PILE GROUP, STEP OR SET NUMBER (ITEM 8) OF AT LEAST -9999, FOUND -2147483647"},
    };
    InputRun run;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replacement);
        const InpFile f = build_file(c.all_on ? Ctl::all_on() : Ctl());
        ASSERT_EQ(run.read(f.with(c.record, c.replacement)), kStatusInput);
        EXPECT_EQ(explanation(run).line, line_label(f.at(c.record) + 1 + c.line) + c.said);
    }
}

// The counterpart of the capacity test: counts exactly at the limit must read, and the last value
// must land in the last place of its table.
TEST(InputBadFile, CountsAtTheirCapacity) {
    InputRun run;
    // Item 12 switches on the section of p-y curves to print, which holds PYPNPT and PYPDEF; the
    // default control record leaves it out.
    InpFile f = build_file(Ctl().set(12, 1));
    std::string defl, row;
    // Gives 0.1, 0.2 and so on up to 2.5, so the value checked in place 25 differs from all the
    // others.
    for (int i = 1; i <= 25; ++i) defl += std::to_string(0.1 * i) + " ";
    for (int i = 1; i <= 10; ++i) row += std::to_string(i) + ".0 ";
    f.set("PYPNPT", "25").set("PYPDEF", defl).set("LAYNPT", "2 10").set("SOILROW", row);
    std::string text = f.text();
    const std::string second = "50.0 600.0 0.0 30.0 0.0 0.02 0.0 500.0 5400.0\n";
    // The second soil row has no name in the built file, so it is found by its text. It must grow
    // to ten values too: with nine, the reader would go on to the next line for the tenth.
    text.replace(text.find(second), second.size(), row + "\n");
    ASSERT_EQ(run.read(text), 0) << run.log().back();
    EXPECT_DOUBLE_EQ(run.d().PYPDEF(1, 25), 2.5);
    EXPECT_DOUBLE_EQ(run.d().SOILTAB(1, 2, 10), 10.0);
    f = build_file(Ctl());
    ASSERT_EQ(run.read(f.with("PPINC", "200 40.0 1")), 0);
}

TEST(InputBadFile, WholeRunEndsCleanly) {
    // through the driver: the explanation, then the completion message; the
    // banner already written stays; every file is closed
    test::RunDir dir("badrun");
    // The bad value is put in the tenth section, so that the read has already logged earlier
    // sections when it stops.
    const InpFile f = build_file(Ctl());
    dir.write(5, f.with("LAYR", "0.0 fifty"));
    auto rc = std::make_unique<RunContext>();
    rc->workdir = dir.dir().string();
    int st = 0;
    RUNDRV(*rc, st);
    EXPECT_EQ(st, 0);  // the driver returns the release status
    for (int u = 0; u <= io::Units::kMaxUnit; ++u) EXPECT_FALSE(rc->units.is_open(u)) << u;
    const std::string log = dir.read(10);
    // Joined into one string so that the search also proves that the three lines are adjacent and
    // in this order.
    const std::string want = "     **** INPUT ERROR ****\n     SECTION: S10 SOIL LAYERS\n" + line_label(f.at("LAYR") + 1) +
                             "EXPECTED A REAL NUMBER (ITEM 2 OF THE RECORD), FOUND 'fifty'\n";
    const std::size_t at = log.find(want);
    ASSERT_NE(at, std::string::npos) << log;
    // The search starts at the explanation, so a completion message written before it would not
    // count.
    EXPECT_NE(log.find("    * ERROR IN ANALYSIS *\n     ERROR IN INPUT DATA FILE\n", at), std::string::npos) << log;
    EXPECT_NE(log.find("     READING S09 CROSS SECTIONS"), std::string::npos);
    EXPECT_NE(dir.read(7).find("Name of input data file     : f5.txt"), std::string::npos);
}

// Shows when the plot data file is opened: after the control data is read and before the pile cap
// section. The default control record leaves the plot options section out, and the open is still
// attempted.
TEST(InputBadFile, PlotDataFileCannotBeOpened) {
    test::RunDir dir("plotfile");
    // record 24 names a directory
    std::string names = "0.1\nstem\nhere\nTOLVE\n";
    // The list has four leading lines and then one name per record from 5 on, so the name of
    // record 24 must keep its place. The other records get their usual names and can be opened.
    for (int r = 5; r <= FileNames::kCount; ++r) names += (r == 24 ? std::string("sub") : test::RunDir::name(r)) + "\n";
    test::spit(dir.dir() / "Names.dat", names);
    // The directory has to exist before the run, as it is what makes opening that name as a file
    // fail.
    std::filesystem::create_directory(dir.dir() / "sub");
    dir.write(5, build_file(Ctl()).text());
    auto rc = std::make_unique<RunContext>();
    rc->workdir = dir.dir().string();
    int st = 0;
    RUNDRV(*rc, st);
    const std::string log = dir.read(10);
    EXPECT_NE(log.find("     READING S01 CONTROL DATA"), std::string::npos);
    EXPECT_NE(log.find("     **** FATAL ERROR ****\n     CANNOT OPEN THE FILE OF RECORD 24 OF THE FILE-NAME LIST:\n     " +
                       (dir.dir() / "sub").string() + "\n"),
              std::string::npos)
        << log;
    // The input file is complete and correct, so the missing S02 line can only mean that the
    // failed open ended the read.
    EXPECT_EQ(log.find("READING S02"), std::string::npos);
}

}  // namespace
}  // namespace tolve
