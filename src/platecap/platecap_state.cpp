/*
 * Sizes and frees the plate model's work arrays as one set. Allocation takes its dimensions from
 * the control block, goes on through the whole list even after a failure, and hands back the first
 * nonzero status. Release walks the same arrays in the same order, so an array added to one list
 * must be added to the other.
 */
#include "platecap/platecap_state.h"

namespace tolve {

int PlateWork::allocate(const PlateControl& c) {
    const int nd = c.NDOFN, np = c.NPOIN, ne = c.NELEM;
    // Length of the flat nodal vectors, multiplied in long rather than int: 6 freedoms at 100
    // nodes give 600 entries.
    const long nv = static_cast<long>(nd) * np;
    int st = 0;
    // Keeps the first nonzero status; a later success or a different failure does not replace it.
    auto a = [&st](int s) {
        if (st == 0) st = s;
    };
    a(XYNOD.allocate(2, np));
    a(MATPR.allocate(c.NPROP, c.NMATS));
    a(FIXVAL.allocate(nd, c.NVFIX));
    a(FIXINC.allocate(nd, c.NVFIX));
    a(NLVAL.allocate(nd, c.NNLOD));
    a(NSVAL.allocate(nd, c.NNSTI));
    a(EGLVAL.allocate(3, c.NELOD));
    a(EGSVAL.allocate(3, c.NESTI));
    a(DLVAL.allocate(nd, c.NDLOD));
    a(DSVAL.allocate(nd, c.NDSTI));
    a(CLVAL.allocate(nd, c.NCLOD));
    a(CSVAL.allocate(nd, c.NCSTI));
    a(CLPNT.allocate(c.NDIME, c.NCLOD));
    a(CSPNT.allocate(c.NDIME, c.NCSTI));
    a(PHPNT.allocate(c.NDIME, c.NCTSTI));
    a(ASDIS.allocate(nv));
    a(DSDIS.allocate(nv));
    a(TSDIS.allocate(nv));
    a(ELFVEC.allocate(c.NEVAB, ne));
    a(RCTVEC.allocate(nv));
    a(STRNOD.allocate(c.NSTRE, np));
    a(WGTNOD.allocate(np));
    a(NDLABL.allocate(np));
    a(ELLABL.allocate(ne));
    // Grows with the square of NEVAB: 8 nodes give 48, so 2304 doubles per element. NEVAB is 0
    // until set_sizes has run with NNODE known.
    a(ELKMAT.allocate(c.NEVAB, c.NEVAB, ne));
    a(FIXNOD.allocate(c.NVFIX));
    a(FIXCOD.allocate(nd, c.NVFIX));
    a(NLNOD.allocate(c.NNLOD));
    a(NSNOD.allocate(c.NNSTI));
    a(EGLDEF.allocate(3, c.NELOD));
    a(EGSDEF.allocate(3, c.NESTI));
    a(DLELM.allocate(c.NDLOD));
    a(DSELM.allocate(c.NDSTI));
    a(CLELM.allocate(c.NCLOD));
    a(CSELM.allocate(c.NCSTI));
    a(PHELM.allocate(c.NCTSTI));
    a(ELNOD.allocate(c.NNODE, ne));
    a(ELMAT.allocate(ne));
    return st;
}

void PlateWork::release() {
    XYNOD.release();
    MATPR.release();
    FIXVAL.release();
    FIXINC.release();
    NLVAL.release();
    NSVAL.release();
    EGLVAL.release();
    EGSVAL.release();
    DLVAL.release();
    DSVAL.release();
    CLVAL.release();
    CSVAL.release();
    CLPNT.release();
    CSPNT.release();
    PHPNT.release();
    ASDIS.release();
    DSDIS.release();
    TSDIS.release();
    ELFVEC.release();
    RCTVEC.release();
    STRNOD.release();
    WGTNOD.release();
    NDLABL.release();
    ELLABL.release();
    ELKMAT.release();
    FIXNOD.release();
    FIXCOD.release();
    NLNOD.release();
    NSNOD.release();
    EGLDEF.release();
    EGSDEF.release();
    DLELM.release();
    DSELM.release();
    CLELM.release();
    CSELM.release();
    PHELM.release();
    ELNOD.release();
    ELMAT.release();
}

}  // namespace tolve
