/*
 * Formats elapsed times and processor counts for the runtime file. TIMECASE either hands over to
 * TIMETOT for the run's totals or writes the case's own figures, and both share the same two line
 * writers.
 */
#include "frame/timing.h"

#include "io/format.h"

namespace tolve {

void write_exec_time(io::Unit& u, double t) {
    static const io::Format F1("(A24,I5,' ms')");
    static const io::Format F2("(A24,I5,A4,I5,' ms')");
    static const io::Format F3("(A24,I5,' min',I5,' sec',I5,' ms')");
    static const io::Format F4("(A24,I8,' hr',I5,' min',I5,' sec',I5,' ms')");
    static constexpr const char* kLabel = "     Execution Time    :";
    const long s = static_cast<long>(t);
    // Both parts are cut, not rounded, so the milliseconds stay below 1000: t = 75.25 gives s = 75
    // and ms = 250, written as 1 min 15 sec 250 ms.
    const long ms = static_cast<long>((t - static_cast<double>(s)) * 1000.0);
    if (t < 1.0)
        u.write(F1, {kLabel, static_cast<long>(t * 1000.0)});
    else if (t < 60.0)
        u.write(F2, {kLabel, s, "sec", ms});
    else if (t < 3600.0)
        u.write(F3, {kLabel, s / 60, s % 60, ms});
    else
        u.write(F4, {kLabel, s / 3600, (s / 60) % 60, s % 60, ms});
}

namespace {
void write_processors(io::Unit& u, int used, int avail) {
    static const io::Format F("('     Number Processors :',I3,'/',I2)");
    u.write(F, {used, avail});
}
}  // namespace

void TIMETOT(RunContext& rc) {
    io::Unit& u = rc.units[kLog];
    write_exec_time(u, rc.tim.TRUN);
    write_processors(u, rc.tim.NPRUN, rc.tim.NPAVL);
}

void TIMECASE(RunContext& rc, int sel) {
    if (sel == 1) {
        TIMETOT(rc);
        return;
    }
    static const io::Format F("(A24,F10.3,' sec')");
    io::Unit& u = rc.units[kLog];
    Timing& t = rc.tim;
    write_exec_time(u, t.TCASE);
    write_processors(u, t.NPCASE, t.NPAVL);
    // The serial time is what remains of the case, so TCASE, TPAR and TPRT must be final here: 10
    // s less 6 and 1 leaves 3.
    t.TSER = t.TCASE - t.TPAR - t.TPRT;
    u.write(F, {"     Serial processing :", t.TSER});
    u.write(F, {"     Paral. processing :", t.TPAR});
    u.write(F, {"     Print. processing :", t.TPRT});
}

}  // namespace tolve
