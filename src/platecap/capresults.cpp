/*
 * Prints the nodal tables of a load step and recovers its stress resultants. CAPSTRS reads one
 * recovery record per element into the shared element work space, combines it with the element's
 * displacements at each Gauss point, and sends the result three ways: to the listing, to the
 * running extremes and to the nodal sums. The sums become averages after the last element and go
 * to the step data with the displacements. The records must therefore lie on their unit in element
 * order, as CAPSTIF writes them.
 */
#include "platecap/capresults.h"

#include "frame/files.h"

namespace tolve {

void CAPDISP(RunContext& rc, const ColArray<double, 1>& ASDIS, const ColArray<double, 1>& RCTVEC,
             const ColArray<int, 1>& /*FIXNOD*/, const ColArray<int, 2>& /*FIXCOD*/, io::Unit& out) {
    static const io::Format FSTEP("('   STEP =',I5,'   TIME =',F10.4)");
    static const io::Format FDISP("(/,' ',5X,'DISPLACEMENTS')");
    static const io::Format FDH(
        "(/,' ',5X,'NODE',5X,'X-DISP',8X,'Y-DISP',7X,'Z-DISP',8X,'XZ-ROT.',7X,'YZ-ROT.',7X,'Z-ROT')");
    static const io::Format FLINE("(I10,6E14.6)");
    static const io::Format FREAC("(/,' ',5X,'REACTIONS')");
    static const io::Format FRH(
        "(/,' ',5X,'NODE',4X,'X-FORCE',7X,'Y-FORCE',7X,'Z-FORCE',6X,'XZ-MOMENT',6X,'YZ-MOMENT',5X,"
        "'Z-MOMENT')");
    const PlateControl& c = rc.plate.c;
    out.write(FSTEP, {c.KSTEP, c.TCUR});
    out.write(FDISP, {});
    out.write(FDH, {});
    for (int n = 1; n <= c.NPOIN; ++n) {
        // The vectors count from 1 with six freedoms per node, so node 3 takes entries 13 to 18.
        const long b = 6L * (n - 1);
        out.write(FLINE, {n, ASDIS[b + 1], ASDIS[b + 2], ASDIS[b + 3], ASDIS[b + 4], ASDIS[b + 5],
                          ASDIS[b + 6]});
    }
    out.write(FREAC, {});
    out.write(FRH, {});
    for (int n = 1; n <= c.NPOIN; ++n) {
        const long b = 6L * (n - 1);
        out.write(FLINE, {n, RCTVEC[b + 1], RCTVEC[b + 2], RCTVEC[b + 3], RCTVEC[b + 4], RCTVEC[b + 5],
                          RCTVEC[b + 6]});
    }
}

void CAPSTRS(RunContext& rc, const ColArray<double, 2>& XYNOD, const ColArray<double, 1>& ASDIS,
             const ColArray<int, 2>& ELNOD, const ColArray<int, 1>& NDLABL,
             const ColArray<int, 1>& ELLABL, ColArray<double, 2>& STRNOD, ColArray<double, 1>& WGTNOD,
             io::Unit& out, io::Unit& sd, int& irstat) {
    static const io::Format FSTR("(/,10X,'STRESSES',/)");
    static const io::Format FHEAD(
        "(/,' ','G,P.',2X,'X-COORD.',2X,'Y-COORD.',3X,'SIGMA_XX',4X,'SIGMA_YY',4X,'SIGMA_XY',3X,"
        "'X-MOMENT',4X,'Y-MOMENT',3X,'XY-MOMENT',2X,'XZ-S,FORCE',2X,'YZ-S,FORCE')");
    static const io::Format FELEM("(/,5X,'ELEMENT NO.=',I5)");
    static const io::Format FGP("(I5,2F10.4,8E13.5)");
    static const io::Format FMAX("(/,10X,'MAXIMUM STRESSES',/)");
    static const io::Format FMIN("(/,10X,'MINIMUM STRESSES',/)");
    static const io::Format FXHEAD(
        "(' ','    ',2X,'        ',2X,'        ',3X,'SIGMA_XX',4X,'SIGMA_YY',4X,'SIGMA_XY',3X,"
        "'X-MOMENT',4X,'Y-MOMENT',3X,'XY-MOMENT',2X,'XZ-S,FORCE',2X,'YZ-S,FORCE')");
    static const io::Format FXVAL("(10X,A6,9X,8E13.5)");
    static const io::Format FXINT("(10X,A6,9X,I6,7I12)");
    // FSD2 names fourteen columns, six displacements and eight resultants, in the order in which
    // the FNODE lines give them after the node label.
    static const io::Format FSD1("('STEP_DATA',/,'14')");
    static const io::Format FSD2("('UX UY UZ ROTX ROTY ROTZ ','SXX SYY SXY MOM_X MOM_Y MOM_XY SH_XZ SH_YZ')");
    static const io::Format FSTEP("('STEP',I8)");
    static const io::Format FNODE("(I5,15E12.4)");
    static const io::Format FBAD("(/,' *** PLATE MODEL: STRESS-RECOVERY RECORD OF ELEMENT',I5,' CANNOT BE READ')");

    PlateState& ps = rc.plate;
    const PlateControl& c = ps.c;
    PlateElemWork& w = ps.ew;
    io::Unit& rec = rc.units[kPlateRec];
    const int nn = c.NNODE, ns = c.NSTRE;
    out.write(FSTR, {});
    out.write(FHEAD, {});
    // Both arrays are accumulators over the elements; without the reset the sums of an earlier
    // step would enter this step's averages.
    STRNOD.fill(0.0);
    WGTNOD.fill(0.0);
    double smax[8] = {}, smin[8] = {};
    int emax[8] = {}, emin[8] = {}, pmax[8] = {}, pmin[8] = {};
    // The first Gauss point seeds the extremes. Starting from the zeros above instead would report
    // a maximum of 0 for a resultant that is negative everywhere.
    bool first = true;
    double ue[54];
    rec.rewind();
    for (int e = 1; e <= c.NELEM; ++e) {
        if (SRREAD(w, rec, ps.srbuf) != 0) {
            // records that were lost as they were written are not bad data:
            // the run's check of its writes names the file and the reason
            if (rec.error() != 0) {
                // Both early returns come before the first write to the step data, so a failed
                // step leaves no partial block there, though the listing already holds the
                // elements done so far.
                irstat = kStatusWriteFailed;
                return;
            }
            out.write(FBAD, {e});
            // and why the run ends, on the runtime file
            static const io::Format FWHY(
                "(/5X,'**** FATAL ERROR ****'/5X,'PLATE MODEL: THE STRESS-RECOVERY RECORD OF ELEMENT',I5,"
                "' CANNOT BE READ BACK',/5X,'FROM ITS SCRATCH FILE')");
            rc.units[kLog].write(FWHY, {ELLABL(e)});
            irstat = kStatusPlateData;
            return;
        }
        out.write(FELEM, {ELLABL(e)});
        // Gathers the element's displacements node by node, six to a node; ue has room for nine
        // nodes.
        for (int k = 1; k <= nn; ++k)
            for (int d = 1; d <= 6; ++d) ue[6 * (k - 1) + d - 1] = ASDIS[6L * (ELNOD(k, e) - 1) + d];
        int p = 0;
        for (int i = 1; i <= c.NGAUS; ++i)
            for (int j = 1; j <= c.NGAUS; ++j) {
                // Numbers the Gauss points with j running fastest, the order in which CAPSTIF also
                // counts them: for a 2 by 2 rule, i = 2 and j = 1 is point 3.
                ++p;
                double s[8];
                GPSTRS(w, nn, p, ue, s);
                out.write(FGP, {p, w.GPXY(1, p), w.GPXY(2, p), s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]});
                for (int r = 0; r < 8; ++r) {
                    // The strict comparison keeps the earliest element and point when a later one
                    // only equals the extreme.
                    if (first || s[r] > smax[r]) {
                        smax[r] = s[r];
                        emax[r] = ELLABL(e);
                        pmax[r] = p;
                    }
                    if (first || s[r] < smin[r]) {
                        smin[r] = s[r];
                        emin[r] = ELLABL(e);
                        pmin[r] = p;
                    }
                }
                // Cleared after all eight resultants have been seeded; clearing it inside the loop
                // above would seed just the first.
                first = false;
                for (int k = 1; k <= nn; ++k) {
                    // Each Gauss point contributes to every node of its element, so a node shared
                    // by several elements collects from all of them; WGTNOD gathers the matching
                    // weights.
                    const int n = ELNOD(k, e);
                    NODAVGADD(STRNOD.col(n), WGTNOD(n), ns, XYNOD(1, n), XYNOD(2, n), w.GPXY(1, p),
                              w.GPXY(2, p), s);
                }
            }
    }
    const double* tv[2] = {smax, smin};
    const int* te[2] = {emax, emin};
    const int* tp[2] = {pmax, pmin};
    for (int t = 0; t < 2; ++t) {
        out.write(t == 0 ? FMAX : FMIN, {});
        out.write(FXHEAD, {});
        const double* v = tv[t];
        const int* el = te[t];
        const int* pt = tp[t];
        out.write(FXVAL, {"STRESS", v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]});
        out.write(FXINT, {"ELEM. ", el[0], el[1], el[2], el[3], el[4], el[5], el[6], el[7]});
        out.write(FXINT, {"IP    ", pt[0], pt[1], pt[2], pt[3], pt[4], pt[5], pt[6], pt[7]});
    }
    // The column heads go out with step 1 alone, so later steps append their blocks beneath a
    // single heading.
    if (c.KSTEP == 1) {
        sd.write(FSD1, {});
        sd.write(FSD2, {});
    }
    sd.write(FSTEP, {c.KSTEP});
    for (int n = 1; n <= c.NPOIN; ++n) {
        double* a = STRNOD.col(n);
        // The sums can be closed only here, after the element loop, because a neighbour with a
        // higher number may still add to the node. The work is done in the column itself, once per
        // node.
        NODAVGEND(a, WGTNOD(n), ns);
        const long b = 6L * (n - 1);
        sd.write(FNODE, {NDLABL(n), ASDIS[b + 1], ASDIS[b + 2], ASDIS[b + 3], ASDIS[b + 4], ASDIS[b + 5],
                         ASDIS[b + 6], a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]});
    }
}

}  // namespace tolve
