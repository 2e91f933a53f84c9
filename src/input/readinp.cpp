// The reader of the input data file: two run titles, the control record,
// then the sections in their fixed order, each opened by a free title line.
// Sections are recognised by position alone; the control record switches the
// optional ones on.
#include <algorithm>
#include <string>

#include "input/inpread.h"
#include "input/readinp.h"
#include "input/refusal.h"
#include "io/format.h"

namespace tolve {

namespace {

using input::InpReader;
using input::Rec;

// Capacities of the arrangement of closely spaced piles: the piles of one
// row of the plane model (the echo prints the count in I5), and of all rows
// together.
constexpr int MXROWPIL = 99999;
constexpr int MXALLPIL = 1000000;
// The fewest increments of a pile the finite-difference beam-column solves.
constexpr int MININC = 5;
// Plate elements along each side of a flexible cap: 50 x 50 eight-node
// elements solve in minutes and a few hundred megabytes.
constexpr int MXPLEL = 50;
// The echo prints the number of cycles of a cyclic loading in F10.0 and the
// node interval of print level 2 in I5; the tables along the piles step by
// the interval at every print level that writes them.
constexpr int kMaxCycles = 100000000;
constexpr int kMaxNodeInterval = 99999;
// The echo prints a group's pile property, curve and set numbers in I5
// before it looks them up (and the groups, steps and sets of a case's
// distributed-load and soil-movement entries, the group of a printed p-y
// curve and the cross section of a section range in I8, a user EI
// section's set numbers in I5); a number it cannot print is refused here, the
// others (0, negative, beyond the tables) by the look-up.
constexpr int kMinGroupRef = -9999;
constexpr int kMaxGroupRef = 99999;

/// The sections of the file after the control record, each a member that
/// returns false once the reader has stopped.
struct Sections {
    RunContext& rc;
    InputData& d;
    WorkArrays& wk;
    InpReader& R;
    // the status of a switch refused by name (0: the reader stopped on the
    // layout of the file)
    int refused = 0;

    // ---------------------------------------------------------- pile cap
    bool cap() {
        if (!R.title("OF THE PILE CAP")) return false;
        if (!R.read(d.CAPLY, d.CAPWZ, d.CAPTX, d.CAPDEQ, d.CAPR5, d.CAPBLOCK) ||
            !cap_block_switch(rc, d.CAPBLOCK, refused))
            return false;
        if (d.CAPBLOCK == 1) {  // a block that is read and discarded
            int n = 0;
            if (!R.read(n)) return false;
            for (int i = 1; i <= n; ++i) {
                int m = 0;
                if (!R.read(m)) return false;
                for (int j = 1; j <= m; ++j) {
                    double x = 0;
                    if (!R.read(x)) return false;
                }
            }
        }
        d.CAPEQL = 0;
        d.CAPINC = 2;
        if (d.c.ICAP == 2) {
            if (!R.read(d.CAPEQL, d.CAPINC)) return false;
        } else if (d.c.ICAP > 2) {
            if (!R.read(d.CAPEQL, d.CAPSOIL, d.CAPINC, d.CAPK50, d.CAPFULT, d.CAPYMAX))
                return false;
        }
        if (d.c.IEMBED > 0) {
            if (!R.read(d.FCPOS1, d.FCPOS2, d.FCNEL1, d.FCNEL2, d.FCMAT1, d.FCMAT2) ||
                !R.limit(d.FCNEL1, MXPLEL, "A NUMBER OF PLATE ELEMENTS FCNEL1") ||
                !R.limit(d.FCNEL2, MXPLEL, "A NUMBER OF PLATE ELEMENTS FCNEL2"))
                return false;
        }
        return true;
    }

    /// Nine values of a distributed-load or soil-movement entry.  The echo
    /// prints its groups, step and sets in I8 fields before it checks them
    /// against the groups and sets; a number beyond the group references'
    /// bound is refused here.
    bool entry(Array<int, 3>& ent, Array<double, 2>& fy, Array<int, 2>& sz,
               Array<double, 2>& fz, int g, int k) {
        Rec r(R);
        for (int i = 1; i <= kNumEntryColumns; ++i) r(ent(g, k, i));
        r(fy(g, k))(sz(g, k))(fz(g, k));
        if (!r.end()) return false;
        const struct {
            const int& v;
            int item;
        } refs[] = {{ent(g, k, kEntFirst), kEntFirst},
                    {ent(g, k, kEntLast), kEntLast},
                    {ent(g, k, kEntStep), kEntStep},
                    {ent(g, k, kEntSetY), kEntSetY},
                    {sz(g, k), 8}};  // SET_Z is the record's eighth item
        for (const auto& x : refs) {
            const std::string what = "A PILE GROUP, STEP OR SET NUMBER (ITEM " + std::to_string(x.item) + ")";
            if (!R.least(x.v, kMinGroupRef, what.c_str()) || !R.limit(x.v, kMaxGroupRef, what.c_str()))
                return false;
        }
        return true;
    }

    bool ints(Rec& r, Fixed<int, 25>& v) {
        for (int i = 1; i <= 25; ++i) r(v(i));
        return r.end();
    }

    // Values that the echo prints in fixed fields, each bounded to fit it:
    // the number of cycles of a cyclic loading (F10.0) and the node interval
    // (I5 at print level 2, bounded alike wherever the tables along the
    // piles use it).
    bool cycles(int kloadt, const int& n) {
        if (kloadt != 0) return true;
        return R.least(n, 0, "A NUMBER OF CYCLES") && R.limit(n, kMaxCycles, "A NUMBER OF CYCLES");
    }
    /// A number that names an entry of a table, within the bound of its
    /// printed field.
    bool reference(const int& n, const char* what) {
        return R.least(n, kMinGroupRef, what) && R.limit(n, kMaxGroupRef, what);
    }
    /// The node interval of a print option: used by the tables along the
    /// piles, which option 2 prints.
    bool interval(int level, const int& n) {
        if (level < 2) return true;
        return R.least(n, 1, "A NODE INTERVAL") && R.limit(n, kMaxNodeInterval, "A NODE INTERVAL");
    }

    // -------------------------------------------------------- load cases
    bool load_cases() {
        if (!R.title("OF LOAD CASES")) return false;
        if (!R.read(d.NLC, d.LCENV(kEnvOn), d.LCENV(kEnvPrint), d.LCENV(kEnvInterval),
                    d.LCENV(kEnvSpare)))
            return false;
        if (!R.count(d.NLC, MXLC, "NLC")) return false;
        if (d.LCENV(kEnvOn) > 0 && !interval(d.LCENV(kEnvPrint), d.LCENV(kEnvInterval)))
            return false;
        if (d.LCENV(kEnvOn) > 0) {
            Rec r(R);
            if (!ints(r, d.LCENVSEL)) return false;
        }
        for (int g = 1; g <= d.NLC; ++g) {
            {  // a: options
                Rec r(R);
                for (int i = 1; i <= kNumOptions; ++i) r(d.LCOPT(g, i));
                if (!r.end() || !cycles(d.LCOPT(g, kOptStatic), d.LCOPT(g, kOptCycles)))
                    return false;
            }
            // b: tolerances and increments
            if (!R.read(d.LCREAL(g, kRealCapTolerance), d.LCREAL(g, kRealPileTolerance),
                        d.LCREAL(g, kRealLoadStep), d.LCREAL(g, kRealMinLoadStep)))
                return false;
            // c: the name
            if (!R.line(d.LCNAME(g), "THE NAME OF THE LOAD CASE")) return false;
            {  // d: load type, mode, and the point-of-definition switch
                Rec r(R);
                for (int i = 1; i <= kNumKinds; ++i) r(d.LCKIND(g, i));
                r(d.LCSPEC(g));
                if (!r.end() || !point_switch(rc, g, d.LCSPEC(g), refused)) return false;
            }
            // e: print and solution options
            if (!R.read(d.LCPRINT(g), d.LCPRNOD(g), d.LCSCALE(g), d.LCALTOL(g), d.LCTOLD(g),
                        d.LCTOLR(g), d.LCAXVAR(g), d.LCSKIP(g), d.LCEIPRV(g), d.LCPUSH(g),
                        d.NPUSH(g)) ||
                !interval(d.LCPRINT(g), d.LCPRNOD(g)))
                return false;
            {  // f: read and not used
                int unused = 0;
                if (!R.read(unused)) return false;
            }
            {  // g: output switches
                Rec r(R);
                for (int i = 1; i <= 25; ++i) r(d.LCPRT(g, i));
                if (!r.end()) return false;
            }
            // h: concentrated loads
            if (!R.read(d.NCLOAD(g)) || !R.count(d.NCLOAD(g), MXCLD, "NCLOAD")) return false;
            for (int k = 1; k <= d.NCLOAD(g); ++k) {
                Rec r(R);
                for (int i = 1; i <= kNumLoadPositions; ++i) r(d.CLOAD(g, k, i));
                if (!r.end()) return false;
            }
            // i: distributed-load entries
            if (!R.read(d.NDLENT(g)) || !R.count(d.NDLENT(g), MXENT, "NDLENT")) return false;
            for (int k = 1; k <= d.NDLENT(g); ++k)
                if (!entry(d.DLENT, d.DLFACY, d.DLSETZ, d.DLFACZ, g, k)) return false;
            // j: stiffness-estimation levels
            if (!R.read(d.NSTLEV(g)) || !R.count(d.NSTLEV(g), MXSTLV, "NSTLEV")) return false;
            for (int k = 1; k <= d.NSTLEV(g); ++k)
                if (!R.read(d.STLEV(g, k))) return false;
            // k: point of definition
            if (d.has_point(g)) {
                Rec r1(R);
                for (int i = 1; i <= 6; ++i) r1(d.PTFLAG(g, i));
                if (!r1.end()) return false;
                Rec r2(R);
                for (int i = 1; i <= 6; ++i) r2(d.PTVAL1(g, i));
                if (!r2.end()) return false;
                Rec r3(R);
                for (int i = 1; i <= 6; ++i) r3(d.PTVAL2(g, i));
                if (!r3.end()) return false;
                if (!R.read(d.PTCOORD(g, 1), d.PTCOORD(g, 2), d.PTCOORD(g, 3))) return false;
            }
            // l: pushover factors (the count read again) and switches
            if (!R.read(d.NPUSH(g)) || !R.count(d.NPUSH(g), MXPUSH, "NPUSH")) return false;
            for (int k = 1; k <= d.NPUSH(g); ++k)
                if (!R.read(d.PUSHF(g, k))) return false;
            {
                Rec r(R);
                for (int i = 1; i <= 8; ++i) r(d.PUSHVAR(g, i));
                if (!r.end()) return false;
            }
            // m: soil-movement entries
            if (!R.read(d.NSMENT(g)) || !R.count(d.NSMENT(g), MXENT, "NSMENT")) return false;
            for (int k = 1; k <= d.NSMENT(g); ++k)
                if (!entry(d.SMENT, d.SMFACY, d.SMSETZ, d.SMFACZ, g, k)) return false;
        }
        return true;
    }

    // -------------------------------------------------- load combinations
    bool combinations() {
        if (!R.title("OF LOAD COMBINATIONS")) return false;
        if (!R.read(d.NCOMB, d.CBENV(kEnvOn), d.CBENV(kEnvPrint), d.CBENV(kEnvInterval),
                    d.CBENV(kEnvSpare)))
            return false;
        if (!R.count(d.NCOMB, MXCB, "NCOMB")) return false;
        if (d.CBENV(kEnvOn) > 0 && !interval(d.CBENV(kEnvPrint), d.CBENV(kEnvInterval)))
            return false;
        if (d.CBENV(kEnvOn) > 0) {
            Rec r(R);
            if (!ints(r, d.CBENVSEL)) return false;
        }
        for (int c = 1; c <= d.NCOMB; ++c) {
            {
                Rec r(R);
                for (int i = 1; i <= kNumOptions; ++i) r(d.CBOPT(c, i));
                if (!r.end() || !cycles(d.CBOPT(c, kOptStatic), d.CBOPT(c, kOptCycles)))
                    return false;
            }
            if (!R.read(d.CBREAL(c, kRealCapTolerance), d.CBREAL(c, kRealPileTolerance),
                        d.CBREAL(c, kRealLoadStep), d.CBREAL(c, kRealMinLoadStep)))
                return false;
            if (!R.line(d.CBNAME(c), "THE NAME OF THE LOAD COMBINATION")) return false;
            if (!R.read(d.CBRF(c, kRfBending), d.CBRF(c, kRfShear), d.NCBLC(c))) return false;
            if (!R.read(d.CBPRINT(c), d.CBPRNOD(c), d.CBALTOL(c), d.CBTOLD(c), d.CBTOLR(c),
                        d.CBAXVAR(c), d.CBSKIP(c), d.CBEIPRV(c)) ||
                !interval(d.CBPRINT(c), d.CBPRNOD(c)))
                return false;
            {
                int unused = 0;
                if (!R.read(unused)) return false;
            }
            {
                Rec r(R);
                for (int i = 1; i <= 25; ++i) r(d.CBPRT(c, i));
                if (!r.end()) return false;
            }
            if (!R.read(d.NCBLC(c)) || !R.count(d.NCBLC(c), MXCBLC, "NCBLC")) return false;
            for (int k = 1; k <= d.NCBLC(c); ++k)
                if (!R.read(d.CBLC(c, k), d.CBFAC(c, k))) return false;
        }
        return true;
    }

    // ----------------------------- sets of distributed load and soil movement
    bool sets(const char* what, int& nset, Array<int, 1>& npt, Array<double, 3>& set,
              const char* nsname, const char* nptname) {
        if (!R.title(what)) return false;
        if (!R.read(nset) || !R.count(nset, MXSET, nsname)) return false;
        for (int i = 1; i <= nset; ++i) {
            if (!R.read(npt(i)) || !R.count(npt(i), MXSPT, nptname)) return false;
            for (int k = 1; k <= npt(i); ++k)
                if (!R.read(set(i, k, 1), set(i, k, 2))) return false;
        }
        return true;
    }

    // -------------------------------------------------------- pile groups
    bool group_refs(IArr2& v, int j, int from, int to, int unused) {
        for (int i = from; i <= to; ++i) {
            if (i == unused) continue;
            const std::string what = "A PILE PROPERTY, CURVE OR SET NUMBER (ITEM " + std::to_string(i) + ")";
            if (!R.least(v(j, i), kMinGroupRef, what.c_str()) || !R.limit(v(j, i), kMaxGroupRef, what.c_str()))
                return false;
        }
        return true;
    }

    bool groups() {
        if (!R.title("OF PILE GROUPS")) return false;
        if (d.c.IDIM == 2) {
            if (!R.read(d.NGRP2) || !R.count(d.NGRP2, MXGRP, "NGRP2")) return false;
            long total = 0;
            for (int j = 1; j <= d.NGRP2; ++j) {
                Rec r1(R);
                for (int i = 1; i <= kNumG2Ints; ++i) r1(wk.GRPINT2(j, i));
                if (!r1.end() || !group_refs(wk.GRPINT2, j, kG2Property, kG2GenAxial, 0))
                    return false;
                // the arrangement of the closely spaced piles lays out every pile
                if (!R.least(wk.GRPINT2(j, kG2Piles), 1, "A NUMBER OF PILES OF THE ROW") ||
                    !R.limit(wk.GRPINT2(j, kG2Piles), MXROWPIL, "A NUMBER OF PILES OF THE ROW"))
                    return false;
                total += wk.GRPINT2(j, kG2Piles);
                if (!R.limit(static_cast<int>(std::min<long>(total, MXALLPIL + 1L)), MXALLPIL,
                             "A TOTAL NUMBER OF PILES IN THE ROWS"))
                    return false;
                Rec r2(R);
                for (int i = 1; i <= kG2AxialFactor; ++i) r2(wk.GRPREAL2(j, i));
                if (!r2.end()) return false;
                Rec r3(R);
                for (int i = kG2AxialFactor + 1; i <= kNumG2Reals; ++i) r3(wk.GRPREAL2(j, i));
                if (!r3.end()) return false;
            }
        } else if (d.c.IDIM == 3) {
            if (!R.read(d.NGRP3) || !R.count(d.NGRP3, MXGRP, "NGRP3")) return false;
            for (int j = 1; j <= d.NGRP3; ++j) {
                Rec r1(R);
                for (int i = 1; i <= kNumG3Ints; ++i) r1(wk.GRPINT3(j, i));
                if (!r1.end() || !group_refs(wk.GRPINT3, j, kG3Property, kG3GenTorsion, kG3Spare))
                    return false;
                Rec r2(R);
                for (int i = 1; i <= kG3AxialFactor; ++i) r2(wk.GRPREAL3(j, i));
                if (!r2.end()) return false;
                Rec r3(R);
                for (int i = kG3AxialFactor + 1; i <= kNumG3Reals; ++i) r3(wk.GRPREAL3(j, i));
                if (!r3.end() || !pile_beta(rc, j, wk.GRPREAL3(j, kG3Beta), refused)) return false;
            }
        }
        return true;
    }

    // ---------------------------------------------------- pile properties
    bool properties() {
        if (!R.title("OF PILE PROPERTIES")) return false;
        if (!R.read(d.NPTYP) || !R.count(d.NPTYP, MXPROP, "NPTYP")) return false;
        for (int p = 1; p <= d.NPTYP; ++p) {
            if (!R.read(d.PPNUM(p), d.NSEG(p)) || !R.count(d.NSEG(p), MXRANGE, "NSEG")) return false;
            // no ranges: the range table is never indexed by a negative count
            d.NSEG(p) = std::max(d.NSEG(p), 0);
            if (!R.read(d.PPINC(p), d.PPLEN(p), d.PPTYPE(p))) return false;
            // the node tables of a pile hold 200 increments
            if (!R.least(d.PPINC(p), MININC, "A NUMBER OF PILE INCREMENTS PPINC") ||
                !R.limit(d.PPINC(p), MXINC, "A NUMBER OF PILE INCREMENTS PPINC"))
                return false;
            d.PPFROM(p, 1) = 0.0;
            for (int r = 1; r <= d.NSEG(p); ++r)
                if (!R.read(d.PPFROM(p, r), d.PPTO(p, r), d.PPSECT(p, r)) ||
                    !reference(d.PPSECT(p, r), "A CROSS SECTION NUMBER"))
                    return false;
        }
        return true;
    }

    // ----------------------------------------------------- cross sections
    bool elastic_section(int s) {
        {  // dimensions at the top
            Rec r(R);
            for (int i = kXsDiameter; i <= kXsWeb; ++i) r(d.XSR(s, i));
            if (!r.end()) return false;
        }
        // the perimeter and the capacities in the second direction
        static constexpr int kSecond[] = {kXsPerimeter, kXsMomentY, kXsShearY};
        {  // properties at the top, capacities and the taper switch
            Rec r(R);
            for (int i = kXsShearModulus; i <= kXsSpare2; ++i) r(d.XSR(s, i));
            r(d.XSR(s, kXsPerimeter))(d.XSMOM(s))(d.XSR(s, kXsMomentY))(d.XSR(s, kXsShearY));
            r(d.XSTAPER(s));
            if (!r.end() || !section_taper_switch(rc, s, d.XSTAPER(s), refused)) return false;
        }
        if (d.section_tapered(s)) {  // the values at the bottom
            Rec r1(R);
            for (int i = kXsDiameter; i <= kXsWeb; ++i) r1(d.XSR(s, xs_bottom(i)));
            if (!r1.end()) return false;
            Rec r2(R);
            for (int i = kXsShearModulus; i <= kXsSpare2; ++i) r2(d.XSR(s, xs_bottom(i)));
            for (int i : kSecond) r2(d.XSR(s, xs_bottom(i)));
            if (!r2.end()) return false;
        } else {
            for (int i = kXsDiameter; i <= kXsSpare2; ++i) d.XSR(s, xs_bottom(i)) = d.XSR(s, i);
            for (int i : kSecond) d.XSR(s, xs_bottom(i)) = d.XSR(s, i);
        }
        // AISC shape data and name
        if (!R.read(d.XSAISC(s), d.XSA44X(s, 1), d.XSR(s, kXsPipeWall), d.XSAISCD(s), d.XSA44X(s, 2),
                    d.XSA44X(s, 3)))
            return false;
        Rec r(R);
        r.text(d.XSAISCN(s), 80);
        return r.end();
    }

    /// Bars or strands: one record per item, its index, area, two
    /// coordinates and diameter; stored in the order read.
    bool bars(Array<double, 3>& t, int s, int n) {
        for (int i = 1; i <= n; ++i) {
            int index = 0;
            if (!R.read(index, t(s, i, 1), t(s, i, 2), t(s, i, 3), t(s, i, 4))) return false;
        }
        return true;
    }

    bool nonlinear_section(int s) {
        {  // 5.1: the equivalent elastic values, equal at top and bottom
            static constexpr int kTop[9] = {kXsDiameter, kXsArea,  kXsIz,      kXsIy,       kXsGJ,
                                            kXsMomentZ,  kXsShear, kXsModulus, kXsPerimeter};
            Rec r(R);
            for (int i : kTop) r(d.XSR(s, i));
            if (!r.end()) return false;
            for (int i : kTop) d.XSR(s, xs_bottom(i)) = d.XSR(s, i);
        }
        {  // 5.2: type and dimensions
            Rec r(R);
            r(d.XSNTYPE(s));
            for (int i = kXnWidth; i <= kXnSteelDiameter; ++i) r(d.XSN(s, i));
            if (!r.end()) return false;
        }
        {  // 5.3: materials and the embedded steel section
            Rec r(R);
            for (int i = kXnSteelThickness; i <= kXnSteelFy; ++i) r(d.XSN(s, i));
            int unused = 0;
            r(d.XSEMB(s))(d.XSIH(s))(d.XSEMBF(s))(unused);
            if (!r.end()) return false;
        }
        {  // 5.4: name of the embedded steel section
            Rec r(R);
            r.text(d.XSEMBN(s), 80);
            if (!r.end()) return false;
        }
        {  // 5.5: longitudinal reinforcement
            Rec r(R);
            int u1 = 0, u3 = 0, u4 = 0;
            r(u1)(d.XSLAYR(s))(u3)(u4)(d.XSNBAR(s));
            for (int i = kXnBarArea; i <= kXnBarFy; ++i) r(d.XSN(s, i));
            r(d.XSCONF(s));
            if (!r.end()) return false;
            if (!R.count(d.XSNBAR(s), MXBAR, "XSNBAR")) return false;
        }
        {  // 5.6: transverse reinforcement, then the bars
            Rec r(R);
            int u2 = 0, u3 = 0;
            r(d.XSTRTY(s))(u2)(u3)(d.XSNTR(s))(d.XSLEGY(s))(d.XSLEGZ(s));
            for (int i = kXnTransArea; i <= kXnTransFy; ++i) r(d.XSN(s, i));
            if (!r.end()) return false;
            if (!bars(d.XSBAR, s, d.XSNBAR(s))) return false;
        }
        {  // 5.7: strands
            Rec r(R);
            int u2 = 0, u4 = 0;
            r(d.XSSTTY(s))(u2)(d.XSSLAY(s))(u4)(d.XSNSTR(s));
            for (int i = kXnStrandArea; i <= kXnForceAfterLosses; ++i) r(d.XSN(s, i));
            if (!r.end()) return false;
            if (!R.count(d.XSNSTR(s), MXSTR, "XSNSTR")) return false;
            if (!bars(d.XSSTR, s, d.XSNSTR(s))) return false;
        }
        {  // 5.8: three integers, two reals, then a list of the first integer's length
            if (!R.read(d.XS58I(s, 1), d.XS58I(s, 2), d.XS58I(s, 3), d.XSN(s, kXnSpare1),
                        d.XSN(s, kXnSpare2)))
                return false;
            if (!R.count(d.XS58I(s, 1), MXXS58, "OF LIST VALUES")) return false;
            for (int k = 1; k <= d.XS58I(s, 1); ++k)
                if (!R.read(d.XS58V(s, k))) return false;
        }
        {  // 5.9: moment-curvature indices, strain hardening, prestress
            Rec r(R);
            r(d.XS59X(s, 1))(d.XS59X(s, 2))(d.XSEIZ(s))(d.XSEIY(s))(d.XSEQD(s))(d.XS59X(s, 3));
            r(d.XS59X(s, 4))(d.XSHARD(s));
            r(d.XSN(s, kXnSpare3))(d.XSN(s, kXnEsh))(d.XSN(s, kXnEsu))(d.XS59X(s, 5));
            r(d.XSN(s, kXnFuFy))(d.XSN(s, kXnLossFraction))(d.XSN(s, kXnStrandEs))(d.XSIDEAL(s));
            if (!r.end()) return false;
            // a user-defined EI section prints its two set numbers
            if (d.section_user_ei(s) && (!reference(d.XSEIZ(s), "A MOMENT-CURVATURE SET NUMBER (ITEM 3)") ||
                                         !reference(d.XSEIY(s), "A MOMENT-CURVATURE SET NUMBER (ITEM 4)")))
                return false;
        }
        return true;
    }

    bool sections() {
        if (!R.title("OF CROSS SECTIONS")) return false;
        if (!R.read(d.NSECT) || !R.count(d.NSECT, MXSECT, "NSECT")) return false;
        if (d.NSECT > 0) {
            d.XSR.fill(0.0);
            d.XSN.fill(0.0);
        }
        for (int s = 1; s <= d.NSECT; ++s) {
            int unused = 0;
            if (!R.read(d.XSID(s), unused, d.XSETYPE(s), d.XSKIND(s)) ||
                !section_kind_switch(rc, s, d.XSKIND(s), refused))
                return false;
            {
                Rec r(R);
                r.text(d.XSNAME(s), 80);
                if (!r.end()) return false;
            }
            if (d.section_nonlinear(s)) {
                if (!nonlinear_section(s)) return false;
            } else {
                if (!elastic_section(s)) return false;
            }
        }
        return true;
    }

    // --------------------------------------------------------- soil layers
    bool soil() {
        if (!R.title("OF SOIL LAYERS")) return false;
        if (!R.read(d.NLAYER) || !R.count(d.NLAYER, MXSOIL, "NLAYER")) return false;
        for (int L = 1; L <= d.NLAYER; ++L) {
            if (!R.read(d.LAYNUM(L), d.LTYPE(L))) return false;
            if (!R.read(d.LAYR1(L), d.LAYR2(L))) return false;
            if (!R.read(d.LAYNPT(L), d.LAYNV(L))) return false;
            // A count of zero or less reads nothing, as every count of the
            // input does (no rows; rows of no values, one line skipped per
            // row); the echo names the values a layer's criterion then
            // lacks.  A count beyond the rows and values a layer holds is
            // refused.
            if (!R.count(d.LAYNPT(L), MXSROW, "LAYNPT") || !R.count(d.LAYNV(L), MXSVAL, "LAYNV"))
                return false;
            const int nv = std::max(d.LAYNV(L), 0);
            for (int row = 1; row <= d.LAYNPT(L); ++row) {
                if (nv == 0) {
                    if (!R.skip_record("A ROW OF SOIL PROPERTIES")) return false;
                    continue;
                }
                Rec r(R);
                for (int i = 1; i <= nv; ++i) r(d.SOILTAB(L, row, i));
                if (!r.end()) return false;
            }
        }
        return true;
    }

    // --------------------------------------------------- p-y curves to print
    bool py_print() {
        if (!R.title("OF P-Y CURVES TO PRINT")) return false;
        if (!R.read(d.NPYPRT) || !R.count(d.NPYPRT, MXPYP, "NPYPRT")) return false;
        for (int i = 1; i <= d.NPYPRT; ++i) {
            if (!R.read(d.PYPGRP(i), d.PYPDEP(i)) || !reference(d.PYPGRP(i), "A PILE GROUP NUMBER")) return false;
            if (!R.read(d.PYPNPT(i)) || !R.count(d.PYPNPT(i), MXPYPD, "PYPNPT")) return false;
            if (d.PYPNPT(i) > 0) {
                Rec r(R);
                for (int k = 1; k <= d.PYPNPT(i); ++k) r(d.PYPDEF(i, k));
                if (!r.end()) return false;
            }
        }
        return true;
    }

    // ----------------------------------------------------- input p-y curves
    bool py_input() {
        if (!R.title("OF INPUT P-Y CURVES")) return false;
        if (!R.read(d.NPYSET) || !R.count(d.NPYSET, MXPYS, "NPYSET")) return false;
        for (int s = 1; s <= d.NPYSET; ++s) {
            if (!R.read(d.PYSETID(s), d.PYNCRV(s)) || !R.count(d.PYNCRV(s), MXPYC, "PYNCRV"))
                return false;
            for (int c = 1; c <= d.PYNCRV(s); ++c) {
                if (!R.read(d.PYUP(s, c, 0))) return false;
                if (!R.read(d.PYNPT(s, c)) || !R.count(d.PYNPT(s, c), MXPYPT, "PYNPT"))
                    return false;
                for (int k = 1; k <= d.PYNPT(s, c); ++k)
                    if (!R.read(d.PYUP(s, c, k), d.PYUY(s, c, k))) return false;
            }
        }
        return true;
    }

    // ------------------- groups of the generated axial and torsional curves
    bool curve_groups(const char* what, int& n, Array<int, 1>& list, const char* name) {
        if (!R.title(what)) return false;
        if (!R.read(n) || !R.count(n, MXGRP1, name)) return false;
        for (int i = 1; i <= n; ++i)
            if (!R.read(list(i))) return false;
        return true;
    }

    // ------------------------- user axial and torque-rotation head curves
    bool user_curves(const char* what, int& n, Fixed<int, MXUC>& id, Fixed<int, MXUC>& npt,
                     Array<double, 2>& a, Array<double, 2>& b, const char* nname,
                     const char* pname) {
        if (!R.title(what)) return false;
        if (!R.read(n) || !R.count(n, MXUC, nname)) return false;
        for (int c = 1; c <= n; ++c) {
            if (!R.read(id(c), npt(c)) || !R.count(npt(c), MXUCPT, pname)) return false;
            for (int k = 1; k <= npt(c); ++k)
                if (!R.read(a(c, k), b(c, k))) return false;
        }
        return true;
    }

    // ------------------------------------------------ moment-curvature sets
    bool mc_sets() {
        if (!R.title("OF MOMENT-CURVATURE SETS")) return false;
        if (!R.read(d.NMCSET) || !R.count(d.NMCSET, MXMCS, "NMCSET")) return false;
        for (int s = 1; s <= d.NMCSET; ++s) {
            if (!R.read(d.MCSETID(s), d.MCNCRV(s)) || !R.count(d.MCNCRV(s), MXMCC, "MCNCRV"))
                return false;
            for (int c = 1; c <= d.MCNCRV(s); ++c) {
                if (!R.read(d.MCAXL(s, c))) return false;
                // two integers, the second (the point count) replacing the first
                if (!R.read(d.MCNPT(s, c), d.MCNPT(s, c))) return false;
                if (!R.count(d.MCNPT(s, c), MXMCP, "MCNPT")) return false;
                for (int k = 1; k <= d.MCNPT(s, c); ++k)
                    if (!R.read(d.MCM(s, c, k), d.MCK(s, c, k))) return false;
            }
        }
        return true;
    }

    // ------------------------------------ nonlinear-section curve blocks
    struct Family {
        int& n;
        Fixed<int, MXNLE, 2>& id;
        Fixed<int, MXNLE, 2>& nc;
        Array<double, 3>& r1;
        Array<double, 3>& r2;
        Array<int, 3>* i1;  // the point indices of the second family
        Array<int, 3>* i2;
        Array<int, 3>& npt;
        Array<double, 4>& m;
        Array<double, 4>& k;
        const char* count_name;
    };

    bool family_block(Family& f, int e, int a) {
        if (!R.read(f.id(e, a), f.nc(e, a)) || !R.count(f.nc(e, a), MXMCC, "OF CURVES"))
            return false;
        for (int c = 1; c <= f.nc(e, a); ++c) {
            if (!R.read(f.r1(e, a, c))) return false;
            if (!R.read(f.r2(e, a, c))) return false;
            if (d.c.KNONSYM == 1 && !R.read(f.m(e, a, c, 0))) return false;
            if (f.i1) {
                if (!R.read((*f.i1)(e, a, c))) return false;
                if (d.c.KNONSYM == 1 && !R.read((*f.i2)(e, a, c))) return false;
            }
            int first = 0;
            if (!R.read(first, f.npt(e, a, c)) || !R.count(f.npt(e, a, c), MXMCP, "OF POINTS"))
                return false;
            for (int p = 1; p <= f.npt(e, a, c); ++p)
                if (!R.read(f.m(e, a, c, p), f.k(e, a, c, p))) return false;
        }
        return true;
    }

    bool family(const char* what, Family f) {
        if (!R.title(what)) return false;
        if (!R.read(f.n) || !R.count(f.n, MXNLE, f.count_name)) return false;
        for (int e = 1; e <= f.n; ++e) {
            if (!family_block(f, e, 1)) return false;
            f.id(e, 2) = 0;
            f.nc(e, 2) = 0;
            if (d.c.IDIM == 3 && !family_block(f, e, 2)) return false;
        }
        return true;
    }

    // ----------------------------------------- reduction factors along depth
    bool depth_factors() {
        if (!R.title("OF REDUCTION FACTORS ALONG DEPTH")) return false;
        if (!R.read(d.NJ1SET) || !R.count(d.NJ1SET, MXJ1S, "NJ1SET")) return false;
        for (int s = 1; s <= d.NJ1SET; ++s) {
            if (!R.read(d.J1SETID(s), d.J1NPT(s)) || !R.count(d.J1NPT(s), MXJ1P, "J1NPT"))
                return false;
            for (int k = 1; k <= d.J1NPT(s); ++k)
                if (!R.read(d.J1DEP(s, k), d.J1PF(s, k), d.J1YF(s, k))) return false;
        }
        return true;
    }

    // -------------------------------------------------- soil movement profile
    bool soil_movement() {
        if (!R.title("OF THE SOIL MOVEMENT PROFILE")) return false;
        if (!R.read(d.NJ2PT) || !R.count(d.NJ2PT, MXJ2P, "NJ2PT")) return false;
        for (int k = 1; k <= d.NJ2PT; ++k)
            if (!R.read(d.J2DEP(k), d.J2MY(k), d.J2MZ(k))) return false;
        for (int k = 1; k <= d.NJ2PT; ++k) {
            d.J2MY0(k) = d.J2MY(k);
            d.J2MZ0(k) = d.J2MZ(k);
            d.J2MYC(k) = d.J2MY(k);
            d.J2MZC(k) = d.J2MZ(k);
        }
        return true;
    }

    // ----------------------------------------------- plot data file options
    bool plot_options() {
        if (!R.title("OF PLOT DATA FILE OPTIONS")) return false;
        if (!R.read(d.PLTNINC, d.PLTPYA, d.PLTPYB)) return false;
        // the plot records of a pile: one per increment of its length
        if (!R.limit(d.PLTNINC, MXINC, "A NUMBER OF PLOT INCREMENTS PLTNINC")) return false;
        if (d.PLTPYA == 1) {
            if (!R.read(d.PLTNPA) || !R.count(d.PLTNPA, MXPLT, "PLTNPA")) return false;
            for (int k = 1; k <= d.PLTNPA; ++k)
                if (!R.read(d.PLTYA(k))) return false;
        }
        if (d.PLTPYB == 1) {
            if (!R.read(d.PLTNPB) || !R.count(d.PLTNPB, MXPLT, "PLTNPB")) return false;
            for (int k = 1; k <= d.PLTNPB; ++k)
                if (!R.read(d.PLTYB(k))) return false;
        }
        return true;
    }

    /// Sections 2 to 22 in their order, each under its switch.
    bool all() {
        const ControlRecord& c = d.c;
        if (!cap() || !load_cases() || !combinations()) return false;
        if (!sets("OF SETS OF DISTRIBUTED LOAD", d.NDLSET, wk.SETDLN, wk.SETDL, "NDLSET",
                  "SETDLN"))
            return false;
        if (!sets("OF SETS OF SOIL MOVEMENT", d.NSMSET, wk.SETSMN, wk.SETSM, "NSMSET", "SETSMN"))
            return false;
        if (!groups() || !properties() || !sections() || !soil()) return false;
        if (c.KPYPRT == 1 && !py_print()) return false;
        if (c.KPYIN == 1 && !py_input()) return false;
        if (!curve_groups("OF GROUPS OF GENERATED LOAD-SETTLEMENT CURVES", d.NLSGRP, wk.LSGRP,
                          "NLSGRP"))
            return false;
        if (c.IDIM == 3 && !curve_groups("OF GROUPS OF GENERATED TORQUE-ROTATION CURVES",
                                         d.NTRGRP, wk.TRGRP, "NTRGRP"))
            return false;
        if (c.KAXUSR == 1 && !user_curves("OF USER AXIAL LOAD-DISPLACEMENT CURVES", d.NAXCRV,
                                          d.UAXID, d.UAXNPT, d.UAXP, d.UAXD, "NAXCRV", "UAXNPT"))
            return false;
        if (c.KTRUSR == 1 && !user_curves("OF USER TORQUE-ROTATION CURVES", d.NTRCRV, d.UTRID,
                                          d.UTRNPT, d.UTRM, d.UTRA, "NTRCRV", "UTRNPT"))
            return false;
        if (!mc_sets()) return false;
        if (d.NSECT > 0) {
            if (!family("OF NONLINEAR-SECTION CURVES, FIRST FAMILY",
                        Family{d.NNLA, d.NLAID, d.NLANC, d.NLAR1, d.NLAR2, nullptr, nullptr,
                               d.NLANPT, d.NLAM, d.NLAK, "NNLA"}))
                return false;
            if (!family("OF NONLINEAR-SECTION CURVES, SECOND FAMILY",
                        Family{d.NNLB, d.NLBID, d.NLBNC, d.NLBR1, d.NLBR2, &d.NLBI1, &d.NLBI2,
                               d.NLBNPT, d.NLBM, d.NLBK, "NNLB"}))
                return false;
        }
        if (c.KJ1 == 1 && !depth_factors()) return false;
        d.NJ2PT = 0;
        if (c.KJ2 == 1 && !soil_movement()) return false;
        if (c.KPLTOPT == 1 && !plot_options()) return false;
        return true;
    }
};

bool work_arrays_ready(const WorkArrays& wk) {
    return wk.SETDL.allocated() && wk.SETDLN.allocated() && wk.SETSM.allocated() &&
           wk.SETSMN.allocated() && wk.GRPINT2.allocated() && wk.GRPINT3.allocated() &&
           wk.GRPREAL2.allocated() && wk.GRPREAL3.allocated() && wk.LSGRP.allocated() &&
           wk.TRGRP.allocated() && wk.PFAC.allocated() && wk.YFAC.allocated() &&
           wk.PFACZ.allocated() && wk.YFACZ.allocated() && wk.PFACS.allocated() &&
           wk.YFACS.allocated();
}

/// Empties the input tables that live in the work arrays: the rows that the
/// previous read (counts still in `d`) may have written.
void clear_work_tables(const InputData& d, WorkArrays& wk) {
    const int ndl = std::min(std::max(d.NDLSET, 0), MXSET);
    const int nsm = std::min(std::max(d.NSMSET, 0), MXSET);
    for (int i = 1; i <= ndl; ++i) {
        wk.SETDLN(i) = 0;
        for (int k = 1; k <= MXSPT; ++k) wk.SETDL(i, k, 1) = wk.SETDL(i, k, 2) = 0.0;
    }
    for (int i = 1; i <= nsm; ++i) {
        wk.SETSMN(i) = 0;
        for (int k = 1; k <= MXSPT; ++k) wk.SETSM(i, k, 1) = wk.SETSM(i, k, 2) = 0.0;
    }
    wk.GRPINT2.fill(0);
    wk.GRPINT3.fill(0);
    wk.GRPREAL2.fill(0.0);
    wk.GRPREAL3.fill(0.0);
    wk.LSGRP.fill(0);
    wk.TRGRP.fill(0);
}

}  // namespace

void READINP(RunContext& rc, int& irstat) {
    InputData& d = rc.inp;
    WorkArrays& wk = rc.wk;
    io::Unit& log = rc.units[kLog];

    // 1. the report banner
    WRBANNER(rc);

    if (!work_arrays_ready(wk)) {
        static const io::Format F("(5X,'**** INPUT ERROR ****',/,5X,'WORK ARRAYS NOT ALLOCATED')");
        log.write(F, {});
        irstat = kStatusInput;
        return;
    }
    // Every input area starts empty, so nothing of an earlier run in the
    // same process survives into this one.
    clear_work_tables(d, wk);
    if (int st = d.clear(); st != 0) {
        static const io::Format F("(5X,'**** INPUT ERROR ****',/,5X,'NO MEMORY FOR THE INPUT TABLES')");
        log.write(F, {});
        irstat = st;
        return;
    }

    // 2. run constants and the reduction factors of every group
    d.k = RunConstants{};
    wk.PFAC.fill(1.0);
    wk.YFAC.fill(1.0);
    wk.PFACZ.fill(1.0);
    wk.YFACZ.fill(1.0);
    wk.PFACS.fill(1.0);
    wk.YFACS.fill(1.0);

    InpReader R(rc);
    // 3. the two run titles
    R.begin("* TITLE AND VERSION");
    if (!R.line(d.TITLE1, "THE FIRST RUN TITLE") || !R.line(d.TITLE2, "THE SECOND RUN TITLE")) {
        irstat = kStatusInput;
        return;
    }
    {
        static const io::Format F("(/,12X,A,///,5X,'READING * TITLE AND VERSION')");
        log.write(F, {d.TITLE1});
    }

    // 4. the control record and the factors of the closely spaced groups
    ControlRecord& c = d.c;
    {
        bool ok = R.title("OF THE CONTROL DATA");
        if (ok) {
            Rec r(R);
            r(c.IUNIT)(c.IDIM)(c.ICAP)(c.IEMBED)(c.KPYIN)(c.KAXUSR)(c.KTRUSR)(c.IGRPRED);
            r(c.ICTRL9)(c.KNONSYM)(c.ICTRL11)(c.KPYPRT)(c.ICTRL13)(c.KAVGDIA)(c.KBATTER);
            r(c.KLAYER)(c.KLAYSUB)(c.KNSYMEI)(c.ICTRL19)(c.ICTRL20)(c.KJ1)(c.KJ2);
            r(c.KPLTOPT)(c.KPLTBIN);
            ok = r.end();
        }
        // The switches decide which records follow: one without a meaning
        // is named here, before a later record is read as something else.
        if (ok && !control_switches(rc, irstat)) return;
        c.GRPRF1 = 1.0;
        c.GRPRF2 = 1.0;
        if (ok && c.group_direction_given()) ok = R.read(c.GRPRF1, c.GRPRF2);
        if (!ok) {
            irstat = kStatusInput;
            return;
        }
    }

    // 5. the plot data file, unit labels, column titles, the mode word
    {
        const io::Form form = c.KPLTBIN == 0 ? io::Form::Formatted : io::Form::Unformatted;
        if (rc.units.open(kPlotData, rc.files(kRecPlotData), form) != 0) {
            static const io::Format F("(5X,'**** FATAL ERROR ****',/,5X,'CANNOT OPEN THE FILE OF RECORD',"
                                      "I3,' OF THE FILE-NAME LIST:',/,5X,A)");
            log.write(F, {kRecPlotData, rc.files(kRecPlotData)});
            irstat = kStatusRunFile;
            return;
        }
    }
    UNITLAB(rc, c.IUNIT == 1 ? 1 : (c.IUNIT == 2 ? -1 : 0), c.ICTRL20);
    COLTITL(rc, c.IDIM);
    d.MODE = 1;

    // 6. sections 2 to 22
    Sections s{rc, d, wk, R};
    if (!s.all()) {
        irstat = s.refused != 0 ? s.refused : kStatusInput;
        return;
    }
    // 7.
    irstat = 0;
}

}  // namespace tolve
