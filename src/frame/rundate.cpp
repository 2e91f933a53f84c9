/*
 * Stamps the same ruled title and date line on five report units, all from a single clock reading
 * taken before the loop.
 */
#include "frame/rundate.h"

#include "frame/clock.h"
#include "io/format.h"

namespace tolve {

namespace {
const char* const kMonth[12] = {"January", "February", "March",     "April",   "May",      "June",
                                "July",    "August",   "September", "October", "November", "December"};
}

void RUNDATE(RunContext& rc) {
    static const io::Format F1("(5X,73('-'))");
    static const io::Format F2("(26X,'Time and Date of Analysis')");
    static const io::Format F3("(/,15X,'Date:  ',A,1X,I2.2,', ',I4,5X,'Time:  ',I2.2,':',I2.2,':',I2.2)");
    const LocalTime t = local_time();
    // A month outside 1 to 12 is taken as 1, so that m - 1 stays within kMonth's indexes 0 to 11.
    const int m = (t.month >= 1 && t.month <= 12) ? t.month : 1;
    for (int u : {kLog, kNodeResults, kResults, kSummary, kEcho}) {
        io::Unit& f = rc.units[u];
        f.write(F1, {});
        f.write(F2, {});
        f.write(F1, {});
        f.write(F3, {kMonth[m - 1], t.day, t.year, t.hour, t.minute, t.second});
    }
}

}  // namespace tolve
