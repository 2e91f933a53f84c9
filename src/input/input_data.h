// The global input data areas: written once by the input reader and the
// unit conversion, read by everything after.
#pragma once

#include <string>

namespace tolve {

/// Run constants set by the reader before the titles are read.
struct RunConstants {
    double PI = 3.14159f;  // the single-precision value; some criteria store other pi values
    double EPS14 = 1e-14f;
    double EPS6 = 1e-6f;
    double EPS5 = 1e-5f;
};

/// The control record of 24 integers and the records that hang on it.
struct ControlRecord {
    int IUNIT = 1, IDIM = 2, ICAP = 0, IEMBED = 0, KPYIN = 0, KAXUSR = 0, KTRUSR = 0, IGRPRED = 0,
        ICTRL9 = 0, KNONSYM = 0, ICTRL11 = 0, KPYPRT = 0, ICTRL13 = 0, KAVGDIA = 0, KBATTER = 0,
        KLAYER = 0, KLAYSUB = 0, KNSYMEI = 0, ICTRL19 = 0, ICTRL20 = 0, KJ1 = 0, KJ2 = 0,
        KPLTOPT = 0, KPLTBIN = 0;
    double GRPRF1 = 1.0, GRPRF2 = 1.0;
};

struct InputData {
    RunConstants k;
    ControlRecord c;
    std::string TITLE1, TITLE2;  // 80 characters each
    /// Mode word of the analysis control: 1 until the first case sets it.
    int MODE = 1;
    // The sections' areas are added by the input reader.
};

}  // namespace tolve
