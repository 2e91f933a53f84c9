// Unit labels of the reports and the column titles of the 29 per-node
// result quantities.
#include "input/readinp.h"

namespace tolve {

namespace {
/// Fills a label field (a fresh string, moved in).
void set_label(std::string& field, const char* text) { field = std::string(text); }
}  // namespace

// Only the sign of `sel` counts, and `ictrl20` is looked at only in the English branch. Call this
// before COLTITL, which copies the labels into its titles: a later change of labels does not reach
// titles already built.
void UNITLAB(RunContext& rc, int sel, int ictrl20) {
    InputData& d = rc.inp;
    // common to every unit system
    set_label(d.ULSLASH, "/");
    set_label(d.ULDASH, "-");
    set_label(d.ULPOW, "**");
    set_label(d.UL2, "2");
    set_label(d.UL3, "3");
    set_label(d.UL4, "4");
    set_label(d.ULRAD, "RAD");
    set_label(d.ULDEG, "DEG");
    set_label(d.ULCARET, "^");
    set_label(d.ULBLANK, " ");
    set_label(d.ULSTAR, "*");
    // The leading blanks are part of the labels: a field keeps one width in SI and English, as "
    // M" against "IN" or " KN" against "LBS", so that texts joined from them stay aligned.
    if (sel < 0) {  // SI
        set_label(d.ULLEN3, "  M");
        set_label(d.ULFOR4, "  KN");
        set_label(d.ULLEN, " M");
        set_label(d.ULFOR, " KN");
        set_label(d.ULSTRESS, " KPA ");
        set_label(d.ULBIGLEN3, "  M");
        set_label(d.ULSECLEN3, " MM");
        set_label(d.ULBIGLEN, " M");
        set_label(d.ULSECLEN, "MM");
        // The report force labels are fields apart from ULFOR4 and ULFOR, so that the English
        // branch can switch them to kips alone; in SI the two pairs are equal.
        set_label(d.ULRFOR4, "  KN");
        set_label(d.ULRFOR, " KN");
    } else if (sel > 0) {  // English
        set_label(d.ULLEN3, " IN");
        set_label(d.ULFOR4, " LBS");
        set_label(d.ULLEN, "IN");
        set_label(d.ULFOR, "LBS");
        set_label(d.ULSTRESS, " PSI ");
        set_label(d.ULBIGLEN3, " FT");
        set_label(d.ULSECLEN3, " IN");
        set_label(d.ULBIGLEN, "FT");
        set_label(d.ULSECLEN, "IN");
        // Any value other than 1 gives pounds. Both choices keep the widths, four characters for
        // ULRFOR4 and three for ULRFOR.
        if (ictrl20 == 1) {
            set_label(d.ULRFOR4, "KIPS");
            set_label(d.ULRFOR, "KIP");
        } else {
            set_label(d.ULRFOR4, " LBS");
            set_label(d.ULRFOR, "LBS");
        }
    } else {  // any other unit system: generic labels; stress and report forces untouched
        // COLTITL still reads ULRFOR in this case, so its force titles carry whatever that field
        // held before the call.
        set_label(d.ULLEN3, "  L");
        set_label(d.ULFOR4, "   F");
        set_label(d.ULLEN, " L");
        set_label(d.ULFOR, "F/L");
        set_label(d.ULBIGLEN3, "  L");
        set_label(d.ULSECLEN3, "  L");
        set_label(d.ULBIGLEN, "  ");
        set_label(d.ULSECLEN, "  ");
    }
}

// Each quantity's title is a stack of three texts: COLT1 and COLT2 name it and COLT3 gives its
// unit. For an `idim` other than 2 or 3 these stay blank, while the depth and pile columns are
// still filled.
void COLTITL(RunContext& rc, int idim) {
    InputData& d = rc.inp;
    const std::string blank(10, ' ');
    // Blanking comes first because the plane model sets only 15 of the 29 titles; without it,
    // titles from an earlier space call would remain in the gaps. The index starts at 1.
    for (int i = 1; i <= 29; ++i) {
        d.COLT1(i) = blank;
        d.COLT2(i) = blank;
        d.COLT3(i) = blank;
    }
    // COLTX and COLTP have four rows: heading, blank, unit and a rule of asterisks, ten characters
    // wide for COLTX and six for COLTP.
    d.COLTX(1) = "     x    ";
    d.COLTX(2) = blank;
    d.COLTX(3) = "    " + d.ULBIGLEN + "    ";
    d.COLTX(4) = "**********";
    d.COLTP(1) = " PILE ";
    d.COLTP(2) = "      ";
    // Six characters result when the unit has two: three before it and the closing bracket after
    // it.
    d.COLTP(3) = std::string(" x(") + d.c.depth_unit() + ")";  // the depths' unit, as on their rows
    d.COLTP(4) = "******";

    // the units, as 10-character texts
    const std::string len = "    " + d.ULLEN + "    ";
    // The padding in each text makes up ten characters with a three-character force and a
    // two-character length. In kips the moment is "  KIP-IN  " and the stress " KIP/IN**2". A
    // label of another width would shift its column.
    const std::string force = "    " + d.ULRFOR + "   ";
    const std::string moment = "  " + d.ULRFOR + d.ULDASH + d.ULLEN + "  ";
    const std::string perlen = "  " + d.ULRFOR + d.ULSLASH + d.ULLEN + "  ";
    // Built from the report force label and not from ULSTRESS, so the stress title follows the
    // choice of kips.
    const std::string stress = " " + d.ULRFOR + d.ULSLASH + d.ULLEN + d.ULPOW + d.UL2;
    const std::string rigid = " " + d.ULRFOR + d.ULDASH + d.ULLEN + d.ULPOW + d.UL2;
    const std::string rad = "   " + d.ULRAD + "    ";

    // Nothing here pads or cuts, so `l1` and `l2` must be given as full ten-character texts.
    auto set = [&d](int i, const char* l1, const char* l2, const std::string& u) {
        d.COLT1(i) = l1;
        d.COLT2(i) = l2;
        d.COLT3(i) = u;
    };
    // A quantity keeps its number in both models: 12 is the shear along y in space and the shear
    // force in the plane. The plane list therefore skips numbers, such as 3 and 13 for the z
    // direction, and does not renumber.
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
