// The conversion of the input into internal units: feet, psf and pcf in
// English units (and in every unit system but SI), millimetres in SI;
// everything else as read.
#include <gtest/gtest.h>

#include <functional>

#include "input/readinp.h"
#include "input_support.h"

namespace tolve {
namespace {

using test::build_file;
using test::Ctl;
using test::InpFile;
using test::InputRun;

// One converted quantity: how to fetch it from the context and what it must be after CONVINP in
// each unit system. A row marked "as read" has the same number in both columns, which proves that
// no factor was applied.
struct Value {
    const char* name;
    std::function<double(RunContext&)> get;
    double english;  // after conversion with feet, psf, pcf, inches
    double si;       // after conversion with metres and millimetres
};

// Values of the synthetic file (see build_file), three-dimensional model.
const std::vector<Value>& values3d() {
    // Built on the first call and kept, so the returned reference stays valid. The factors show in
    // the numbers: a depth of 10 becomes 10 * 12 = 120 in English units and stays 10 in SI, while
    // a section diameter of 24 stays 24 in English units and becomes 0.024 in SI. Areas take the
    // millimetre factor squared (1e-6) and moments of inertia its fourth power (1e-12). Unit
    // weights are divided by 1728 and strengths by 144, in English units only.
    static const std::vector<Value> v = {
        {"CAPLY", [](RunContext& r) { return r.inp.CAPLY; }, 12.0, 1.0},
        {"CAPDEQ", [](RunContext& r) { return r.inp.CAPDEQ; }, 48.0, 4.0},
        {"CAPR5 as read", [](RunContext& r) { return r.inp.CAPR5; }, 5.0, 5.0},
        {"CAPYMAX as read", [](RunContext& r) { return r.inp.CAPYMAX; }, 3.0, 3.0},
        {"load X as read", [](RunContext& r) { return r.inp.CLOAD(1, 1, 1); }, 1.0, 1.0},
        {"load moment Z as read", [](RunContext& r) { return r.inp.CLOAD(1, 1, 6); }, 6.0, 6.0},
        {"load coordinate X", [](RunContext& r) { return r.inp.CLOAD(1, 1, 7); }, 84.0, 7.0},
        {"load coordinate Z", [](RunContext& r) { return r.inp.CLOAD(1, 1, 9); }, 108.0, 9.0},
        {"point of definition Z", [](RunContext& r) { return r.inp.PTCOORD(1, 3); }, 36.0, 3.0},
        {"prescribed value as read", [](RunContext& r) { return r.inp.PTVAL2(1, 1); }, 7.0, 7.0},
        {"distributed-load depth", [](RunContext& r) { return r.wk.SETDL(1, 2, 1); }, 120.0, 10.0},
        {"distributed load as read", [](RunContext& r) { return r.wk.SETDL(1, 1, 2); }, 1.0, 1.0},
        {"soil-movement depth", [](RunContext& r) { return r.wk.SETSM(1, 2, 1); }, 120.0, 10.0},
        {"group CorY", [](RunContext& r) { return r.wk.GRPREAL3(1, 9); }, 12.0, 1.0},
        {"group CorZ", [](RunContext& r) { return r.wk.GRPREAL3(1, 10); }, 24.0, 2.0},
        {"group GROUND", [](RunContext& r) { return r.wk.GRPREAL3(1, 14); }, 60.0, 5.0},
        {"group BETA as read", [](RunContext& r) { return r.wk.GRPREAL3(1, 12); }, 90.0, 90.0},
        {"group p-factor as read", [](RunContext& r) { return r.wk.GRPREAL3(1, 3); }, 1.0, 1.0},
        {"pile length", [](RunContext& r) { return r.inp.PPLEN(1); }, 480.0, 40.0},
        {"range end", [](RunContext& r) { return r.inp.PPTO(1, 1); }, 480.0, 40.0},
        {"section diameter", [](RunContext& r) { return r.inp.XSR(1, 1); }, 24.0, 0.024},
        {"section diameter at bottom", [](RunContext& r) { return r.inp.XSR(1, 19); }, 24.0, 0.024},
        {"section area", [](RunContext& r) { return r.inp.XSR(1, 10); }, 36.9, 36.9e-6},
        {"section Iz", [](RunContext& r) { return r.inp.XSR(1, 11); }, 2549.0, 2549.0e-12},
        {"section Iy", [](RunContext& r) { return r.inp.XSR(1, 12); }, 2549.0, 2549.0e-12},
        {"section Iy at bottom", [](RunContext& r) { return r.inp.XSR(1, 30); }, 2549.0, 2549.0e-12},
        {"AISC pipe wall", [](RunContext& r) { return r.inp.XSR(1, 37); }, 0.5, 0.5e-3},
        {"perimeter at bottom", [](RunContext& r) { return r.inp.XSR(1, 39); }, 75.4, 75.4e-3},
        {"shear modulus as read", [](RunContext& r) { return r.inp.XSR(1, 9); }, 11.5e6, 11.5e6},
        {"GJ as read", [](RunContext& r) { return r.inp.XSR(1, 14); }, 5.9e10, 5.9e10},
        {"moment capacity y as read", [](RunContext& r) { return r.inp.XSR(1, 40); }, 1.4e7, 1.4e7},
        {"concrete diameter", [](RunContext& r) { return r.inp.XSN(2, 3); }, 36.0, 0.036},
        {"bar area", [](RunContext& r) { return r.inp.XSN(2, 17); }, 1.0, 1.0e-6},
        {"bar diameter", [](RunContext& r) { return r.inp.XSN(2, 18); }, 1.128, 1.128e-3},
        {"cover", [](RunContext& r) { return r.inp.XSN(2, 19); }, 3.0, 3.0e-3},
        {"transverse area", [](RunContext& r) { return r.inp.XSN(2, 22); }, 0.31, 0.31e-6},
        {"transverse spacing", [](RunContext& r) { return r.inp.XSN(2, 24); }, 4.0, 4.0e-3},
        {"strand area", [](RunContext& r) { return r.inp.XSN(2, 26); }, 0.15, 0.15e-6},
        {"strand cover", [](RunContext& r) { return r.inp.XSN(2, 28); }, 2.0, 2.0e-3},
        {"concrete strength as read", [](RunContext& r) { return r.inp.XSN(2, 12); }, 4000.0, 4000.0},
        {"bar modulus as read", [](RunContext& r) { return r.inp.XSN(2, 20); }, 29.0e6, 29.0e6},
        {"ESU as read", [](RunContext& r) { return r.inp.XSN(2, 35); }, 0.12, 0.12},
        {"bar 1 area", [](RunContext& r) { return r.inp.XSBAR(2, 1, 1); }, 1.0, 1.0e-6},
        {"bar 1 y", [](RunContext& r) { return r.inp.XSBAR(2, 1, 2); }, 13.8, 13.8e-3},
        {"bar 1 diameter", [](RunContext& r) { return r.inp.XSBAR(2, 1, 4); }, 1.128, 1.128e-3},
        {"strand 1 z", [](RunContext& r) { return r.inp.XSSTR(2, 1, 3); }, 5.0, 5.0e-3},
        {"strand 1 area", [](RunContext& r) { return r.inp.XSSTR(2, 1, 1); }, 0.15, 0.15e-6},
        {"layer bottom", [](RunContext& r) { return r.inp.LAYR2(1); }, 600.0, 50.0},
        {"unit weight", [](RunContext& r) { return r.inp.SOILTAB(1, 1, 1); }, 50.0 / 1728.0, 50.0},
        {"cohesion", [](RunContext& r) { return r.inp.SOILTAB(1, 2, 2); }, 600.0 / 144.0, 600.0},
        {"friction angle as read", [](RunContext& r) { return r.inp.SOILTAB(1, 1, 3); }, 0.0, 0.0},
        {"k as read", [](RunContext& r) { return r.inp.SOILTAB(1, 1, 4); }, 30.0, 30.0},
        {"e50 as read", [](RunContext& r) { return r.inp.SOILTAB(1, 1, 6); }, 0.02, 0.02},
        {"side friction", [](RunContext& r) { return r.inp.SOILTAB(1, 1, 8); }, 350.0 / 144.0, 350.0},
        {"tip resistance", [](RunContext& r) { return r.inp.SOILTAB(1, 2, 9); }, 5400.0 / 144.0, 5400.0},
        {"printed curve depth", [](RunContext& r) { return r.inp.PYPDEP(1); }, 120.0, 10.0},
        {"printed deflection as read", [](RunContext& r) { return r.inp.PYPDEF(1, 1); }, 0.5, 0.5},
        {"input curve depth", [](RunContext& r) { return r.inp.PYUP(1, 1, 0); }, 60.0, 5.0},
        {"input curve p as read", [](RunContext& r) { return r.inp.PYUP(1, 1, 2); }, 100.0, 100.0},
        {"input curve y as read", [](RunContext& r) { return r.inp.PYUY(1, 1, 2); }, 1.0, 1.0},
        {"user axial load as read", [](RunContext& r) { return r.inp.UAXP(1, 2); }, 150.0, 150.0},
        {"moment as read", [](RunContext& r) { return r.inp.MCM(1, 1, 2); }, 1.0e7, 1.0e7},
        {"factor depth", [](RunContext& r) { return r.inp.J1DEP(1, 2); }, 180.0, 15.0},
        {"p-factor as read", [](RunContext& r) { return r.inp.J1PF(1, 1); }, 0.5, 0.5},
        {"movement depth", [](RunContext& r) { return r.inp.J2DEP(2); }, 180.0, 15.0},
        {"movement as read", [](RunContext& r) { return r.inp.J2MY(1); }, 1.5, 1.5},
        {"plot deflection as read", [](RunContext& r) { return r.inp.PLTYA(1); }, 0.5, 0.5},
    };
    return v;
}

// Reads the same synthetic file under both accepted unit systems with all switches on, so that the
// optional sections are filled and converted as well, then checks the whole table after each
// conversion.
TEST(InputConvert, UnitSystems) {
    struct Case {
        int iunit;
        bool si;
    } cases[] = {{1, false}, {2, true}};
    // One run object serves all the cases, so each read must replace the converted values of the
    // case before. A value of 12 left from the English case would show up in the SI case, where 1
    // is expected.
    InputRun run;
    // any other system has no labels of its own: refused by name as soon as
    // the control record is read
    for (int iunit : {0, 3}) {
        SCOPED_TRACE("IUNIT " + std::to_string(iunit));
        // The read itself returns 38 for both systems, so CONVINP is not called for them.
        EXPECT_EQ(run.read(build_file(Ctl::all_on().set(1, iunit)).text()), 38);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE("IUNIT " + std::to_string(c.iunit));
        // A failed read ends the test here, with the last log line as the message, because
        // converting a partly read input would only add misleading failures.
        ASSERT_EQ(run.read(build_file(Ctl::all_on().set(1, c.iunit)).text()), 0) << run.log().back();
        // The conversion overwrites the values in place, so it is called exactly once after each
        // read; a second call would apply the factors again.
        CONVINP(run.rc());
        // EXPECT_DOUBLE_EQ accepts a difference of a few units in the last place, so the result
        // does not depend on whether a factor is applied by dividing or by multiplying. The row
        // name in the message tells which quantity failed.
        for (const Value& v : values3d())
            EXPECT_DOUBLE_EQ(v.get(run.rc()), c.si ? v.si : v.english) << v.name;
        EXPECT_EQ(run.d().NGRP, 1);
    }
}

// The plane model keeps its group data in GRPREAL2 with a column order of its own, and converts
// fewer coordinates and section properties than the model in space. This test checks both what is
// converted and what must stay untouched.
TEST(InputConvert, TwoDimensionalColumns) {
    InputRun run;
    for (int iunit : {1, 2}) {
        SCOPED_TRACE("IUNIT " + std::to_string(iunit));
        InpFile f = build_file(Ctl().set(1, iunit));
        // The five numbers of the first record land in columns 1 to 5 and the four of the second
        // in columns 6 to 9. No two neighbours are equal, so a factor applied one column off would
        // be noticed.
        f.set("GRPREAL", "11.0 6.0 12.0 13.0 14.0").set("GRPREAL2", "1.0 2.0 3.0 5.0");
        ASSERT_EQ(run.read(f.text()), 0);
        CONVINP(run.rc());
        const InputData& d = run.d();
        const WorkArrays& wk = run.rc().wk;
        // Only one of the two factors differs from 1 in each system: feet to inches in English
        // units, millimetres to metres in SI. Multiplying by both names lets the same expectations
        // serve both passes.
        const double ft = iunit == 1 ? 12.0 : 1.0;
        const double mm = iunit == 2 ? 1.0e-3 : 1.0;
        EXPECT_EQ(d.NGRP, 1);
        // SPACING, VERT, HOR and GROUND are lengths; SPRING, the factors and SLOPE are not
        const double want[10] = {0, 11.0, 6.0 * ft, 12.0, 13.0, 14.0, 1.0 * ft, 2.0 * ft, 3.0, 5.0 * ft};
        // Columns count from 1, so entry 0 of the table is a filler. In English units column 2
        // must be 6 * 12 = 72 and column 9 must be 5 * 12 = 60, while in SI all nine stay as read.
        for (int col = 1; col <= 9; ++col) EXPECT_DOUBLE_EQ(wk.GRPREAL2(1, col), want[col]) << col;
        // The second load coordinate lies in the plane and is converted, 8 to 96 in English units;
        // the third, checked next, keeps its 9.
        EXPECT_DOUBLE_EQ(d.CLOAD(1, 1, 8), 8.0 * ft);
        EXPECT_DOUBLE_EQ(d.CLOAD(1, 1, 9), 9.0);     // no third coordinate in the plane
        EXPECT_DOUBLE_EQ(d.PTCOORD(1, 2), 2.0 * ft);
        EXPECT_DOUBLE_EQ(d.PTCOORD(1, 3), 3.0);
        // A moment of inertia is a length to the fourth power, so the millimetre factor enters
        // four times: 2549 becomes 2549e-12 in SI and stays 2549 in English units.
        EXPECT_DOUBLE_EQ(d.XSR(1, 11), 2549.0 * mm * mm * mm * mm);
        EXPECT_DOUBLE_EQ(d.XSR(1, 12), 2549.0);      // Iy only in space
        EXPECT_DOUBLE_EQ(d.XSR(1, 30), 2549.0);
    }
}

// Checks that the strength column depends on the soil type while the unit weight does not, and
// that the conversion covers both property rows of a layer.
TEST(InputConvert, RockStrengthAndPropertyRows) {
    InputRun run;
    for (int type : {6, 9, 12}) {
        SCOPED_TRACE("soil type " + std::to_string(type));
        InpFile f = build_file(Ctl());
        // The record gives the layer number and then its type, so only the type changes from pass
        // to pass.
        f.set("LTYPE", "1 " + std::to_string(type));
        ASSERT_EQ(run.read(f.text()), 0);
        CONVINP(run.rc());
        // Types 6 and 9 keep their strength as read, 400. Type 12 stands for the ordinary case,
        // where 400 / 144 gives about 2.78.
        const bool rock = type == 6 || type == 9;
        EXPECT_DOUBLE_EQ(run.d().SOILTAB(1, 1, 2), rock ? 400.0 : 400.0 / 144.0);
        EXPECT_DOUBLE_EQ(run.d().SOILTAB(1, 1, 1), 50.0 / 1728.0);
    }
    // both rows of a layer are converted whatever its row count says
    InpFile f = build_file(Ctl());
    // This record and the removal of the second property row go together: the reader must expect
    // one row only, or it would take the following record for soil data.
    f.set("LAYNPT", "1 9");
    std::string text = f.text();
    // This must match the row written by build_file character for character. If it is not found,
    // erase throws std::out_of_range, so a changed synthetic file cannot slip through with the row
    // still in place.
    const std::string second = "50.0 600.0 0.0 30.0 0.0 0.02 0.0 500.0 5400.0\n";
    text.erase(text.find(second), second.size());
    ASSERT_EQ(run.read(text), 0) << run.log().back();
    EXPECT_EQ(run.d().SOILTAB(1, 2, 1), 0.0);  // nothing of the earlier run left in row 2
    // The row was not read, so a value is put in by hand. 1728 / 1728 = 1 is easy to recognise and
    // proves that the conversion reached row 2.
    run.d().SOILTAB(1, 2, 1) = 1728.0;
    CONVINP(run.rc());
    EXPECT_DOUBLE_EQ(run.d().SOILTAB(1, 2, 1), 1.0);
}

// Guards against values that survive from one read to the next. As the conversion works in place,
// a leftover from run 1 would be converted a second time.
TEST(InputConvert, SecondRunConvertsNothingTwice) {
    InputRun run;
    // run 1: a point of definition, two property rows, a bar
    ASSERT_EQ(run.read(build_file(Ctl()).text()), 0);
    CONVINP(run.rc());
    EXPECT_DOUBLE_EQ(run.d().PTCOORD(1, 1), 12.0);
    // run 2 of the same process: no point records (no point of definition),
    // yet its point coordinates are converted; they must be the zeros of a
    // fresh area
    InpFile f = build_file(Ctl());
    // The load kinds are set to zero along with the removal of the point records, so that the
    // reader does not look for them.
    f.set("LCKIND", "0 0 0 0 0 0 0 0");
    ASSERT_EQ(run.read(f.without("PTFLAG", 4)), 0);
    CONVINP(run.rc());
    // Run 1 left 12 here. Without clearing between reads, the conversion would turn it into 144
    // instead of leaving 0.
    EXPECT_EQ(run.d().PTCOORD(1, 1), 0.0);
    EXPECT_EQ(run.d().PTCOORD(1, 2), 0.0);
    // and the values read again are converted once
    EXPECT_DOUBLE_EQ(run.d().CAPLY, 12.0);
    // The depth is 10 in the file, so one conversion gives 120; a second one on the same value
    // would give 1440.
    EXPECT_DOUBLE_EQ(run.rc().wk.SETDL(1, 2, 1), 120.0);
    EXPECT_DOUBLE_EQ(run.d().SOILTAB(1, 1, 2), 400.0 / 144.0);
}

// Checks that the conversion runs over the full length of the bar and strand tables and not just
// over the entries in use.
TEST(InputConvert, EveryBarAndStrandSlotInSI) {
    InputRun run;
    ASSERT_EQ(run.read(build_file(Ctl().set(1, 2)).text()), 0);
    // slots beyond the counts are converted too (all 100 of each section)
    run.d().XSBAR(2, 100, 1) = 2.0e6;
    // Slot 100 is the last one of section 2. Column 4 is a diameter and takes the factor 1e-3, so
    // 15 becomes 0.015, whereas column 1 above is an area with 1e-6, so 2.0e6 becomes 2.
    run.d().XSSTR(2, 100, 4) = 15.0;
    CONVINP(run.rc());
    EXPECT_DOUBLE_EQ(run.d().XSBAR(2, 100, 1), 2.0);
    EXPECT_DOUBLE_EQ(run.d().XSSTR(2, 100, 4), 0.015);
}

// The optional tables are filled by hand while their switches stay off, and the conversion must
// leave them alone: the switch decides, not the contents or the counts.
TEST(InputConvert, OptionalSectionsOnlyUnderTheirSwitch) {
    InputRun run;
    ASSERT_EQ(run.read(build_file(Ctl()).text()), 0);
    // The value 1 would become 12 if this depth were converted, so any conversion shows at once.
    // The same holds for the two depths set below.
    run.d().PYPDEP(1) = 1.0;
    run.d().PYUP(1, 1, 0) = 1.0;
    // The counts are set to 1 so that there is an entry to convert. With counts of zero the values
    // would stay unchanged whatever the switch said, and the test would prove nothing.
    run.d().NPYPRT = run.d().NPYSET = run.d().PYNCRV(1) = 1;
    run.d().J1DEP(1, 1) = 1.0;
    // The factor depths need a set and a point count of their own for the same reason.
    run.d().NJ1SET = run.d().J1NPT(1) = 1;
    CONVINP(run.rc());
    // Exact comparison is right here, since an untouched 1.0 has gone through no arithmetic.
    EXPECT_EQ(run.d().PYPDEP(1), 1.0);
    EXPECT_EQ(run.d().PYUP(1, 1, 0), 1.0);
    EXPECT_EQ(run.d().J1DEP(1, 1), 1.0);
}

}  // namespace
}  // namespace tolve
