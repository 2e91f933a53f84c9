// The frame of the input echo: the header, the option lines, TABLE B with
// the cap width the analysis uses, and the order of the whole echo.
#include <cmath>
#include <utility>

#include "core/numeric.h"
#include "echo/echo.h"
#include "frame/primitives.h"
#include "frame/stages.h"
#include "frame/units_conv.h"

namespace tolve {

std::string fixlen(std::string_view text, std::size_t n) {
    std::string s(text.substr(0, std::min(text.size(), n)));
    s.resize(n, ' ');
    return s;
}

void ECHOCAP(RunContext& rc, int& status) {
    static const io::Format F0("(//)");
    static const io::Format F1("(///16X,'*****',5X,'INPUT INFORMATION',5X,'*****')");
    static const io::Format F2("(//5X,20A4)");
    static const io::Format F3("(/5X,'ANALYSIS TYPE = ',I1,'D ANALYSIS',5X)");
    static const io::Format F4("(/5X,'ADJUST DEPTH FOR BATTER PILES')");
    static const io::Format F5("(/5X,'GENERATE LOAD-DISP (AND T-R) CURVES BASED ON',' SOIL PROFILE')");
    static const io::Format F6("(/5X,'EXTEND INTERPOLATION FOR L-DP (AND T-R) CURVES')");
    static const io::Format F7("(/5X,'CONSIDER NON SYMMETRIC SECTIONS FOR NONLINEAR EI')");
    static const io::Format F8("(/5X,'UNITS SYSTEM  = ',A4)");
    static const io::Format FB1("(///5X,'* TABLE B *  PILE CAP OPTIONS')");
    static const io::Format FB2(
        "(/5X,'LENGTH,YY    ( ',A2,' ) = ',1P,G12.4,'   '/5X,'WIDTH, ZZ    ( ',A2,' ) = ',G12.4,"
        "'   '/5X,'THICKNESS,XX ( ',A2,' ) = ',G12.4)");
    static const io::Format FB3("(5X,'EQ. DIAMETER ( ',A2,' ) = ',1P,G12.4)");
    static const io::Format FB4(
        "(/5X,'* PILE CAP DIMENSIONS ARE NOT CONSIDERED'/5X,'  FOR THE PILE GROUP ANALYSIS '/)");
    static const io::Format FB5(
        "(/5X,'* PILE CAP IS EMBEDDED AND PASSIVE EARTH'/5X,'  RESISTANCE IN FRONT OF PILE CAP WILL ',"
        "'BE CONSIDERED'/)");
    static const io::Format FB4F(
        "(/5X,'* FLEXIBLE PILE CAP: A PLATE OF THE LENGTH, WIDTH'/5X,'  AND THICKNESS ABOVE, NOT EMBEDDED '/)");
    static const io::Format FB5F(
        "(/5X,'* PILE CAP IS EMBEDDED, BUT PASSIVE EARTH'/5X,'  RESISTANCE IN FRONT OF A FLEXIBLE PILE ',"
        "'CAP IS NOT CONSIDERED'/)");
    static const io::Format FB6("(5X,'- USING EQUIVALENT LATERAL SPRINGS')");
    static const io::Format FB7("(5X,'  INCREMENTS = ',I5)");
    static const io::Format FB8("(5X,'- USING EQUIVALENT LATERAL LOAD')");
    static const io::Format FB9("(5X,'- USING EQUIVALENT LATERAL SPRING')");
    static const io::Format FB10("(5X,'- USE SOIL MODEL FROM SOIL DATA')");
    static const io::Format FB11("(5X,'- USE FHD MODEL BASED ON SOIL ','PARAMETERS')");
    static const io::Format FB12("(5X,'- USE FHD MODEL, PARAMETERS:    ')");
    static const io::Format FB14("(5X,'  (SHOWN ONLY: THE ANALYSIS DOES NOT USE THE CAP SOIL MODEL)')");
    static const io::Format FB13(
        "(5X,'  K50    (',A3,'/',A2,'/',A2,') = ',1P,G12.4,'   '/5X,'  F ULT  (',A3,'/',A2,')    = ',"
        "G12.4,'   '/5X,'  Y MAX  (',A2,')        = ',G12.4)");

    InputData& d = rc.inp;
    const ControlRecord& c = d.c;
    io::Unit& u = rc.units[kEcho];

    // The reader refuses these before it reads past the control record; a
    // control record set up any other way is checked here as well, so that
    // "ANALYSIS TYPE" prints a model of 2 or 3 in I1.
    if (!control_switches(rc, status)) return;
    // The cap record's sixth item: 1 a block followed, which the reader
    // discarded, 0 none.
    if (!cap_block_switch(rc, d.CAPBLOCK, status)) return;
    // The plot data file's two deflection lists: 1 the list follows, 0 not.
    if (c.plot_file())
        for (const auto& [item, v] : {std::pair{2, d.PLTPYA}, std::pair{3, d.PLTPYB}})
            if (v != 0 && v != 1) {
                REFERR(rc, "PLOT DATA FILE OPTIONS", "RECORD", 1,
                       item == 2 ? "ITEM 2 (FIRST DEFLECTION LIST)" : "ITEM 3 (SECOND DEFLECTION LIST)", v,
                       "MUST BE 0 OR 1", status);
                return;
            }
    // The solvers know two ways of an embedded cap's passive resistance: an
    // equivalent lateral load (0) or lateral springs on the cap's own member
    // (1), which are divided into CAPINC increments.
    if (c.ICAP >= 2 && d.CAPEQL != 0 && d.CAPEQL != 1) {
        REFERR(rc, "TABLE B", "PILE CAP", 1, "EQ. LATERAL SPRINGS", d.CAPEQL,
               "MUST BE 0 (EQUIVALENT LATERAL LOAD) OR 1 (SPRINGS)", status);
        return;
    }
    // The soil model of the cap's face is shown, never used: 0 the soil
    // data, 1 the FHD model from the soil parameters, 2 the FHD model of
    // the three values of the record.
    if (c.ICAP == 3 && (d.CAPSOIL < 0 || d.CAPSOIL > 2)) {
        REFERR(rc, "TABLE B", "PILE CAP", 1, "SOIL MODEL", d.CAPSOIL,
               "MUST BE 0 (SOIL DATA), 1 (FHD MODEL) OR 2 (FHD MODEL, PARAMETERS GIVEN)", status);
        return;
    }
    if (c.ICAP >= 2 && d.CAPEQL == 1 && (d.CAPINC < 1 || d.CAPINC > MXINC)) {
        REFERR(rc, "TABLE B", "PILE CAP", 1, "INCREMENTS", d.CAPINC,
               "THE CAP MEMBER NEEDS 1 TO 200 INCREMENTS", status);
        return;
    }

    // 1. header
    u.write(F0, {});
    u.write(F1, {});
    {
        const std::string t = fixlen(d.TITLE1, 80);
        std::string part[20];
        io::Item items[20] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        for (int i = 0; i < 20; ++i) {
            part[i] = t.substr(static_cast<std::size_t>(4 * i), 4);
            items[i] = io::Item(part[i]);
        }
        u.write(F2, std::span<const io::Item>(items, 20));
    }

    // 2. options
    u.write(F3, {c.IDIM});
    if (c.batter_depth()) u.write(F4, {});
    if (c.KNSYMEI == 1) {
        u.write(F5, {});
        u.write(F6, {});
    }
    if (c.nonsymmetric()) u.write(F7, {});
    {
        // English or SI: control_switches refuses any other unit system
        u.write(F8, {c.si_units() ? "METR" : "ENGL"});
    }

    // 3. TABLE B
    if (c.ICAP >= 1 || d.CAPLY + d.CAPWZ + d.CAPTX > sp(1e-10f)) {
        u.write(FB1, {});
        u.write(FB2, {d.ULBIGLEN, CVFT(rc, d.CAPLY), d.ULBIGLEN, CVFT(rc, d.CAPWZ), d.ULBIGLEN,
                      CVFT(rc, d.CAPTX)});
        if (d.CAPDEQ > 0.0) u.write(FB3, {d.ULBIGLEN, CVFT(rc, d.CAPDEQ)});
        if (c.ICAP < 1) {
            // a flexible cap's plate takes the cap's length, width (as read)
            // and thickness, whatever the embedment
            u.write(c.flexible_cap() ? FB4F : FB4, {});
        } else if (c.flexible_cap()) {
            // the plate of a flexible cap meets no soil: the embedment and
            // its options are read and not used
            u.write(FB5F, {});
        } else {
            u.write(FB5, {});
            if (c.ICAP == 2) {
                if (d.CAPEQL != 0) {
                    u.write(FB6, {});
                    u.write(FB7, {d.CAPINC});
                } else {
                    u.write(FB8, {});
                }
            } else if (c.ICAP == 3) {
                if (d.CAPEQL != 0) {
                    u.write(FB9, {});
                    u.write(FB7, {d.CAPINC});
                } else {
                    u.write(FB8, {});
                }
                if (d.CAPSOIL == 0) {
                    u.write(FB10, {});
                } else if (d.CAPSOIL == 1) {
                    u.write(FB11, {});
                } else {
                    u.write(FB12, {});
                    u.write(FB13, {d.ULFOR, d.ULLEN, d.ULLEN, d.CAPK50, d.ULFOR, d.ULLEN, d.CAPFULT,
                                   d.ULLEN, d.CAPYMAX});
                }
                u.write(FB14, {});
            }
        }
    }

    // 5. the width the analysis uses (the plate of a flexible cap keeps the width as read)
    d.CAPWZR = d.CAPWZ;
    if (c.IDIM == 3) d.CAPWZ = std::sqrt(d.CAPLY * d.CAPLY + d.CAPWZ * d.CAPWZ);
    if (c.ICAP >= 1 && d.CAPDEQ > 0.0) d.CAPWZ = d.CAPDEQ;

    // An embedded cap meets the soil over its thickness and its width (a 0
    // is no resistance).
    if (c.ICAP >= 1) {
        const struct {
            const char* field;
            double v;
        } dims[] = {{"LENGTH", d.CAPLY}, {"WIDTH", d.CAPWZR}, {"THICKNESS", d.CAPTX}};
        for (const auto& x : dims)
            if (!(x.v >= 0.0)) {
                REFERRV(rc, "TABLE B", "PILE CAP", 1, x.field, CVFT(rc, x.v), "MUST NOT BE NEGATIVE", status);
                break;
            }
    }
}

void ECHOINP(RunContext& rc, int& irstat) {
    ECHOCAP(rc, irstat);
    if (irstat != 0) return;
    ECHOLC(rc, irstat);
    if (irstat != 0) return;
    ECHOCB(rc, irstat);
    if (irstat != 0) return;
    ECHOGRP(rc);
    ECHOSECT(rc, irstat);
    if (irstat != 0) return;
    soil_layer_table(rc);
    ECHOSOIL(rc, irstat);
    if (irstat != 0) return;
    // before any curve is built from a value no pile or soil can have
    ECHOVAL(rc, irstat);
    if (irstat != 0) return;
    close_layer_gaps(rc);
    name_layers_without_nodes(rc);
    ECHOPY(rc, irstat);
    if (irstat != 0) return;
    ECHOHC(rc, irstat);
    if (irstat != 0) return;
    ECHOMC(rc, irstat);
    if (irstat != 0) return;
    ECHOGF(rc);
}

}  // namespace tolve
