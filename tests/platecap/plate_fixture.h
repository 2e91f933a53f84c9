// Small element and mesh builders of the plate model tests, and a test
// driver that forms the plate stiffness of every element and solves by the
// frontal solver (one linear solve: the springs, loads and restraints are
// set by each test).
#pragma once

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "platecap/element.h"
#include "platecap/front.h"
#include "platecap/loadvec.h"
#include "platecap/platecap_state.h"

namespace tolve::platetest {

/// Natural coordinates of node j (1..9) of an element.
inline std::pair<double, double> natural(int j) {
    static constexpr double XI[9] = {-1, 1, 1, -1, 0, 1, 0, -1, 0};
    static constexpr double ET[9] = {-1, -1, 1, 1, -1, 0, 1, 0, 0};
    return {XI[j - 1], ET[j - 1]};
}

/// Square element with corners at (+-h, +-h), n nodes.
inline void square_element(PlateElemWork& w, int n, double h) {
    for (int k = 1; k <= n; ++k) {
        w.ELXY(1, k) = h * natural(k).first;
        w.ELXY(2, k) = h * natural(k).second;
    }
}

/// A distorted element: a general quadrilateral whose mid-side and centre
/// nodes are moved off their straight-side positions (curved sides).
inline void distorted_element(PlateElemWork& w, int n) {
    static constexpr double X[9] = {0.1, 2.2, 2.5, -0.2, 1.2, 2.45, 1.1, -0.1, 1.2};
    static constexpr double Y[9] = {0.0, 0.3, 2.1, 1.8, 0.05, 1.2, 2.0, 0.85, 1.0};
    for (int k = 1; k <= n; ++k) {
        w.ELXY(1, k) = X[k - 1];
        w.ELXY(2, k) = Y[k - 1];
    }
}

/// A structured mesh of nx by ny elements of 4, 8 or 9 nodes with straight
/// sides: corner (i, j), i = 0..nx, j = 0..ny, is placed by `corner`;
/// mid-side nodes at the middle of their side, centre nodes at the mean of
/// the corners.  Nodes and elements are numbered column by column (j
/// fastest).
struct Grid {
    int npoin = 0, nelem = 0, nnode = 0;
    std::vector<double> x, y;      // per node (0-based)
    std::vector<int> elnod;        // nnode per element, node numbers 1-based
    std::vector<char> boundary;    // per node: on the outline of the mesh
};

inline Grid make_grid(int nx, int ny, int nnode,
                      const std::function<std::pair<double, double>(int, int)>& corner) {
    Grid g;
    g.nnode = nnode;
    const bool quad = nnode > 4;
    const int step = quad ? 2 : 1;
    const int NI = step * nx, NJ = step * ny;  // lattice 0..NI, 0..NJ
    std::vector<int> num((NI + 1) * (NJ + 1), 0);
    auto id = [&](int I, int J) -> int& { return num[I * (NJ + 1) + J]; };
    auto pos = [&](int I, int J) {
        // corners of the lattice cell around (I, J)
        const int i0 = I / step, j0 = J / step;
        const int i1 = (I % step) ? i0 + 1 : i0, j1 = (J % step) ? j0 + 1 : j0;
        double px = 0, py = 0;
        const int ci[4] = {i0, i1, i1, i0}, cj[4] = {j0, j0, j1, j1};
        for (int k = 0; k < 4; ++k) {
            const auto p = corner(ci[k], cj[k]);
            px += p.first / 4;
            py += p.second / 4;
        }
        return std::make_pair(px, py);
    };
    for (int I = 0; I <= NI; ++I)
        for (int J = 0; J <= NJ; ++J) {
            if (nnode == 8 && I % 2 == 1 && J % 2 == 1) continue;
            id(I, J) = ++g.npoin;
            const auto p = pos(I, J);
            g.x.push_back(p.first);
            g.y.push_back(p.second);
            g.boundary.push_back(I == 0 || J == 0 || I == NI || J == NJ);
        }
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) {
            ++g.nelem;
            const int I = step * i, J = step * j, s = step;
            const int ci[9] = {I, I + s, I + s, I, I + 1, I + 2, I + 1, I, I + 1};
            const int cj[9] = {J, J, J + s, J + s, J, J + 1, J + 2, J + 1, J + 1};
            for (int k = 0; k < nnode; ++k) g.elnod.push_back(id(ci[k], cj[k]));
        }
    return g;
}

/// Counts of the optional data of a test model.
struct Counts {
    int nvfix = 0, nnlod = 0, ndlod = 0, nclod = 0, nelod = 0;
};

/// A plate model on a grid, with one material, solved by the frontal
/// solver after the test driver has formed every element's plate stiffness.
struct Model {
    PlateState ps;
    FrontWork fw;
    io::Unit lst;
    ElemMat K;

    void init(const Grid& g, int ngaus, const PlateMat& m, const Counts& n) {
        PlateControl& c = ps.c;
        c.NPOIN = g.npoin;
        c.NELEM = g.nelem;
        c.NMATS = 1;
        c.NNODE = g.nnode;
        c.NGAUS = ngaus;
        c.NVFIX = n.nvfix;
        c.NNLOD = n.nnlod;
        c.NDLOD = n.ndlod;
        c.NCLOD = n.nclod;
        c.NELOD = n.nelod;
        c.TINI = 0;
        c.TEND = 1;
        c.TCUR = 1;
        c.set_sizes();
        ps.w.allocate(c);
        PlateWork& w = ps.w;
        for (int i = 1; i <= g.npoin; ++i) {
            w.XYNOD(1, i) = g.x[i - 1];
            w.XYNOD(2, i) = g.y[i - 1];
            w.NDLABL(i) = i;
        }
        for (int e = 1; e <= g.nelem; ++e) {
            for (int k = 1; k <= g.nnode; ++k) w.ELNOD(k, e) = g.elnod[(e - 1) * g.nnode + k - 1];
            w.ELMAT(e) = 1;
            w.ELLABL(e) = e;
        }
        w.MATPR(1, 1) = m.E;
        w.MATPR(2, 1) = m.PR;
        w.MATPR(3, 1) = m.T;
        GAUSSQ(ps.ew, ngaus);
        lst.open_memory();
    }

    void gather(int e) {
        for (int k = 1; k <= ps.c.NNODE; ++k) {
            const int n = ps.w.ELNOD(k, e);
            ps.ew.ELXY(1, k) = ps.w.XYNOD(1, n);
            ps.ew.ELXY(2, k) = ps.w.XYNOD(2, n);
        }
    }

    /// Element displacements ASDIS + TSDIS of element e.
    void element_u(int e, double* ue) {
        for (int k = 1; k <= ps.c.NNODE; ++k) {
            const int n = ps.w.ELNOD(k, e);
            for (int d = 1; d <= 6; ++d)
                ue[6 * (k - 1) + d - 1] = ps.w.ASDIS(6 * (n - 1) + d) + ps.w.TSDIS(6 * (n - 1) + d);
        }
    }

    /// Plate stiffness and internal force of every element into ELKMAT and
    /// ELFVEC (cleared first); `sr`, when given, receives the records.
    int stiffness(io::Unit* sr = nullptr) {
        int st = 0;
        const PlateMat m{ps.w.MATPR(1, 1), ps.w.MATPR(2, 1), ps.w.MATPR(3, 1)};
        const int nevab = ps.c.NEVAB;
        ps.w.ELFVEC.fill(0.0);
        double ue[54];
        for (int e = 1; e <= ps.c.NELEM; ++e) {
            gather(e);
            element_u(e, ue);
            ELSTIF(ps.ew, ps.c.NNODE, ps.c.NGAUS, e, m, ue, K, ps.w.ELFVEC.col(e), st, lst);
            if (st) return st;
            for (int a = 1; a <= nevab; ++a)
                for (int b = 1; b <= nevab; ++b) ps.w.ELKMAT(a, b, e) = K(a, b);
            if (sr) SRWRITE(ps.ew, *sr);
        }
        return 0;
    }

    int solve() {
        int st = FRONTALLOC(fw, ps.c, ps.w.ELNOD);
        if (st) return st;
        PlateWork& w = ps.w;
        FRONT(ps.c, fw, w.FIXVAL, w.DSDIS, w.ELFVEC, w.FIXNOD, w.RCTVEC, w.ELKMAT, w.FIXCOD, w.ELNOD,
              st, lst);
        return st;
    }

    /// Restrains every degree of freedom k with mask bit (k - 1) of node n
    /// (record r) to the value val(k).
    void fix(int r, int n, int mask, const double val[6]) {
        ps.w.FIXNOD(r) = n;
        for (int k = 1; k <= 6; ++k) {
            ps.w.FIXCOD(k, r) = (mask >> (k - 1)) & 1;
            ps.w.FIXVAL(k, r) = val ? val[k - 1] : 0.0;
        }
    }
};

/// Square plate of side a and thickness t (E 1e6, nu 0.3) on nx by nx
/// eight-node elements with the two-point rule, under a uniform load 1 in
/// +z on every element: in-plane freedoms and ROTZ held at every node; the
/// edges hold w and the rotation along the edge (simply supported) or both
/// rotations (clamped).  Returns the grid and the nodes at the centre and
/// at the midpoint of the edge x = 0.
inline Grid square_plate(Model& md, int nx, bool clamped, double a, double t, int* centre,
                         int* edge) {
    const Grid g = make_grid(nx, nx, 8, [&](int i, int j) {
        return std::make_pair(a * i / nx, a * j / nx);
    });
    Counts n;
    n.nvfix = g.npoin;
    n.ndlod = g.nelem;
    md.init(g, 2, PlateMat{1.0e6, 0.3, t}, n);
    PlateWork& w = md.ps.w;
    auto near = [](double u, double v) { return std::fabs(u - v) < 1e-12; };
    for (int i = 1; i <= g.npoin; ++i) {
        const double x = g.x[i - 1], y = g.y[i - 1];
        int mask = 1 | 2 | 32;
        const bool xe = near(x, 0) || near(x, a), ye = near(y, 0) || near(y, a);
        if (clamped && (xe || ye)) mask |= 4 | 8 | 16;
        if (!clamped && xe) mask |= 4 | 16;
        if (!clamped && ye) mask |= 4 | 8;
        md.fix(i, i, mask, nullptr);
        if (near(x, a / 2) && near(y, a / 2)) *centre = i;
        if (near(x, 0) && near(y, a / 2)) *edge = i;
    }
    for (int e = 1; e <= g.nelem; ++e) {
        w.DLELM(e) = e;
        w.DLVAL(3, e) = 1.0;
    }
    return g;
}

}  // namespace tolve::platetest
