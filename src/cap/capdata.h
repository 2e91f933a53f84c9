// The words of other subsystems that the cap solvers read, in one place:
// changing where a word lives is a change of one line here.
#pragma once

#include <algorithm>

#include "frame/context.h"

namespace tolve {

/// The per-group entry of the cap's own member.
inline int cap_member(const RunContext& rc) { return rc.inp.groups() + 1; }
/// Pile property of the cap's own member, as the echo gave it.
inline int cap_member_type(const RunContext& rc) { return rc.wk.GPROP(cap_member(rc)); }
inline double cap_thickness(const RunContext& rc) { return rc.inp.CAPTX; }
/// Increments and length of the cap's own member.
inline int cap_capinc(const RunContext& rc) { return rc.inp.CAPINC; }
inline double cap_capmlen(const RunContext& rc) { return rc.echo.CAPTHK; }
/// Numbers of load cases and of load combinations.
inline int cap_nlc(const RunContext& rc) { return rc.inp.NLC; }
inline int cap_ncomb(const RunContext& rc) { return rc.inp.NCOMB; }
/// TABLE J2 movements of the current case, point i.
inline double cap_j2my(const RunContext& rc, int i) { return rc.inp.J2MYC(i); }
inline double cap_j2mz(const RunContext& rc, int i) { return rc.inp.J2MZC(i); }
inline double cap_width(const RunContext& rc) { return rc.inp.CAPWZ; }
/// Load case c has a point of definition.
inline bool cap_has_point(const RunContext& rc, int c) {
    return c >= 1 && c <= MXLC && rc.inp.has_point(c);
}
/// Number of TABLE J2 points in force, within the tables' extent.
inline int cap_nj2(const RunContext& rc) { return std::clamp(rc.inp.NJ2PT, 0, 25); }

/// The unit labels of the cap tables.
struct CapLabels {
    const char* f4;   // force, 4 characters
    const char* f3;   // force, 3 characters
    const char* len;  // length (inches or metres), 2 characters
    const char* ft2;  // depth (feet or metres), 2 characters
    const char* ft3;  // depth, 3 characters
    const char* rad = "RAD";
    const char* dash = "-";
    const char* blank = " ";
    const char* star = "*";
};

/// Labels of the unit system and the report force option, as the input
/// reader sets them.
inline CapLabels cap_labels(const RunContext& rc) {
    if (rc.inp.c.si_units()) return {"  KN", " KN", " M", " M", "  M"};
    if (rc.inp.c.forces_in_kips()) return {"KIPS", "KIP", "IN", "FT", " FT"};
    return {" LBS", "LBS", "IN", "FT", " FT"};
}

/// The margin of the load fraction (the input reader's double 1.0E-14).
inline constexpr double kCapEps = 1.0e-14;

}  // namespace tolve
