// "* PILE CROSS SECTIONS *": every cross section with its shape, dimensions
// and materials (elastic sections here, nonlinear ones by ECHONLXS), and
// "* PILE CROSS SECTIONS PROPERTIES *", the property table of all sections.
// The report only: nothing is derived here.
#include <algorithm>

#include "echo/echo.h"
#include "frame/primitives.h"
#include "frame/units_conv.h"

namespace tolve {

namespace {


/// What a value line shows after its value.
enum class Unit { Length, Area, Moment, Stress, Force, None };

/// Writes the value lines of the cross-section blocks: 5 blanks, a label of
/// 23 characters (a blank, the label, the colon as the 22nd character, a
/// blank), the value and its unit label.
struct Lines {
    // The struct borrows both references, so it must not outlive the run context or the unit it
    // writes to. Its users build it on the stack for one section at a time.
    RunContext& rc;
    io::Unit& u;

    // Writes 28 columns (5 + 1 + 20 + 2) and leaves the line open, so the value starts in column
    // 29. The caller must end the line, with WREOL or with a format that has no trailing
    // backslash. Labels have 20 columns to fit in, and the longest ones here, such as "INITIAL
    // PRESS. FORCE", fill them exactly.
    void label(std::string_view text) {
        WRBLANK(u, 5);
        u.put(" ");
        u.put(fixlen(text, 20));
        u.put(": ");
    }
    /// The value converted for the report.
    double conv(Unit k, double x) const {
        // Moment, stress and force share one conversion, so these three kinds differ in the report
        // by their unit label alone.
        switch (k) {
            case Unit::Length: return CVMM(rc, x);
            case Unit::Area: return CVMM2(rc, x);
            case Unit::Moment:
            case Unit::Stress:
            case Unit::Force: return CVKIP(rc, x);
            case Unit::None: return x;
        }
        // Reached only if k holds none of the enumerators; the value then passes through
        // unconverted.
        return x;
    }
    /// The unit label after a value: its width in characters.
    int unit_label(Unit k) {
        // The trailing backslash in these formats keeps the line open after the unit, which lets
        // pair() put a second value on the same line and leaves the line end to WREOL.
        static const io::Format FL("(' ',A2,\\)");
        static const io::Format FM("(' ',A3,A1,A2,\\)");
        static const io::Format FS("(' ',A3,A1,A2,A2,A1,\\)");
        static const io::Format FF("(' ',A3,\\)");
        static const io::Format FA("(' ',A2,A2,A1,\\)");
        const InputData& d = rc.inp;
        // Each returned width must equal the sum of its format's fields, because pair() spaces its
        // second column by it. For a stress, FS gives 1 + 3 + 1 + 2 + 2 + 1 = 10. Change a format
        // and its number together.
        switch (k) {
            case Unit::Length: u.write(FL, {d.ULSECLEN}); return 3;
            case Unit::Area: u.write(FA, {d.ULSECLEN, d.ULPOW, d.UL2}); return 6;
            case Unit::Moment: u.write(FM, {d.ULRFOR, d.ULDASH, d.ULLEN}); return 7;
            case Unit::Stress: u.write(FS, {d.ULRFOR, d.ULSLASH, d.ULLEN, d.ULPOW, d.UL2}); return 10;
            case Unit::Force: u.write(FF, {d.ULRFOR}); return 4;
            case Unit::None: return 0;
        }
        return 0;
    }
    /// A value line of a uniform section.
    void value(std::string_view text, double x, Unit k) {
        label(text);
        WRREAL(u, 13, 5, conv(k, x));
        unit_label(k);
        WREOL(u);
    }
    /// A value line of a tapered section: top and bottom.
    void pair(std::string_view text, double top, double bot, Unit k) {
        // The bottom value starts 23 columns after the top one whatever the unit: 13 for the
        // number, w for the unit and 10 - w blanks. A length (w = 3) gets 7 blanks and a stress (w
        // = 10) gets none, so a unit wider than 10 would make the blank count negative.
        label(text);
        WRREAL(u, 13, 5, conv(k, top));
        const int w = unit_label(k);
        WRBLANK(u, 23 - 13 - w);
        WRREAL(u, 13, 5, conv(k, bot));
        unit_label(k);
        WREOL(u);
    }
    // The integer takes the same 13-column field as the real values, so counts line up with the
    // lines around them, and no unit follows.
    void count(std::string_view text, int n) {
        label(text);
        WRINT(u, 13, n);
        WREOL(u);
    }
};

/// The shape line of an elastic section of shape 0 to 4 (the echo refuses
/// any other before; an AISC section's is its family's, aisc_lines).
void shape_line(io::Unit& u, int shape) {
    static const io::Format F0("(5X,' CROSS SECTION TYPE  :',' GENERAL SECTION  ')");
    static const io::Format F1("(5X,' CROSS SECTION TYPE  :',' CIRCULAR PIPE    ')");
    static const io::Format F2("(5X,' CROSS SECTION TYPE  :',' RECTANGULAR PIPE ')");
    static const io::Format F3("(5X,' CROSS SECTION TYPE  :',' I SECTION        ')");
    static const io::Format F4("(5X,' CROSS SECTION TYPE  :',' H SECTION        ')");
    // The table covers shapes 0 to 3 and anything else takes F4, so the index cannot run past the
    // array.
    const io::Format* f[] = {&F0, &F1, &F2, &F3};
    u.write(shape >= 0 && shape <= 3 ? *f[shape] : F4, {});
}

/// The family line and the designation line of an AISC section (shape 5).
void aisc_lines(io::Unit& u, const InputData& d, int s) {
    static const io::Format FA0("(5X,' CROSS SECTION TYPE  :',' AISC SECTION (W) ')");
    static const io::Format FA1("(5X,' CROSS SECTION TYPE  :',' AISC SECTION (M) ')");
    static const io::Format FA2("(5X,' CROSS SECTION TYPE  :',' AISC SECTION (S) ')");
    static const io::Format FA3("(5X,' CROSS SECTION TYPE  :',' AISC SECTION (HP)')");
    static const io::Format FA11("(5X,' CROSS SECTION TYPE  :',' AISC SECTION (HSS) ')");
    static const io::Format FA12("(5X,' CROSS SECTION TYPE  :',' AISC SECTION (PIPE)')");
    static const io::Format FAN("(5X,' AISC SECTION NAME   : ',A32)");
    // The codes are not contiguous: 0 to 3 are the rolled families and 11 and 12 the hollow ones,
    // which is why this is a switch and not a table lookup.
    switch (d.XSAISC(s)) {
        case 0: u.write(FA0, {}); break;
        case 1: u.write(FA1, {}); break;
        case 2: u.write(FA2, {}); break;
        case 3: u.write(FA3, {}); break;
        case 11: u.write(FA11, {}); break;
        default: u.write(FA12, {}); break;  // 12: the echo refuses any other family
    }
    // The name is brought to 32 characters to match the A32 field of FAN.
    u.write(FAN, {fixlen(d.XSAISCN(s), 32)});
}

// Prints one elastic section in a fixed order: type, shape, the TOP/BOTTOM heading if tapered,
// dimensions, moduli, then the plastic moments. The caller has already written the section number
// and name.
void elastic(RunContext& rc, int s) {
    static const io::Format FT1("(5X,' TYPE',16X,': ',' ELASTIC WITH')");
    static const io::Format FT2("(5X,5X,16X,2X,' SPEC. MOMENT CAPACITY')");
    static const io::Format FT3("(5X,5X,16X,2X,' (HOLDS THE MOMENT ONLY WITH ITEM 9 = 1)')");
    static const io::Format FT0("(5X,' TYPE                : ',' ELASTIC')");
    static const io::Format FTP(
        "(5X,' TAPERED SECTION       ','         TOP                  BOTTOM')");
    const InputData& d = rc.inp;
    io::Unit& u = rc.units[kEcho];
    Lines L{rc, u};
    auto X = [&](int k) { return d.XSR(s, k); };
    // xs_bottom maps a top column to its bottom column and gives 0 where there is none, so B may
    // be called only after that check, as the line lambda below does.
    auto B = [&](int k) { return d.XSR(s, xs_bottom(k)); };
    const bool three_d = d.c.IDIM == 3;
    const int shape = d.XSETYPE(s);
    // Read once and used twice: it selects the type lines here and the plastic moment lines at the
    // end, so the two always agree.
    const bool mcap = d.section_moment_given(s);

    if (mcap) {
        u.write(FT1, {});
        u.write(FT2, {});
        // the capacity holds the moment only where the rigidity follows
        // the bending (control item 9 above 0); else it serves the ratios
        if (!d.c.nonlinear_ei()) u.write(FT3, {});
    } else {
        u.write(FT0, {});
    }

    // the dimension lines of each shape; an AISC section's by its family,
    // a pipe's (12) or a rolled shape's (the echo refuses any other family),
    // the first labelled by XSAISCD
    struct Dim {
        const char* label;
        // The column of XSR that holds the value. The same column number is passed to xs_bottom to
        // find the bottom value of a tapered section.
        int col;
    };
    static const Dim d0[] = {{"EQUIVALENT DIAMETER", kXsDiameter}};
    static const Dim d1[] = {{"EXTERNAL DIAMETER", kXsDiameter}, {"INTERNAL DIAMETER", kXsInnerDiameter}};
    static const Dim d2[] = {{"EQUIVALENT DIAMETER", kXsDiameter}, {"EXTERNAL WIDTH", kXsWidth},
                             {"EXTERNAL DEPTH", kXsDepth},         {"INTERNAL WIDTH", kXsInnerWidth},
                             {"INTERNAL DEPTH", kXsInnerDepth}};
    static const Dim d3[] = {{"EQUIVALENT DIAMETER", kXsDiameter}, {"EXTERNAL WIDTH", kXsWidth},
                             {"EXTERNAL DEPTH", kXsDepth},         {"FLANGE THICKNESS", kXsFlange},
                             {"WEB THICKNESS", kXsWeb}};
    static const Dim d5[] = {{"EQUIVALENT DIAMETER", kXsDiameter},
                             {"INTERNAL DIAMETER", kXsInnerDiameter},
                             {"THICKNESS", kXsPipeWall}};
    // The defaults serve shapes 3 and 4 and an AISC section that is not a pipe. The branches below
    // replace the table, and n must always equal the number of rows in the table dm points to.
    const Dim* dm = d3;  // I, H and the rolled AISC shapes
    int n = 5;
    if (shape == 0) {
        dm = d0;
        n = 1;
    } else if (shape == 1) {
        dm = d1;
        n = 2;
    } else if (shape == 2) {
        // n stays at 5 here because d2 also has five rows.
        dm = d2;
    } else if (shape == 5 && d.section_aisc_pipe(s)) {
        dm = d5;
        n = 3;
    }
    // Only the first label of an AISC section can change; the value still comes from kXsDiameter.
    // With XSAISCD at 0 the label stays "EQUIVALENT DIAMETER", otherwise it reads "EXTERNAL
    // DIAMETER".
    auto label = [&](int i) {
        return shape == 5 && i == 0 && d.XSAISCD(s) != 0 ? "EXTERNAL DIAMETER" : dm[i].label;
    };

    // the shape, then every value at the top and, of a tapered section, at
    // its bottom (an AISC pipe's wall thickness has one value)
    const bool tapered = d.section_tapered(s);
    // For a tapered section, a column without a bottom counterpart prints its top value twice, so
    // both report columns are filled and B is never asked for column 0.
    auto line = [&](const char* text, int col, Unit k) {
        if (tapered)
            L.pair(text, X(col), xs_bottom(col) != 0 ? B(col) : X(col), k);
        else
            L.value(text, X(col), k);
    };
    if (shape == 5)
        aisc_lines(u, d, s);
    else
        shape_line(u, shape);
    // The heading has to come after the shape lines and before the first value, since it names the
    // two columns that pair() fills.
    if (tapered) u.write(FTP, {});
    for (int i = 0; i < n; ++i) line(label(i), dm[i].col, Unit::Length);
    line("YOUNG MODULUS", kXsModulus, Unit::Stress);
    // Shown for three-dimensional runs only, and not for a general section (shape 0), whose one
    // dimension line is the equivalent diameter.
    if (three_d && shape != 0) line("SHEAR MODULUS", kXsShearModulus, Unit::Stress);
    // A two-dimensional run has one bending direction, so the moment drops its ZZ suffix and the
    // YY line is left out.
    if (mcap) {
        line(three_d ? "PLASTIC MOMENT ZZ" : "PLASTIC MOMENT", kXsMomentZ, Unit::Moment);
        if (three_d) line("PLASTIC MOMENT YY", kXsMomentY, Unit::Moment);
    }
}

/// The rebar or strand list of a nonlinear section.
void bar_list(RunContext& rc, Lines& L, const Array<double, 3>& bars, int s, int n, bool manual,
              bool strands) {
    // Both row prefixes take 28 columns, the width of Lines::label, so the numbers start in column
    // 29 under the heading. For a rebar that is 5 + 9 + 4 + 7 + 3, for a strand 5 + 10 + 4 + 6 +
    // 3. A longer word in one must be paid for in its blanks.
    static const io::Format FRB("(5X,' - REBAR ',I4,7X,' : ',\\)");
    static const io::Format FST("(5X,' - STRAND ',I4,6X,' : ',\\)");
    const InputData& d = rc.inp;
    io::Unit& u = L.u;
    // Keeps the loop within the limit for the kind of bar listed. A negative count becomes 0,
    // which leaves the heading with no rows below it.
    n = std::clamp(n, 0, strands ? MXSTR : MXBAR);
    // A manual layout has an area and a diameter for each bar, so its heading names four columns;
    // the other layouts list the two coordinates, their common area and diameter being printed by
    // the caller.
    if (manual) {
        L.label(strands ? "STRAND A , D, COORDS" : "REINF. A , D, COORDS");
        WRBLANK(u, 6);
        u.put(d.ULSECLEN + d.ULCARET + d.UL2);
        WRBLANK(u, 12);
        u.put(d.ULSECLEN);
        WRBLANK(u, 13);
        u.put(d.ULSECLEN);
        WRBLANK(u, 13);
        u.put(d.ULSECLEN);
        WREOL(u);
    } else {
        L.label(strands ? "STRAND COORDS" : "REINF. COORDS");
        WRBLANK(u, 7);
        u.put(d.ULSECLEN);
        WRBLANK(u, 13);
        u.put(d.ULSECLEN);
        WREOL(u);
    }
    for (int i = 1; i <= n; ++i) {
        u.write(strands ? FST : FRB, {i});
        if (manual) {
            // The print order is not the storage order: the area is in column 1 and the diameter
            // in column 4, while the coordinates printed after them are in columns 2 and 3.
            WRREAL(u, 13, 5, CVMM2(rc, bars(s, i, 1)));
            WRBLANK(u, 3);
            WRREAL(u, 13, 5, CVMM(rc, bars(s, i, 4)));
            WRBLANK(u, 3);
        }
        WRREAL(u, 13, 5, CVMM(rc, bars(s, i, 2)));
        WRBLANK(u, 3);
        WRREAL(u, 13, 5, CVMM(rc, bars(s, i, 3)));
        WREOL(u);
    }
}

/// The property table rows of the elastic sections.
void elastic_rows(RunContext& rc, io::Unit& u, int s) {
    const InputData& d = rc.inp;
    // the section's value k at its top, or at its bottom
    bool bottom = false;
    // The flag is captured by reference, so setting bottom to true makes the same row lambda read
    // the bottom columns. Unlike the line lambda in elastic(), there is no fallback to the top
    // value, so each column listed in kCols needs a bottom counterpart.
    auto X = [&](int k) { return d.XSR(s, bottom ? xs_bottom(k) : k); };
    const bool tapered = d.section_tapered(s);
    if (d.c.IDIM != 3) {
        // The order is tied to two other places: the headings of FEL2 and the conversions in row,
        // which go by position (two lengths, an area, a fourth power, then two force-based
        // values). Reordering one without the others would put values under the wrong heading or
        // convert them wrongly.
        static constexpr int kCols[6] = {kXsDiameter, kXsPerimeter, kXsArea, kXsIz, kXsMomentZ, kXsShear};
        auto row = [&](const int (&c)[6]) {
            WRREAL(u, 14, 5, CVMM(rc, X(c[0])));
            WRREAL(u, 14, 5, CVMM(rc, X(c[1])));
            WRREAL(u, 14, 5, CVMM2(rc, X(c[2])));
            WRREAL(u, 14, 5, CVMM4(rc, X(c[3])));
            WRREAL(u, 14, 5, CVKIP(rc, X(c[4])));
            WRREAL(u, 14, 5, CVKIP(rc, X(c[5])));
            WREOL(u);
        };
        WRBLANK(u, 5);
        WRINT(u, 5, s);
        WRBLANK(u, 1);
        // Whatever the branch, 16 columns precede the first value: 5 + 5 + 1 for the number, then
        // 5 more, either blanks or "TOP" with a blank on each side. The bottom row reaches the
        // same 16 with 12 + 3 + 1, so its values fall under those of the top row.
        if (tapered) {
            WRBLANK(u, 1);
            u.put("TOP");
            WRBLANK(u, 1);
        } else {
            WRBLANK(u, 5);
        }
        row(kCols);
        if (tapered) {
            WRBLANK(u, 12);
            u.put("BOT");
            WRBLANK(u, 1);
            // Must be set before the second call of row, or the top values would be printed again.
            bottom = true;
            row(kCols);
        }
        return;
    }
    // the second shear capacity last: the shear of the second direction's
    // demand ratio is over it
    static constexpr int kCols[9] = {kXsDiameter, kXsPerimeter, kXsArea,   kXsIz,   kXsIy,
                                     kXsGJ,       kXsMomentZ,   kXsShear, kXsShearY};
    // As in the two-dimensional row, each position has its own conversion and must follow kCols
    // and the headings of FEL3. The table has one moment column, for the Z moment; a given Y
    // moment appears in the section block instead.
    auto row = [&](const int (&c)[9]) {
        WRREAL(u, 12, 4, CVMM(rc, X(c[0])));
        WRREAL(u, 14, 5, CVMM(rc, X(c[1])));
        WRREAL(u, 12, 4, CVMM2(rc, X(c[2])));
        WRREAL(u, 12, 4, CVMM4(rc, X(c[3])));
        WRREAL(u, 12, 4, CVMM4(rc, X(c[4])));
        WRBLANK(u, 1);
        WRREAL(u, 12, 4, CVKIP(rc, X(c[5])));
        WRREAL(u, 12, 4, CVKIP(rc, X(c[6])));
        WRREAL(u, 12, 4, CVKIP(rc, X(c[7])));
        WRREAL(u, 12, 4, CVKIP(rc, X(c[8])));
        WREOL(u);
    };
    WRBLANK(u, 2);
    WRINT(u, 5, s);
    WRBLANK(u, 1);
    // The first value follows 12 columns here: 2 + 5 + 1, then four blanks or a blank and "TOP".
    // The bottom row gets there with 9 + 3.
    if (tapered) {
        WRBLANK(u, 1);
        u.put("TOP");
    } else {
        WRBLANK(u, 4);
    }
    row(kCols);
    if (tapered) {
        WRBLANK(u, 9);
        u.put("BOT");
        bottom = true;
        row(kCols);
    }
}

/// The property table row of a nonlinear section of kind 1.
void nonlinear_row(RunContext& rc, io::Unit& u, int s) {
    // Prints one row, with no top and bottom pair. The column order must follow FNL2 in two
    // dimensions and FNL3 in three.
    const InputData& d = rc.inp;
    auto X = [&](int k) { return d.XSR(s, k); };
    const bool user_ei = d.section_user_ei(s);
    // the record's moment of inertia only for a user-defined EI section of
    // constant rigidity; its set number only for one with a set
    auto inertia = [&](int set, int col) { return user_ei && set == 0 ? X(col) : 0.0; };
    // At most one of inertia and index is nonzero for a direction. A user-defined EI section with
    // set 0 shows its moment of inertia and index 0; with set 3 it shows 0.0 and index 3. A
    // section of another type shows zero for both, whatever its record holds.
    auto index = [&](int set) { return user_ei && set > 0 ? set : 0; };
    if (d.c.IDIM != 3) {
        WRBLANK(u, 5);
        WRINT(u, 5, s);
        // Six blanks bring the lead to 16 columns, as in the elastic table, where the same space
        // can hold "TOP".
        WRBLANK(u, 6);
        WRREAL(u, 14, 5, CVMM(rc, X(kXsDiameter)));
        WRREAL(u, 14, 5, CVMM(rc, X(kXsPerimeter)));
        WRREAL(u, 14, 5, CVMM2(rc, X(kXsArea)));
        WRREAL(u, 14, 5, CVMM4(rc, inertia(d.XSEIZ(s), kXsIz)));
        WRBLANK(u, 5);
        WRINT(u, 5, index(d.XSEIZ(s)));
        WRREAL(u, 14, 5, CVKIP(rc, X(kXsMomentZ)));
        WRREAL(u, 14, 5, CVKIP(rc, X(kXsShear)));
        WREOL(u);
        return;
    }
    WRBLANK(u, 2);
    WRINT(u, 5, s);
    WRBLANK(u, 1);
    // The real fields are 11 wide against mostly 12 in the elastic table, and the row carries two
    // set numbers, one for each bending direction. It ends with a single shear capacity, as FNL3
    // has no second one.
    WRREAL(u, 11, 4, CVMM(rc, X(kXsDiameter)));
    WRREAL(u, 11, 4, CVMM(rc, X(kXsPerimeter)));
    WRREAL(u, 11, 4, CVMM2(rc, X(kXsArea)));
    WRREAL(u, 11, 4, CVMM4(rc, inertia(d.XSEIZ(s), kXsIz)));
    WRREAL(u, 11, 4, CVMM4(rc, inertia(d.XSEIY(s), kXsIy)));
    WRBLANK(u, 2);
    WRREAL(u, 11, 4, CVKIP(rc, X(kXsGJ)));
    WRBLANK(u, 2);
    WRINT(u, 5, index(d.XSEIZ(s)));
    WRBLANK(u, 4);
    WRINT(u, 5, index(d.XSEIY(s)));
    WRBLANK(u, 4);
    WRREAL(u, 11, 4, CVKIP(rc, X(kXsMomentZ)));
    WRREAL(u, 11, 4, CVKIP(rc, X(kXsShear)));
    WREOL(u);
}

/// A nonlinear section as its echo reads it.
struct NlSection {
    // The references are borrowed from ECHONLXS, which builds this object for one section and
    // hands it to each of the nl_ functions in turn.
    RunContext& rc;
    const InputData& d;
    io::Unit& u;
    Lines& L;
    int s;
    int type;  // XSNTYPE
    int emb;   // XSEMB: the embedded steel of a type 3 shaft
    bool t3;   // a concrete shaft with a casing (type 3)
    // N and X read different arrays with separate column numbering: kXn constants go with N and
    // kXs constants with X. Both take a plain int, so the compiler will not catch a constant
    // passed to the wrong one.
    double N(int k) const { return d.XSN(s, k); }
    double X(int k) const { return d.XSR(s, k); }
};

/// 2. the type line and the outer geometry.
void nl_geometry(NlSection& S) {
    static const io::Format FTY("(5X,' CROSS SECTION TYPE  :',A)");
    static const char* const kTypes[10] = {
        " RECTANGULAR CONCRETE PILE  ", " ROUND CONCRETE SHAFT       ",
        " ROUND CONC. SHAFT, CASING (AND STEEL SECTION)", " ROUND PRESTRESSED PILE     ",
        " SQUARE PRESTRESSED PILE    ", " OCTOGONAL PRESTRESSED PILE ",
        " STEEL PIPE PILE            ", " STEEL I SECTION PILE       ",
        " STEEL AISC SECTION PILE    ", " USER DEFINED EI            "};
    if (S.type >= 1 && S.type <= 10) {
        const char* name = S.type == 8 && S.d.XSIH(S.s) != 0 ? " STEEL H SECTION PILE       " : kTypes[S.type - 1];
        S.u.write(FTY, {name});
    }
    // Types 7 to 10 print no dimensions here: nl_steel gives those of the steel piles and ECHONLXS
    // the diameter of a user-defined EI section. The equivalent diameters come from the general
    // record (X), the actual dimensions from the nonlinear one (N).
    switch (S.type) {
        case 1:
            S.L.value("EQUIVALENT DIAMETER", S.X(kXsDiameter), Unit::Length);
            S.L.value("EXTERNAL WIDTH", S.N(kXnWidth), Unit::Length);
            S.L.value("EXTERNAL DEPTH", S.N(kXnDepth), Unit::Length);
            break;
        case 2: S.L.value("EXTERNAL DIAMETER", S.N(kXnDiameter), Unit::Length); break;
        // Labelled as the concrete's diameter because a type 3 shaft can also have a casing, whose
        // own diameter nl_concrete prints.
        case 3: S.L.value("CONCRETE DIAMETER", S.N(kXnDiameter), Unit::Length); break;
        case 4:
            S.L.value("EXTERNAL DIAMETER", S.N(kXnDiameter), Unit::Length);
            S.L.value("VOID DIAMETER", S.N(kXnVoid), Unit::Length);
            break;
        case 5:
            S.L.value("EQUIVALENT DIAMETER", S.X(kXsDiameter), Unit::Length);
            S.L.value("EXTERNAL WIDTH", S.N(kXnWidth), Unit::Length);
            S.L.value("CORNER CHAMFER", S.N(kXnChamfer), Unit::Length);
            S.L.value("VOID DIAMETER", S.N(kXnVoid), Unit::Length);
            break;
        case 6:
            S.L.value("EQUIVALENT DIAMETER", S.X(kXsDiameter), Unit::Length);
            S.L.value("EXTERNAL WIDTH", S.N(kXnWidth), Unit::Length);
            S.L.value("VOID DIAMETER", S.N(kXnVoid), Unit::Length);
            break;
        default: break;
    }
}

/// 3. the concrete, and the casing and the embedded steel of a type 3 shaft.
void nl_concrete(NlSection& S) {
    static const io::Format FNC("(5X,' DIAMETER CASING     : NO CASING')");
    static const io::Format FE0("(5X,' EMBEDDED STEEL SECT : NONE')");
    static const io::Format FE1("(5X,' EMBEDDED STEEL SECT : PIPE')");
    static const io::Format FEI("(5X,' EMBEDDED STEEL SECT : I   ')");
    static const io::Format FEH("(5X,' EMBEDDED STEEL SECT : H   ')");
    static const io::Format FE3("(5X,' EMBEDDED STEEL SECT : AISC')");
    if (S.type >= 1 && S.type <= 6) {
        S.L.value("CONCRETE FC", S.N(kXnConcreteFc), Unit::Stress);
        if (S.t3) {
            // A casing needs both a diameter and a thickness above zero. With either one at 0, the
            // block reports no casing and leaves out its modulus and strength as well.
            if (S.N(kXnCasingDiameter) > 0.0 && S.N(kXnCasingThickness) > 0.0) {
                S.L.value("DIAMETER CASING", S.N(kXnCasingDiameter), Unit::Length);
                S.L.value("THICKNESS CASING", S.N(kXnCasingThickness), Unit::Length);
                S.L.value("ES CASING", S.N(kXnCasingEs), Unit::Stress);
                S.L.value("FY CASING", S.N(kXnCasingFy), Unit::Stress);
            } else {
                S.u.write(FNC, {});
            }
            // Only the kind of embedded steel is named here. Its dimensions, modulus and strength
            // follow from nl_steel, which therefore has to run straight after this function for
            // the block to read in order.
            switch (S.emb) {
                case 0: S.u.write(FE0, {}); break;
                case 1: S.u.write(FE1, {}); break;
                case 2:
                    if (S.d.XSIH(S.s) == 0)
                        S.u.write(FEI, {});
                    else if (S.d.XSIH(S.s) == 1)
                        S.u.write(FEH, {});
                    break;
                case 3: S.u.write(FE3, {}); break;
                default: break;
            }
        }
    }
}

/// 4 to 8. the steel: a pipe, an I or H shape, an AISC shape, and the
/// steel's modulus and strength.
void nl_steel(NlSection& S) {
    static const io::Format FAN("(5X,' AISC SECTION NAME   : ',A32)");
    // 4. a steel pipe
    if (S.type == 7 || (S.t3 && S.emb == 1)) {
        S.L.value("DIAMETER STEEL", S.N(kXnSteelDiameter), Unit::Length);
        S.L.value("THICKNESS STEEL", S.N(kXnSteelThickness), Unit::Length);
    }
    // 5, 6. an I or H shape
    if (S.type == 8) S.L.value("EQUIVALENT DIAMETER", S.X(kXsDiameter), Unit::Length);
    // kXnWidth and kXnDepth depend on the type: here they are the steel shape's, while for a type
    // 1 pile nl_geometry prints them as the concrete's. A type 3 shaft can use them for its steel
    // because its concrete is given by a diameter.
    if (S.type == 8 || (S.t3 && S.emb == 2)) {
        S.L.value("EXTERNAL WIDTH", S.N(kXnWidth), Unit::Length);
        S.L.value("EXTERNAL DEPTH", S.N(kXnDepth), Unit::Length);
        S.L.value("FLANGE THICKNESS", S.N(kXnFlange), Unit::Length);
        S.L.value("WEB THICKNESS", S.N(kXnWeb), Unit::Length);
    }
    // 7. an AISC shape
    if (S.type == 9 || (S.t3 && S.emb == 3)) {
        S.u.write(FAN, {fixlen(S.d.XSEMBN(S.s), 32)});
        // Asked of type 9 alone: for steel embedded in a shaft, the outer size is the concrete
        // diameter already printed.
        if (S.type == 9 && S.d.XSEQD(S.s) == 0) S.L.value("EQUIVALENT DIAMETER", S.X(kXsDiameter), Unit::Length);
        if (S.d.section_aisc_pipe(S.s)) {
            S.L.value("DIAMETER STEEL", S.N(kXnSteelDiameter), Unit::Length);
            S.L.value("THICKNESS STEEL", S.N(kXnSteelThickness), Unit::Length);
        } else {
            S.L.value("EXTERNAL WIDTH", S.N(kXnWidth), Unit::Length);
            S.L.value("EXTERNAL DEPTH", S.N(kXnDepth), Unit::Length);
            S.L.value("FLANGE THICKNESS", S.N(kXnFlange), Unit::Length);
            S.L.value("WEB THICKNESS", S.N(kXnWeb), Unit::Length);
        }
    }
    // 8. the steel
    if ((S.type >= 7 && S.type <= 9) || (S.t3 && S.emb > 0)) {
        S.L.value("ES STEEL", S.N(kXnSteelEs), Unit::Stress);
        S.L.value("FY STEEL", S.N(kXnSteelFy), Unit::Stress);
    }
}

/// 9. the reinforcement of a concrete section.
void nl_rebars(NlSection& S) {
    static const io::Format FCIR("(5X,' CIRCULAR    ')");
    static const io::Format FREC("(5X,' RECTANGULAR ')");
    static const io::Format FMAN("(5X,' MANUAL      ')");
    if (S.type >= 1 && S.type <= 3) {
        if (S.d.XSNBAR(S.s) >= 1) {
            const int lay = S.d.XSLAYR(S.s);
            S.L.count("NUMBER REBARS", S.d.XSNBAR(S.s));
            // Layouts 0 and 1 use one diameter and area for all bars. In a manual layout (2) they
            // vary from bar to bar, so they are left out here and bar_list prints them in each
            // row.
            if (lay < 2) {
                S.L.value("DIAMETER REINF.", S.N(kXnBarDiameter), Unit::Length);
                S.L.value("AREA REINFORCEMENT", S.N(kXnBarArea), Unit::Area);
            }
            S.L.value("ES REINFORCEMENT", S.N(kXnBarEs), Unit::Stress);
            S.L.value("FY REINFORCEMENT", S.N(kXnBarFy), Unit::Stress);
            // label() leaves the line open and the layout format completes it, since it has no
            // trailing backslash.
            S.L.label("REINF. LAYOUT");
            if (lay == 0) S.u.write(FCIR, {});
            else if (lay == 1) S.u.write(FREC, {});
            else if (lay == 2) S.u.write(FMAN, {});
            if (lay < 2) S.L.value("COVER", S.N(kXnBarCover), Unit::Length);
            bar_list(S.rc, S.L, S.d.XSBAR, S.s, S.d.XSNBAR(S.s), lay == 2, false);
        }
        // Stands outside the bar count test, so a concrete section without rebars still reports
        // its equivalent modulus. nl_strands does the same for types 4 to 6.
        S.L.value("EQ. YOUNG MODULUS", S.X(kXsModulus), Unit::Stress);
    }
}

/// 10. the confinement of a rectangular pile or a round shaft.
void nl_confinement(NlSection& S) {
    static const io::Format FCONF("(5X,' CONFINED SECTION      ',\\)");
    static const io::Format FSPI("(5X,' SPIRAL      ')");
    static const io::Format FHOOP("(5X,' HOOP        ')");
    static const io::Format FHARD("(5X,' USE STRAIN HARDENING MODEL ')");
    // A cased shaft (type 3) is not included, although it shares the rebar block with types 1 and
    // 2.
    if ((S.type == 1 || S.type == 2) && S.d.XSCONF(S.s) >= 1) {
        S.u.write(FCONF, {});
        // FCONF ends with a backslash and leaves its line open; without this call the next label
        // would run on from it.
        WREOL(S.u);
        // The transverse type, spiral or hoop, applies to the round shaft, while the leg counts in
        // Y and Z apply to the rectangular pile.
        if (S.type == 2) {
            S.L.label("TRANSV. REINF. TYPE");
            if (S.d.XSTRTY(S.s) == 0) S.u.write(FSPI, {});
            else if (S.d.XSTRTY(S.s) == 1) S.u.write(FHOOP, {});
        }
        S.L.count("NUMBER TR. REBARS", S.d.XSNTR(S.s));
        if (S.type == 1) {
            S.L.count("NUMBER LEGS Y", S.d.XSLEGY(S.s));
            S.L.count("NUMBER LEGS Z", S.d.XSLEGZ(S.s));
        }
        S.L.value("DIAMETER TR. REINF.", S.N(kXnTransDiameter), Unit::Length);
        S.L.value("AREA TRANSV. REINF.", S.N(kXnTransArea), Unit::Area);
        S.L.value("SPACING TR. REINF.", S.N(kXnTransSpacing), Unit::Length);
        S.L.value("FY TRANSV. REINF.", S.N(kXnTransFy), Unit::Stress);
        if (S.d.XSHARD(S.s) >= 1) {
            S.u.write(FHARD, {});
            // parameters of the hardening model: two strains and a ratio, as read
            S.L.value("ESH", S.N(kXnEsh), Unit::None);
            S.L.value("ESU", S.N(kXnEsu), Unit::None);
            S.L.value("FU/FY", S.N(kXnFuFy), Unit::None);
        }
    }
}

/// 11. the strands of a prestressed pile.
void nl_strands(NlSection& S) {
    static const io::Format FCIR("(5X,' CIRCULAR    ')");
    static const io::Format FSQ("(5X,' SQUARE      ')");
    static const io::Format FMAN("(5X,' MANUAL      ')");
    static const io::Format FSTR("(5X,A)");
    if (S.type >= 4 && S.type <= 6) {
        if (S.d.XSNSTR(S.s) >= 1) {
            static const char* const kStrand[10] = {
                " USER-DEFINED          ", " GRADE 250 LO-LAX      ", " GRADE 270 LO-LAX      ",
                " GRADE 300 LO-LAX      ", " SMOOTH 145            ", " SMOOTH 160            ",
                " DEFORMED 150          ", " DEFORMED 157          ", " DEFORMED 160          ",
                " CARBON FIBER COMPOSITE CABLE(CFCC)"};
            const int lay = S.d.XSSLAY(S.s);
            S.L.count("NUMBER STRANDS", S.d.XSNSTR(S.s));
            // The same rule as for rebars: a manual layout has its areas and diameters in the rows
            // of bar_list, not in common lines.
            if (lay < 2) {
                S.L.value("DIAMETER STRAND", S.N(kXnStrandDiameter), Unit::Length);
                S.L.value("AREA STRAND", S.N(kXnStrandArea), Unit::Area);
            }
            S.L.label("STRAND TYPE");
            const int st = S.d.XSSTTY(S.s);
            // A strand type outside 0 to 9 is shown as user-defined, which also keeps the index
            // inside the table.
            S.u.write(FSTR, {st >= 0 && st <= 9 ? kStrand[st] : kStrand[0]});
            S.L.value("FU STRAND", S.N(kXnStrandFu), Unit::Stress);
            S.L.value("ES STRAND", S.N(kXnStrandEs), Unit::Stress);
            S.L.value("INITIAL PRESS. FORCE", S.N(kXnInitialPrestress), Unit::Force);
            S.L.value("FRACT. PRESS. LOSSES", S.N(kXnLossFraction), Unit::None);  // a fraction, as read
            S.L.value("FORCE AFTER LOSSES", S.N(kXnForceAfterLosses), Unit::Force);
            S.L.label("STRAND LAYOUT");
            if (lay == 0) S.u.write(FCIR, {});
            else if (lay == 1) S.u.write(FSQ, {});
            else if (lay == 2) S.u.write(FMAN, {});
            if (lay < 2) S.L.value("COVER", S.N(kXnStrandCover), Unit::Length);
            // The last argument selects the strand heading, row label and limit (MXSTR), so it
            // must be true whenever the XSSTR array is passed.
            bar_list(S.rc, S.L, S.d.XSSTR, S.s, S.d.XSNSTR(S.s), lay == 2, true);
        }
        S.L.value("EQ. YOUNG MODULUS", S.X(kXsModulus), Unit::Stress);
    }
}

}  // namespace

// Works in two stages: first a block for each section in input order, elastic and nonlinear mixed,
// then the property tables, where the two kinds are separated. It reads the input and writes to
// the echo unit.
void ECHOXS(RunContext& rc) {
    static const io::Format FH("(/5X,'* PILE CROSS SECTIONS *')");
    static const io::Format FS("(/5X,' CROSS SECTION       : ',I5/5X,' SECTION NAME        : ',A32)");
    static const io::Format FP("(/5X,'* PILE CROSS SECTIONS PROPERTIES *')");
    static const io::Format FEL("(/5X,'         ELASTIC SECTIONS         ')");
    static const io::Format FEL2(
        "(/5X,'  SECT',11X,'DIAM,',A2,5X,3X,'PERIM,',A2,4X,'AREA,',A2,A2,A1,4X,'  I,',A2,A2,A1,4X,"
        "' Mn,',A3,A1,A2,5X,' Vn,',A3)");
    // Each A field takes one argument in order, so the heading and the argument list in the write
    // call must change together. GJ, for instance, takes five: force, dash, length, power sign and
    // the exponent 2.
    static const io::Format FEL3(
        "(/2X,'  SECT',9X,'DIAM,',A2,3X,2X,'PERIM,',A2,1X,2X,'AREA,',A2,A2,A1,2X,' Iz,',A2,A2,A1,3X,"
        "' Iy,',A2,A2,A1,2X,' GJ,',A3,A1,A2,A2,A1,2X,' Mn,',A3,A1,A2,3X,' Vn,',A3,4X,' Vn2,',A3)");
    static const io::Format FNL("(/5X,'         NONLINEAR SECTIONS       ')");
    static const io::Format FNL2(
        "(/5X,'  SECT',11X,'DIAM,',A2,5X,'PERIM,',A2,4X,'AREA,',A2,A2,A1,4X,'  I,',A2,A2,A1,4X,"
        "' EI INDEX ',4X,' Mn,',A3,A1,A2,5X,' Vn,',A3)");
    static const io::Format FNL3(
        "(/2X,'  SECT',4X,'DIAM,',A2,3X,'PERIM,',A2,1X,'AREA,',A2,A2,A1,2X,' Iz,',A2,A2,A1,2X,"
        "' Iy,',A2,A2,A1,1X,' GJ,',A3,A1,A2,A2,A1,2X,' EIz IND ',' EIy IND ',1X,' Mn,',A3,A1,A2,3X,"
        "' Vn,',A3)");

    const InputData& d = rc.inp;
    io::Unit& u = rc.units[kEcho];
    // Limits the count to 0 to MXSECT, so that the section numbers, which start at 1, stay within
    // the tables. With no sections, the two main headings are still written and nothing else.
    const int ns = std::clamp(d.NSECT, 0, MXSECT);
    u.write(FH, {});
    for (int s = 1; s <= ns; ++s) {
        if (d.section_nonlinear(s)) {
            // ECHONLXS writes its own number and name lines, so the loop moves on without printing
            // FS.
            ECHONLXS(rc, s);
            continue;
        }
        u.write(FS, {s, fixlen(d.XSNAME(s), 32)});
        elastic(rc, s);
    }

    u.write(FP, {});
    const std::string& L = d.ULSECLEN;
    const std::string& F = d.ULRFOR;
    bool any_elastic = false, any_nonlinear = false;
    // The conditional yields one of the two flags itself, and the assignment sets it. After the
    // loop the flags tell which tables have at least one row, so an empty table gets no heading.
    for (int s = 1; s <= ns; ++s) (d.section_nonlinear(s) ? any_nonlinear : any_elastic) = true;
    if (any_elastic) {
        u.write(FEL, {});
        if (d.c.IDIM != 3)
            u.write(FEL2, {L, L, L, d.ULPOW, d.UL2, L, d.ULPOW, d.UL4, F, d.ULDASH, d.ULLEN, F});
        else
            u.write(FEL3, {L, L, L, d.ULPOW, d.UL2, L, d.ULPOW, d.UL4, L, d.ULPOW, d.UL4, F,
                           d.ULDASH, d.ULLEN, d.ULPOW, d.UL2, F, d.ULDASH, d.ULLEN, F, F});
        // A second pass with a filter keeps the original section numbers. If sections 1 and 3 are
        // elastic and 2 is nonlinear, this table lists 1 and 3 and the next one lists 2.
        for (int s = 1; s <= ns; ++s)
            if (!d.section_nonlinear(s)) elastic_rows(rc, u, s);
    }
    if (any_nonlinear) {
        u.write(FNL, {});
        if (d.c.IDIM != 3)
            u.write(FNL2, {L, L, L, d.ULPOW, d.UL2, L, d.ULPOW, d.UL4, F, d.ULDASH, d.ULLEN, F});
        else
            u.write(FNL3, {L, L, L, d.ULPOW, d.UL2, L, d.ULPOW, d.UL4, L, d.ULPOW, d.UL4, F,
                           d.ULDASH, d.ULLEN, d.ULPOW, d.UL2, F, d.ULDASH, d.ULLEN, F});
        // Rows come after their own heading and take their section number from the input, so the
        // numbers here need not start at 1 or be consecutive.
        for (int s = 1; s <= ns; ++s)
            if (d.section_nonlinear(s)) nonlinear_row(rc, u, s);
    }
}

// Prints the block of one nonlinear section. The nl_ functions are called for every type and each
// tests the type itself, so a type 9 pile passes through all six but gets its lines from
// nl_geometry and nl_steel alone.
void ECHONLXS(RunContext& rc, int s) {
    static const io::Format FS("(/5X,' CROSS SECTION       : ',I5/5X,' SECTION NAME        : ',A32)");
    static const io::Format FT("(5X,' TYPE                : ',' NONLINEAR')");

    const InputData& d = rc.inp;
    io::Unit& u = rc.units[kEcho];
    Lines L{rc, u};
    const int type = d.XSNTYPE(s);
    // The values are matched to the members of NlSection by position, so a new member has to be
    // added in the same place in both. L must be declared first because S keeps a reference to it.
    NlSection S{rc, d, u, L, s, type, d.XSEMB(s), type == 3};

    // 1. the section and its kind
    u.write(FS, {s, fixlen(d.XSNAME(s), 32)});
    u.write(FT, {});
    // The order of these calls is the order of the report, and nothing is passed from one to the
    // next.
    nl_geometry(S);
    nl_concrete(S);
    nl_steel(S);
    nl_rebars(S);
    nl_confinement(S);
    nl_strands(S);
    // 12. a user-defined EI: the modulus applies where a direction has no set
    if (type == 10) {
        L.value("EQUIVALENT DIAMETER", S.X(kXsDiameter), Unit::Length);
        // The Y direction counts in three dimensions only. With XSEIZ = 2 and XSEIY = 0, a
        // two-dimensional run prints no modulus, while a three-dimensional one does, for the Y
        // direction.
        const bool elastic_dir = d.XSEIZ(s) == 0 || (d.c.IDIM == 3 && d.XSEIY(s) == 0);
        if (elastic_dir) L.value("YOUNG MODULUS", S.X(kXsModulus), Unit::Stress);
    }
}

}  // namespace tolve
