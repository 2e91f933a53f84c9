// The refusal lines of input values without a meaning, and the control
// record's switches.
#include "input/refusal.h"

#include <string>

#include "core/run_status.h"
#include "frame/context.h"
#include "frame/primitives.h"

namespace tolve {

// Reports and sets the status, then returns to its caller, which must itself stop; the checks
// below do so by returning false. `status` is written only on a refusal, so a value that passes
// leaves the caller's status as it was.
void REFERR(RunContext& rc, std::string_view table, std::string_view entry, long index,
            std::string_view field, long value, std::string_view why, int& status) {
    static const io::Format F("(5X,'**** INPUT ERROR ****'/5X,A,', ',A,I6,': ',A,' =',I8,', ',A)");
    // a value beyond the I8 field in I11, which holds any int
    static const io::Format W("(5X,'**** INPUT ERROR ****'/5X,A,', ',A,I6,': ',A,' =',I11,', ',A)");
    // The bounds are what eight characters hold: eight digits, or a minus sign and seven. So
    // 99999999 goes out through F, while -10000000 needs nine characters and takes W; a Fortran I8
    // field would show asterisks in its place.
    const bool fits = value >= -9999999 && value <= 99999999;
    rc.units[kLog].write(fits ? F : W, {table, entry, index, field, value, why});
    // Flushed at once, so that the explanation is out of the buffer before the caller ends the
    // run.
    rc.units[kLog].flush();
    status = kStatusInputRef;
}

void REFERRV(RunContext& rc, std::string_view table, std::string_view entry, long index,
             std::string_view field, double value, std::string_view why, int& status) {
    // the value in 1PG13.5, with the digits more that it needs to read as given
    static const io::Format F("(5X,'**** INPUT ERROR ****'/5X,A,', ',A,I6,': ',A,' =',A,', ',A)");
    // The number is turned into text first, because its length can vary; the format therefore has
    // A where REFERR has I8.
    const std::string given = GIVENTXT(13, 5, value, GivenForm::G1P);
    rc.units[kLog].write(F, {table, entry, index, field, given, why});
    rc.units[kLog].flush();
    status = kStatusInputRef;
}

void REFWARNV(RunContext& rc, std::string_view table, std::string_view entry, long index,
              std::string_view field, double value, std::string_view why, std::string_view unused) {
    static const io::Format F("(/29X,'**** WARNING ****'/5X,A,', ',A,I6,': ',A,' =',A,', ',A/5X,A)");
    const std::string given = GIVENTXT(13, 5, value, GivenForm::G1P);
    // The same line goes to both units, and there is no status argument: the caller has nothing to
    // test and carries on.
    for (int u : {kEcho, kLog}) rc.units[u].write(F, {table, entry, index, field, given, why, unused});
}

bool control_switches(RunContext& rc, int& status) {
    // The checks stop at the first fault, so one call writes at most one refusal and sets the
    // status once.
    const ControlRecord& c = rc.inp.c;
    // The unit system: the analysis, its constants and soil defaults and the
    // reports' unit labels are English or SI; no other system is computed.
    if (!c.english_units() && !c.si_units()) {
        REFERR(rc, "CONTROL DATA", "ITEM", 1, "UNITS SYSTEM", c.IUNIT, "MUST BE 1 (ENGLISH) OR 2 (SI)", status);
        return false;
    }
    // The model: the groups of neither dimension can be read for another.
    if (!c.plane() && !c.space()) {
        REFERR(rc, "CONTROL DATA", "ITEM", 2, "MODEL DIMENSION", c.IDIM, "MUST BE 2 (PLANE) OR 3 (SPACE)", status);
        return false;
    }
    struct Switch {
        int item, value, last;
        const char* name;
    };
    // Each row holds the item number, the value, the highest value allowed and the name to print;
    // the lowest is 0 for all of them. A switch that gains a meaning needs its `last` raised here,
    // or the new value is refused.
    const Switch sw[] = {
        {3, c.ICAP, 3, "PILE CAP"},
        {4, c.IEMBED, 2, "FLEXIBLE CAP"},
        {5, c.KPYIN, 1, "INPUT P-Y CURVES"},
        {6, c.KAXUSR, 1, "USER AXIAL CURVES"},
        {7, c.KTRUSR, 1, "USER TORQUE CURVES"},
        {8, c.IGRPRED, 4, "CLOSELY SPACED PILES"},
        {9, c.ICTRL9, 1, "NONLINEAR EI"},
        {10, c.KNONSYM, 1, "NON SYMMETRIC SECTIONS"},
        {11, c.ICTRL11, 1, "FACTOR ON AXIAL LOAD"},
        {12, c.KPYPRT, 1, "P-Y CURVES TO PRINT"},
        {14, c.KAVGDIA, 1, "AVERAGE DIAMETER"},
        {15, c.KBATTER, 1, "BATTER DEPTH"},
        {16, c.KLAYER, 1, "EQUIVALENT DEPTH"},
        {17, c.KLAYSUB, 1, "SAME SOIL TYPE DEPTH"},
        {18, c.KNSYMEI, 1, "GENERATED HEAD CURVES"},
        {19, c.ICTRL19, 1, "HOLD CURVE END"},
        {20, c.ICTRL20, 1, "FORCES IN KIPS"},
        {21, c.KJ1, 1, "FACTORS ALONG DEPTH"},
        {22, c.KJ2, 1, "SOIL MOVEMENT PROFILE"},
        {23, c.KPLTOPT, 1, "PLOT DATA FILE"},
        {24, c.KPLTBIN, 1, "BINARY PLOT FILE"},
    };
    for (const Switch& s : sw) {
        if (s.value >= 0 && s.value <= s.last) continue;
        // ICAP = 4 gives item 3 with "MUST BE 0 TO 3"; KPYIN = 2 gives "MUST BE 0 OR 1". The text
        // is a temporary string that lives until the call returns, long enough for the view REFERR
        // takes.
        REFERR(rc, "CONTROL DATA", "ITEM", s.item, s.name, s.value,
               s.last == 1 ? "MUST BE 0 OR 1" : "MUST BE 0 TO " + std::to_string(s.last), status);
        return false;
    }
    return true;
}

// The entry number is fixed at 1, as the caller passes no index.
bool cap_block_switch(RunContext& rc, int value, int& status) {
    if (value == 0 || value == 1) return true;
    REFERR(rc, "TABLE B", "PILE CAP", 1, "DISCARDED BLOCK", value, "MUST BE 0 OR 1", status);
    return false;
}

bool section_kind_switch(RunContext& rc, int s, int value, int& status) {
    if (value == 0 || value == 1) return true;
    REFERR(rc, "PILE CROSS SECTIONS", "CROSS SECTION", s, "KIND", value, "MUST BE 0 (ELASTIC) OR 1 (NONLINEAR)",
           status);
    return false;
}

bool section_taper_switch(RunContext& rc, int s, int value, int& status) {
    if (value == 0 || value == 1) return true;
    REFERR(rc, "PILE CROSS SECTIONS", "CROSS SECTION", s, "TAPERED", value, "MUST BE 0 OR 1", status);
    return false;
}

bool point_switch(RunContext& rc, int lc, int value, int& status) {
    if (value == 0 || value == 1) return true;
    REFERR(rc, "TABLE C", "LOAD CASE", lc, "RECORD D ITEM 8 (POINT OF DEFINITION)", value, "MUST BE 0 OR 1",
           status);
    return false;
}

// Both limits are excluded: 90 passes, 0 and 180 are refused. A NaN fails both comparisons and is
// refused too. The test is in degrees, so it must see the angle before any conversion to radians.
bool pile_beta(RunContext& rc, int g, double degrees, int& status) {
    if (degrees > 0.0 && degrees < 180.0) return true;
    REFERRV(rc, "TABLE D", "PILE GROUP", g, "BETA", degrees, "MUST BE ABOVE 0 AND BELOW 180", status);
    return false;
}

}  // namespace tolve
