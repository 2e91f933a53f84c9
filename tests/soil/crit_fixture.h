// A pile in a soil profile for the criterion tests: reactions and moduli at
// one node through PYSOIL, and generated curves (printed or stored for the
// plot data file) at one coordinate.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "soil/soil_fixture.h"
#include "support/rows.h"

namespace tolve::test {

class CritTest : public ::testing::Test {
protected:
    /// One pile (group 1, type 1) of `ninc` increments of 12 in, head and
    /// ground at X = 0, width b, in one layer 0..1200 of soil `type`.
    void build(int type, const End& e, double b = 24.0, int ninc = 100) {
        build2(type, e, e, b, ninc);
    }
    void build2(int type, const End& top, const End& bot, double b = 24.0, int ninc = 100) {
        rc = make_context();
        add_layer(rc->soil, type, 0, 1200, top, bot);
        setup_pile(*rc, 1, 1, ninc, 12.0, 0.0, 0.0, b);
    }
    /// Magnitude of the reaction and the modulus at node i for a deflection yv there.
    std::pair<double, double> at(int i, double yv) {
        cols = NodeCols{};
        cols.Y(i) = yv;
        status = run();
        EXPECT_EQ(status, 0);
        return {-cols.P(i), cols.ES(i)};
    }
    int run(int g = 1) {
        int st = 0;
        kfail = 0;
        Sink sink(buf);
        PYSOIL(*rc, tolve::test::Rows(*rc, g), sink, use, rc->wk.GPROP(g), g, cols.nodes(), st, kfail);
        return st;
    }
    /// Generates the curve of group 1 at X: printed (plot = false) or into
    /// the plot data file's buffers.  npts deflections from PYPDEF(1, ..)
    /// or PLTYA, or the criterion's 17 when 0.
    int generate(double x, bool plot, int npts = 0) {
        auto& w = rc->wk;
        const double h = w.NDEPTH(1, 2) - w.NDEPTH(1, 1);
        w.NDEPTH(1, 1) = w.NDIST(1, 1) = x;
        w.NDEPTH(1, 2) = w.NDIST(1, 2) = x + h;
        for (int l = 1; l <= MXLAY; ++l) w.LNTOP(1, l) = w.LNBOT(1, l) = 0;
        bool found = false;
        for (int l = 1; l <= rc->soil.SLCNT; ++l) {
            if (!found && x < rc->soil.SLBOT(l)) {
                w.LNTOP(1, l) = 1;
                found = true;
            }
            if (found) w.LNBOT(1, l) = 1;
        }
        use = plot ? PyUse::PlotFile : PyUse::Report;
        rc->soil.NPYPTS = npts;
        rc->soil.IPYCRV = 1;
        cols = NodeCols{};
        return run();
    }
    /// The points the last plot generation stored.
    std::vector<std::pair<double, double>> points(int n = 17) const {
        std::vector<std::pair<double, double>> v;
        for (int k = 1; k <= n; ++k) v.emplace_back(rc->soil.PYGENY(k), rc->soil.PYGENP(k));
        return v;
    }
    std::string bytes(int unit) { return std::string(buf.unit(unit).memory_bytes()); }
    static std::vector<std::string> lines(const std::string& s) {
        std::vector<std::string> out;
        std::size_t a = 0;
        for (std::size_t b; (b = s.find('\n', a)) != std::string::npos; a = b + 1)
            out.push_back(s.substr(a, b - a));
        return out;
    }

    std::unique_ptr<RunContext> rc;
    PileBuffer buf;
    NodeCols cols;
    int status = 0, kfail = 0;
    PyUse use = PyUse::Analysis;  // what the evaluations are for
};

}  // namespace tolve::test
