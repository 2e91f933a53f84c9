// Unit-conversion helpers: a power of 12 in English units, of 1000 in SI,
// chosen by the unit system; and the test of a torsion-only load.
#pragma once

#include "frame/context.h"

namespace tolve {

double CVFT(const RunContext& rc, double x);   // inches to feet (reports)
double CVFT2(const RunContext& rc, double x);  // per square inch to per square foot
double CVFT3(const RunContext& rc, double x);  // per cubic inch to per cubic foot
double CVIN(const RunContext& rc, double x);   // feet to inches (input)
double CVIN2(const RunContext& rc, double x);  // per square foot to per square inch
double CVIN3(const RunContext& rc, double x);  // per cubic foot to per cubic inch
double CVMM(const RunContext& rc, double x);   // metres to millimetres (reports)
double CVMM2(const RunContext& rc, double x);  // square metres to square millimetres
double CVMM4(const RunContext& rc, double x);  // metres^4 to millimetres^4
double CVM(const RunContext& rc, double x);    // millimetres to metres (input)
double CVM2(const RunContext& rc, double x);   // square millimetres to square metres
double CVM4(const RunContext& rc, double x);   // millimetres^4 to metres^4
double CVKIP(const RunContext& rc, double x);  // pounds to kips when reports are in kips
double CVLB(const RunContext& rc, double x);   // kips to pounds likewise
/// True for a load of pure torsion about the vertical axis.
bool TORSONLY(const double load[6]);

}  // namespace tolve
