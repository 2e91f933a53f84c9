#include "platecap/flexcap.h"

#include "frame/files.h"
#include "io/format.h"
#include "platecap/platefiles.h"

namespace tolve {

void FLEXCAP(RunContext& rc, const double* P, int& IRSTAT) {
    static const io::Format NP("('     9 ANALYSIS NOT PERFORMED')");
    if (IRSTAT != 0) return;
    if (rc.inp.c.IEMBED == 2) {
        FEMWRITE(rc, P, IRSTAT);
        if (IRSTAT == 0) rc.units[19].write(NP, {});
        return;
    }
    // The plate analysis is not part of this build yet: the run ends here
    // with its reason rather than reporting a cap it did not ask for.
    static const io::Format F("(5X,'**** FATAL ERROR ****',/,5X,"
                              "'THE FLEXIBLE PILE-CAP PLATE MODEL IS NOT AVAILABLE IN THIS BUILD.')");
    rc.units[10].write(F, {});
    IRSTAT = kStatusNoPlateModel;
}

}  // namespace tolve
