// Unit labels by unit system and force unit, and the column titles of the
// per-node quantities of both models, character for character.
#include <gtest/gtest.h>

#include <string>

#include "input/readinp.h"

namespace tolve {
namespace {

// Expected text of the eleven labels that vary with the unit system. The tables below fill it by
// position, so the order of these pointers must match the order of the strings in each row;
// swapping two members would still compile and compare the wrong labels.
struct Labels {
    const char *ULLEN3, *ULFOR4, *ULLEN, *ULFOR, *ULSTRESS, *ULBIGLEN3, *ULSECLEN3, *ULBIGLEN,
        *ULSECLEN, *ULRFOR4, *ULRFOR;
};

// Compares label by label with EXPECT_EQ, which does not stop at the first mismatch, so one run
// reports each label that differs. Leading and trailing blanks count: " IN" and "IN" are different
// labels.
void expect_labels(const InputData& d, const Labels& w) {
    EXPECT_EQ(d.ULLEN3, w.ULLEN3);
    EXPECT_EQ(d.ULFOR4, w.ULFOR4);
    EXPECT_EQ(d.ULLEN, w.ULLEN);
    EXPECT_EQ(d.ULFOR, w.ULFOR);
    EXPECT_EQ(d.ULSTRESS, w.ULSTRESS);
    EXPECT_EQ(d.ULBIGLEN3, w.ULBIGLEN3);
    EXPECT_EQ(d.ULSECLEN3, w.ULSECLEN3);
    EXPECT_EQ(d.ULBIGLEN, w.ULBIGLEN);
    EXPECT_EQ(d.ULSECLEN, w.ULSECLEN);
    EXPECT_EQ(d.ULRFOR4, w.ULRFOR4);
    EXPECT_EQ(d.ULRFOR, w.ULRFOR);
    // the labels every unit system shares
    EXPECT_EQ(d.ULSLASH, "/");
    EXPECT_EQ(d.ULDASH, "-");
    EXPECT_EQ(d.ULPOW, "**");
    // Joins the three exponent labels, so a stray blank in one of them also breaks the match.
    EXPECT_EQ(d.UL2 + d.UL3 + d.UL4, "234");
    EXPECT_EQ(d.ULRAD, "RAD");
    EXPECT_EQ(d.ULDEG, "DEG");
    EXPECT_EQ(d.ULCARET, "^");
    EXPECT_EQ(d.ULBLANK, " ");
    EXPECT_EQ(d.ULSTAR, "*");
}

// A selector of 1 gives English units and -1 gives SI. The force flag matters for English alone,
// where it turns the last two labels from " LBS" and "LBS" into "KIPS" and "KIP"; the two SI rows
// expect identical labels.
TEST(InputLabels, UnitSystems) {
    struct Case {
        int sel, ictrl20;
        Labels want;
    } cases[] = {
        {1, 0, {" IN", " LBS", "IN", "LBS", " PSI ", " FT", " IN", "FT", "IN", " LBS", "LBS"}},
        {1, 1, {" IN", " LBS", "IN", "LBS", " PSI ", " FT", " IN", "FT", "IN", "KIPS", "KIP"}},
        {-1, 0, {"  M", "  KN", " M", " KN", " KPA ", "  M", " MM", " M", "MM", "  KN", " KN"}},
        {-1, 1, {"  M", "  KN", " M", " KN", " KPA ", "  M", " MM", " M", "MM", "  KN", " KN"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("selector " + std::to_string(c.sel) + ", force flag " + std::to_string(c.ictrl20));
        // A new context per case keeps a label set by the previous case from satisfying this one.
        RunContext rc;
        UNITLAB(rc, c.sel, c.ictrl20);
        expect_labels(rc.inp, c.want);
    }
}

TEST(InputLabels, GenericUnitsLeaveStressAndReportForcesAlone) {
    RunContext rc;
    // Marker texts that no unit system produces: finding them after the call proves that selector
    // 0 did not write these three labels.
    rc.inp.ULSTRESS = "<S>!!";
    rc.inp.ULRFOR4 = "<F4>";
    rc.inp.ULRFOR = "<F>";
    UNITLAB(rc, 0, 1);
    expect_labels(rc.inp, {"  L", "   F", " L", "F/L", "<S>!!", "  L", "  L", "  ", "  ", "<F4>", "<F>"});
    // a generic run after an English one keeps the English report forces
    UNITLAB(rc, 1, 1);
    // The flag is now 0, yet "KIP" must survive from the call with flag 1, because selector 0
    // leaves the report force labels as they were.
    UNITLAB(rc, 0, 0);
    EXPECT_EQ(rc.inp.ULRFOR, "KIP");
    EXPECT_EQ(rc.inp.ULSTRESS, " PSI ");
}

// The three stacked heading lines of one output column: two lines of title and one of units.
struct Titles {
    const char* l1;
    const char* l2;
    const char* units;
};

// Taking the array by reference fixes its size at 29, so a table of another length does not
// compile. The columns count from 1 and the table from 0, hence want[i - 1].
void expect_titles(const InputData& d, const Titles (&want)[29]) {
    for (int i = 1; i <= 29; ++i) {
        EXPECT_EQ(d.COLT1(i), want[i - 1].l1) << "column " << i;
        EXPECT_EQ(d.COLT2(i), want[i - 1].l2) << "column " << i;
        EXPECT_EQ(d.COLT3(i), want[i - 1].units) << "column " << i;
    }
}

// Ten blanks, the full width of a heading line. An untitled column or a quantity without units
// holds this and not an empty string.
constexpr const char* B = "          ";

TEST(InputLabels, ColumnTitlesThreeDimensionalPounds) {
    const Titles want[29] = {
        {"  DISPL.  ", "   x-DIR  ", "    IN    "}, {"  DISPL.  ", "   y-DIR  ", "    IN    "},
        {"  DISPL.  ", "   z-DIR  ", "    IN    "}, {"  DISPL.  ", "  y-z-DIR ", "    IN    "},
        {"  DISPL.  ", "   X-DIR  ", "    IN    "}, {"  DISPL.  ", "   Y-DIR  ", "    IN    "},
        {"  DISPL.  ", "   Z-DIR  ", "    IN    "}, {"  DISPL.  ", "  Y-Z-DIR ", "    IN    "},
        {"  MOMENT  ", "   z-DIR  ", "  LBS-IN  "}, {"  MOMENT  ", "   y-DIR  ", "  LBS-IN  "},
        {"  MOMENT  ", "  y-z-DIR ", "  LBS-IN  "}, {"   SHEAR  ", "   y-DIR  ", "    LBS   "},
        {"   SHEAR  ", "   z-DIR  ", "    LBS   "}, {"   SHEAR  ", "  y-z-DIR ", "    LBS   "},
        {"SOIL REACT", "   y-DIR  ", "  LBS/IN  "}, {"SOIL REACT", "   z-DIR  ", "  LBS/IN  "},
        {"SOIL REACT", "  y-z-DIR ", "  LBS/IN  "}, {" AXIAL F. ", "   x-DIR  ", "    LBS   "},
        {"   TOTAL  ", "  STRESS  ", " LBS/IN**2"}, {"FLEX. RIG.", "   z-DIR  ", " LBS-IN**2"},
        {"FLEX. RIG.", "   y-DIR  ", " LBS-IN**2"}, {"DIST. LOAD", "   y-DIR  ", "  LBS/IN  "},
        {"DIST. LOAD", "   z-DIR  ", "  LBS/IN  "}, {" DEM./CAP.", "  MOMENT  ", B},
        {" DEM./CAP.", "   SHEAR  ", B},           {" ROTATION ", "   z-DIR  ", "   RAD    "},
        {" ROTATION ", "   y-DIR  ", "   RAD    "}, {"  HINGE   ", "   z-DIR  ", B},
        {"  HINGE   ", "   y-DIR  ", B},
    };
    RunContext rc;
    // UNITLAB has to run before COLTITL, which is given only the model dimension and builds the
    // unit lines from the labels already stored in the context.
    UNITLAB(rc, 1, 0);
    COLTITL(rc, 3);
    expect_titles(rc.inp, want);
    const InputData& d = rc.inp;
    // The bars make the width of each piece visible in a single comparison: ten characters for
    // each COLTX entry, six for each COLTP entry below.
    EXPECT_EQ(d.COLTX(1) + "|" + d.COLTX(2) + "|" + d.COLTX(3) + "|" + d.COLTX(4),
              "     x    |          |    FT    |**********");
    EXPECT_EQ(d.COLTP(1) + "|" + d.COLTP(2) + "|" + d.COLTP(3) + "|" + d.COLTP(4), " PILE |      | x(FT)|******");
}

// The plane model keeps the column numbers of the three-dimensional one and blanks the columns it
// has no use for. The bending moment stays in column 9 with 10 and 11 blank, so the shear force is
// still column 12.
TEST(InputLabels, ColumnTitlesTwoDimensionalPounds) {
    const Titles want[29] = {
        {"  DISPL.  ", "   x-DIR  ", "    IN    "}, {"  DISPL.  ", "   y-DIR  ", "    IN    "}, {B, B, B}, {B, B, B},
        {"  DISPL.  ", "   X-DIR  ", "    IN    "}, {"  DISPL.  ", "   Y-DIR  ", "    IN    "}, {B, B, B}, {B, B, B},
        {"  BENDING ", "  MOMENT  ", "  LBS-IN  "}, {B, B, B},                                   {B, B, B},
        {"   SHEAR  ", "   FORCE  ", "    LBS   "}, {B, B, B},                                   {B, B, B},
        {"   SOIL   ", " REACTION ", "  LBS/IN  "}, {B, B, B},                                   {B, B, B},
        {"   AXIAL  ", "   FORCE  ", "    LBS   "}, {"   TOTAL  ", "  STRESS  ", " LBS/IN**2"},
        {" FLEXURAL ", " RIGIDITY ", " LBS-IN**2"}, {B, B, B},
        {"DISTRIBUT.", "   LOAD   ", "  LBS/IN  "}, {B, B, B},
        {" DEM./CAP.", "  MOMENT  ", B},           {" DEM./CAP.", "   SHEAR  ", B},
        {" ROTATION ", "   z-DIR  ", "   RAD    "}, {B, B, B},
        {"  HINGE   ", "   z-DIR  ", B},           {B, B, B},
    };
    RunContext rc;
    UNITLAB(rc, 1, 0);
    COLTITL(rc, 2);
    expect_titles(rc.inp, want);
}

TEST(InputLabels, ColumnUnitsByUnitSystem) {
    // One expected text per kind of unit. Labels keep their own leading blank when combined: " KN"
    // and " M" give "KN- M", where English gives "KIP-IN".
    struct Case {
        int sel, ictrl20;
        const char *len, *force, *moment, *perlen, *stress, *rigid, *bigx, *pilex;
    } cases[] = {
        {1, 1, "    IN    ", "    KIP   ", "  KIP-IN  ", "  KIP/IN  ", " KIP/IN**2", " KIP-IN**2", "    FT    ", " x(FT)"},
        {-1, 0, "     M    ", "     KN   ", "   KN- M  ", "   KN/ M  ", "  KN/ M**2", "  KN- M**2", "     M    ", " x( M)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("selector " + std::to_string(c.sel));
        RunContext rc;
        rc.inp.c.IUNIT = c.sel > 0 ? 1 : 2;  // the depths' unit follows the unit system
        UNITLAB(rc, c.sel, c.ictrl20);
        COLTITL(rc, 3);
        const InputData& d = rc.inp;
        // Samples columns of each kind: 1 is a length, 12 and 18 forces, 9 a moment, 15 and 22
        // forces per length, 19 a stress and 21 a rigidity. Column 21 is blank in the plane model,
        // so this needs dimension 3.
        EXPECT_EQ(d.COLT3(1), c.len);
        EXPECT_EQ(d.COLT3(12), c.force);
        EXPECT_EQ(d.COLT3(18), c.force);
        EXPECT_EQ(d.COLT3(9), c.moment);
        EXPECT_EQ(d.COLT3(15), c.perlen);
        EXPECT_EQ(d.COLT3(22), c.perlen);
        EXPECT_EQ(d.COLT3(19), c.stress);
        EXPECT_EQ(d.COLT3(21), c.rigid);
        EXPECT_EQ(d.COLTX(3), c.bigx);
        EXPECT_EQ(d.COLTP(3), c.pilex);
        // the internal force label does not follow the report force unit
        EXPECT_EQ(d.ULFOR, c.sel > 0 ? "LBS" : " KN");
    }
}

TEST(InputLabels, OtherDimensionTitlesOnlyTheLeadingColumns) {
    RunContext rc;
    UNITLAB(rc, -1, 0);
    // Fills the headings first, so that the blanks found after the second call show that it clears
    // old text.
    COLTITL(rc, 3);
    COLTITL(rc, 5);  // every heading is blanked again
    for (int i = 1; i <= 29; ++i) {
        EXPECT_EQ(rc.inp.COLT1(i), B);
        EXPECT_EQ(rc.inp.COLT3(i), B);
    }
    // The pile table's first title is still present with dimension 5, unlike the 29 column
    // headings.
    EXPECT_EQ(rc.inp.COLTP(1), " PILE ");
}

}  // namespace
}  // namespace tolve
