// The soil layer table (the layers with one depth curve per parameter, two
// points per layer, the parameters a soil type does not use cleared), and,
// printed from it, TABLE F with the defaults the program would estimate for
// zero inputs.  The defaults are for the report only: the table keeps the
// input values.
#include <algorithm>

#include "axial/axsoil.h"
#include "core/numeric.h"
#include "echo/echo.h"
#include "frame/primitives.h"
#include "frame/units_conv.h"
#include "soil/defaults.h"
#include "soil/soilprop.h"

namespace tolve {

namespace {


bool any_of(int t, std::initializer_list<int> codes) {
    return std::find(codes.begin(), codes.end(), t) != codes.end();
}

/// Writes the rows of TABLE F: label, unit label, values and marks.
struct Rows {
    RunContext& rc;
    io::Unit& u;

    void label(std::string_view text) {
        WRBLANK(u, 9);
        u.put(fixlen(text, 30));
    }
    /// A unit label "(F/L**e) " of 12 characters.
    void per(const std::string& len, const std::string& e) {
        static const io::Format F("('(',A3,A1,A2,A2,A1,') ',\\)");
        const InputData& d = rc.inp;
        u.write(F, {d.ULRFOR, d.ULSLASH, len, d.ULPOW, e});
    }
    /// Top and bottom with their marks (4 characters each; blanks for none).
    void values(double top, std::string_view mtop, double bot, std::string_view mbot) {
        WRREAL(u, 14, 5, top);
        u.put(fixlen(mtop, 4));
        WRREAL(u, 14, 5, bot);
        if (!mbot.empty()) u.put(mbot);
        WREOL(u);
    }
};

/// The notes of TABLE F, in their printing order.
enum Note { kE, kK, kC, kP, kS, kR, kT, kNotes };

/// Whether the tip curve of a generated load-settlement curve reads the e50
/// of layer L: a driven pile's tip lies in the layer and the tip rules take
/// the soil there as a clay (cohesive_tip).  Only an elastic subgrade with
/// a stress limit asks this; every other soil type that can be taken so
/// prints its e50 anyway.  A lookup failure leaves its status.
bool tip_reads_e50(const RunContext& rc, Sink& sink, int L, int& status) {
    const WorkArrays& wk = rc.wk;
    const int n = std::clamp(rc.inp.NLSGRP, 0, MXGRP1);
    for (int r = 1; r <= n; ++r) {
        const int g = wk.LSGRP(r);
        if (g < 1 || g > rc.inp.NGRP) continue;  // refused with the curve list
        AxGeom geo;
        AXGEOM(rc, g, wk.GPROP(g), geo);
        if (geo.kinst == 2) continue;  // a drilled shaft's tip curve has no e50
        const double xt = geo.xhead + geo.Lv;
        if (!SOILINLAYER(rc, L, xt)) continue;
        const double c = SOILC(rc, sink, xt, status);
        if (status != 0) return false;
        const double phi = SOILPHI(rc, sink, xt, status);
        if (status != 0) return false;
        if (cohesive_tip(c, phi)) return true;
    }
    return false;
}

}  // namespace

void close_layer_gaps(RunContext& rc) {
    SoilState& so = rc.soil;
    const int n = std::clamp(so.SLCNT, 0, MXSOIL);
    for (int L = 2; L <= n; ++L) {
        if (!(so.SLTOP(L) > so.SLBOT(L - 1))) continue;
        // the layer below reaches up through the gap with its top row
        so.SLTOP(L) = so.SLBOT(L - 1);
        so.SLX(2 * L - 1) = so.SLXG(2 * L - 1) = so.SLTOP(L);
    }
}

void soil_layer_table(RunContext& rc) {
    const InputData& d = rc.inp;
    WorkArrays& wk = rc.wk;
    SoilState& so = rc.soil;
    const double pi = rc.echo.PIVAL;

    const int n = std::clamp(d.NLAYER, 0, MXSOIL);
    so.SLCNT = n;
    for (int L = 1; L <= n; ++L) {
        so.SLTYPE(L) = d.LTYPE(L);
        so.SLTOP(L) = d.LAYR1(L);
        so.SLBOT(L) = d.LAYR2(L);
    }
    so.SLNPT = so.SLNPTG = 2 * n;
    wk.GGRND(d.NGRP + 1) = so.SLTOP(1) - rc.echo.CAPHEAD;
    for (int L = 1; L <= n; ++L) {
        const int ty = so.SLTYPE(L);
        for (int e = 1; e <= 2; ++e) {
            const int i = 2 * L - 2 + e;
            so.SLX(i) = so.SLXG(i) = e == 1 ? so.SLTOP(L) : so.SLBOT(L);
            auto v = [&](int k) { return d.SOILTAB(L, e, k); };
            double c = v(kSoilCohesion), phi = v(kSoilPhi) * pi / 180.0, k = v(kSoilK);
            double er = v(kSoilEr), e50 = v(kSoilE50), rqd = v(kSoilRqd);
            switch (ty) {
                case 1:
                case 3: phi = k = er = rqd = 0.0; break;
                case 2:
                case 10: phi = er = rqd = 0.0; break;
                case 4:
                case 8: c = e50 = er = rqd = 0.0; break;
                case 5:
                case 11: c = phi = e50 = k = er = rqd = 0.0; break;
                case 6:
                    phi = k = er = rqd = 0.0;
                    e50 = sp(0.0005f);
                    break;
                case 7: er = rqd = 0.0; break;
                case 9: phi = k = 0.0; break;
                case 13: phi = k = er = 0.0; break;
                case 14: phi = er = 0.0; break;
                default: break;
            }
            so.SLGAM(i) = v(kSoilGamma);
            so.SLC(i) = c;
            so.SLPHI(i) = phi;
            so.SLK(i) = k;
            so.SLER(i) = er;
            so.SLE50(i) = e50;
            so.SLRQD(i) = rqd;
            so.SLFS(i) = v(kSoilSideFriction);
            so.SLQT(i) = v(kSoilTipResistance);
        }
    }
}

void ECHOSOIL(RunContext& rc, int& status) {
    static const io::Format FH("(///5X,'* TABLE F *   SOIL DATA')");
    static const io::Format FNO("(/5X,'  NO SOIL LAYERS DEFINED')");
    static const io::Format FSI("(//5X,'SOILS INFORMATION')");
    static const io::Format FGS("(/8X,' GROUND SURFACE          =',\\)");
    static const io::Format FGL("(' ',A3)");
    static const io::Format FNL("(/9X,I1,' LAYER(S) OF SOIL')");
    // ten layers or more (the input holds 20) do not fit I1: that count is
    // printed whole, one column wider
    static const io::Format FNLW("(/9X,I2,' LAYER(S) OF SOIL')");
    static const io::Format FL("(/9X,'LAYER',I3)");
    static const io::Format FTB("(9X,'                              ',15X,' TOP OF LAYER    BOTTOM OF LAYER ')");
    static const io::Format FN1(
        "(/5X,'  Notes :  Program estimated values for listed parameters'/5X,'           if zero input "
        "values were entered:')");
    static const io::Format FNE("(5X,'           (E) STRAIN AT 50% STRESS')");
    static const io::Format FNK("(5X,'           (K) P-Y SUBGRADE MODULUS for Static Loading')");
    static const io::Format FNC("(5X,'           (C) P-Y SUBGRADE MODULUS for Cyclic Loading')");
    static const io::Format FNP("(5X,'           (P) ULTIMATE UNIT SIDE FRICTION for ','Driven Piles')");
    static const io::Format FNS("(5X,'           (S) ULTIMATE UNIT SIDE FRICTION for ','Drilled Shafts')");
    static const io::Format FNR("(5X,'           (R) ULTIMATE UNIT TIP RESISTANCE for ','Driven Piles')");
    static const io::Format FNT("(5X,'           (T) ULTIMATE UNIT TIP RESISTANCE for ','Drilled Shafts')");

    const InputData& d = rc.inp;
    const WorkArrays& wk = rc.wk;
    const SoilState& so = rc.soil;
    const double pi = rc.echo.PIVAL;
    const int n = so.SLCNT;

    // every layer is of one of the 14 soil types: another took the soft
    // clay's p-y curves and no side friction or the sand's along the axis
    for (int L = 1; L <= n; ++L)
        if (so.SLTYPE(L) < 1 || so.SLTYPE(L) > 14) {
            REFERR(rc, "TABLE F", "SOIL LAYER", L, "SOIL TYPE", so.SLTYPE(L), "NO SUCH SOIL TYPE (1 TO 14)", status);
            return;
        }
    // layers in order, before any estimate looks the soil up by depth: an
    // inverted or overlapping layer left a depth below the profile's
    // deepest point, and the unit weight's lookup spoke in place of the
    // refusal that names the layer
    if (!soil_layer_order(rc, status)) return;

    // ---- TABLE F
    io::Unit& u = rc.units[kEcho];
    Rows r{rc, u};
    u.write(FH, {});
    if (n == 0) {
        u.write(FNO, {});
        return;
    }
    u.write(FSI, {});
    u.write(FGS, {});
    WRREAL(u, 13, 5, CVFT(rc, so.SLTOP(1)));
    u.write(FGL, {d.ULBIGLEN3});
    u.write(n <= 9 ? FNL : FNLW, {n});

    // installation types of the groups' piles; whether curves are generated
    const int ng = d.NGRP;
    bool driven = false, drilled = false, generated = false;
    for (int g = 1; g <= ng; ++g) {
        const int it = so.INSTYP(wk.GPROP(g));
        driven = driven || it == 1;
        drilled = drilled || it == 2;
        generated = generated || wk.GLSC(g) == 0;
    }
    bool note[kNotes] = {};
    const int iunit = d.c.IUNIT;
    auto rep2 = [&](double x) { return CVKIP(rc, CVFT2(rc, x)); };  // per square foot
    auto rep3 = [&](double x) { return CVKIP(rc, CVFT3(rc, x)); };  // per cubic foot
    auto kip = [&](double x) { return CVKIP(rc, x); };              // per inch units
    Sink sink(rc.units);

    for (int L = 1; L <= n; ++L) {
        const int ty = so.SLTYPE(L);
        const int it = 2 * L - 1, ib = 2 * L;
        // a. a pile tip inside the layer (a tip on a boundary is the layer below's)
        bool tip = false;
        for (int g = 1; g <= ng; ++g)
            if (SOILINLAYER(rc, L, wk.GXCOR(g) + so.TYPLEN(wk.GPROP(g)))) tip = true;
        // b. the layer's heading
        u.write(FL, {L});
        const char* name = nullptr;
        const char* name2 = nullptr;
        switch (ty) {
            case 1: name = "THE SOIL IS A SOFT CLAY"; break;
            case 2: name = "THE SOIL IS A STIFF CLAY WITH FREE WATER"; break;
            case 3: name = "THE SOIL IS A STIFF CLAY WITHOUT FREE WATER"; break;
            case 4: name = "THE SOIL IS A SAND"; break;
            case 5: name = "THE SOIL-RESISTANCE CURVES SPECIFIED BY THE USER"; break;
            case 6: name = "THE LAYER IS A VUGGY LIMESTONE"; break;
            case 7: name = "THE SOIL IS A SILT"; break;
            case 8: name = "THE SOIL IS A SAND USING API CRITERIA"; break;
            case 9: name = "THE LAYER IS A WEAK ROCK"; break;
            case 10:
                name = "THE SOIL IS A STIFF CLAY WITHOUT FREE WATER,";
                name2 = " USING INITIAL K VALUE";
                break;
            case 11: name = "THE SOIL IS A LIQUEFIED SAND"; break;
            case 12:
                if (so.SLC(it) > 0.0 || so.SLC(ib) > 0.0) {
                    name = "THE SOIL IS AN ELASTIC SUBGRADE WITH MAXIMUM STRESS";
                    name2 = " TRANSFER";
                } else {
                    name = "THE SOIL IS AN ELASTIC SUBGRADE";
                }
                break;
            case 13: name = "THE SOIL IS A SOFT CLAY WITH USER DEFINED J"; break;
            case 14: name = "THE SOIL IS A MOD. SOFT CLAY WITH INITIAL K VALUE"; break;
            default: break;
        }
        if (name) {
            WRBLANK(u, 9);
            u.put(name);
            if (name2) u.put(name2);
            u.end_record();
        }
        u.write(FTB, {});

        // c. the rows
        // 1, 2
        r.label("X COORDINATE");
        WRBLANK(u, 7);
        u.put("(");
        u.put(fixlen(d.ULBIGLEN, 2));
        u.put(") ");
        r.values(CVFT(rc, so.SLTOP(L)), "", CVFT(rc, so.SLBOT(L)), "");
        r.label("EFFECTIVE UNIT WEIGHT");
        r.per(d.ULBIGLEN, d.UL3);
        r.values(rep3(so.SLGAM(it)), "", rep3(so.SLGAM(ib)), "");
        // 3, 4
        if (any_of(ty, {1, 2, 3, 7, 10, 13, 14})) {
            r.label("UNDRAINED COHESION, C");
            r.per(d.ULBIGLEN, d.UL2);
            r.values(rep2(so.SLC(it)), "", rep2(so.SLC(ib)), "");
        }
        if (ty == 6 || ty == 9) {
            r.label("UNIAXIAL COMPRESSIVE STRENGTH");
            r.per(d.ULLEN, d.UL2);
            r.values(kip(so.SLC(it)), "", kip(so.SLC(ib)), "");
        }
        // 5
        if (any_of(ty, {4, 7, 8})) {
            r.label("FRICTION ANGLE");
            WRBLANK(u, 2);
            u.put("(DEGREES) ");
            r.values(so.SLPHI(it) * 180.0 / pi, "", so.SLPHI(ib) * 180.0 / pi, "");
        }
        // 6: k with its defaults, a second line of cyclic values for the clays and silt
        if (soil_reads_k(ty)) {
            double kst[2], kcy[2];
            int est[2], two[2];
            for (int e = 0; e < 2; ++e) {
                const int i = e == 0 ? it : ib;
                KDEFIN(so.SLC(i), so.SLPHI(i), so.SLGAM(i), so.SLK(i), kst[e], kcy[e], iunit, ty, est[e],
                       two[e]);
            }
            r.label("P-Y SUBGRADE MODULUS");
            r.per(d.ULLEN, d.UL3);
            if (!est[0] && !est[1]) {
                r.values(kip(so.SLK(it)), "", kip(so.SLK(ib)), "");
            } else {
                r.values(kip(kst[0]), est[0] ? " (K)" : "", kip(kst[1]), est[1] ? " (K)" : "");
                note[kK] = true;
                if (!(ty == 4 || ty == 8)) {
                    if (est[0]) {
                        WRBLANK(u, 51);
                        WRREAL(u, 14, 5, kip(kcy[0]));
                        u.put(" (C)");
                        if (est[1]) {
                            WRREAL(u, 14, 5, kip(kcy[1]));
                            u.put(" (C)");
                        }
                    } else {
                        WRBLANK(u, 69);
                        WRREAL(u, 14, 5, kip(kcy[1]));
                        u.put(" (C)");
                    }
                    WREOL(u);
                    note[kC] = true;
                }
            }
        }
        // 7: e50 with its defaults
        if (soil_reads_e50(ty)) {
            double v[2];
            int est[2];
            for (int e = 0; e < 2; ++e) {
                const int i = e == 0 ? it : ib;
                E50DEFIN(so.SLC(i), so.SLE50(i), v[e], iunit, ty, est[e]);
            }
            r.label("STRAIN AT 50% STRESS");
            WRBLANK(u, 12);
            r.values(v[0], est[0] ? " (E)" : "", v[1], est[1] ? " (E)" : "");
            if (est[0] || est[1]) note[kE] = true;
        }
        // 8, 9, 10: weak rock
        if (ty == 9) {
            r.label("YOUNG MODULUS,ER");
            r.per(d.ULLEN, d.UL2);
            r.values(kip(so.SLER(it)), "", kip(so.SLER(ib)), "");
            r.label("KRM");
            WRBLANK(u, 12);
            r.values(so.SLE50(it), "", so.SLE50(ib), "");
            r.label("RQD");
            WRBLANK(u, 8);
            u.put("(%) ");
            r.values(so.SLRQD(it), "", so.SLRQD(ib), "");
        }
        // 11, 12: elastic subgrade
        if (ty == 12) {
            if (so.SLC(it) > 0.0 || so.SLC(ib) > 0.0) {
                r.label("MAXIMUM STRESS TRANSFER");
                r.per(d.ULBIGLEN, d.UL2);
                r.values(rep2(so.SLC(it)), "", rep2(so.SLC(ib)), "");
            }
            r.label("ELASTIC SUBGRADE MODULUS");
            r.per(d.ULLEN, d.UL3);
            r.values(kip(so.SLK(it)), "", kip(so.SLK(ib)), "");
            // the tip curve of a driven pile takes the layer as a clay and
            // reads its e50 (no default: a 0 ends the curve's generation)
            if (generated && tip_reads_e50(rc, sink, L, status)) {
                r.label("STRAIN AT 50% STRESS");
                WRBLANK(u, 12);
                r.values(so.SLE50(it), "", so.SLE50(ib), "");
            }
            if (status != 0) return;
        }
        // 13
        if (ty == 13 || ty == 14) {
            r.label("J FACTOR");
            WRBLANK(u, 12);
            r.values(so.SLRQD(it), "", so.SLRQD(ib), "");
        }

        // 14, 15: side friction and tip resistance with the defaults of
        // driven piles and drilled shafts, when some axial curve is
        // generated; each end's from the layer's own soil, as the curves
        // within the layer take it
        int sf[2] = {0, 0}, tf[2] = {0, 0};
        double fdrv[2] = {0, 0}, fdrl[2] = {0, 0}, qdrv[2] = {0, 0}, qdrl[2] = {0, 0};
        if (generated) {
            for (int e = 0; e < 2; ++e) {
                FSLAYER(rc, sink, L, e == 1, sf[e], fdrv[e], fdrl[e], tf[e], qdrv[e], qdrl[e], status);
                if (status != 0) return;
            }
        }
        auto with_defaults = [&](const char* text, double stop, double sbot, const int (&fl)[2],
                                 const double (&dv)[2], const double (&dl)[2], const char* mdrv,
                                 const char* mdrl, Note ndrv, Note ndrl) {
            r.label(text);
            r.per(d.ULBIGLEN, d.UL2);
            if (!fl[0] && !fl[1]) {
                r.values(rep2(stop), "", rep2(sbot), "");
                return;
            }
            const double top = fl[0] ? (driven ? dv[0] : dl[0]) : stop;
            const double bot = fl[1] ? (driven ? dv[1] : dl[1]) : sbot;
            const char* mark = driven ? mdrv : mdrl;
            r.values(rep2(top), fl[0] ? mark : "", rep2(bot), fl[1] ? mark : "");
            note[driven ? ndrv : ndrl] = true;
            if (driven && drilled) {
                WRBLANK(u, fl[0] ? 51 : 69);
                if (fl[0]) {
                    WRREAL(u, 14, 5, rep2(dl[0]));
                    u.put(mdrl);
                }
                if (fl[1]) {
                    WRREAL(u, 14, 5, rep2(dl[1]));
                    u.put(mdrl);
                }
                WREOL(u);
                note[ndrl] = true;
            }
        };
        with_defaults("ULTIMATE UNIT SIDE FRICTION", so.SLFS(it), so.SLFS(ib), sf, fdrv, fdrl, " (P)",
                      " (S)", kP, kS);
        const int no_tip[2] = {0, 0};
        with_defaults("ULTIMATE UNIT TIP RESISTANCE", so.SLQT(it), so.SLQT(ib), tip ? tf : no_tip, qdrv,
                      qdrl, " (R)", " (T)", kR, kT);
    }

    // 5. the notes
    bool any = false;
    for (bool b : note) any = any || b;
    if (!any) return;
    u.write(FN1, {});
    const io::Format* f[kNotes] = {&FNE, &FNK, &FNC, &FNP, &FNS, &FNR, &FNT};
    for (int k = 0; k < kNotes; ++k)
        if (note[k]) u.write(*f[k], {});
}

}  // namespace tolve
