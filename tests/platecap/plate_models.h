// Plate model data files written by the tests: a square plate of n x n
// elements of 4, 8 or 9 nodes under a uniform load, simply supported or
// clamped on its four edges.
#pragma once

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <utility>

namespace tolve::platetest {

enum class Edge { Simple, Clamped };

struct SquarePlate {
    int n = 8, nnode = 8, ngaus = 2;
    double a = 1.0, t = 0.01, E = 1.0e6, nu = 0.3, q = 1.0;
    Edge edge = Edge::Simple;
    double dt = 1.0, dtmin = 0.5;
    std::map<std::pair<int, int>, int> node;  // grid point -> node number

    /// Node number of grid point (i, j), i along x, j along y, 0..2n on the
    /// quadratic grid (0..n for 4 nodes).
    int at(int i, int j) const { return node.at({i, j}); }
    int centre() const { return nnode == 4 ? at(n / 2, n / 2) : at(n, n); }
    double D() const { return E * t * t * t / (12 * (1 - nu * nu)); }

    std::string text() {
        const int m = nnode == 4 ? n : 2 * n, step = nnode == 4 ? 1 : 2;
        node.clear();
        std::ostringstream nodes, fix;
        int np = 0;
        for (int j = 0; j <= m; ++j)
            for (int i = 0; i <= m; ++i) {
                if (nnode == 8 && i % 2 == 1 && j % 2 == 1) continue;
                node[{i, j}] = ++np;
                char b[120];
                std::snprintf(b, sizeof b, "%d %d %.17g %.17g\n", np, np, a * i / m, a * j / m);
                nodes << b;
                const bool xe = i == 0 || i == m, ye = j == 0 || j == m;
                int code[6] = {1, 1, 0, 0, 0, 1};
                if (xe || ye) code[2] = 1;
                if (edge == Edge::Clamped && (xe || ye)) code[3] = code[4] = 1;
                if (edge == Edge::Simple) {
                    if (ye) code[3] = 1;  // the rotation that pairs with dw/dx along y = const
                    if (xe) code[4] = 1;
                }
                fix << np;
                for (int c : code) fix << " " << c;
                fix << " 0 0 0 0 0 0\n";
            }
        std::ostringstream els, loads;
        int ne = 0;
        for (int ej = 0; ej < n; ++ej)
            for (int ei = 0; ei < n; ++ei) {
                const int i0 = ei * step, j0 = ej * step;
                ++ne;
                els << ne << " " << ne << " 1";
                if (nnode == 4) {
                    els << " " << at(i0, j0) << " " << at(i0 + 1, j0) << " " << at(i0 + 1, j0 + 1) << " "
                        << at(i0, j0 + 1);
                } else {
                    els << " " << at(i0, j0) << " " << at(i0 + 2, j0) << " " << at(i0 + 2, j0 + 2) << " "
                        << at(i0, j0 + 2) << " " << at(i0 + 1, j0) << " " << at(i0 + 2, j0 + 1) << " "
                        << at(i0 + 1, j0 + 2) << " " << at(i0, j0 + 1);
                    if (nnode == 9) els << " " << at(i0 + 1, j0 + 1);
                }
                els << "\n";
                loads << ne << " 0 0 " << q << " 0 0 0\n";
            }
        std::ostringstream s;
        s << "SQUARE PLATE UNDER UNIFORM LOAD\n";
        s << np << " " << ne << " 1 " << nnode << " " << ngaus << " " << np << " 0 0 " << ne << " 0 0 0 0 0 0 0\n";
        s << dt << " 0.0 1.0 " << dtmin << " 5 1.0E-3\n";
        s << els.str() << nodes.str() << fix.str();
        s << "1 " << E << " " << nu << " " << t << "\n";
        s << loads.str();
        return s.str();
    }
};

}  // namespace tolve::platetest
