// TABLE F's estimated side friction and tip resistance at a layer's top and
// bottom are the layer's own: what the t-z and q-w curves within the layer
// take as they reach that end, never the layer across a shared boundary.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "axial/axsoil.h"
#include "echo_fixture.h"
#include "soil/soil_state.h"

namespace tolve {
namespace {

using test::EchoFix;
using test::Row;

/// The two values of a row of TABLE F (or its second line) and their marks.
struct Ends {
    double v[2] = {0, 0};
    std::string mark[2];
};

Ends parse(const std::string& line) {
    Ends e;
    // label and unit label (51 characters), then value (14) and mark (4) twice
    for (int k = 0; k < 2; ++k) {
        const std::size_t at = 51 + static_cast<std::size_t>(k) * 18;
        e.v[k] = std::strtod(line.substr(at, 14).c_str(), nullptr);
        if (line.size() > at + 14) e.mark[k] = line.substr(at + 14, 4);
        if (!e.mark[k].empty() && e.mark[k].find('(') == std::string::npos) e.mark[k].clear();
    }
    return e;
}

/// The row of TABLE F with `label` in layer L and the line after it.
std::pair<std::string, std::string> row(const std::vector<std::string>& lines, int L,
                                        const std::string& label) {
    const std::string head = "LAYER" + std::string(L < 10 ? "  " : " ") + std::to_string(L);
    bool in = false;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].find(head) != std::string::npos) in = true;
        if (in && lines[i].find(label) != std::string::npos) return {lines[i], lines[i + 1]};
    }
    ADD_FAILURE() << "no row " << label << " in layer " << L;
    return {};
}

bool near(double a, double b) { return std::fabs(a - b) <= 5e-5 * std::max(1.0, std::fabs(b)); }

TEST(EchoTableF, EstimatesAtLayerEndsAreTheLayersOwn) {
    // SI: a soft clay of 20 -> 30 kPa from the surface to 5 m (gamma' 8 kN/m3,
    // so 40 kPa of overburden at its bottom) over a stiff clay of 150 kPa or
    // over a weak rock of qu 22000 kPa; a driven pile and a drilled shaft,
    // both tips at 4 m, in the soft clay.  At the clay's bottom the driven
    // pile's alpha is 0.5 / sqrt(30 / 40), its side friction 17.3205 kPa;
    // the shaft's 0.55 c = 16.5 kPa; the tip 9 c = 270 kPa for both.
    struct Case {
        const char* what;
        int code;
        Row lower;
    } cases[] = {
        {"stiff clay", 3, {.gam = 8, .c = 150, .e50 = 0.005}},
        {"weak rock", 9, {.gam = 12, .c = 22000, .er = 7e6, .e50 = 0.0005, .rqd = 50}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EchoFix f(2, 2);
        const int s = f.elastic(0.5, 0.003, 0.003, 2.5e7);
        const int pd = f.type(1, 4.0, 40, {{0, 4.0, s}});
        const int ps = f.type(2, 4.0, 40, {{0, 4.0, s}});
        const int gd = f.group2(pd, 0);
        const int gs = f.group2(ps, 0, 2.0);
        f.layer(1, 0, 5, {.gam = 8, .c = 20, .e50 = 0.02}, {.gam = 8, .c = 30, .e50 = 0.02});
        f.layer(k.code, 5, 15, k.lower, k.lower);
        ASSERT_EQ(f.through_sections(), 0);
        int status = 0;
        soil_layer_table(f.rc());
        ECHOSOIL(f.rc(), status);
        ASSERT_EQ(status, 0);

        // what the curves take just inside each end of each layer
        RunContext& rc = f.rc();
        PileBuffer buf;
        Sink sink(buf);
        const SoilState& so = f.so();
        const double in = 1e-9;
        double tz[2][2][2];  // [layer][end][driven, drilled]
        for (int L = 1; L <= 2; ++L)
            for (int e = 0; e < 2; ++e)
                for (int g : {gd, gs}) {
                    AxGeom geo;
                    AXGEOM(rc, g, rc.wk.GPROP(g), geo);
                    const double x = e == 0 ? so.SLTOP(L) + in : so.SLBOT(L) - in;
                    int code = so.SLTYPE(L), st = 0;
                    double tmax = 0, phi = 0;
                    TZFRIC(rc, sink, g, geo, x, geo.xgrnd, code, tmax, phi, st);
                    ASSERT_EQ(st, 0);
                    tz[L - 1][e][g == gd ? 0 : 1] = tmax;
                }
        // a tip just above the clay's bottom
        double qw[2];
        for (int g : {gd, gs}) {
            AxGeom geo;
            AXGEOM(rc, g, rc.wk.GPROP(g), geo);
            geo.Lv = so.SLBOT(1) - in;
            AxTip tip;
            int st = 0;
            QWCAP(rc, sink, g, geo, 1.0, tip, st);
            ASSERT_EQ(st, 0);
            qw[g == gd ? 0 : 1] = tip.qmax;
        }

        const auto lines = f.echo_lines();
        for (int L = 1; L <= 2; ++L) {
            SCOPED_TRACE("layer " + std::to_string(L));
            const auto [p, sline] = row(lines, L, "ULTIMATE UNIT SIDE FRICTION");
            const Ends drv = parse(p), drl = parse(sline);
            for (int e = 0; e < 2; ++e) {
                EXPECT_EQ(drv.mark[e], " (P)");
                EXPECT_EQ(drl.mark[e], " (S)");
                EXPECT_PRED2(near, drv.v[e], tz[L - 1][e][0]) << "end " << e;
                EXPECT_PRED2(near, drl.v[e], tz[L - 1][e][1]) << "end " << e;
            }
        }
        const auto [p1, s1] = row(lines, 1, "ULTIMATE UNIT SIDE FRICTION");
        EXPECT_PRED2(near, parse(p1).v[1], 0.5 / std::sqrt(0.75) * 30);
        EXPECT_PRED2(near, parse(s1).v[1], 16.5);

        const auto [r, t] = row(lines, 1, "ULTIMATE UNIT TIP RESISTANCE");
        const Ends rv = parse(r), tv = parse(t);
        EXPECT_EQ(rv.mark[1], " (R)");
        EXPECT_EQ(tv.mark[1], " (T)");
        EXPECT_PRED2(near, rv.v[1], 270.0);
        EXPECT_PRED2(near, tv.v[1], 270.0);
        EXPECT_PRED2(near, rv.v[1], qw[0]);
        EXPECT_PRED2(near, tv.v[1], qw[1]);
    }
}

}  // namespace
}  // namespace tolve
