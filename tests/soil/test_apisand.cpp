// API sand: the factor A, the ultimate resistance against the unsimplified
// wedge and flow-around forms, the hyperbolic tangent, the refusal of a zero
// friction angle, the run constant pi, and the generated curve.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/numeric.h"
#include "soil/crit_fixture.h"
#include "soil/defaults.h"
#include "support/rows.h"

namespace tolve {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

/// The sand criterion's unsimplified forms with tan(beta - phi).
struct SandForm {
    double phi, a, b, ka, k0 = 0.4;
    explicit SandForm(double phid)
        : phi(phid * kDeg), a(phi / 2), b(std::numbers::pi / 4 + phi / 2),
          ka(std::pow(std::tan(std::numbers::pi / 4 - phi / 2), 2)) {}
    double wedge(double gam, double w, double z) const {
        const double tb = std::tan(b), tp = std::tan(phi), ta = std::tan(a), tf = std::tan(b - phi);
        return gam * z *
               (k0 * z * tp * std::sin(b) / (tf * std::cos(a)) + tb / tf * (w + z * tb * ta) +
                k0 * z * tb * (tp * std::sin(b) - ta) - ka * w);
    }
    double flow(double gam, double w, double z) const {
        const double tb = std::tan(b);
        return ka * w * gam * z * (std::pow(tb, 8) - 1) + k0 * w * gam * z * std::tan(phi) * std::pow(tb, 4);
    }
    /// The depth ratio where the two meet.
    double cross() const {
        const double tb = std::tan(b), tp = std::tan(phi), ta = std::tan(a);
        const double c1 = tb * (k0 * (tp * std::sin(b) * (1 / std::cos(a) + 1) - ta) + tb * tb * ta);
        return (std::pow(tb, 4) * (k0 * tp + tb * tb) - ka - (tb * tb - ka)) / c1;
    }
};

class ApiSand : public test::CritTest {
protected:
    void make(double phid, double k = 0, double gam = 0.0375) {
        build(8, {.gam = gam, .phi = phid * kDeg, .k = k});
    }
    double plateau(int node) { return at(node, 50.0).first; }  // A pu
};

TEST_F(ApiSand, FactorAAndUltimateResistance) {
    make(30);
    const SandForm f(30);
    EXPECT_NEAR(f.cross(), 13.64, 0.005);
    const double b = 24;
    struct Case {
        int kload, node;
        double a;
    } cases[] = {
        {1, 3, 2.2},  {1, 5, 3 - 0.8 * 2}, {1, 7, 0.9}, {1, 61, 0.9},  // z = b, 2b, 3b, 25b
        {0, 3, 0.9},  {0, 61, 0.9},
    };
    for (const Case& k : cases) {
        rc->ctl.cc.STATIC = k.kload == 1;
        const double z = (k.node - 1) * 12.0;
        // the shallow form to z = 13.64 b, the deep form below it
        const double pu = z <= f.cross() * b ? f.wedge(0.0375, b, z) : f.flow(0.0375, b, z);
        EXPECT_NEAR(plateau(k.node), k.a * pu, 1e-5 * pu) << k.kload << " z " << z;
    }
    rc->ctl.cc.STATIC = true;
    EXPECT_NEAR(plateau(64) / f.flow(0.0375, b, 756), sp(0.9f), 1e-6);  // 31.5 b: deep
}

TEST_F(ApiSand, HyperbolicTangent) {
    make(30);
    rc->ctl.cc.STATIC = true;
    const int node = 11;  // z = 120 in
    const double apu = plateau(node);
    double k = 0;
    KAPISD(30 * kDeg, 0.0375, k, 1);
    const double kz = k * 120;
    EXPECT_DOUBLE_EQ(at(node, 0.0).second, kz);  // the floor modulus k z
    const double yc = apu / kz;
    for (double t : {0.01, 0.5, 1.0, 2.0, 4.0}) {
        const auto [p, es] = at(node, t * yc);
        EXPECT_NEAR(p, apu * std::tanh(t), 1e-9 * apu) << t;
        EXPECT_NEAR(es, p / (t * yc), 1e-9 * es) << t;
        EXPECT_LE(p, apu);
    }
    EXPECT_NEAR(at(node, yc).first / apu, 0.7616, 1e-4);
    // the default deflections: the tanh reaches 0.95, 0.99 and 0.9999 of A pu
    EXPECT_NEAR(std::atanh(static_cast<double>(0.9999f)), 4.951636, 1e-6);
    ASSERT_EQ(generate(120.0, true), 0);
    const auto pts = points();
    EXPECT_EQ(pts[0].first, 0.0);
    EXPECT_NEAR(pts[10].second / apu, 0.95, 1e-7);
    EXPECT_NEAR(pts[12].second / apu, 0.99, 1e-7);
    EXPECT_NEAR(pts[15].second / apu, sp(0.9999f), 1e-7);
    EXPECT_DOUBLE_EQ(pts[16].first, sp(1.2f) * sp(4.951636f) * yc);
    EXPECT_EQ(rc->soil.PYGKIND, 8);
}

TEST_F(ApiSand, ZeroFrictionAngle) {
    // a friction angle of zero at the layer's first node passes: no
    // resistance there, and no undefined value from 0 / 0
    rc = test::make_context();
    const test::End el{.gam = 0.0375, .c = 100, .k = 10};
    test::add_layer(rc->soil, 12, 0, 1194, el, el);  // elastic above: the sand starts at 1194
    test::add_layer(rc->soil, 8, 1194, 1300, {.gam = 0.0375}, {.gam = 0.0375});
    test::setup_pile(*rc, 1, 1, 105, 12.0, 0.0, 0.0, 24.0);
    ASSERT_EQ(rc->wk.LNTOP(1, 2), 101);  // X = 1200
    rc->wk.LNBOT(1, 2) = 101;
    cols = test::NodeCols{};
    for (int i = 1; i <= 111; ++i) cols.Y(i) = 0.3;
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(cols.P(101), 0.0);
    EXPECT_EQ(cols.ES(101), 0.0);
    // at a later node of the layer: status 30 and the message
    rc->wk.LNBOT(1, 2) = 105;
    EXPECT_EQ(run(), 30);
    const std::string msg =
        "\n       --------------------WARNING----------------------\n"
        "       THE FRICTION ANGLE IS 0 FOR SAND ACCORING TO THE INPUT\n"
        "       DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.\n";
    EXPECT_EQ(bytes(10), msg);
    EXPECT_EQ(bytes(32), msg);
}

TEST_F(ApiSand, RunConstantPi) {
    make(30);
    const double reader = rc->inp.k.PI;
    // inside a parallel loop (a pile's buffer) the shared constant is not written
    at(11, 0.1);
    EXPECT_EQ(rc->inp.k.PI, reader);
    // called serially (curve generation), the full pi is stored as before
    int st = 0, kf = 0;
    Sink serial(rc->units);
    PYSOIL(*rc, tolve::test::Rows(*rc, 1, test::Caller::Serial), serial, PyUse::Analysis, 1, 1, cols.nodes(), st, kf);
    EXPECT_EQ(rc->inp.k.PI, std::numbers::pi);
}

TEST_F(ApiSand, PrintedBlock) {
    make(30);
    rc->ctl.cc.STATIC = true;
    ASSERT_EQ(generate(120.0, false), 0);
    const auto echo = lines(bytes(32));
    ASSERT_EQ(echo.size(), 9u + 17u);
    EXPECT_EQ(echo[0], "");
    EXPECT_EQ(echo[1], "");
    EXPECT_EQ(echo[2], "     DEPTH      DIAM      PHI  GAMMA AVG        A         B     PCT       PCD");
    EXPECT_EQ(echo[3], "       FT        IN            LBS/FT**3");
    EXPECT_EQ(echo[4].substr(0, 30), "     10.00     24.00      30.0");
    EXPECT_EQ(echo[4].substr(40, 20), "      0.90      0.00");
    EXPECT_EQ(echo[5], "             EQ. DEPTH =   10.00 FT");
    EXPECT_EQ(echo[7], "                                     Y                   P");
    EXPECT_EQ(echo[8], "                                     IN                LBS/IN");
    const auto plot = lines(bytes(17));
    ASSERT_EQ(plot.size(), 18u);
    EXPECT_EQ(plot[1].substr(0, 3), "   ");  // two blanks before each value
    // in plot generation the coordinate record is still written
    buf.clear();
    ASSERT_EQ(generate(120.0, true), 0);
    EXPECT_EQ(bytes(17), "   120.00000000000000     \n");
    EXPECT_EQ(bytes(32), "");
}

}  // namespace
}  // namespace tolve
