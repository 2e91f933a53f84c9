// Whole runs of four pipe piles in soft clay whose top 4 m move 3 mm along
// +Y while the cap is pushed 80 kN along -Y, so the piles deflect against
// the soil movement: the same piles, soil and loads as two rows of two in
// the plane and as a 2 x 2 group in space.  Whatever the solvers reach, the
// forces at the pile tops carry the share of the load the completion line
// claims; every variant of the two (the movement's size, sign and
// direction, the load, the clay's depth) completes; and since the soil acts
// on the deflection relative to it as a vector, a mirror of the plane
// model, a turn of the group in space and the iteration limit of the piles
// leave the results as they are.  And one pile on input p-y curves in a
// moving profile prints the reaction its analysis used.
#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "frame/stages.h"
#include "support/rundir.h"
#include "support/text.h"

namespace tolve {
namespace {

std::string fixture(const std::string& name) {
    return test::slurp(std::string(TOLVE_SOURCE_DIR) + "/tests/pile/data/" + name);
}

/// The share of the load (1 for a completed analysis) that the completion
/// line of the only analysis claims; negative when it claims none.
double claimed_share(const std::string& codes) {
    if (codes.find("1 ANALYSIS COMPLETED") != std::string::npos) return 1.0;
    const std::size_t p = codes.find("2 SOLUTION AT");
    if (p == std::string::npos) return -1.0;
    return std::stod(codes.substr(p + 13)) / 100.0;
}

/// Sums of the vertical and lateral pile-top forces in global axes: the
/// numbers on the line `skip` lines below each heading `head`, items ix and
/// iy, each pile counted `per` times.
std::pair<double, double> top_forces(const std::string& report, const std::string& head,
                                     int skip, int ix, int iy, double per) {
    const std::vector<std::string> l = test::lines_of(report);
    double fx = 0, fy = 0;
    for (std::size_t i = 0; i + skip < l.size(); ++i) {
        if (l[i].find(head) != 0) continue;
        const std::vector<double> v = test::numbers(l[i + skip]);
        EXPECT_GT(v.size(), static_cast<std::size_t>(iy)) << l[i + skip];
        if (v.size() <= static_cast<std::size_t>(iy)) continue;
        fx += per * v[ix];
        fy += per * v[iy];
    }
    return {fx, fy};
}

TEST(SoilMovementAgainstTheLoad, PileTopsCarryTheClaimedShareOfTheLoad) {
    struct Model {
        const char* file;
        const char* head;  // heading of the global pile-top forces
        int skip, ix, iy;
        double per;           // piles per group
        bool must_complete;
    } models[] = {
        {"softclay_against_2d.inp", "        DISP.X, M   DISP.Y, M     SLOPE     FOR.X", 2, 3, 4, 2.0,
         true},
        {"softclay_against_3d.inp", "      FOR. X, KN   FOR. Y, KN", 1, 0, 1, 1.0, true},
    };
    const double V = 400.0, H = -80.0;
    for (const Model& m : models) {
        SCOPED_TRACE(m.file);
        test::RunDir dir("against");
        dir.run(fixture(m.file));
        const std::string codes = dir.read(11);
        const double share = claimed_share(codes);
        ASSERT_GT(share, 0.0) << codes;
        if (m.must_complete) {
            EXPECT_EQ(share, 1.0) << codes;
        }
        const auto [fx, fy] = top_forces(dir.read(7), m.head, m.skip, m.ix, m.iy, m.per);
        // five significant digits printed per pile
        EXPECT_NEAR(fx, share * V, 1e-3 * V) << codes;
        EXPECT_NEAR(fy, share * H, 2e-3 * std::fabs(H)) << codes;
    }
}

/// The fixture with every text of `edits` (pairs: found, replacement)
/// replaced once.
std::string edited(std::string text, std::initializer_list<std::pair<std::string, std::string>> edits) {
    for (const auto& [from, to] : edits) {
        const std::size_t p = text.find(from);
        EXPECT_NE(p, std::string::npos) << from;
        if (p != std::string::npos) text.replace(p, from.size(), to);
    }
    return text;
}

// The fixtures' soft clay (1 to 5 m, where the soil moves) replaced by sand.
const std::pair<std::string, std::string> kSandOnTop = {
    "1 1\n1.0 5.0\n2 9\n8.0 15.0 0.0 0.0 0.0 0.02 0.0 15.0 135.0\n"
    "8.0 15.0 0.0 0.0 0.0 0.02 0.0 20.0 180.0\n",
    "1 4\n1.0 5.0\n2 9\n9.0 0.0 30.0 16000.0 0.0 0.0 0.0 15.0 135.0\n"
    "9.0 0.0 32.0 16000.0 0.0 0.0 0.0 20.0 180.0\n"};
// Tolerances of the cap and the piles far below the printed digits.
const std::pair<std::string, std::string> kTight = {"1.0E-5 1.0E-5 1.0 0.1",
                                                    "1.0E-9 1.0E-10 1.0 0.1"};

const char* kPlaneTops = "        DISP.X, M   DISP.Y, M     SLOPE     FOR.X";
const char* kSpaceForces = "      FOR. X, KN   FOR. Y, KN";
const char* kSpaceDisps = "      DISP. X, M   DISP. Y, M";

/// The numbers on the line `skip` below the first heading `head`.
std::vector<double> first_after(const std::string& report, const std::string& head, int skip) {
    const std::vector<std::string> l = test::lines_of(report);
    for (std::size_t i = 0; i + skip < l.size(); ++i)
        if (l[i].find(head) == 0) return test::numbers(l[i + skip]);
    return {};
}

/// A variant of the fixtures: the model (2 plane, 3 space), the movement
/// factors along Y and Z (of the fixtures' 3 mm), the lateral load along Y
/// and Z (kN).
struct Moved {
    int dim;
    const char* fy;
    const char* fz;
    double hy, hz;
};

/// The fixtures' load record and first soil-movement entry edited to the
/// lateral load (hy, hz) with the vertical 400 and to the movement factors
/// fy, fz along Y and Z (the plane model takes fy only).
struct LoadEdits {
    std::pair<std::string, std::string> load, movement;
};
LoadEdits load_and_movement(bool space, double hy, double hz, const char* fy, const char* fz) {
    char load[96];
    std::snprintf(load, sizeof load, "400.0 %.6f 0.0 %.6f 0.0", hy, hz);
    const std::string entry = space ? "1 1 1 4 1 1 1.0 0 0.0" : "1 1 1 2 1 1 1.0 0 0.0";
    const std::string moved = std::string(space ? "1 1 1 4 1 1 " : "1 1 1 2 1 1 ") + fy +
                              (space ? std::string(" 1 ") + fz : std::string(" 0 0.0"));
    return {{"400.0 -80.0 0.0 0.0 0.0", load}, {entry, moved}};
}

/// The sums over the pile tops of a results report of the vertical force
/// and the lateral forces Y and Z (each plane row stands for the group's
/// two piles).
void pile_top_sums(const std::string& report, bool space, double f[3]) {
    f[0] = f[1] = f[2] = 0.0;
    const std::vector<std::string> l = test::lines_of(report);
    for (std::size_t i = 0; i + 2 < l.size(); ++i) {
        if (l[i].find(space ? kSpaceForces : kPlaneTops) != 0) continue;
        const std::vector<double> n = test::numbers(l[i + (space ? 1 : 2)]);
        ASSERT_GE(n.size(), 5u) << l[i + 1];
        for (int k = 0; k < 3; ++k) f[k] += space ? n[k] : (k < 2 ? 2.0 * n[3 + k] : 0.0);
    }
}

TEST(SoilMovementAgainstTheLoad, EverySizeSignAndDirectionCompletesAndBalances) {
    // each stopped at a part of the load (or found none) while the pile
    // iteration cycled: the movement factors in Y and Z (of 3 mm), the
    // lateral load in Y and Z, and the depth of the clay's bottom
    struct Variant {
        int dim;
        const char* fy;
        const char* fz;
        double hy, hz;
        const char* bottom;
    } variants[] = {
        {3, "-1.0", "0.0", 80.0, 0.0, "5.0"},           // the movement along -Y
        {3, "0.0", "1.0", 0.0, -80.0, "5.0"},           // along Z
        {3, "0.70710678", "0.70710678", -56.568542, -56.568542, "5.0"},  // across the group
        {3, "0.5", "0.0", -80.0, 0.0, "7.0"},           // 1.5 mm, 6 m of clay
        {3, "2.0", "0.0", -160.0, 0.0, "5.0"},          // 6 mm, twice the load
        {3, "1.0", "0.0", -160.0, 0.0, "7.0"},
        {2, "-1.0", "0.0", 80.0, 0.0, "5.0"},           // the plane model's mirror
        {2, "-0.5", "0.0", 40.0, 0.0, "3.0"},           // 2 m of clay
        {2, "-2.0", "0.0", 160.0, 0.0, "7.0"},
        {2, "-1.0", "0.0", 160.0, 0.0, "7.0"},
    };
    const double V = 400.0;
    for (const Variant& v : variants) {
        SCOPED_TRACE(std::to_string(v.dim) + "D " + v.fy + " " + v.fz + " " + std::to_string(v.hy) +
                     " " + std::to_string(v.hz) + " " + v.bottom);
        const bool space = v.dim == 3;
        const std::string b = v.bottom;
        const LoadEdits e = load_and_movement(space, v.hy, v.hz, v.fy, v.fz);
        const std::string input =
            edited(fixture(space ? "softclay_against_3d.inp" : "softclay_against_2d.inp"),
                   {e.load,
                    e.movement,
                    {"1.0 5.0\n", "1.0 " + b + "\n"},
                    {"5.0 30.0", b + " 30.0"},
                    {"5.0 0.0\n", b + " 0.0\n"}});
        test::RunDir dir("against");
        dir.run(input);
        const std::string codes = dir.read(11);
        EXPECT_EQ(claimed_share(codes), 1.0) << codes;
        double f[3];
        ASSERT_NO_FATAL_FAILURE(pile_top_sums(dir.read(7), space, f));
        EXPECT_NEAR(f[0], V, 1e-3 * V);
        EXPECT_NEAR(f[1], v.hy, 2e-3 * std::max(std::fabs(v.hy), 10.0));
        EXPECT_NEAR(f[2], v.hz, 2e-3 * std::max(std::fabs(v.hz), 10.0));
    }
}

TEST(SoilMovementAgainstTheLoad, SpaceAndMirrorAgreeWithThePlaneModel) {
    // The group in space with its movement along +Y is where the plane
    // model puts it (to the pile tolerance), in soft clay and in sand, and
    // the plane model with movement and load reversed is its mirror to
    // print precision.  Where the group in space took its relative
    // deflection as ||y| - |s||, its cap in sand stopped at 7.02 mm of the
    // plane model's 12.42 mm (and at 15.2 of 32.6 under twice the movement
    // and the load).
    struct Case {
        bool sand;
        const char* f;  // movement factor (of 3 mm) along +Y
        double H;       // lateral load along Y, kN
    } cases[] = {
        {false, "1.0", -80.0}, {false, "2.0", -160.0}, {true, "1.0", -80.0}, {true, "2.0", -160.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sand ? "sand " : "soft clay ") + c.f + " " + std::to_string(c.H));
        auto model = [&](bool space, const char* f, double H) {
            const LoadEdits e = load_and_movement(space, H, 0.0, f, "0.0");
            std::string t = fixture(space ? "softclay_against_3d.inp" : "softclay_against_2d.inp");
            if (c.sand) t = edited(t, {kSandOnTop});
            return edited(t, {e.load, e.movement});
        };
        test::RunDir plane("against");
        plane.run(model(false, c.f, c.H));
        ASSERT_NE(plane.read(11).find("1 ANALYSIS COMPLETED"), std::string::npos);
        const std::vector<double> p = first_after(plane.read(7), kPlaneTops, 2);
        ASSERT_GE(p.size(), 6u);

        test::RunDir space("against");
        space.run(model(true, c.f, c.H));
        ASSERT_NE(space.read(11).find("1 ANALYSIS COMPLETED"), std::string::npos);
        const std::vector<double> s = first_after(space.read(7), kSpaceDisps, 1);
        ASSERT_GE(s.size(), 3u);
        EXPECT_NEAR(s[0], p[0], 1e-3 * std::fabs(p[0]));
        EXPECT_NEAR(s[1], p[1], 2e-3 * std::fabs(p[1]));  // 1e-5 m of a 25 mm deflection
        EXPECT_EQ(s[2], 0.0);

        test::RunDir mirror("against");
        mirror.run(model(false, (std::string("-") + c.f).c_str(), -c.H));
        ASSERT_NE(mirror.read(11).find("1 ANALYSIS COMPLETED"), std::string::npos);
        const std::vector<double> m = first_after(mirror.read(7), kPlaneTops, 2);
        ASSERT_EQ(m.size(), p.size());
        EXPECT_EQ(m[0], p[0]);   // vertical displacement
        EXPECT_EQ(m[1], -p[1]);  // lateral displacement
        EXPECT_EQ(m[3], p[3]);   // vertical force
        EXPECT_EQ(m[4], -p[4]);  // lateral force
        EXPECT_EQ(m[5], -p[5]);  // moment
    }
}

}  // namespace
}  // namespace tolve

namespace tolve {
namespace {

TEST(UserCurvesAgainstTheMovement, EverySizeSignAndDirectionCompletesAndBalances) {
    // The same piles and loads with whole-pile user p-y curves: cube-root
    // soft-clay curves down to 1e-6 y50 over sand.  The soil movement acts
    // on them as on the criteria: on the relative deflection, with es·s on
    // the right-hand side.  Where the movement changed only their modulus,
    // each variant but the last two stopped at a part of the load, or
    // completed with pile tops that did not carry it.
    const Moved variants[] = {
        {3, "0.0", "1.0", 0.0, -80.0},      // along Z: a quarter of the load
        {3, "0.70710678", "0.70710678", -56.568542, -56.568542},
        {3, "2.0", "0.0", -160.0, 0.0},     // completed, the tops carrying 123 of 160
        {3, "-2.0", "0.0", -160.0, 0.0},    // no part of the load, then 126 of 160
        {3, "0.5", "0.0", 80.0, 0.0},       // a quarter, the tops carrying 25 of 20
        {2, "1.0", "0.0", 80.0, 0.0},       // along the movement: an eighth
        {2, "2.0", "0.0", 160.0, 0.0},      // no part of the load
        {2, "-0.5", "0.0", -40.0, 0.0},     // a quarter
        {3, "-1.0", "0.0", 80.0, 0.0},
        {2, "1.0", "0.0", -80.0, 0.0},      // the fixture
    };
    const double V = 400.0;
    for (const Moved& v : variants) {
        SCOPED_TRACE(std::to_string(v.dim) + "D " + v.fy + " " + v.fz + " " + std::to_string(v.hy) +
                     " " + std::to_string(v.hz));
        const bool space = v.dim == 3;
        const LoadEdits e = load_and_movement(space, v.hy, v.hz, v.fy, v.fz);
        const std::string input =
            edited(fixture(space ? "user_curves_against_3d.inp" : "user_curves_against_2d.inp"),
                   {e.load, e.movement});
        test::RunDir dir("usercurves");
        dir.run(input);
        const std::string codes = dir.read(11);
        EXPECT_EQ(claimed_share(codes), 1.0) << codes;
        double f[3];
        ASSERT_NO_FATAL_FAILURE(pile_top_sums(dir.read(7), space, f));
        EXPECT_NEAR(f[0], V, 1e-3 * V);
        EXPECT_NEAR(f[1], v.hy, 2e-3 * std::max(std::fabs(v.hy), 10.0));
        EXPECT_NEAR(f[2], v.hz, 2e-3 * std::max(std::fabs(v.hz), 10.0));
        EXPECT_EQ(dir.read(10).find("NO CLOSURE OF A LLP"), std::string::npos);
    }
}

}  // namespace
}  // namespace tolve

namespace tolve {
namespace {

/// A whole run of `input` whose analysis has ended but whose work arrays
/// are still there to be read: the pile-top values and the records along
/// the piles of the last analysis, to the last bit.  The close-down runs
/// when the object goes.
class Analysed {
public:
    explicit Analysed(const std::string& input) : dir_("moving") {
        dir_.write(5, input);
        rc_->workdir = dir_.dir().string();
        ALLOCWK(rc_->wk, st_);
        if (st_ != 0) return;
        OPENFILS(*rc_, st_);
        if (st_ == 0) READINP(*rc_, st_);
        rc_->tim.NPAVL = omp_get_max_threads();
        rc_->tim.NPCASE = rc_->tim.NPRUN = 1;
        if (st_ == 0) CONVINP(*rc_);
        if (st_ == 0) ECHOINP(*rc_, st_);
        if (st_ == 0) RUNCASES(*rc_, st_);
    }
    ~Analysed() {
        int st = st_;
        ENDRUN(*rc_, st);
        FREEWK(rc_->wk, st);
    }
    Analysed(const Analysed&) = delete;
    Analysed& operator=(const Analysed&) = delete;

    int status() const { return st_; }
    std::string codes() const {
        rc_->units[kCompletion].flush();
        return dir_.read(11);
    }
    /// Pile-top value k of group g in global axes.
    double top(int g, int k) const { return rc_->wk.PTCUR1(g, k); }
    /// Pile-top value k of group g in the pile's own axes.
    double top_local(int g, int k) const { return rc_->wk.PTCUR2(g, k); }
    /// Quantity q of group g at row r (head row 4).
    double node(int g, int r, int q) const { return rc_->wk.NDCUR(g, r, q); }

private:
    test::RunDir dir_;
    std::unique_ptr<RunContext> rc_ = std::make_unique<RunContext>();
    int st_ = 0;
};

/// Every occurrence of `from` replaced.
std::string replaced_all(std::string text, const std::string& from, const std::string& to) {
    std::size_t n = 0;
    for (std::size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size())) {
        text.replace(p, from.size(), to);
        ++n;
    }
    EXPECT_GT(n, 0u) << from;
    return text;
}

TEST(SoilMovementMirror, ThePlaneModelMirrorsWithItsMovement) {
    // Movement and lateral load both reversed: the same pile tops and
    // moments along the piles with the lateral ones reversed (the rows at
    // -0.75 and +0.75 m trade places), in soft clay and in sand, free and
    // fixed heads, the load against the movement and along it.  Where the
    // relative deflection was |y - |s||, the mirror of a movement along
    // +Y was the soil pulling the pile the wrong way, or not at all.
    // lateral load and movement (of 3 mm) along +Y
    const std::pair<double, double> loads[] = {{-80.0, 1.0}, {40.0, 1.0}, {-20.0, 4.0}, {120.0, 2.0}};
    for (bool sand : {false, true})
        for (const char* conn : {"1", "2"})
            for (const auto& lf : loads) {
                const double H = lf.first, f = lf.second;
                SCOPED_TRACE(std::string(sand ? "sand " : "soft clay ") + conn + " " +
                             std::to_string(H) + " " + std::to_string(f));
                auto model = [&](double sign) {
                    std::string t = fixture("softclay_against_2d.inp");
                    if (sand) t = edited(t, {kSandOnTop});
                    char load[64], entry[64];
                    std::snprintf(load, sizeof load, "400.0 %.1f 0.0", sign * H);
                    std::snprintf(entry, sizeof entry, "1 1 1 2 1 1 %.1f 0 0.0", sign * f);
                    t = edited(t, {{"400.0 -80.0 0.0", load},
                                   {"1 1 1 2 1 1 1.0 0 0.0", entry},
                                   kTight});
                    return replaced_all(t, "1 2 1 0 0 0 1\n", std::string(conn) + " 2 1 0 0 0 1\n");
                };
                const Analysed a(model(1.0)), m(model(-1.0));
                ASSERT_EQ(a.status(), 0);
                ASSERT_EQ(m.status(), 0);
                ASSERT_NE(a.codes().find("1 ANALYSIS COMPLETED"), std::string::npos) << a.codes();
                ASSERT_NE(m.codes().find("1 ANALYSIS COMPLETED"), std::string::npos) << m.codes();
                // X, Y, slope, FX, FY, moment of the pile top: the lateral
                // ones change sign
                const double sign[6] = {1, -1, -1, 1, -1, -1};
                for (int g : {1, 2}) {
                    for (int k = 1; k <= 6; ++k) {
                        const double v = a.top(g, k);
                        EXPECT_NEAR(m.top(3 - g, k), sign[k - 1] * v, 1e-9 * std::fabs(v))
                            << g << " " << k;
                    }
                    double mmax = 0;
                    for (int r = 4; r <= 64; ++r) mmax = std::max(mmax, std::fabs(a.node(g, r, 9)));
                    ASSERT_GT(mmax, 0.0);
                    for (int r = 4; r <= 64; ++r)
                        EXPECT_NEAR(m.node(3 - g, r, 9), -a.node(g, r, 9), 1e-9 * mmax) << g << " " << r;
                }
            }
}

TEST(SoilMovementTurn, TheGroupInSpaceTurnsWithItsMovement) {
    // The 2 x 2 group with its movement along +Y, +Z, -Y and -Z and the
    // load turned with it, pushed against the movement and across it: each
    // turn by a quarter maps the pile at (y, z) onto the one at (-z, y) and
    // turns its pile-top displacements and forces and its moments along
    // the pile with it.
    struct Turn {
        const char* fy;
        const char* fz;
    } turns[] = {{"1.0", "0.0"}, {"0.0", "1.0"}, {"-1.0", "0.0"}, {"0.0", "-1.0"}};
    const int onto[5] = {0, 3, 1, 4, 2};  // group g's place after a quarter turn
    for (bool across : {false, true}) {
        SCOPED_TRACE(across ? "across" : "against");
        std::vector<std::unique_ptr<Analysed>> runs;
        for (const Turn& t : turns) {
            const double cy = std::stod(t.fy), cz = std::stod(t.fz);
            // against: -80 kN along the movement; across: 80 kN a quarter on
            const double hy = across ? -80.0 * cz : -80.0 * cy;
            const double hz = across ? 80.0 * cy : -80.0 * cz;
            const LoadEdits e = load_and_movement(true, hy, hz, t.fy, t.fz);
            runs.push_back(std::make_unique<Analysed>(
                edited(fixture("softclay_against_3d.inp"), {e.load, e.movement, kTight})));
            ASSERT_EQ(runs.back()->status(), 0);
            ASSERT_NE(runs.back()->codes().find("1 ANALYSIS COMPLETED"), std::string::npos)
                << runs.back()->codes();
        }
        for (int q = 1; q < 4; ++q) {
            SCOPED_TRACE(q);
            const Analysed& a = *runs[q - 1];
            const Analysed& b = *runs[q];
            double scale[2] = {0, 0};  // largest displacement and force of a
            for (int g = 1; g <= 4; ++g)
                for (int k = 1; k <= 12; ++k)
                    scale[k > 6] = std::max(scale[k > 6], std::fabs(a.top(g, k)));
            for (int g = 1; g <= 4; ++g) {
                const int h = onto[g];
                // (X, Y, Z, RX, RY, RZ) turned: (X, -Z, Y, RX, -RZ, RY), and the forces
                for (int set : {0, 6}) {
                    const double tol = 1e-6 * scale[set / 6];
                    EXPECT_NEAR(b.top(h, set + 1), a.top(g, set + 1), tol) << g;
                    EXPECT_NEAR(b.top(h, set + 2), -a.top(g, set + 3), tol) << g;
                    EXPECT_NEAR(b.top(h, set + 3), a.top(g, set + 2), tol) << g;
                    EXPECT_NEAR(b.top(h, set + 4), a.top(g, set + 4), tol) << g;
                    EXPECT_NEAR(b.top(h, set + 5), -a.top(g, set + 6), tol) << g;
                    EXPECT_NEAR(b.top(h, set + 6), a.top(g, set + 5), tol) << g;
                }
                double mmax = 0;
                for (int r = 4; r <= 64; ++r) mmax = std::max(mmax, a.node(g, r, 11));
                for (int r = 4; r <= 64; ++r)
                    EXPECT_NEAR(b.node(h, r, 11), a.node(g, r, 11), 1e-6 * mmax) << g << " " << r;
            }
        }
    }
}

TEST(SoilMovementIterationLimit, TheCapDoesNotHangOnThePilesLimit) {
    // The group in space pushed against its movement, across it and
    // obliquely, and the plane model against a movement of either sign:
    // the same cap displacements whatever the iteration limit of the piles.
    // Where the relative deflection was taken by magnitudes, a pile that
    // met the limit in the plain iteration took another model of the soil.
    const Moved cases[] = {
        {3, "1.0", "0.0", -80.0, 0.0},
        {3, "1.0", "0.0", 0.0, 80.0},
        {3, "1.0", "0.0", -40.0, 69.282032},
        {3, "0.5", "0.0", -160.0, 0.0},
        {2, "1.0", "0.0", -80.0, 0.0},
        {2, "-1.0", "0.0", 80.0, 0.0},
        {2, "-0.5", "0.0", -20.0, 0.0},
    };
    for (const Moved& c : cases) {
        const bool space = c.dim == 3;
        SCOPED_TRACE(std::to_string(c.dim) + "D " + c.fy + " " + std::to_string(c.hy) + " " +
                     std::to_string(c.hz));
        const LoadEdits e = load_and_movement(space, c.hy, c.hz, c.fy, c.fz);
        const std::string base =
            fixture(space ? "softclay_against_3d.inp" : "softclay_against_2d.inp");
        double first[6] = {};
        for (int limit : {20, 100, 1000}) {
            SCOPED_TRACE(limit);
            const Analysed a(edited(base, {e.load, e.movement,
                                           {"0 0 0 1 0 100 100", "0 0 0 1 0 100 " +
                                                                     std::to_string(limit)}}));
            ASSERT_EQ(a.status(), 0);
            ASSERT_NE(a.codes().find("1 ANALYSIS COMPLETED"), std::string::npos) << a.codes();
            for (int k = 1; k <= (space ? 6 : 3); ++k) {
                if (limit == 20) first[k - 1] = a.top(1, k);
                EXPECT_EQ(a.top(1, k), first[k - 1]) << k;
            }
        }
    }
}

TEST(SoilMovementInputCurves, TheReactionAlongThePileIntegratesToItsHeadShear) {
    // One free-head pile on five input curves in a profile moving 12.7,
    // 5.08 and 0 mm at 0, 6.1 and 12.2 m, pushed along the movement in the
    // plane and obliquely to it in space.  Most nodes lie between two
    // curves; the third curve gives nothing up to 1.27 mm, more than the
    // relative deflection of the nodes just above it.  The reaction the
    // report prints along the pile (in the plane + where the pile lags
    // behind the soil, in space along the relative deflection) integrates,
    // by the trapezoidal rule over the increments of 0.2 m, to the pile's
    // lateral head force: within 1 % at the model's tolerances (the
    // reaction is that of the last evaluation of the soil, one solve behind
    // the deflection), within 1e-6 at tolerances far below the printed
    // digits.  Where the reaction between two curves was the lower
    // curve's, the columns came to 73.4 kN under 44.48 in the plane and
    // 66.2 and -31.2 kN under 40 and -20 in space.
    struct Model {
        const char* file;
        int dirs;
        int shear[2];  // pile-top lateral forces in pile axes (PTCUR2 slots)
        double sign;   // of the integral against the head force
    } models[] = {
        {"user_curves_profile_2d.inp", 1, {5, 0}, -1.0},
        {"user_curves_profile_3d.inp", 2, {8, 9}, 1.0},
    };
    const int head = 4, tip = 64;
    const double h = 0.2;
    for (const Model& m : models)
        for (bool tight : {false, true}) {
            SCOPED_TRACE(std::string(m.file) + (tight ? " tight" : ""));
            const std::string input = fixture(m.file);
            const Analysed a(tight ? edited(input, {kTight}) : input);
            ASSERT_EQ(a.status(), 0);
            ASSERT_NE(a.codes().find("1 ANALYSIS COMPLETED"), std::string::npos) << a.codes();
            for (int d = 0; d < m.dirs; ++d) {
                SCOPED_TRACE(d);
                double sum = 0.0;
                for (int r = head; r <= tip; ++r)
                    sum += (r == head || r == tip ? 0.5 : 1.0) * a.node(1, r, 15 + d);
                const double V = a.top_local(1, m.shear[d]);
                ASSERT_GT(std::fabs(V), 10.0);
                EXPECT_NEAR(m.sign * h * sum, V, (tight ? 1e-6 : 1e-2) * std::fabs(V));
            }
        }
}

TEST(SoilMovementHeldCap, APileHeldWhereTheSoilMovesWithItCarriesNothingAcross) {
    // One fixed-head pile at the origin, the soil moving 0.01 m along Y and
    // Z all along it, the cap prescribed at 0.01 m along X, Y and Z and held
    // from turning: the pile stands with the soil, its top carrying no
    // lateral force and no moment.  The soil movements come on over the
    // first ten iterations of a step while the held cap stands still, and
    // its states once passed for a cycle: the step closed at nine tenths
    // of the movement with 5.7 kN across the top (7.3 kN at increments of
    // 0.5).
    const std::string held = edited(
        fixture("softclay_against_3d.inp"),
        {{"0 0 0 0 0 0 0 0\n2 10 1.0", "0 0 0 0 0 0 0 1\n2 10 1.0"},
         {"400.0 -80.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n0\n0\n0\n0 0 0 0 0 0 0 0\n1\n1 1 1 4 1 1 1.0 0 0.0",
          "0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n0\n0\n0 0 0 0 0 0\n0.01 0 0.01 0 0 0\n0.01 0 0 0 0 0\n"
          "0 0 0\n0\n0 0 0 0 0 0 0 0\n1\n1 0 1 1 1 1 1.0 1 1.0"},
         {"1\n2\n1.0 0.003\n5.0 0.0", "1\n2\n0.0 0.01\n30.0 0.01"},
         {"* PILE GROUPS\n4\n1 1 1", "* PILE GROUPS\n1\n2 2 1"},
         {"1 1 1 0 0 0 0 0 1 1\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 -0.75 0.75 0.0 90.0 0.0 1.0\n"
          "1 1 1 0 0 0 0 0 1 1\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 0.75 -0.75 0.0 90.0 0.0 1.0\n"
          "1 1 1 0 0 0 0 0 1 1\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 0.75 0.75 0.0 90.0 0.0 1.0\n",
          ""},
         {"0.0 -0.75 -0.75 0.0 90.0 0.0 1.0", "0.0 0.0 0.0 0.0 90.0 0.0 1.0"}});
    for (const char* increment : {"0.5", "1.0"}) {
        SCOPED_TRACE(increment);
        const Analysed a(edited(held, {{"1.0E-5 1.0E-5 1.0 0.1",
                                        std::string("1.0E-5 1.0E-5 ") + increment + " 0.1"}}));
        ASSERT_EQ(a.status(), 0);
        ASSERT_NE(a.codes().find("1 ANALYSIS COMPLETED"), std::string::npos) << a.codes();
        EXPECT_NEAR(a.top(1, 2), 0.01, 1e-12);
        EXPECT_NEAR(a.top(1, 3), 0.01, 1e-12);
        for (int k : {8, 9, 11, 12}) EXPECT_LT(std::fabs(a.top(1, k)), 1e-5) << k;
    }
}

}  // namespace
}  // namespace tolve
