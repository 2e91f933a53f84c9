/*
 * Appends headings to the case summary scratch unit; comb 0 selects the load case wording, and any
 * other value the combination wording.
 */
#include "report/casesum.h"

#include "io/format.h"

namespace tolve {

void casesum_phase(RunContext& rc, int comb) {
    static const io::Format C("(//17X,'*****',5X,'LOAD CASES RESULTS ',5X,'*****')");
    static const io::Format B("(//17X,'*****',5X,'LOAD COMBINATIONS RESULTS ',5X,'*****')");
    rc.units[kCaseScratch].write(comb == 0 ? C : B, {});
}

// The number is printed five wide, so n above 99999 would show as asterisks.
void casesum_case(RunContext& rc, int comb, int n) {
    static const io::Format C("(/5X,'LOAD CASE : ',I5)");
    static const io::Format B("(/5X,'LOAD COMB : ',I5)");
    rc.units[kCaseScratch].write(comb == 0 ? C : B, {n});
}

}  // namespace tolve
