// Frontal solver of the plate model: assembly, elimination into the
// equation store, back substitution, restraints and reactions.
#include "platecap/front.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/numeric.h"
#include "core/run_status.h"
#include "platecap/platecap_state.h"

namespace tolve {

// Solves the plate's symmetric linear equations one element at a time, so that only the variables
// still waiting for further elements occupy the triangular front matrix. A dry run over the mesh
// first finds how wide the front gets and how many reals the eliminated equations take. The solver
// then repeats the same walk with numbers, storing each pivot row as its variable completes, and
// reads the rows backwards for displacements and reactions. Both passes must see the same element
// order and node lists, since the storage is sized from the first. During a pass the sign of a
// node number marks its last appearance.
void FrontWork::release() {
    FRMAT.release();
    FRRHS.release();
    PIVROW.release();
    FRSOL.release();
    FRVAR.release();
    DOFCOD.release();
    SEEN.release();
    SLOTOF.release();
    EQROW.release();
    EQRHS.release();
    EQSLOT.release();
    EQVAR.release();
    EQLEN.release();
    EQPOS.release();
    MFRON = 0;
    eqcap = 0;
    widest = 0;
}

namespace {

/// Marks with -n the last appearance of every node n (last element, last
/// position within it), scanning the elements backwards.
void mark_last(const PlateControl& c, FrontWork& fw, ColArray<int, 2>& ELNOD) {
    for (int n = 1; n <= c.NPOIN; ++n) fw.SEEN(n) = 0;
    for (int e = c.NELEM; e >= 1; --e)
        for (int m = c.NNODE; m >= 1; --m) {
            const int n = ELNOD(m, e);
            if (n >= 1 && n <= c.NPOIN && !fw.SEEN(n)) {
                fw.SEEN(n) = 1;
                ELNOD(m, e) = -n;
            }
        }
}

void unmark(const PlateControl& c, ColArray<int, 2>& ELNOD) {
    for (int e = 1; e <= c.NELEM; ++e)
        for (int m = 1; m <= c.NNODE; ++m) ELNOD(m, e) = std::abs(ELNOD(m, e));
}

/// Slot of global variable v: the slot already holding it, else the lowest
/// free one (which then receives it).  0 when the front is full.
int take_slot(FrontWork& fw, int v, int& nfron) {
    // A variable shared with an earlier element keeps its slot, which is how contributions of
    // neighbouring elements add up in one place.
    int s = fw.SLOTOF(v);
    if (s > 0) return s;
    for (s = 1; s <= fw.MFRON; ++s)
        if (fw.FRVAR(s) == 0) break;
    if (s > fw.MFRON) return 0;
    // FRVAR (slot to variable) and SLOTOF (variable to slot) are inverse maps and must change
    // together. Taking the lowest free slot keeps the front short: with slots 1 and 3 occupied, a
    // new variable gets 2 and nfron stays 3.
    fw.FRVAR(s) = v;
    fw.SLOTOF(v) = s;
    nfron = std::max(nfron, s);
    return s;
}

// Empties slot s and lowers nfron past any empty slots at the top: with slot 2 already empty,
// freeing 3 takes nfron from 3 to 1. A hole below an occupied slot stays inside the front until
// reused.
void free_slot(FrontWork& fw, int s, int& nfron) {
    fw.SLOTOF(fw.FRVAR(s)) = 0;
    fw.FRVAR(s) = 0;
    while (nfron > 0 && fw.FRVAR(nfron) == 0) --nfron;
}

// One-based position of (i, j) in the upper triangle stored column by column; (2, 3) lies at 3 + 2
// = 5. Callers swap the indices when i > j.
inline long packed(int i, int j) {  // i <= j
    return static_cast<long>(j) * (j - 1) / 2 + i;
}

}  // namespace

// Sizes the work arrays by walking the elements as FRONT does, without numbers. Old arrays go
// first, so a refused mesh or a failed allocation leaves the work empty. ELNOD is marked during
// the walk and restored before the return.
int FRONTALLOC(FrontWork& fw, const PlateControl& c, ColArray<int, 2>& ELNOD) {
    fw.release();
    const int nvar = 6 * c.NPOIN;
    if (c.NPOIN < 1 || c.NELEM < 1 || c.NNODE < 1 || c.NNODE > 9) return kStatusPlateData;
    for (int e = 1; e <= c.NELEM; ++e)
        for (int m = 1; m <= c.NNODE; ++m)
            if (ELNOD(m, e) < 1 || ELNOD(m, e) > c.NPOIN) return kStatusPlateData;
    int st = 0;
    st |= fw.SEEN.allocate(c.NPOIN);
    st |= fw.SLOTOF.allocate(nvar);
    st |= fw.DOFCOD.allocate(nvar);
    // dry run: the front grows to at most every variable of the mesh
    st |= fw.FRVAR.allocate(nvar);
    if (st) {
        fw.release();
        return kAllocFailed;
    }
    // With one slot for every variable, take_slot cannot run out here, so its result needs no
    // check below. The real width replaces this value after the walk.
    fw.MFRON = nvar;
    mark_last(c, fw, ELNOD);
    int nfron = 0, widest = 0;
    long room = 0;
    const int nevab = 6 * c.NNODE;
    int nacva[54];
    for (int e = 1; e <= c.NELEM; ++e) {
        for (int m = 1; m <= c.NNODE; ++m) {
            const int node = ELNOD(m, e);
            for (int k = 1; k <= 6; ++k) {
                const int v = 6 * (std::abs(node) - 1) + k;
                nacva[6 * (m - 1) + k - 1] = node < 0 ? -v : v;
            }
        }
        for (int j = 0; j < nevab; ++j) take_slot(fw, std::abs(nacva[j]), nfron);
        int active = 0;
        // Counted after the whole element has entered and before anything leaves, the moment at
        // which the front is fullest.
        for (int s = 1; s <= nfron; ++s) active += fw.FRVAR(s) != 0;
        widest = std::max(widest, active);
        for (int j = 0; j < nevab; ++j) {
            if (nacva[j] >= 0) continue;
            const int v = -nacva[j];
            const int s = fw.SLOTOF(v);
            if (s == 0) continue;  // a node twice in one element: already gone
            // Must be added before the slot is freed, as FRONT stores the row at that length. A
            // single 4-node element has 24 variables freed from slot 1 upwards, so nfron stays 24
            // to the last: 24 x 24 = 576 reals.
            room += nfron;
            free_slot(fw, s, nfron);
        }
    }
    unmark(c, ELNOD);
    fw.FRVAR.release();
    fw.widest = widest;
    // The widest count suffices as a slot limit because a slot is taken only when all lower ones
    // are occupied.
    fw.MFRON = std::max(c.MFRON, widest);
    fw.eqcap = room;
    const int mf = fw.MFRON;
    st |= fw.FRMAT.allocate(static_cast<long>(mf) * (mf + 1) / 2);
    st |= fw.FRRHS.allocate(mf);
    st |= fw.PIVROW.allocate(mf);
    st |= fw.FRSOL.allocate(mf);
    st |= fw.FRVAR.allocate(mf);
    st |= fw.EQROW.allocate(std::max<long>(room, 1));
    st |= fw.EQRHS.allocate(nvar);
    st |= fw.EQSLOT.allocate(nvar);
    st |= fw.EQVAR.allocate(nvar);
    st |= fw.EQLEN.allocate(nvar);
    st |= fw.EQPOS.allocate(nvar);
    if (st) {
        fw.release();
        return kAllocFailed;
    }
    return 0;
}

// Needs the work sized by FRONTALLOC for this mesh. Displacements go to DSDIS, and status is
// written only on failure. A failure leaves before the back substitution, so DSDIS is then
// untouched, and ELNOD is restored on every way out.
void FRONT(const PlateControl& c, FrontWork& fw, const ColArray<double, 2>& FIXVAL,
           ColArray<double, 1>& DSDIS, const ColArray<double, 2>& ELFVEC,
           const ColArray<int, 1>& FIXNOD, ColArray<double, 1>& RCTVEC,
           const ColArray<double, 3>& ELKMAT, const ColArray<int, 2>& FIXCOD,
           ColArray<int, 2>& ELNOD, int& status, io::Unit& listing, io::Unit* recfile) {
    const int nvar = 6 * c.NPOIN;
    const int nevab = 6 * c.NNODE;
    const int mf = fw.MFRON;

    // 1. restraints: prescribed values and codes of every global variable
    for (int v = 1; v <= nvar; ++v) {
        RCTVEC(v) = 0;
        fw.DOFCOD(v) = 0;
    }
    for (int i = 1; i <= c.NVFIX; ++i) {
        const int n = FIXNOD(i);
        if (n < 1 || n > c.NPOIN) continue;  // refused by the mesh check
        for (int k = 1; k <= 6; ++k) {
            const int v = 6 * (n - 1) + k;
            // RCTVEC carries the prescribed values through the elimination and is overwritten by
            // reactions in the back substitution. A node listed twice keeps its last entry.
            RCTVEC(v) = FIXVAL(k, i);
            fw.DOFCOD(v) = FIXCOD(k, i);
        }
    }
    // 2. last appearances
    mark_last(c, fw, ELNOD);
    // 3. empty front
    for (long q = 1; q <= static_cast<long>(fw.FRMAT.size()); ++q) fw.FRMAT(q) = 0;
    for (int s = 1; s <= mf; ++s) {
        fw.FRRHS(s) = 0;
        fw.PIVROW(s) = 0;
        fw.FRSOL(s) = 0;
        fw.FRVAR(s) = 0;
    }
    for (int v = 1; v <= nvar; ++v) fw.SLOTOF(v) = 0;
    if (recfile) recfile->rewind();
    int nfron = 0;
    int neq = 0;
    long pos = 0;
    const double tiny = sp(1.0e-30f);
    int nacva[54], locel[54];

    // 4. element by element: assemble, then eliminate what is complete
    for (int e = 1; e <= c.NELEM; ++e) {
        const double* K = ELKMAT.col(e);  // column j at K[(j-1)*nevab]
        for (int m = 1; m <= c.NNODE; ++m) {
            const int node = ELNOD(m, e);
            for (int k = 1; k <= 6; ++k) {
                const int v = 6 * (std::abs(node) - 1) + k;
                nacva[6 * (m - 1) + k - 1] = node < 0 ? -v : v;
            }
        }
        for (int j = 0; j < nevab; ++j) {
            const int s = take_slot(fw, std::abs(nacva[j]), nfron);
            if (s == 0) {  // cannot happen when the work space was sized for this mesh
                unmark(c, ELNOD);
                status = kStatusPlateData;
                return;
            }
            locel[j] = s;
        }
        for (int j = 1; j <= nevab; ++j) {
            const int sj = locel[j - 1];
            fw.FRRHS(sj) += ELFVEC(j, e);
            for (int l = 1; l <= j; ++l) {
                const int sl = locel[l - 1];
                // Slots follow reuse, not element order, so the pair may arrive reversed and is
                // swapped into the stored triangle.
                const long q = sj <= sl ? packed(sj, sl) : packed(sl, sj);
                fw.FRMAT(q) += K[static_cast<long>(l - 1) * nevab + (j - 1)];
            }
        }
        for (int j = 0; j < nevab; ++j) {
            if (nacva[j] >= 0) continue;
            const int v = -nacva[j];
            const int s = fw.SLOTOF(v);
            if (s == 0) continue;  // a node twice in one element: already eliminated
            // the pivot equation leaves the front
            for (int i = 1; i <= mf; ++i) {
                const long q = i <= s ? packed(i, s) : packed(s, i);
                fw.PIVROW(i) = fw.FRMAT(q);
                // Clearing the row and column leaves the slot at zero for the next variable that
                // takes it.
                fw.FRMAT(q) = 0;
            }
            const double cc = fw.FRRHS(s);
            fw.FRRHS(s) = 0;
            // into the equation store: the occupied part of the front
            ++neq;
            fw.EQRHS(neq) = cc;
            fw.EQSLOT(neq) = s;
            fw.EQVAR(neq) = v;
            fw.EQLEN(neq) = nfron;
            fw.EQPOS(neq) = pos;
            for (int i = 1; i <= nfron; ++i) fw.EQROW(pos + i) = fw.PIVROW(i);
            pos += nfron;
            const double pivot = fw.PIVROW(s);
            // The check comes before the restraint codes are looked at, so a zero pivot stops the
            // solution for a restrained variable too.
            if (pivot == 0 || std::isnan(pivot)) {
                static const io::Format F(
                    "(' ',3X,'NEGATIVE OR ZERO PIVOT ENCOUNTERED FOR VARIABLE NO. ',I4,' OF VALUE ',"
                    "E17.6)");
                listing.write(F, {v, pivot});
                fw.zero_pivot = v;
                unmark(c, ELNOD);
                status = kStatusPlatePivot;
                return;
            }
            // Zeroed so that the updates below leave the cleared slot s at zero.
            fw.PIVROW(s) = 0;
            if (fw.DOFCOD(v) == 1) {
                const double p = RCTVEC(v);
                // A known displacement needs no matrix update; its terms just move to the
                // right-hand side. With p = 0.01, a coefficient of 200 takes 2 off that row.
                for (int i = 1; i <= nfron; ++i) fw.FRRHS(i) -= fw.PIVROW(i) * p;
            } else {
                // the elimination's update, the plate's hot path: raw rows,
                // each column of the packed triangle contiguous
                const double* prow = fw.PIVROW.data();
                double* rhs = fw.FRRHS.data();
                double* mat = fw.FRMAT.data();
                for (int i = 1; i <= nfron; ++i) {
                    const double pi = prow[i - 1];
                    // With pivot 4, coefficient 2 and cc 8, this right-hand side drops by 4 and
                    // the diagonal of the same slot by 2 x 2 / 4 = 1.
                    rhs[i - 1] -= (cc * pi) / pivot;
                    if (std::fabs(pi) < tiny) continue;
                    double* col = mat + (packed(1, i) - 1);
                    for (int r = 0; r < i; ++r) col[r] -= (prow[r] * pi) / pivot;
                }
            }
            fw.PIVROW(s) = pivot;
            free_slot(fw, s, nfron);
        }
    }

    // 5. back substitution, last equation first
    for (int q = neq; q >= 1; --q) {
        // Slots were reused, but in reverse order FRSOL(i) holds the value of the very variable
        // that sat in slot i when this row was stored. Slots empty at that time have a zero
        // coefficient.
        const int s = fw.EQSLOT(q), v = fw.EQVAR(q), len = fw.EQLEN(q);
        const double* row = &fw.EQROW(fw.EQPOS(q) + 1);
        const double cc = fw.EQRHS(q);
        const double pivot = row[s - 1];
        if (fw.DOFCOD(v) == 1) {
            fw.FRSOL(s) = RCTVEC(v);
            // The stored row still includes the pivot, so the sum runs over s as well and the
            // reaction is row times displacements minus cc.
            double t = cc;
            for (int i = 1; i <= len; ++i) t -= row[i - 1] * fw.FRSOL(i);
            RCTVEC(v) = -t;
            DSDIS(v) = fw.FRSOL(s);
        } else {
            double t = cc;
            for (int i = 1; i <= len; ++i)
                if (i != s) t -= row[i - 1] * fw.FRSOL(i);
            fw.FRSOL(s) = t / pivot;
            DSDIS(v) = fw.FRSOL(s);
            // Until here RCTVEC(v) still held FIXVAL; 500 with a displacement of 0.002 becomes 1.
            if (fw.DOFCOD(v) == 2) RCTVEC(v) = fw.FRSOL(s) * RCTVEC(v);
        }
    }
    // 6. element nodes as they came
    unmark(c, ELNOD);
}

// Recomputes the code 2 reactions from ASDIS, where FRONT formed them from the displacements of
// its own solution. Reactions of other codes stay as they are.
void FIXREACT(const PlateControl& c, const ColArray<double, 2>& FIXVAL,
              const ColArray<int, 1>& FIXNOD, const ColArray<int, 2>& FIXCOD,
              const ColArray<double, 1>& ASDIS, ColArray<double, 1>& RCTVEC) {
    for (int i = 1; i <= c.NVFIX; ++i) {
        const int n = FIXNOD(i);
        if (n < 1 || n > c.NPOIN) continue;
        for (int k = 1; k <= 6; ++k)
            if (FIXCOD(k, i) == 2) {
                const int v = 6 * (n - 1) + k;
                RCTVEC(v) = FIXVAL(k, i) * ASDIS(v);
            }
    }
}

}  // namespace tolve
