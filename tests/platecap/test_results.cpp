// Step results of one element written from chosen displacements, reactions
// and recovery products, against the reference compiler's listing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/run_status.h"
#include "platecap/capresults.h"
#include "platecap/plate_run.h"
#include "runlog.h"
#include "support/text.h"

namespace tolve {
namespace {

// One element of four nodes with chosen displacements, reactions and
// recovery products (written to the element's work, not to the scratch file).
void one_element(RunContext& rc) {
    PlateState& ps = rc.plate;
    PlateControl& c = ps.c;
    c.NPOIN = 4;
    c.NELEM = 1;
    c.NNODE = 4;
    c.NGAUS = 2;
    c.NMATS = 1;
    c.set_sizes();
    c.KSTEP = 1;
    c.TCUR = 0.25;
    PlateWork& w = ps.w;
    EXPECT_EQ(w.allocate(c), 0);
    const double xn[4] = {0, 2, 2, 0}, yn[4] = {0, 0, 1, 1};
    for (int n = 1; n <= 4; ++n) {
        w.XYNOD(1, n) = xn[n - 1];
        w.XYNOD(2, n) = yn[n - 1];
        w.NDLABL(n) = 200 + n;
        w.ELNOD(n, 1) = n;
        for (int k = 1; k <= 6; ++k) {
            w.ASDIS[6 * (n - 1) + k] = 1.25e-3 * (n * 7 - k * 3);
            w.RCTVEC[6 * (n - 1) + k] = -2.5e2 * (n - k);
        }
    }
    w.ASDIS[1] = 1.0;
    w.ASDIS[3] = 1.0;
    w.ELLABL(1) = 77;
    // recovery products that turn UX and UZ of node 1 (both 1) into the
    // chosen resultants of each point
    const double gx[4] = {0.4, 0.4, 1.6, 1.6}, gy[4] = {0.2, 0.8, 0.2, 0.8};
    double s[9][5];
    for (int p = 1; p <= 4; ++p)
        for (int r = 1; r <= 8; ++r) s[r][p] = (r * 1.5 - 4.0 * p) * std::pow(10.0, r - 4);
    s[3][2] = s[3][1];  // a tie keeps the first point
    for (int p = 1; p <= 4; ++p) {
        ps.ew.GPXY(1, p) = gx[p - 1];
        ps.ew.GPXY(2, p) = gy[p - 1];
        for (int r = 1; r <= 3; ++r) ps.ew.SRMEM(r, 1, p) = s[r][p];
        for (int r = 1; r <= 5; ++r) ps.ew.SRBND(r, 1, p) = s[3 + r][p];
    }
}

TEST(PlateResults, DisplacementsResultantsExtremesAndStepDataAsTheReference) {
    RunContext rc;
    one_element(rc);
    PlateState& ps = rc.plate;
    PlateWork& w = ps.w;
    const std::string dir = std::filesystem::temp_directory_path() / ("tolve_plate_res_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ASSERT_EQ(rc.units.open(kPlateRec, dir + "/fort3", io::Form::Unformatted), 0);
    SRWRITE(ps.ew, rc.units[kPlateRec]);
    rc.units[kPlateOut].open_memory();
    rc.units[kPlateStep].open_memory();
    int st = 0;
    CAPDISP(rc, w.ASDIS, w.RCTVEC, w.FIXNOD, w.FIXCOD, rc.units[kPlateOut]);
    CAPSTRS(rc, w.XYNOD, w.ASDIS, w.ELNOD, w.NDLABL, w.ELLABL, w.STRNOD, w.WGTNOD, rc.units[kPlateOut],
            rc.units[kPlateStep], st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(std::string(rc.units[kPlateOut].memory_bytes()), platetest::data_file("results.lst"));
    EXPECT_EQ(std::string(rc.units[kPlateStep].memory_bytes()), platetest::data_file("results.stp"));
    rc.units.close_all();
    std::filesystem::remove_all(dir);
    w.release();
}

// A recovery record that cannot be read back ends the run with the
// element named on the runtime file (before, only the plate's own listing
// said so, and the runner found no reason there).
TEST(PlateResults, ARecoveryRecordThatCannotBeReadEndsTheRunWithItsReason) {
    RunContext rc;
    one_element(rc);
    PlateWork& w = rc.plate.w;
    const std::string dir =
        std::filesystem::temp_directory_path() / ("tolve_plate_bad_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ASSERT_EQ(rc.units.open(kPlateRec, dir + "/fort3", io::Form::Unformatted), 0);  // nothing written
    for (int u : {kPlateOut, kPlateStep, kLog}) rc.units[u].open_memory();
    int st = 0;
    CAPSTRS(rc, w.XYNOD, w.ASDIS, w.ELNOD, w.NDLABL, w.ELLABL, w.STRNOD, w.WGTNOD, rc.units[kPlateOut],
            rc.units[kPlateStep], st);
    EXPECT_EQ(st, kStatusPlateData);
    const runner::Ending e = runner::read_ending(test::lines_of(std::string(rc.units[kLog].memory_bytes())));
    const std::vector<std::string> reason{
        "     **** FATAL ERROR ****",
        "     PLATE MODEL: THE STRESS-RECOVERY RECORD OF ELEMENT   77 CANNOT BE READ BACK",
        "     FROM ITS SCRATCH FILE"};
    EXPECT_EQ(e.reason, reason);
    rc.units.close_all();
    std::filesystem::remove_all(dir);
    w.release();
}

}  // namespace
}  // namespace tolve
