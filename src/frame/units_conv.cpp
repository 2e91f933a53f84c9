/*
 * Scales values by fixed factors or returns them unchanged, as the run's unit flags say. The foot
 * and inch converters act only without SI units, the millimetre and metre ones only with them; the
 * force pair follows forces_in_kips() alone.
 */
#include "frame/units_conv.h"

#include <cmath>

#include "core/numeric.h"

namespace tolve {

namespace {
bool si(const RunContext& rc) { return rc.inp.c.si_units(); }
}  // namespace

double CVFT(const RunContext& rc, double x) { return si(rc) ? x : x / 12.0; }
// Multiplies where CVFT divides, as a quantity per area needs: 1 per square inch becomes 144 per
// square foot.
double CVFT2(const RunContext& rc, double x) { return si(rc) ? x : x * 12.0 * 12.0; }
double CVFT3(const RunContext& rc, double x) { return si(rc) ? x : x * 12.0 * 12.0 * 12.0; }
double CVIN(const RunContext& rc, double x) { return si(rc) ? x : x * 12.0; }
double CVIN2(const RunContext& rc, double x) { return si(rc) ? x : x / 12.0 / 12.0; }
double CVIN3(const RunContext& rc, double x) { return si(rc) ? x : x / 12.0 / 12.0 / 12.0; }
double CVMM(const RunContext& rc, double x) { return si(rc) ? x * 1000.0 : x; }
double CVMM2(const RunContext& rc, double x) { return si(rc) ? x * 1000.0 * 1000.0 : x; }
double CVMM4(const RunContext& rc, double x) {
    return si(rc) ? x * 1000.0 * 1000.0 * 1000.0 * 1000.0 : x;
}
double CVM(const RunContext& rc, double x) { return si(rc) ? x / 1000.0 : x; }
double CVM2(const RunContext& rc, double x) { return si(rc) ? x / 1000.0 / 1000.0 : x; }
double CVM4(const RunContext& rc, double x) {
    return si(rc) ? x / 1000.0 / 1000.0 / 1000.0 / 1000.0 : x;
}
double CVKIP(const RunContext& rc, double x) {
    return rc.inp.c.forces_in_kips() ? x / 1000.0 : x;
}
double CVLB(const RunContext& rc, double x) {
    return rc.inp.c.forces_in_kips() ? x * 1000.0 : x;
}

// True when load[3] is the only component whose magnitude exceeds the tolerance; a vector of zeros
// gives false.
bool TORSONLY(const double load[6]) {
    for (int i = 0; i < 6; ++i)
        if (i != 3 && std::fabs(load[i]) > sp(1e-14f)) return false;
    return std::fabs(load[3]) > sp(1e-14f);
}

}  // namespace tolve
