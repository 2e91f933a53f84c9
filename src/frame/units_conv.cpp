#include "frame/units_conv.h"

#include <cmath>

#include "core/numeric.h"

namespace tolve {

namespace {
bool si(const RunContext& rc) { return rc.inp.c.IUNIT == 2; }
}  // namespace

double CVFT(const RunContext& rc, double x) { return si(rc) ? x : x / 12.0; }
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
    return rc.inp.c.IUNIT == 1 && rc.inp.c.ICTRL20 == 1 ? x / 1000.0 : x;
}
double CVLB(const RunContext& rc, double x) {
    return rc.inp.c.IUNIT == 1 && rc.inp.c.ICTRL20 == 1 ? x * 1000.0 : x;
}
double FKIPF(int a, int b) { return a == 1 && b == 1 ? static_cast<double>(0.001f) : 1.0; }
double FLBF(int a, int b) { return a == 1 && b == 1 ? 1000.0 : 1.0; }

bool TORSONLY(const double load[6]) {
    for (int i = 0; i < 6; ++i)
        if (i != 3 && std::fabs(load[i]) > sp(1e-14f)) return false;
    return std::fabs(load[3]) > sp(1e-14f);
}

double PNODEX1(const RunContext& rc, int g, int k) {
    const auto& d = rc.wk.NDEPTH;
    if (k >= 1) return d(g, k);
    return d(g, 1) + (k - 1) * (d(g, 2) - d(g, 1));
}

double PNODEX2(const RunContext& rc, int g, int k) {
    const auto& d = rc.wk.NDIST;
    if (k >= 1) return d(g, k);
    return d(g, 1) + (k - 1) * (d(g, 2) - d(g, 1));
}

}  // namespace tolve
