/*
 * Tests the plate model's counts, mesh and restraints and turns what it finds into numbered
 * diagnoses. CHECK1 must run first: it clears the shared NERROR tally, which CHECK2 only adds to,
 * and it vets the counts that bound CHECK2's loops. Both gather their findings before reporting,
 * so one run shows a stage's faults together. A fault puts its reasons on the runtime file, then
 * copies the unread data cards to the listing and sets irstat; without a fault irstat stays
 * untouched.
 */
#include "platecap/checks.h"

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "core/numeric.h"
#include "frame/files.h"

namespace tolve {

void plate_data_reason(RunContext& rc, std::span<const std::string> texts) {
    static const io::Format H("(/5X,'**** FATAL ERROR ****')");
    static const io::Format F("(5X,'PLATE MODEL DATA ERROR: ',A)");
    rc.units[kLog].write(H, {});
    for (const std::string& t : texts) rc.units[kLog].write(F, {t});
}

// Uses up the model data file: reading goes on from where the caller stopped until read_text
// returns non-zero, so no model data can be read from it afterwards. irstat is set even when no
// line is left.
void plate_data_disaster(RunContext& rc, int& irstat) {
    static const io::Format FHEAD("(/,/,' NOW FOLLOWING A LISTING OF POST-DISASTER DATA CARDS',/)");
    static const io::Format FCARD("(5X,80A1)");
    io::Unit& out = rc.units[kPlateOut];
    io::Unit& dat = rc.units[kPlateData];
    out.write(FHEAD, {});
    std::string line;
    io::Item items[80] = {
#define T8 "", "", "", "", "", "", "", ""
        T8, T8, T8, T8, T8, T8, T8, T8, T8, T8
#undef T8
    };
    while (dat.read_text(line, 80) == 0) {
        const std::string_view s(line);
        for (int i = 0; i < 80; ++i) items[i] = io::Item(s.substr(static_cast<std::size_t>(i), 1));
        out.write(FCARD, std::span<const io::Item>(items, 80));
    }
    irstat = kStatusPlateData;
}

void plate_data_error(RunContext& rc, std::string_view text, int& irstat) {
    static const io::Format FERR("(/,/,' *** PLATE MODEL DATA ERROR: ',A)");
    rc.units[kPlateLog].write(FERR, {text});
    rc.units[kPlateOut].write(FERR, {text});
    const std::string why(text);
    plate_data_reason(rc, std::span<const std::string>(&why, 1));
    plate_data_disaster(rc, irstat);
}

void CHECK1(RunContext& rc, int& irstat) {
    static const io::Format FDIAG("(/,/,' *** DIAGNOSIS BY CHECK1, ERROR',I3)");
    PlateControl& c = rc.plate.c;
    c.NERROR.fill(0);
    const bool fault[13] = {
        false,
        c.NPOIN <= 0,
        static_cast<long long>(c.NPOIN) > static_cast<long long>(c.NELEM) * c.NNODE,
        c.NVFIX < 0 || c.NVFIX > c.NPOIN,
        c.NCASE <= 0,
        c.NTYPE != 0 && c.NTYPE != 1 && c.NTYPE != 2,
        // only the 4-, 8- and 9-node elements have shape functions
        c.NNODE != 4 && c.NNODE != 8 && c.NNODE != 9,
        c.NDOFN < 2 || c.NDOFN > 6,
        c.NMATS <= 0 || c.NMATS > c.NELEM,
        c.NPROP < 3 || c.NPROP > 5,
        c.NGAUS < 1 || c.NGAUS > 3,
        c.NDIME < 1 || c.NDIME > 3,
        c.NSTRE < 2 || c.NSTRE > 8,
    };
    std::vector<std::string> why;
    for (int k = 1; k <= 12; ++k) {
        if (!fault[k]) continue;
        c.NERROR(k) = 1;
        why.push_back("DIAGNOSIS BY CHECK1, ERROR " + std::to_string(k));
        for (int u : {kPlateLog, kPlateOut, kPlateConsole}) rc.units[u].write(FDIAG, {k});
    }
    if (why.empty()) return;
    plate_data_reason(rc, why);
    plate_data_disaster(rc, irstat);
}

void CHECK2(RunContext& rc, const ColArray<double, 2>& XYNOD, const ColArray<int, 1>& FIXNOD,
            const ColArray<int, 2>& FIXCOD, ColArray<int, 2>& ELNOD, const ColArray<int, 1>& ELMAT,
            int& irstat) {
    static const io::Format FNEVER("(/,' CHECK WHY NODE',I4,' NEVER APPEARS')");
    static const io::Format FFRONT("(/,/,' MAXIMUM FRONTWIDTH ENCOUNTERED =',I5)");
    static const io::Format FDIAG("(/,/,' *** DIAGNOSIS BY CHECK2, ERROR',I3,6X,' ASSOCIATED NUMBER',I5)");
    PlateControl& c = rc.plate.c;
    io::Unit& out = rc.units[kPlateOut];
    const int np = c.NPOIN, ne = c.NELEM, nn = c.NNODE, nd = c.NDOFN;
    Fixed<int, 24>& ner = c.NERROR;

    c.MFRON = 60;
    // front increment of each element: sized from the element count
    std::vector<int> nacva(static_cast<std::size_t>(ne > 0 ? ne : 0) + 1, 0);

    // coincident nodes
    for (int i = 2; i <= np; ++i)
        for (int j = 1; j < i; ++j) {
            bool same = true;
            for (int d = 1; d <= c.NDIME; ++d)
                if (XYNOD(d, i) != XYNOD(d, j)) same = false;
            // Coordinates are compared exactly, and pairs are counted: three nodes at one place
            // give 3.
            if (same) ++ner(13);
        }
    // materials and node numbers of the elements
    for (int e = 1; e <= ne; ++e) {
        if (ELMAT(e) < 1 || ELMAT(e) > c.NMATS) ++ner(14);
        for (int m = 1; m <= nn; ++m) {
            const int n = ELNOD(m, e);
            if (n == 0) ++ner(15);
            if (n < 0 || n > np) ++ner(16);
        }
    }
    // first and last appearance of every node
    for (int n = 1; n <= np; ++n) {
        bool found = false;
        int last_e = 0, last_m = 0;
        for (int e = 1; e <= ne; ++e) {
            int times = 0;
            for (int m = 1; m <= nn; ++m) {
                if (ELNOD(m, e) != n) continue;
                if (++times > 1) ++ner(17);
                // The front grows by NDOFN where a node first appears and shrinks in the element
                // after its last one. Two 4-node elements with 6 freedoms per node that share a
                // side: element 1 opens 24, element 2 adds 12 and drops 12, so the front stays at
                // 24.
                if (!found) nacva[static_cast<std::size_t>(e)] += nd;
                found = true;
                last_e = e;
                last_m = m;
            }
        }
        if (found) {
            // A node last seen in the final element has no later element to leave the front in,
            // and index ne + 1 would lie past the end of nacva.
            if (last_e != ne) nacva[static_cast<std::size_t>(last_e) + 1] -= nd;
            // The minus sign marks the last appearance. It does not disturb the search for later
            // nodes, since a negative entry equals no n; the fault-free path takes the signs off
            // again.
            ELNOD(last_m, last_e) = -n;
        } else {
            out.write(FNEVER, {n});
            ++ner(18);
            // An unused node is already a fault; the next two counts tell whether it also has a
            // position away from the origin or a restraint.
            if (std::fabs(XYNOD(1, n)) + std::fabs(XYNOD(2, n)) > sp(1.0E-30f)) ++ner(19);
            for (int k = 1; k <= c.NVFIX; ++k)
                if (FIXNOD(k) == n) ++ner(20);
        }
    }
    int front = 0, widest = 0;
    for (int e = 1; e <= ne; ++e) {
        front += nacva[static_cast<std::size_t>(e)];
        if (front > widest) widest = front;
    }
    out.write(FFRONT, {widest});
    // 60 is the least size; a wider front gets one more than its width, so 66 gives 67.
    if (widest > 60) c.MFRON = widest + 1;
    // restraints
    for (int k = 1; k <= c.NVFIX; ++k) {
        if (FIXNOD(k) < 1 || FIXNOD(k) > np) ++ner(22);
        bool coded = false;
        for (int d = 1; d <= nd; ++d)
            if (FIXCOD(d, k) > 0) coded = true;
        if (!coded) ++ner(23);
        for (int j = 1; j < k; ++j)
            if (FIXNOD(j) == FIXNOD(k)) ++ner(24);
    }
    std::vector<std::string> why;
    for (int k = 13; k <= 24; ++k) {
        if (ner(k) == 0) continue;
        why.push_back("DIAGNOSIS BY CHECK2, ERROR " + std::to_string(k) + ", ASSOCIATED NUMBER " +
                      std::to_string(ner(k)));
        out.write(FDIAG, {k, ner(k)});
    }
    if (why.empty()) {
        for (int e = 1; e <= ne; ++e)
            for (int m = 1; m <= nn; ++m) ELNOD(m, e) = std::abs(ELNOD(m, e));
        return;
    }
    plate_data_reason(rc, why);
    plate_data_disaster(rc, irstat);
}

}  // namespace tolve
