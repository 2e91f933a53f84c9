// The example input data files read end to end and converted into internal
// units: chosen values against the numbers written in the files.
#include <gtest/gtest.h>

#include "input/readinp.h"
#include "input_support.h"

namespace tolve {
namespace {

using test::example_path;
using test::InputRun;

std::string pad80(const std::string& s) { return s + std::string(80 - s.size(), ' '); }

TEST(InputExamples, WharfBent2DEnglish) {
    InputRun run;
    ASSERT_EQ(run.read_file(example_path("wharf_bent_2d_english.inp")), 0) << test::lines_of(run.file(10)).back();
    CONVINP(run.rc());
    const InputData& d = run.d();
    const WorkArrays& wk = run.rc().wk;

    EXPECT_EQ(d.TITLE1, pad80("WHARF BENT 12 - THREE ROWS OF 24 IN. STEEL PIPE PILES IN LAYERED CLAY AND SAND"));
    EXPECT_EQ(d.c.IUNIT, 1);
    EXPECT_EQ(d.c.IDIM, 2);
    EXPECT_EQ(d.c.ICTRL20, 1);
    EXPECT_EQ(d.c.KBATTER, 1);
    EXPECT_EQ(d.c.GRPRF1, 1.0);  // option 1 reads no factor record

    // cap lengths from feet
    EXPECT_DOUBLE_EQ(d.CAPLY, 360.0);
    EXPECT_DOUBLE_EQ(d.CAPTX, 48.0);
    EXPECT_EQ(d.CAPINC, 2);

    // load cases: forces as read, coordinates from feet
    ASSERT_EQ(d.NLC, 2);
    EXPECT_EQ(d.LCNAME(1), pad80("DEAD LOAD PLUS LIVE LOAD, STATIC"));
    EXPECT_EQ(d.LCNAME(2), pad80("WAVE LOAD ON FRONT ROW, CYCLIC"));
    EXPECT_EQ(d.LCENV(1), 1);
    EXPECT_EQ(d.LCENVSEL(23), 1);
    EXPECT_EQ(d.LCENVSEL(24), 0);
    EXPECT_EQ(d.LCOPT(2, 4), 0);
    EXPECT_EQ(d.LCOPT(2, 5), 20);
    EXPECT_EQ(d.LCTYPE(2), 4);
    EXPECT_DOUBLE_EQ(d.LCREAL(2, 3), 0.5);
    EXPECT_EQ(d.LCAXVAR(1), 1);
    EXPECT_DOUBLE_EQ(d.CLOAD(1, 1, 1), 1.2e6);
    EXPECT_DOUBLE_EQ(d.CLOAD(2, 1, 3), -3.6e7);
    EXPECT_DOUBLE_EQ(d.CLOAD(2, 1, 7), 24.0);
    EXPECT_DOUBLE_EQ(d.CLOAD(2, 1, 8), -150.0);
    EXPECT_EQ(d.LCSPEC(2), 1);
    EXPECT_DOUBLE_EQ(d.PTVAL1(2, 4), 1.5e5);
    EXPECT_DOUBLE_EQ(d.PTCOORD(2, 1), 24.0);
    EXPECT_DOUBLE_EQ(d.PTCOORD(2, 2), -150.0);
    EXPECT_EQ(d.NDLENT(2), 1);
    EXPECT_EQ(d.DLENT(2, 1, 6), 1);
    EXPECT_DOUBLE_EQ(d.DLFACY(2, 1), 1.0);

    // the combination
    ASSERT_EQ(d.NCOMB, 1);
    EXPECT_EQ(d.CBNAME(1), pad80("1.2 DEAD AND LIVE + 1.6 WAVE"));
    EXPECT_DOUBLE_EQ(d.CBRF(1, 2), 0.75);
    EXPECT_EQ(d.CBSKIP(1), 0);  // the combination is analysed
    ASSERT_EQ(d.NCBLC(1), 2);
    EXPECT_EQ(d.CBLC(1, 2), 2);
    EXPECT_DOUBLE_EQ(d.CBFAC(1, 2), 1.6);

    // distributed-load set: depths from feet, loads as read
    EXPECT_EQ(d.NDLSET, 1);
    EXPECT_EQ(wk.SETDLN(1), 3);
    EXPECT_DOUBLE_EQ(wk.SETDL(1, 2, 1), 120.0);
    EXPECT_DOUBLE_EQ(wk.SETDL(1, 2, 2), 30.0);

    // pile groups: spacing and coordinates from feet, the batter in degrees
    EXPECT_EQ(d.NGRP, 3);
    EXPECT_EQ(wk.GRPINT2(3, 3), 2);
    EXPECT_EQ(wk.GRPINT2(3, 7), 2);
    EXPECT_DOUBLE_EQ(wk.GRPREAL2(1, 2), 72.0);
    EXPECT_DOUBLE_EQ(wk.GRPREAL2(1, 3), 1.0);
    EXPECT_DOUBLE_EQ(wk.GRPREAL2(1, 7), -120.0);
    EXPECT_DOUBLE_EQ(wk.GRPREAL2(3, 8), 14.0);
    EXPECT_DOUBLE_EQ(wk.GRPREAL2(3, 9), 60.0);

    // pile properties
    EXPECT_EQ(d.PPINC(2), 100);
    EXPECT_DOUBLE_EQ(d.PPLEN(2), 1080.0);
    EXPECT_DOUBLE_EQ(d.PPFROM(2, 2), 360.0);
    EXPECT_DOUBLE_EQ(d.PPTO(2, 2), 1080.0);
    EXPECT_EQ(d.PPSECT(2, 1), 2);

    // cross sections stay in inches; bottom values copied from the top
    EXPECT_EQ(d.XSNAME(1), pad80("PIPE 24 X 0.50"));
    EXPECT_DOUBLE_EQ(d.XSR(1, 1), 24.0);
    EXPECT_DOUBLE_EQ(d.XSR(1, 10), 36.91);
    EXPECT_DOUBLE_EQ(d.XSR(1, 29), 2549.4);
    EXPECT_DOUBLE_EQ(d.XSR(1, 37), 0.5);
    EXPECT_DOUBLE_EQ(d.XSR(1, 39), 75.40);
    EXPECT_DOUBLE_EQ(d.XSR(2, 41), 2.028e7);
    EXPECT_EQ(d.XSMOM(2), 1);
    EXPECT_EQ(d.XSAISC(1), 12);
    EXPECT_EQ(d.XSAISCD(1), 1);

    // soil: depths from feet, unit weights from pcf, stresses from psf
    EXPECT_DOUBLE_EQ(d.LAYR1(1), 60.0);
    EXPECT_DOUBLE_EQ(d.LAYR2(3), 1200.0);
    EXPECT_DOUBLE_EQ(d.SOILTAB(1, 1, 1), 50.0 / 1728.0);
    EXPECT_DOUBLE_EQ(d.SOILTAB(1, 2, 2), 600.0 / 144.0);
    EXPECT_DOUBLE_EQ(d.SOILTAB(3, 2, 9), 27000.0 / 144.0);
    EXPECT_DOUBLE_EQ(d.SOILTAB(2, 1, 3), 34.0);   // friction angle
    EXPECT_DOUBLE_EQ(d.SOILTAB(3, 1, 4), 500.0);  // k
    EXPECT_DOUBLE_EQ(d.SOILTAB(3, 1, 6), 0.005);  // e50

    EXPECT_EQ(d.NLSGRP, 2);
    EXPECT_EQ(wk.LSGRP(2), 3);
    EXPECT_EQ(d.NNLA, 0);
    EXPECT_EQ(d.NNLB, 0);
    EXPECT_EQ(d.ULRFOR, "KIP");
}

TEST(InputExamples, BridgePier3DSI) {
    InputRun run;
    ASSERT_EQ(run.read_file(example_path("bridge_pier_3d_si.inp")), 0) << test::lines_of(run.file(10)).back();
    CONVINP(run.rc());
    const InputData& d = run.d();
    const WorkArrays& wk = run.rc().wk;

    EXPECT_EQ(d.c.IUNIT, 2);
    EXPECT_EQ(d.c.IDIM, 3);
    EXPECT_EQ(d.c.ICTRL9, 1);
    EXPECT_DOUBLE_EQ(d.CAPLY, 5.0);  // metres stay metres

    // a load record's order: X, Y, moment Z, Z, moment Y, moment X, point
    EXPECT_DOUBLE_EQ(d.CLOAD(1, 2, 3), -1800.0);  // the braking force's moment
    EXPECT_DOUBLE_EQ(d.CLOAD(1, 2, 6), 0.0);
    EXPECT_DOUBLE_EQ(d.CLOAD(1, 2, 7), -1.5);
    EXPECT_DOUBLE_EQ(d.CLOAD(2, 1, 4), 1200.0);  // along Z
    EXPECT_DOUBLE_EQ(d.CLOAD(2, 1, 6), 2400.0);  // the torsion
    EXPECT_EQ(d.LCALTOL(2), 1);
    EXPECT_DOUBLE_EQ(d.LCTOLD(2), 1.0e-4);
    EXPECT_EQ(d.NCOMB, 0);

    EXPECT_EQ(d.NGRP3, 9);
    EXPECT_EQ(d.NGRP, 9);
    EXPECT_DOUBLE_EQ(wk.GRPREAL3(1, 9), -1.5);
    EXPECT_DOUBLE_EQ(wk.GRPREAL3(1, 12), 80.54);
    EXPECT_DOUBLE_EQ(wk.GRPREAL3(9, 11), 45.0);  // ALPHA: the corner battered outwards
    EXPECT_DOUBLE_EQ(wk.GRPREAL3(9, 13), 0.0);
    EXPECT_DOUBLE_EQ(wk.GRPREAL3(5, 12), 90.0);
    EXPECT_EQ(wk.GRPINT3(7, 9), 2);
    EXPECT_EQ(wk.GRPINT3(8, 9), 1);

    EXPECT_EQ(d.PPINC(1), 120);
    EXPECT_DOUBLE_EQ(d.PPLEN(1), 18.0);

    // the nonlinear section: millimetres to metres, moduli and forces as read
    EXPECT_EQ(d.XSKIND(1), 1);
    EXPECT_EQ(d.XSNTYPE(1), 5);
    EXPECT_EQ(d.XSNAME(1), pad80("PC450 SQUARE"));
    EXPECT_DOUBLE_EQ(d.XSR(1, 1), 0.508);
    EXPECT_DOUBLE_EQ(d.XSR(1, 10), 0.2025);
    EXPECT_DOUBLE_EQ(d.XSR(1, 11), 3.417e-3);
    EXPECT_DOUBLE_EQ(d.XSR(1, 30), 3.417e-3);  // Iy at the bottom, three-dimensional
    EXPECT_DOUBLE_EQ(d.XSR(1, 14), 72000.0);
    EXPECT_DOUBLE_EQ(d.XSR(1, 35), 30.0e6);
    EXPECT_DOUBLE_EQ(d.XSR(1, 39), 1.8);
    EXPECT_DOUBLE_EQ(d.XSN(1, 1), 0.45);
    EXPECT_DOUBLE_EQ(d.XSN(1, 5), 0.025);
    EXPECT_DOUBLE_EQ(d.XSN(1, 12), 40000.0);
    EXPECT_DOUBLE_EQ(d.XSN(1, 19), 0.075);
    EXPECT_DOUBLE_EQ(d.XSN(1, 26), 9.87e-5);
    EXPECT_DOUBLE_EQ(d.XSN(1, 27), 0.0127);
    EXPECT_DOUBLE_EQ(d.XSN(1, 29), 1.86e6);
    EXPECT_DOUBLE_EQ(d.XSN(1, 36), 1000.0);
    EXPECT_DOUBLE_EQ(d.XSN(1, 38), 196.0e6);
    EXPECT_EQ(d.XSSTTY(1), 2);
    EXPECT_EQ(d.XSSLAY(1), 1);
    ASSERT_EQ(d.XSNSTR(1), 8);
    EXPECT_DOUBLE_EQ(d.XSSTR(1, 3, 1), 9.87e-5);
    EXPECT_DOUBLE_EQ(d.XSSTR(1, 3, 2), 0.15);
    EXPECT_DOUBLE_EQ(d.XSSTR(1, 3, 3), -0.15);
    EXPECT_DOUBLE_EQ(d.XSSTR(1, 3, 4), 0.0127);

    // soil values are in internal units already
    EXPECT_DOUBLE_EQ(d.LAYR1(2), 6.0);
    EXPECT_DOUBLE_EQ(d.SOILTAB(1, 1, 1), 6.0);
    EXPECT_DOUBLE_EQ(d.SOILTAB(1, 2, 2), 30.0);
    EXPECT_EQ(d.LTYPE(2), 8);

    EXPECT_EQ(wk.LSGRP(1), 5);
    EXPECT_EQ(d.NTRGRP, 1);
    EXPECT_EQ(wk.TRGRP(1), 5);

    // computed moment-curvature curves, both bending axes
    ASSERT_EQ(d.NNLA, 1);
    EXPECT_EQ(d.NLANC(1, 1), 2);
    EXPECT_EQ(d.NLANC(1, 2), 2);
    EXPECT_DOUBLE_EQ(d.NLAR1(1, 1, 2), 1000.0);
    EXPECT_EQ(d.NLANPT(1, 2, 2), 5);
    EXPECT_DOUBLE_EQ(d.NLAM(1, 2, 2, 5), 395.0);
    EXPECT_DOUBLE_EQ(d.NLAK(1, 2, 2, 5), 0.035);
    EXPECT_EQ(d.NNLB, 0);
    EXPECT_EQ(d.ULRFOR, " KN");
}

TEST(InputExamples, EverySection3DEnglish) {
    InputRun run;
    ASSERT_EQ(run.read_file(example_path("every_section_3d_english.inp")), 0) << test::lines_of(run.file(10)).back();
    CONVINP(run.rc());
    const InputData& d = run.d();
    const WorkArrays& wk = run.rc().wk;

    EXPECT_DOUBLE_EQ(d.c.GRPRF1, 0.8);
    EXPECT_DOUBLE_EQ(d.c.GRPRF2, 0.8);
    // cap: lengths from feet; the option values as read, after the discarded block
    EXPECT_DOUBLE_EQ(d.CAPDEQ, 120.0);
    EXPECT_EQ(d.CAPEQL, 1);
    EXPECT_EQ(d.CAPSOIL, 2);
    EXPECT_EQ(d.CAPINC, 4);
    EXPECT_DOUBLE_EQ(d.CAPK50, 500.0);
    EXPECT_DOUBLE_EQ(d.CAPYMAX, 0.5);
    EXPECT_EQ(d.c.IEMBED, 0);  // a rigid cap: no plate record
    EXPECT_EQ(d.FCNEL2, 0);

    // load case 1: point of definition and pushover
    EXPECT_EQ(d.PTFLAG(1, 1), 0);
    EXPECT_EQ(d.PTFLAG(1, 2), 1);
    EXPECT_DOUBLE_EQ(d.PTVAL1(1, 4), 3.0e5);
    EXPECT_DOUBLE_EQ(d.PTCOORD(1, 1), -24.0);
    EXPECT_DOUBLE_EQ(d.CLOAD(1, 1, 7), -24.0);
    EXPECT_EQ(d.LCPUSH(1), 1);
    ASSERT_EQ(d.NPUSH(1), 3);
    EXPECT_DOUBLE_EQ(d.PUSHF(1, 3), 1.5);
    EXPECT_EQ(d.PUSHVAR(1, 7), 1);
    EXPECT_EQ(d.NSMENT(1), 1);
    EXPECT_EQ(d.SMENT(1, 1, 4), 4);
    EXPECT_DOUBLE_EQ(d.SMFACY(1, 1), 1.0);
    // load case 2: stiffness estimation
    EXPECT_EQ(d.LCMODE(2), 11);
    ASSERT_EQ(d.NSTLEV(2), 3);
    EXPECT_DOUBLE_EQ(d.STLEV(2, 3), 1.0);
    EXPECT_EQ(d.CBENV(3), 5);
    EXPECT_EQ(d.CBENVSEL(25), 1);
    EXPECT_DOUBLE_EQ(d.CBFAC(1, 1), 1.5);

    EXPECT_DOUBLE_EQ(wk.SETSM(1, 1, 1), 60.0);
    EXPECT_DOUBLE_EQ(wk.SETSM(1, 1, 2), 2.0);  // movements are not converted

    EXPECT_EQ(wk.GRPINT3(1, 4), 1);
    EXPECT_EQ(wk.GRPINT3(2, 5), 1);
    EXPECT_EQ(wk.GRPINT3(3, 6), 1);
    EXPECT_EQ(wk.GRPINT3(4, 7), 1);
    EXPECT_DOUBLE_EQ(wk.GRPREAL3(3, 1), 1.0e9);
    EXPECT_DOUBLE_EQ(wk.GRPREAL3(3, 7), 0.9);
    EXPECT_DOUBLE_EQ(wk.GRPREAL3(1, 9), -48.0);
    EXPECT_DOUBLE_EQ(wk.GRPREAL3(4, 10), 48.0);
    EXPECT_DOUBLE_EQ(wk.GRPREAL3(4, 14), 60.0);

    EXPECT_DOUBLE_EQ(d.PPFROM(1, 2), 240.0);
    // the tapered elastic section reads its bottom values
    EXPECT_EQ(d.XSTAPER(1), 1);
    EXPECT_DOUBLE_EQ(d.XSR(1, 19), 30.0);
    EXPECT_DOUBLE_EQ(d.XSR(1, 28), 706.9);
    EXPECT_DOUBLE_EQ(d.XSR(1, 39), 94.25);
    EXPECT_DOUBLE_EQ(d.XSR(1, 43), 3.0e5);
    // the nonlinear shaft
    EXPECT_EQ(d.XSNBAR(2), 12);
    EXPECT_DOUBLE_EQ(d.XSBAR(2, 12, 2), 11.95);
    EXPECT_DOUBLE_EQ(d.XSBAR(2, 12, 3), -6.9);
    EXPECT_EQ(d.XSCONF(2), 1);
    EXPECT_EQ(d.XSNTR(2), 1);
    EXPECT_DOUBLE_EQ(d.XSN(2, 23), 0.625);
    EXPECT_EQ(d.XS58I(2, 1), 2);
    EXPECT_DOUBLE_EQ(d.XS58V(2, 2), 0.75);
    EXPECT_EQ(d.XSEQD(2), 1);
    EXPECT_EQ(d.XSHARD(2), 1);
    EXPECT_EQ(d.XSIDEAL(2), 0);  // the second family is read and not used
    EXPECT_DOUBLE_EQ(d.XSN(2, 35), 0.12);
    EXPECT_DOUBLE_EQ(d.XSN(2, 36), 1.4);

    // weak rock: strength in psi stays, unit weight and friction converted
    EXPECT_DOUBLE_EQ(d.SOILTAB(3, 1, 2), 1500.0);
    EXPECT_DOUBLE_EQ(d.SOILTAB(3, 1, 1), 70.0 / 1728.0);
    EXPECT_DOUBLE_EQ(d.SOILTAB(3, 1, 8), 20000.0 / 144.0);
    EXPECT_DOUBLE_EQ(d.SOILTAB(3, 2, 5), 1.5e5);
    EXPECT_DOUBLE_EQ(d.SOILTAB(3, 2, 7), 60.0);

    EXPECT_EQ(d.NPYPRT, 2);
    EXPECT_DOUBLE_EQ(d.PYPDEP(1), 120.0);
    EXPECT_DOUBLE_EQ(d.PYPDEF(1, 3), 1.0);
    EXPECT_EQ(d.PYPNPT(2), 0);
    EXPECT_EQ(d.PYPGRP(2), 2);
    EXPECT_DOUBLE_EQ(d.PYUP(1, 2, 0), 840.0);
    EXPECT_DOUBLE_EQ(d.PYUP(1, 2, 3), 6000.0);
    EXPECT_DOUBLE_EQ(d.PYUY(1, 2, 3), 0.5);
    EXPECT_EQ(wk.TRGRP(2), 2);
    EXPECT_DOUBLE_EQ(d.UAXP(1, 1), -2.0e5);
    EXPECT_DOUBLE_EQ(d.UAXD(1, 1), -0.5);
    EXPECT_DOUBLE_EQ(d.UTRM(1, 2), 5.0e6);
    EXPECT_DOUBLE_EQ(d.UTRA(1, 2), 0.002);
    EXPECT_EQ(d.MCNPT(1, 1), 4);
    EXPECT_DOUBLE_EQ(d.MCM(1, 1, 4), 2.4e7);
    EXPECT_DOUBLE_EQ(d.MCK(1, 1, 2), 5.0e-5);

    // both families, non-symmetric, both axes
    EXPECT_EQ(d.NNLA, 2);
    EXPECT_EQ(d.NLANC(1, 1), 0);
    EXPECT_EQ(d.NLANC(2, 2), 1);
    EXPECT_DOUBLE_EQ(d.NLAM(2, 1, 1, 0), -2.4e7);
    EXPECT_EQ(d.NLANPT(2, 2, 1), 4);
    EXPECT_EQ(d.NLBI1(2, 1, 1), 1);  // the negative side's yield point
    EXPECT_EQ(d.NLBI2(2, 2, 1), 3);  // the positive side's
    EXPECT_DOUBLE_EQ(d.NLBM(2, 2, 1, 0), -2.3e7);
    EXPECT_DOUBLE_EQ(d.NLBK(2, 1, 1, 1), -9.0e-5);
    EXPECT_DOUBLE_EQ(d.NLBK(2, 1, 1, 4), 8.0e-4);

    EXPECT_DOUBLE_EQ(d.J1DEP(1, 2), 180.0);
    EXPECT_DOUBLE_EQ(d.J1PF(1, 1), 0.5);
    ASSERT_EQ(d.NJ2PT, 3);
    EXPECT_DOUBLE_EQ(d.J2DEP(1), 60.0);
    EXPECT_DOUBLE_EQ(d.J2MY(1), 1.5);
    EXPECT_DOUBLE_EQ(d.J2MY0(1), 1.5);
    EXPECT_DOUBLE_EQ(d.J2MZC(2), 0.2);
    EXPECT_EQ(d.PLTNINC, 20);
    EXPECT_DOUBLE_EQ(d.PLTYA(3), 1.0);
    EXPECT_EQ(d.PLTNPB, 2);
    EXPECT_DOUBLE_EQ(d.PLTYB(2), 2.0);
    EXPECT_EQ(d.ULRFOR, "LBS");

    // every section title was logged, in file order
    const std::vector<std::string> want = {
        "* TITLE AND VERSION", "* CONTROL DATA", "* PILE CAP", "* LOAD CASES", "* LOAD COMBINATIONS",
        "* SETS OF DISTRIBUTED LOAD", "* SETS OF SOIL MOVEMENT", "* PILE GROUPS", "* PILE PROPERTIES",
        "* CROSS SECTIONS", "* SOIL LAYERS", "* P-Y CURVES TO PRINT", "* INPUT P-Y CURVES",
        "* GENERATED LOAD-SETTLEMENT CURVES", "* GENERATED TORQUE-ROTATION CURVES",
        "* USER AXIAL LOAD-DISPLACEMENT CURVES", "* USER TORQUE-ROTATION CURVES", "* MOMENT-CURVATURE SETS",
        "* NONLINEAR SECTION CURVES, FIRST FAMILY", "* NONLINEAR SECTION CURVES, SECOND FAMILY",
        "* REDUCTION FACTORS ALONG DEPTH", "* SOIL MOVEMENT PROFILE", "* PLOT DATA FILE OPTIONS"};
    std::vector<std::string> got = run.sections_read();
    for (std::string& s : got) s.erase(s.find_last_not_of(' ') + 1);
    EXPECT_EQ(got, want);
}

TEST(InputExamples, EverySection3DEnglishOnAFlexibleCap) {
    // The same file with control item 4 set to 1: the plate record follows
    // the cap's option record, and everything after it reads as before.
    std::string text = test::slurp(example_path("every_section_3d_english.inp"));
    const std::string control = "\n1 3 3 0 1 1 1 3 ";
    const std::string options = "1 2 4 500.0 2000.0 0.5";
    ASSERT_NE(text.find(control), std::string::npos);
    text.replace(text.find(control), control.size(), "\n1 3 3 1 1 1 1 3 ");
    const std::size_t eol = text.find('\n', text.find(options));
    ASSERT_NE(eol, std::string::npos);
    text.insert(eol + 1, "1.5 -2.0 4 3 3.6E6 0.2\n");
    InputRun run;
    ASSERT_EQ(run.read(text), 0) << run.log().back();
    const InputData& d = run.d();
    EXPECT_EQ(d.c.IEMBED, 1);
    EXPECT_EQ(d.CAPINC, 4);
    EXPECT_DOUBLE_EQ(d.FCPOS1, 1.5);
    EXPECT_DOUBLE_EQ(d.FCPOS2, -2.0);
    EXPECT_EQ(d.FCNEL1, 4);
    EXPECT_EQ(d.FCNEL2, 3);
    EXPECT_DOUBLE_EQ(d.FCMAT1, 3.6e6);
    EXPECT_DOUBLE_EQ(d.FCMAT2, 0.2);
    ASSERT_EQ(d.NLC, 2);
    EXPECT_EQ(d.LCNAME(2), pad80("CAP STIFFNESS AT THREE LOAD LEVELS"));
    EXPECT_DOUBLE_EQ(d.PLTYB(2), 2.0);
}

TEST(InputExamples, WindowsLineEnds) {
    // the front end writes the file with carriage returns before the line ends
    std::string text = test::slurp(example_path("every_section_3d_english.inp"));
    std::string crlf;
    for (char ch : text) {
        if (ch == '\n') crlf += '\r';
        crlf += ch;
    }
    InputRun run;
    ASSERT_EQ(run.read(crlf), 0) << run.log().back();
    EXPECT_EQ(run.d().TITLE1.find('\r'), std::string::npos);
    EXPECT_EQ(run.d().LCNAME(2), pad80("CAP STIFFNESS AT THREE LOAD LEVELS"));
    EXPECT_EQ(run.d().XSNAME(2), pad80("DRILLED SHAFT 36 IN"));
    EXPECT_DOUBLE_EQ(run.d().PLTYB(2), 2.0);
}

}  // namespace
}  // namespace tolve
