// Unit labels of the reports and the column titles of the 29 per-node
// result quantities.
#include "input/readinp.h"

namespace tolve {

void UNITLAB(RunContext& rc, int sel, int ictrl20) {
    InputData& d = rc.inp;
    // common to every unit system
    d.ULSLASH = "/";
    d.ULDASH = "-";
    d.ULPOW = "**";
    d.UL2 = "2";
    d.UL3 = "3";
    d.UL4 = "4";
    d.ULRAD = "RAD";
    d.ULDEG = "DEG";
    d.ULCARET = "^";
    d.ULBLANK = " ";
    d.ULSTAR = "*";
    if (sel < 0) {  // SI
        d.ULLEN3 = "  M";
        d.ULFOR4 = "  KN";
        d.ULLEN = " M";
        d.ULFOR = " KN";
        d.ULSTRESS = " KPA ";
        d.ULBIGLEN3 = "  M";
        d.ULSECLEN3 = " MM";
        d.ULBIGLEN = " M";
        d.ULSECLEN = "MM";
        d.ULRFOR4 = "  KN";
        d.ULRFOR = " KN";
    } else if (sel > 0) {  // English
        d.ULLEN3 = " IN";
        d.ULFOR4 = " LBS";
        d.ULLEN = "IN";
        d.ULFOR = "LBS";
        d.ULSTRESS = " PSI ";
        d.ULBIGLEN3 = " FT";
        d.ULSECLEN3 = " IN";
        d.ULBIGLEN = "FT";
        d.ULSECLEN = "IN";
        if (ictrl20 == 1) {
            d.ULRFOR4 = "KIPS";
            d.ULRFOR = "KIP";
        } else {
            d.ULRFOR4 = " LBS";
            d.ULRFOR = "LBS";
        }
    } else {  // any other unit system: generic labels; stress and report forces untouched
        d.ULLEN3 = "  L";
        d.ULFOR4 = "   F";
        d.ULLEN = " L";
        d.ULFOR = "F/L";
        d.ULBIGLEN3 = "  L";
        d.ULSECLEN3 = "  L";
        d.ULBIGLEN = "  ";
        d.ULSECLEN = "  ";
    }
}

void COLTITL(RunContext& rc, int idim) {
    InputData& d = rc.inp;
    const std::string blank(10, ' ');
    for (int i = 1; i <= 29; ++i) {
        d.COLT1(i) = blank;
        d.COLT2(i) = blank;
        d.COLT3(i) = blank;
    }
    d.COLTX(1) = "     x    ";
    d.COLTX(2) = blank;
    d.COLTX(3) = "    " + d.ULBIGLEN + "    ";
    d.COLTX(4) = "**********";
    d.COLTP(1) = " PILE ";
    d.COLTP(2) = "      ";
    d.COLTP(3) = " x(" + d.ULLEN + ")";
    d.COLTP(4) = "******";

    // the units, as 10-character texts
    const std::string len = "    " + d.ULLEN + "    ";
    const std::string force = "    " + d.ULRFOR + "   ";
    const std::string moment = "  " + d.ULRFOR + d.ULDASH + d.ULLEN + "  ";
    const std::string perlen = "  " + d.ULRFOR + d.ULSLASH + d.ULLEN + "  ";
    const std::string stress = " " + d.ULRFOR + d.ULSLASH + d.ULLEN + d.ULPOW + d.UL2;
    const std::string rigid = " " + d.ULRFOR + d.ULDASH + d.ULLEN + d.ULPOW + d.UL2;
    const std::string rad = "   " + d.ULRAD + "    ";

    auto set = [&d](int i, const char* l1, const char* l2, const std::string& u) {
        d.COLT1(i) = l1;
        d.COLT2(i) = l2;
        d.COLT3(i) = u;
    };
    if (idim == 3) {
        set(1, "  DISPL.  ", "   x-DIR  ", len);
        set(2, "  DISPL.  ", "   y-DIR  ", len);
        set(3, "  DISPL.  ", "   z-DIR  ", len);
        set(4, "  DISPL.  ", "  y-z-DIR ", len);
        set(5, "  DISPL.  ", "   X-DIR  ", len);
        set(6, "  DISPL.  ", "   Y-DIR  ", len);
        set(7, "  DISPL.  ", "   Z-DIR  ", len);
        set(8, "  DISPL.  ", "  Y-Z-DIR ", len);
        set(9, "  MOMENT  ", "   z-DIR  ", moment);
        set(10, "  MOMENT  ", "   y-DIR  ", moment);
        set(11, "  MOMENT  ", "  y-z-DIR ", moment);
        set(12, "   SHEAR  ", "   y-DIR  ", force);
        set(13, "   SHEAR  ", "   z-DIR  ", force);
        set(14, "   SHEAR  ", "  y-z-DIR ", force);
        set(15, "SOIL REACT", "   y-DIR  ", perlen);
        set(16, "SOIL REACT", "   z-DIR  ", perlen);
        set(17, "SOIL REACT", "  y-z-DIR ", perlen);
        set(18, " AXIAL F. ", "   x-DIR  ", force);
        set(19, "   TOTAL  ", "  STRESS  ", stress);
        set(20, "FLEX. RIG.", "   z-DIR  ", rigid);
        set(21, "FLEX. RIG.", "   y-DIR  ", rigid);
        set(22, "DIST. LOAD", "   y-DIR  ", perlen);
        set(23, "DIST. LOAD", "   z-DIR  ", perlen);
        set(24, " DEM./CAP.", "  MOMENT  ", blank);
        set(25, " DEM./CAP.", "   SHEAR  ", blank);
        set(26, " ROTATION ", "   z-DIR  ", rad);
        set(27, " ROTATION ", "   y-DIR  ", rad);
        set(28, "  HINGE   ", "   z-DIR  ", blank);
        set(29, "  HINGE   ", "   y-DIR  ", blank);
    } else if (idim == 2) {
        set(1, "  DISPL.  ", "   x-DIR  ", len);
        set(2, "  DISPL.  ", "   y-DIR  ", len);
        set(5, "  DISPL.  ", "   X-DIR  ", len);
        set(6, "  DISPL.  ", "   Y-DIR  ", len);
        set(9, "  BENDING ", "  MOMENT  ", moment);
        set(12, "   SHEAR  ", "   FORCE  ", force);
        set(15, "   SOIL   ", " REACTION ", perlen);
        set(18, "   AXIAL  ", "   FORCE  ", force);
        set(19, "   TOTAL  ", "  STRESS  ", stress);
        set(20, " FLEXURAL ", " RIGIDITY ", rigid);
        set(22, "DISTRIBUT.", "   LOAD   ", perlen);
        set(24, " DEM./CAP.", "  MOMENT  ", blank);
        set(25, " DEM./CAP.", "   SHEAR  ", blank);
        set(26, " ROTATION ", "   z-DIR  ", rad);
        set(28, "  HINGE   ", "   z-DIR  ", blank);
    }
}

}  // namespace tolve
