/*
 * Reads the data of the plate model from its open data file into the control block and the work
 * arrays, echoing it on the listing as it goes. The sections have no names in the file, so their
 * order and the counts read beforehand alone decide which record belongs where. CAPINPUT runs one
 * routine per section through a shared Reader, and the first refusal leaves its status in irstat
 * and stops the rest. Points given by coordinates are matched to elements as soon as their section
 * is read, which needs the elements and nodes in place. The checks of the whole mesh come last,
 * followed by the test that no point was left without an element.
 */
#include "platecap/capinput.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "io/listread.h"
#include "platecap/capstif.h"
#include "platecap/checks.h"

namespace tolve {

namespace {

std::string num(const char* what, long v) { return std::string(what) + " " + std::to_string(v); }

// The text is cut at 127 characters if a huge coordinate overflows its 11 columns, since snprintf
// never writes past the buffer.
std::string point_text(const char* what, int k, double x, double y) {
    char b[128];
    std::snprintf(b, sizeof b, "%s %d AT X =%11.4f  Y =%11.4f LIES IN NO ELEMENT", what, k, x, y);
    return b;
}

/// The model data file being read, its listing, and the plate's control
/// block and work space.  finish: one free-format record of a section;
/// false (status 46 set) when the file ends or a value cannot be read.
/// fail: a refusal (status 46), false.
struct Reader {
    // References throughout: a status set through the Reader is the caller's irstat, and values
    // land directly in the run's own plate state.
    RunContext& rc;
    int& irstat;
    PlateControl& c;
    PlateWork& w;
    io::Unit& out;
    io::Unit& dat;
    // Tells a short file from a bad value: a file that stops early gives "THE FILE ENDS IN
    // ELEMENTS", an unreadable number gives "ELEMENTS, " and the reader's own message.
    bool finish(io::ListRead& r, const char* section) {
        const int st = r.finish();
        if (st == 0) return true;
        std::string t = st == io::kEof ? std::string("THE FILE ENDS IN ") + section
                                       : std::string(section) + ", " + r.message();
        return fail(t);
    }
    // The result is false in every case, so that a section can report and leave in one statement,
    // `return R.fail(...)`.
    bool fail(const std::string& t) {
        plate_data_error(rc, t, irstat);
        return false;
    }
};

/// 1, 2: the counts, echoed, then checked (CHECK1, and the counts and the
/// stepping no model can have).
bool counts(Reader& R) {
    static const io::Format FC1(
        "(/,/,' NPOIN =',I4,4X,' NELEM =',I4,4X,' NVFIX =',I4,4X,' NCASE =',I4,4X,' NTYPE =',I4,4X,"
        "' NNODE =',I4,4X,' NDOFN =',I4,/,/,' NMATS =',I4,4X,' NPROP =',I4,4X,' NGAUS =',I4,4X,"
        "' NDIME =',I4,4X,' NSTRE =',I4,4X,' NEVAB =',I4)");
    static const io::Format FC2(
        "(/,' NNLOD =',I4,4X,' NNSTI =',I4,4X,' NDLOD =',I4,4X,' NDSTI =',I4,4X,' NCLOD =',I4,4X,"
        "' NCSTI =',I4,' NCTSTI =',I4)");
    static const io::Format FC3(
        "(/,'    DT =',F10.4,4X,'  TINI =',F10.4,4X,' TEND  =',F10.4,4X,' DTMIN =',F10.4,4X,"
        "' MAXITER =',I5)");
    const PlateControl& c = R.c;
    // The counts are echoed before any test, so the listing shows the values that a refusal is
    // about.
    R.out.write(FC1, {c.NPOIN, c.NELEM, c.NVFIX, c.NCASE, c.NTYPE, c.NNODE, c.NDOFN, c.NMATS, c.NPROP,
                      c.NGAUS, c.NDIME, c.NSTRE, c.NEVAB});
    R.out.write(FC2, {c.NNLOD, c.NNSTI, c.NDLOD, c.NDSTI, c.NCLOD, c.NCSTI, c.NCTSTI});
    R.out.write(FC3, {c.DT, c.TINI, c.TEND, c.DTMIN, c.MAXITER});
    CHECK1(R.rc, R.irstat);
    if (R.irstat != 0) return false;
    // The two arrays run in parallel: the name at a position must belong to the count at the same
    // position. Zero is accepted and means that the section has no records.
    const char* names[] = {"NNLOD", "NNSTI", "NDLOD", "NDSTI", "NCLOD",
                           "NCSTI", "NELOD", "NESTI", "NCTSTI"};
    const int counts[] = {c.NNLOD, c.NNSTI, c.NDLOD, c.NDSTI, c.NCLOD,
                          c.NCSTI, c.NELOD, c.NESTI, c.NCTSTI};
    for (int k = 0; k < 9; ++k)
        if (counts[k] < 0) return R.fail(num(names[k], counts[k]) + " IS NEGATIVE");
    // the stepping would never end.  A guard of the file: a run writes the
    // case's checked controls here, which always pass; a model file of
    // another origin may hold anything.
    if (!(c.DT > 0)) return R.fail("DT IS NOT POSITIVE");
    // The halving in CAPFEM ends only when the increment falls below DTMIN. With DT = 0.1 and
    // DTMIN = 0.02 it tries 0.05 and 0.025 and stops at 0.0125; with DTMIN = 0 that test could
    // never hold. The negated comparison refuses a NaN as well.
    if (!(c.DTMIN > 0)) return R.fail("DTMIN IS NOT POSITIVE");
    if (!(c.TEND >= c.TINI)) return R.fail("TEND IS LESS THAN TINI");
    // CAPFEM allocates the arrays before this routine runs, skips counts it cannot size and
    // releases everything when the allocation fails. ELNOD stands for the whole set here, and no
    // later section may write before this test.
    if (!R.w.ELNOD.allocated()) return R.fail("THE WORK SPACE OF THE MODEL CANNOT BE ALLOCATED");
    return true;
}

/// 4: the elements: number, label, material and nodes.
bool elements(Reader& R) {
    static const io::Format FH4("(/,/,' ELEMENT',3X,'PROPERTY',6X,'NODE NUMBERS')");
    static const io::Format FL4("(12I8)");
    const PlateControl& c = R.c;
    PlateWork& w = R.w;
    R.out.write(FH4, {});
    for (int k = 1; k <= c.NELEM; ++k) {
        // Nine nodes are the most an element can have: CAPFEM sizes the work space only for 4, 8
        // or 9.
        int e = 0, label = 0, m = 0, nodes[9] = {};
        io::ListRead rd(R.dat);
        rd.finite_only();
        rd(e)(label)(m);
        for (int j = 0; j < c.NNODE; ++j) rd(nodes[j]);
        if (!R.finish(rd, "ELEMENTS")) return false;
        // The number in the record, not its position in the file, selects the column, so records
        // may come in any order and a repeated number keeps its last record. It has to be tested
        // before it is used as an index.
        if (e < 1 || e > c.NELEM) return R.fail(num("ELEMENT NUMBER", e) + " OUT OF RANGE IN ELEMENTS");
        w.ELLABL(e) = label;
        w.ELMAT(e) = m;
        // Node numbers are stored as read, without a range test; locate looks at them before it
        // lets the search use them.
        for (int j = 1; j <= c.NNODE; ++j) w.ELNOD(j, e) = nodes[j - 1];
        io::Item it[12] = {label, m, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        for (int j = 0; j < c.NNODE; ++j) it[2 + j] = io::Item(nodes[j]);
        // Label, material and nodes make 2 + NNODE items, 11 at most, which fit on one line of the
        // 12I8 format.
        R.out.write(FL4, std::span<const io::Item>(it, static_cast<std::size_t>(2 + c.NNODE)));
    }
    return true;
}

/// 5: the node coordinates, up to the record of node NPOIN (a node without
/// a record keeps its number as its label).
bool nodes(Reader& R) {
    static const io::Format FH5a("(/,/,'   NODAL POINT COORDINATES')");
    static const io::Format FH5b("('     NODE',10X,'X',12X,'Y')");
    static const io::Format FL5("(1X,I8,3F13.4)");
    const PlateControl& c = R.c;
    PlateWork& w = R.w;
    // Defaults come first because the section may skip nodes. With NPOIN = 5 and records for 1, 3
    // and 5, nodes 2 and 4 leave this routine at (0, 0) with the labels 2 and 4.
    w.XYNOD.fill(0.0);
    for (int i = 1; i <= c.NPOIN; ++i) w.NDLABL(i) = i;
    for (;;) {
        int i = 0, label = 0;
        double x = 0, y = 0;
        io::ListRead rd(R.dat);
        rd.finite_only();
        rd(i)(label)(x)(y);
        if (!R.finish(rd, "NODAL POINT COORDINATES")) return false;
        if (i < 1 || i > c.NPOIN)
            return R.fail(num("NODE NUMBER", i) + " OUT OF RANGE IN NODAL POINT COORDINATES");
        w.XYNOD(1, i) = x;
        w.XYNOD(2, i) = y;
        w.NDLABL(i) = label;
        // The record of node NPOIN is the end mark, whatever number of records came before it. It
        // must therefore be the last: a node record after it would be taken for the start of the
        // next section.
        if (i == c.NPOIN) break;
    }
    R.out.write(FH5a, {});
    R.out.write(FH5b, {});
    // Listed after the loop rather than record by record, so that nodes without a record appear
    // too, in the order of their numbers.
    for (int i = 1; i <= c.NPOIN; ++i) R.out.write(FL5, {w.NDLABL(i), w.XYNOD(1, i), w.XYNOD(2, i)});
    return true;
}

/// 6: the restrained nodes: node, six restraint codes, six fixed values.
bool restraints(Reader& R) {
    static const io::Format FH6a("(/,/,' RESTRAINED NODES')");
    static const io::Format FH6b("('    NODF',1X,' CODF ',6X,'FIXED VALUES')");
    static const io::Format FL6("(1X,I7,2X,6I1,6E13.5)");
    const PlateControl& c = R.c;
    PlateWork& w = R.w;
    // The node number of a restraint is not range-tested in this routine, so an impossible one is
    // printed as it stands instead of indexing NDLABL out of bounds.
    auto label_of = [&](int n) { return n >= 1 && n <= c.NPOIN ? w.NDLABL(n) : n; };
    R.out.write(FH6a, {});
    R.out.write(FH6b, {});
    for (int k = 1; k <= c.NVFIX; ++k) {
        io::ListRead rd(R.dat);
        rd.finite_only();
        rd(w.FIXNOD(k));
        // Code 1 makes the degree of freedom prescribed: the iterations in CAPFEM bring it to its
        // fixed value times the load factor, so 0.02 asks for 0.01 at half the load. With another
        // code the value goes to the solver unscaled.
        for (int d = 1; d <= 6; ++d) rd(w.FIXCOD(d, k));
        for (int d = 1; d <= 6; ++d) rd(w.FIXVAL(d, k));
        if (!R.finish(rd, "RESTRAINED NODES")) return false;
        R.out.write(FL6, {label_of(w.FIXNOD(k)), w.FIXCOD(1, k), w.FIXCOD(2, k), w.FIXCOD(3, k),
                          w.FIXCOD(4, k), w.FIXCOD(5, k), w.FIXCOD(6, k), w.FIXVAL(1, k), w.FIXVAL(2, k),
                          w.FIXVAL(3, k), w.FIXVAL(4, k), w.FIXVAL(5, k), w.FIXVAL(6, k)});
    }
    return true;
}

/// 7: the materials (Young's modulus, Poisson's ratio, thickness), then
/// their values checked.
bool materials(Reader& R) {
    static const io::Format FH7a("(/,/,'  MATERIAL PROPERTIES')");
    static const io::Format FH7b("('  NUMBER',7X,'YOUNG MODULUS POISSON RATIO','   THICKNESS   ')");
    static const io::Format FL7("(1X,I5,7X,5E14.6)");
    const PlateControl& c = R.c;
    PlateWork& w = R.w;
    R.out.write(FH7a, {});
    R.out.write(FH7b, {});
    for (int k = 1; k <= c.NMATS; ++k) {
        int m = 0;
        double p[3] = {};
        io::ListRead rd(R.dat);
        rd.finite_only();
        rd(m)(p[0])(p[1])(p[2]);
        if (!R.finish(rd, "MATERIAL PROPERTIES")) return false;
        if (m < 1 || m > c.NMATS)
            return R.fail(num("MATERIAL NUMBER", m) + " OUT OF RANGE IN MATERIAL PROPERTIES");
        for (int j = 1; j <= 3; ++j) w.MATPR(j, m) = p[j - 1];
        R.out.write(FL7, {m, p[0], p[1], p[2]});
    }
    // The check runs over the material numbers, not the records, and only after the whole section
    // is read, so the listing already shows every material when one is refused.
    for (int m = 1; m <= c.NMATS; ++m) {
        const std::string mat = num("MATERIAL", m);
        if (!(w.MATPR(1, m) > 0)) return R.fail(mat + ": YOUNG MODULUS NOT POSITIVE");
        // Both ends are excluded: the classical plate rigidity divides by 1 - nu^2, which is zero
        // at -1 and at 1.
        if (!(std::fabs(w.MATPR(2, m)) < 1)) return R.fail(mat + ": POISSON RATIO NOT BETWEEN -1 AND 1");
        if (!(w.MATPR(3, m) > 0)) return R.fail(mat + ": THICKNESS NOT POSITIVE");
    }
    return true;
}

/// 8 to 11: the loads and springs at a node or over an element: the node
/// or element and six values.
bool node_element_values(Reader& R) {
    static const io::Format FH8("(/,/,' NODAL LOADS')");
    static const io::Format FH9("(/,/,' NODAL STIFFNESSES')");
    static const io::Format FHNODE("('    NODE,',6X,'     VALUES')");
    static const io::Format FL8("(1X,I7,2X,6E13.5)");
    static const io::Format FH10("(/,/,' DISTRIBUTED LOADS')");
    static const io::Format FH11("(/,/,' DISTRIBUTED STIFFNESSES')");
    static const io::Format FHELEM("('  ELEMENT',6X,'     VALUES')");
    const PlateControl& c = R.c;
    PlateWork& w = R.w;
    // One row per section, so that a single loop reads all four. The rows stand in the order of
    // the sections in the file and must keep it. `node` tells whether the id is a node or an
    // element, which selects the upper limit, the wording of the refusal and the label table.
    struct Sec {
        int count;
        const io::Format& head;
        const io::Format& head2;
        const char* name;
        ColArray<int, 1>& id;
        ColArray<double, 2>& val;
        bool node;
    } secs[] = {
        {c.NNLOD, FH8, FHNODE, "NODAL LOADS", w.NLNOD, w.NLVAL, true},
        {c.NNSTI, FH9, FHNODE, "NODAL STIFFNESSES", w.NSNOD, w.NSVAL, true},
        {c.NDLOD, FH10, FHELEM, "DISTRIBUTED LOADS", w.DLELM, w.DLVAL, false},
        {c.NDSTI, FH11, FHELEM, "DISTRIBUTED STIFFNESSES", w.DSELM, w.DSVAL, false},
    };
    for (Sec& s : secs) {
        // A section with a zero count has no records in the file and gets no heading on the
        // listing.
        if (s.count <= 0) continue;
        R.out.write(s.head, {});
        R.out.write(s.head2, {});
        for (int k = 1; k <= s.count; ++k) {
            io::ListRead rd(R.dat);
            rd.finite_only();
            rd(s.id(k));
            for (int d = 1; d <= 6; ++d) rd(s.val(d, k));
            if (!R.finish(rd, s.name)) return false;
            const int n = s.id(k), top = s.node ? c.NPOIN : c.NELEM;
            if (n < 1 || n > top)
                return R.fail(num(s.node ? "NODE NUMBER" : "ELEMENT NUMBER", n) + " OUT OF RANGE IN " + s.name);
            // The echo shows the user's label, not the internal number, so it has to follow the
            // range test: the lookup would otherwise read outside the label table.
            R.out.write(FL8, {s.node ? w.NDLABL(n) : w.ELLABL(n), s.val(1, k), s.val(2, k), s.val(3, k),
                              s.val(4, k), s.val(5, k), s.val(6, k)});
        }
    }
    return true;
}

/// Locates m points in their elements, but only in a mesh whose node
/// numbers are in range (a mesh that is not gets its diagnoses from the
/// mesh check).
void locate(Reader& R, int m, ColArray<double, 2>& pnt, ColArray<int, 1>& elm) {
    const PlateControl& c = R.c;
    // The whole mesh is scanned before the search, because one bad node number would index XYNOD
    // out of range. Returning early leaves elm unfilled, which is why all_located may run only
    // after CHECK2 has accepted the mesh.
    for (int e = 1; e <= c.NELEM; ++e)
        for (int j = 1; j <= c.NNODE; ++j)
            if (R.w.ELNOD(j, e) < 1 || R.w.ELNOD(j, e) > c.NPOIN) return;
    LOCPTS(R.rc.plate, m, pnt, elm, R.w.ELNOD, R.w.XYNOD);
}

/// 12, 13: the concentrated loads and stiffnesses: a point in plan and six
/// values; each section's points located.
bool point_values(Reader& R) {
    static const io::Format FH12("(/,/,' CONCENTRATED LOADS')");
    static const io::Format FH13("(/,/,' CONCENTRATED STIFFNESSES')");
    static const io::Format FHXY("('     X        Y ',6X,'     VALUES')");
    static const io::Format FL12("(1X,2F10.4,2X,6E13.5)");
    const PlateControl& c = R.c;
    PlateWork& w = R.w;
    // As with the node and element sections, the rows follow the file: loads first, then
    // stiffnesses, each with its own points, values and element numbers.
    struct Pts {
        int count;
        const io::Format& head;
        const char* name;
        ColArray<double, 2>& pnt;
        ColArray<double, 2>& val;
        ColArray<int, 1>& elm;
    } pts[] = {
        {c.NCLOD, FH12, "CONCENTRATED LOADS", w.CLPNT, w.CLVAL, w.CLELM},
        {c.NCSTI, FH13, "CONCENTRATED STIFFNESSES", w.CSPNT, w.CSVAL, w.CSELM},
    };
    for (Pts& s : pts) {
        if (s.count <= 0) continue;
        R.out.write(s.head, {});
        R.out.write(FHXY, {});
        for (int k = 1; k <= s.count; ++k) {
            io::ListRead rd(R.dat);
            rd.finite_only();
            rd(s.pnt(1, k))(s.pnt(2, k));
            for (int d = 1; d <= 6; ++d) rd(s.val(d, k));
            if (!R.finish(rd, s.name)) return false;
            R.out.write(FL12, {s.pnt(1, k), s.pnt(2, k), s.val(1, k), s.val(2, k), s.val(3, k), s.val(4, k),
                               s.val(5, k), s.val(6, k)});
        }
        // Called once per section, after its last record, with all the points together; the
        // element found for point k goes to elm(k).
        locate(R, s.count, s.pnt, s.elm);
    }
    return true;
}

/// 14, 15: the edge loads and stiffnesses: element, side, degree of
/// freedom and three values.
bool edge_values(Reader& R) {
    static const io::Format FH14("(/,/,' EDGE LOADS')");
    static const io::Format FH15("(/,/,' EDGE STIFFNESS')");
    static const io::Format FHEDGE("('   ELEM    SIDE    DOF  ',6X,'     VALUES')");
    static const io::Format FL14("(3I8,2X,6E13.5)");
    const PlateControl& c = R.c;
    PlateWork& w = R.w;
    struct Edge {
        int count;
        const io::Format& head;
        const char* name;
        ColArray<int, 2>& def;
        ColArray<double, 2>& val;
    } edges[] = {
        {c.NELOD, FH14, "EDGE LOADS", w.EGLDEF, w.EGLVAL},
        {c.NESTI, FH15, "EDGE STIFFNESS", w.EGSDEF, w.EGSVAL},
    };
    for (Edge& s : edges) {
        if (s.count <= 0) continue;
        R.out.write(s.head, {});
        R.out.write(FHEDGE, {});
        for (int k = 1; k <= s.count; ++k) {
            io::ListRead rd(R.dat);
            rd.finite_only();
            rd(s.def(1, k))(s.def(2, k))(s.def(3, k))(s.val(1, k))(s.val(2, k))(s.val(3, k));
            if (!R.finish(rd, s.name)) return false;
            // Echoed ahead of the range tests, so a refused record can be seen on the listing.
            // This is possible because the element appears by its internal number and no label is
            // looked up.
            R.out.write(FL14, {s.def(1, k), s.def(2, k), s.def(3, k), s.val(1, k), s.val(2, k), s.val(3, k)});
            const std::string where = std::string(" OUT OF RANGE IN ") + s.name;
            if (s.def(1, k) < 1 || s.def(1, k) > c.NELEM) return R.fail(num("ELEMENT NUMBER", s.def(1, k)) + where);
            // The limit is 4 whatever NNODE is: elements of 4, 8 and 9 nodes are all four-sided,
            // and the extra nodes add no sides.
            if (s.def(2, k) < 1 || s.def(2, k) > 4) return R.fail(num("SIDE", s.def(2, k)) + where);
            if (s.def(3, k) < 1 || s.def(3, k) > 6) return R.fail(num("DEGREE OF FREEDOM", s.def(3, k)) + where);
        }
    }
    return true;
}

/// 16: the pile-head points in plan, located.
bool pile_heads(Reader& R) {
    static const io::Format FH16a("(/,/,' CONCENTRATED TOTAL STIFFNESSES')");
    static const io::Format FH16b("('       X          Y ')");
    static const io::Format FL12("(1X,2F10.4,2X,6E13.5)");
    const PlateControl& c = R.c;
    PlateWork& w = R.w;
    if (c.NCTSTI <= 0) return true;
    R.out.write(FH16a, {});
    R.out.write(FH16b, {});
    for (int k = 1; k <= c.NCTSTI; ++k) {
        io::ListRead rd(R.dat);
        rd.finite_only();
        // Only the two coordinates are read; despite the section's title, its records carry no
        // stiffness values.
        rd(w.PHPNT(1, k))(w.PHPNT(2, k));
        if (!R.finish(rd, "CONCENTRATED TOTAL STIFFNESSES")) return false;
        R.out.write(FL12, {w.PHPNT(1, k), w.PHPNT(2, k)});
    }
    locate(R, c.NCTSTI, w.PHPNT, w.PHELM);
    return true;
}

/// A load, spring or pile that lies in no element would be lost: refused.
bool all_located(Reader& R) {
    const PlateControl& c = R.c;
    PlateWork& w = R.w;
    const struct {
        int count;
        ColArray<double, 2>& pnt;
        ColArray<int, 1>& elm;
        const char* what;
    } located[] = {
        {c.NCLOD, w.CLPNT, w.CLELM, "CONCENTRATED LOAD"},
        {c.NCSTI, w.CSPNT, w.CSELM, "CONCENTRATED STIFFNESS"},
        {c.NCTSTI, w.PHPNT, w.PHELM, "PILE-HEAD POINT"},
    };
    for (const auto& s : located)
        for (int k = 1; k <= s.count; ++k)
            if (s.elm(k) == 0) return R.fail(point_text(s.what, k, s.pnt(1, k), s.pnt(2, k)));
    return true;
}

}  // namespace

// Expects both units open and the data file standing just after the two control records, which
// CAPFEM has already read. The caller learns the outcome from irstat alone.
void CAPINPUT(RunContext& rc, int& irstat) {
    PlateState& ps = rc.plate;
    Reader R{rc, irstat, ps.c, ps.w, rc.units[kPlateOut], rc.units[kPlateData]};
    // The || chain stops at the first section that returns false, so no section reads on from a
    // file position that a failed one left behind. The order of the calls is the order of the
    // file.
    if (!counts(R) || !elements(R) || !nodes(R) || !restraints(R) || !materials(R) ||
        !node_element_values(R) || !point_values(R) || !edge_values(R) || !pile_heads(R))
        return;
    GAUSSQ(ps.ew, ps.c.NGAUS);
    // The mesh is judged before the points: with a bad node number locate has searched nothing,
    // and all_located would then blame the points for an error of the mesh.
    CHECK2(rc, ps.w.XYNOD, ps.w.FIXNOD, ps.w.FIXCOD, ps.w.ELNOD, ps.w.ELMAT, irstat);
    if (irstat != 0) return;
    // The returned bool can be dropped, since a refusal has already put its status in irstat.
    all_located(R);
}

}  // namespace tolve
