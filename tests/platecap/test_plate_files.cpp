// The plate of a flexible cap as the run builds it: the axes between plate
// and pile group, the mesh over the cap, the torque carried by tangential
// forces, the exported model (byte for byte against reference files
// written with the same FORMATs), the plate model's file list and the plate
// model data file of an analysis (read back, statically equivalent to the
// analysis' load).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "io/listread.h"
#include "pile/pile_fixture.h"
#include "platecap/capinput.h"
#include "platecap/capmesh.h"
#include "platecap/element.h"
#include "platecap/platefiles.h"
#include "support/rundir.h"

namespace tolve {
namespace {

constexpr double kPi = 3.141592653589793;

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::size_t p = 0;
    while (p < text.size()) {
        std::size_t e = text.find('\n', p);
        if (e == std::string::npos) e = text.size();
        out.push_back(text.substr(p, e - p));
        p = e + 1;
    }
    return out;
}

// ------------------------------------------------------------------- axes

TEST(PlateAxes, PlateVectorsAsGroupVectors) {
    // Plate: UX, UY, UZ, ROTX = dw/dx, ROTY = dw/dy, ROTZ; group: X (down
    // the piles), Y, Z, rotations about X, Y, Z.
    struct Row {
        const char* name;
        double x[6], y[6];
    };
    const double t = 0.003;
    const Row rows[] = {
        {"normal displacement", {0, 0, 0.01, 0, 0, 0}, {-0.01, 0, 0, 0, 0, 0}},
        {"along the plate's x", {0.02, 0, 0, 0, 0, 0}, {0, 0, 0.02, 0, 0, 0}},
        {"along the plate's y", {0, 0.03, 0, 0, 0, 0}, {0, 0.03, 0, 0, 0, 0}},
        {"drilling rotation", {0, 0, 0, 0, 0, 0.001}, {0, 0, 0, -0.001, 0, 0}},
        {"slope along x", {0, 0, 0, -t, 0, 0}, {0, 0, 0, 0, t, 0}},
        {"slope along y", {0, 0, 0, 0, t, 0}, {0, 0, 0, 0, 0, t}},
        {"all at once", {1, 2, 3, 4, 5, 6}, {-3, 2, 1, -6, -4, 5}},
    };
    for (const Row& r : rows) {
        double y[6];
        plate_to_group(r.x, y);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(y[i], r.y[i]) << r.name << " " << i;
    }
}

TEST(PlateAxes, RigidRotationsOfTheGroupAreSlopesOfThePlate) {
    // A small rigid rotation of the group about Y moves a point of the cap
    // plane (X = 0) by X = thY * Z; about Z by X = -thZ * Y.  On the plate
    // (x = Z, y = Y, w = -X) that is w = -thY x and w = thZ y: the slopes
    // the plate reports must turn back into the same rotations.
    const double thY = 2e-4, thZ = -5e-4;
    auto w = [&](double x, double y) { return -(thY * x) - (-thZ * y); };
    const double h = 1.0;
    const double x[6] = {0, 0, w(0, 0), (w(h, 0) - w(-h, 0)) / (2 * h),
                         (w(0, h) - w(0, -h)) / (2 * h), 0};
    double y[6];
    plate_to_group(x, y);
    EXPECT_DOUBLE_EQ(y[4], thY);
    EXPECT_DOUBLE_EQ(y[5], thZ);
}

TEST(PlateAxes, ForcesAndStiffnessTurnWithTheSameMatrix) {
    // Work is the same in both axes: x . (A F) = (Aᵀx) . F, and a group
    // stiffness S acts on the plate as A S Aᵀ: xᵀ(A S Aᵀ)x' = (Aᵀx)ᵀ S (Aᵀx').
    double A[36], AT[36];
    PLATEAXES(A);
    PLATEAXEST(AT);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            double s = 0.0;
            for (int k = 0; k < 6; ++k) s += A[6 * k + i] * AT[6 * j + k];
            EXPECT_EQ(s, i == j ? 1.0 : 0.0);
        }
    const double F[6] = {7, -3, 2, 11, -5, 13};
    const double x[6] = {0.5, -1.5, 2.5, 0.25, -0.75, 1.25};
    const double x2[6] = {-2, 1, 3, -0.5, 0.125, 4};
    double G[6], y[6], y2[6];
    group_to_plate(F, G);
    plate_to_group(x, y);
    plate_to_group(x2, y2);
    double lhs = 0, rhs = 0;
    for (int i = 0; i < 6; ++i) {
        lhs += x[i] * G[i];
        rhs += y[i] * F[i];
    }
    EXPECT_DOUBLE_EQ(lhs, rhs);
    double S[36], T[36], P[36];
    for (int k = 0; k < 36; ++k) S[k] = std::sin(1.0 + k) * (k % 7 + 1);  // not symmetric
    group_matrix_to_plate(S, T, P);
    double a = 0, b = 0;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            a += x[i] * P[6 * j + i] * x2[j];
            b += y[i] * S[6 * j + i] * y2[j];
        }
    EXPECT_NEAR(a, b, 1e-12 * std::fabs(b));
    // T = A S
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            double s = 0.0;
            for (int k = 0; k < 6; ++k) s += A[6 * k + i] * S[6 * j + k];
            EXPECT_EQ(T[6 * j + i], s);
        }
}

// ------------------------------------------------------------------- mesh

TEST(CapMeshes, TheCapCoveredCounterClockwise) {
    struct Row {
        int nx, ny;
        double L, W, offy, offz;
    };
    const Row rows[] = {{1, 1, 4, 3, 0, 0}, {2, 1, 12, 10, 0.5, -0.25}, {3, 2, 9, 6, 1, 2},
                        {5, 4, 120, 96, 0, 0}};
    for (const Row& r : rows) {
        CapMesh m;
        CAPMESH(r.nx, r.ny, r.L, r.W, r.offy, r.offz, m);
        SCOPED_TRACE(std::to_string(r.nx) + " x " + std::to_string(r.ny));
        EXPECT_EQ(m.NELEM, r.nx * r.ny);
        EXPECT_EQ(m.NPOIN, (2 * r.nx + 1) * (r.ny + 1) + (r.nx + 1) * r.ny);
        std::vector<int> uses(static_cast<std::size_t>(m.NPOIN) + 1, 0);
        double area = 0.0;
        for (int e = 1; e <= m.NELEM; ++e) {
            // corners in plan (x = Z, y = Y): counter-clockwise, one cell each
            double a = 0.0;
            for (int k = 1; k <= 4; ++k) {
                const int p = m.node(e, k), q = m.node(e, k % 4 + 1);
                a += m.z(p) * m.y(q) - m.z(q) * m.y(p);
                // mid-side node k + 4 halves side k
                const int s = m.node(e, k + 4);
                EXPECT_NEAR(m.y(s), 0.5 * (m.y(p) + m.y(q)), 1e-12 * r.L);
                EXPECT_NEAR(m.z(s), 0.5 * (m.z(p) + m.z(q)), 1e-12 * r.W);
            }
            a *= 0.5;
            EXPECT_NEAR(a, (r.L / r.nx) * (r.W / r.ny), 1e-9 * r.L * r.W) << e;
            area += a;
            for (int k = 1; k <= 8; ++k) ++uses[static_cast<std::size_t>(m.node(e, k))];
        }
        EXPECT_NEAR(area, r.L * r.W, 1e-9 * r.L * r.W);
        for (int n = 1; n <= m.NPOIN; ++n) {
            EXPECT_GE(uses[static_cast<std::size_t>(n)], 1) << n;
            EXPECT_GE(m.y(n), r.offy - r.L / 2 - 1e-12);
            EXPECT_LE(m.y(n), r.offy + r.L / 2 + 1e-12);
            EXPECT_GE(m.z(n), -r.W / 2 - r.offz - 1e-12);
            EXPECT_LE(m.z(n), r.W / 2 - r.offz + 1e-12);
        }
    }
    // the element records of the 1 x 1 and 2 x 1 meshes
    CapMesh m;
    CAPMESH(1, 1, 4, 3, 0, 0, m);
    EXPECT_EQ(m.EL, (std::vector<int>{1, 3, 8, 6, 2, 5, 7, 4}));
    EXPECT_EQ(m.Y, (std::vector<double>{-2, 0, 2, -2, 2, -2, 0, 2}));
    EXPECT_EQ(m.Z, (std::vector<double>{1.5, 1.5, 1.5, 0, 0, -1.5, -1.5, -1.5}));
    CAPMESH(2, 1, 4, 3, 0, 0, m);
    EXPECT_EQ(m.NPOIN, 13);
    EXPECT_EQ(std::vector<int>(m.EL.begin() + 8, m.EL.end()),
              (std::vector<int>{3, 5, 13, 11, 4, 8, 12, 7}));
}

TEST(CapMeshes, EightForcesCarryTheTorque) {
    struct Row {
        double P4, L, W, T, a;
    };
    // the radius is the smallest of the thickness and the half sizes
    const Row rows[] = {{5000, 12, 10, 2, 2}, {-3.5e6, 120, 96, 60, 48}, {1.0, 4, 3, 2, 1.5},
                        {7e4, 10, 30, 40, 5}};
    for (const Row& r : rows) {
        const double a = torque_radius(r.L, r.W, r.T);
        EXPECT_EQ(a, r.a);
        TorquePoint t[8];
        TORQPTS(r.P4, a, t);
        double M = 0, FY = 0, FZ = 0;
        for (const TorquePoint& q : t) {
            M += q.Y * q.FZ - q.Z * q.FY;
            FY += q.FY;
            FZ += q.FZ;
            EXPECT_NEAR(std::hypot(q.Y, q.Z), a, 1e-15 * a);
            EXPECT_NEAR(std::hypot(q.FY, q.FZ), std::fabs(r.P4) / (8 * a), 1e-15 * std::fabs(r.P4) / a);
            EXPECT_LE(std::fabs(q.Y), r.L / 2);
            EXPECT_LE(std::fabs(q.Z), r.W / 2);
        }
        EXPECT_NEAR(M, r.P4, 1e-14 * std::fabs(r.P4));
        EXPECT_NEAR(FY, 0.0, 1e-14 * std::fabs(r.P4) / a);
        EXPECT_NEAR(FZ, 0.0, 1e-14 * std::fabs(r.P4) / a);
    }
}

// ----------------------------------------------------------------- files

/// A run context with a flexible cap of 12 by 10 (width as read) by 2,
/// offset in plan, two piles, the current case's stepping values, and the
/// run files in a scratch directory with content of their own.
struct PlateRun {
    test::RunDir dir{"plate"};
    std::unique_ptr<RunContext> rc = test::pile_context();

    PlateRun(int nx, int ny) {
        RunContext& r = *rc;
        r.workdir = dir.dir().string();
        for (int rec = 5; rec <= FileNames::kCount; ++rec) {
            r.files.rec[rec] = dir.path(rec).string();
            dir.write(rec, "RECORD " + std::to_string(rec) + "\n");
        }
        for (int u : {10, 14, 16, 17, 18, 19, 32}) r.units[u].open_memory();
        InputData& d = r.inp;
        d.c.IDIM = 3;
        d.c.IEMBED = 2;
        d.CAPLY = 12.0;
        d.CAPWZR = 10.0;
        d.CAPWZ = std::sqrt(244.0);  // what the echo leaves: the plan diagonal
        d.CAPTX = 2.0;
        d.FCPOS1 = 0.5;
        d.FCPOS2 = -0.25;
        d.FCNEL1 = nx;
        d.FCNEL2 = ny;
        d.FCMAT1 = 3.6e6;
        d.FCMAT2 = 0.2;
        d.NGRP = 2;
        d.TITLE1 = "PLATE FILES TEST";
        CaseRecord& cc = r.ctl.cc;
        cc.DTFAC = 0.25;
        cc.DTFMIN = 0.01;
        cc.MAXITF = 100;
        cc.TOLCAP = 1.0e-5;
        WorkArrays& wk = r.wk;
        const double x[2] = {0.0, 0.5}, y[2] = {-3.0, 3.0}, z[2] = {2.5, -2.5};
        const double alpha[2] = {0.0, kPi / 2.0}, beta[2] = {kPi / 2.0, 80.54 * kPi / 180.0};
        const int conn[2] = {2, 1};
        for (int p = 1; p <= 2; ++p) {
            wk.GXCOR(p) = x[p - 1];
            wk.GYCOR(p) = y[p - 1];
            wk.GZCOR(p) = z[p - 1];
            wk.GALPHA(p) = alpha[p - 1];
            wk.GBETA(p) = beta[p - 1];
            wk.GCONN(p) = conn[p - 1];
        }
    }
    std::string file(const char* name) const { return test::slurp(dir.dir() / name); }
    std::string ref(const std::string& name) const {
        return test::slurp(std::string(TOLVE_SOURCE_DIR) + "/tests/platecap/data/" + name);
    }
};

TEST(PlateExport, FilesByteForByte) {
    struct Row {
        int nx, ny;
        double P4;
        const char* stem;
    };
    const Row rows[] = {{1, 1, 5000.0, "femwrite_1x1"}, {2, 1, 0.0, "femwrite_2x1"}};
    for (const Row& r : rows) {
        PlateRun run(r.nx, r.ny);
        const double P[6] = {1000.0, 200.0, -300.0, r.P4, 400.0, -600.0};
        int st = 0;
        FEMWRITE(*run.rc, P, st);
        EXPECT_EQ(st, 0);
        EXPECT_EQ(run.file(kPlateExportData), run.ref(std::string(r.stem) + ".dat")) << r.stem;
        EXPECT_EQ(run.file(kPlateExportKeys), run.ref(std::string(r.stem) + ".key")) << r.stem;
        // no run file and no run unit is touched
        for (int rec = 5; rec <= FileNames::kCount; ++rec)
            EXPECT_EQ(run.dir.read(rec), "RECORD " + std::to_string(rec) + "\n") << rec;
        for (int u : {10, 14, 16, 17, 18, 19, 32}) EXPECT_TRUE(run.rc->units[u].memory_bytes().empty()) << u;
        EXPECT_TRUE(run.rc->units[kSummary].is_open());
        EXPECT_TRUE(run.rc->units[kCompletion].is_open());
    }
}

TEST(PlateExport, TorqueSmallerThanTheFloorIsDropped) {
    for (double p4 : {1.0e-10, -1.0e-10, 0.0}) {
        PlateRun run(1, 1);
        const double P[6] = {1.0, 0.0, 0.0, p4, 0.0, 0.0};
        int st = 0;
        FEMWRITE(*run.rc, P, st);
        const std::vector<std::string> d = lines_of(run.file(kPlateExportData));
        ASSERT_GE(d.size(), 2u);
        EXPECT_EQ(d[1].substr(80, 8), "       1") << p4;  // NCLOD
        EXPECT_EQ(d[13].substr(78, 13), "  0.00000E+00") << p4;  // MX of the origin record
    }
}

TEST(PlateExport, AFileThatCannotBeWrittenEndsTheRun) {
    PlateRun run(1, 1);
    std::filesystem::create_directory(run.dir.dir() / kPlateExportKeys);  // a directory in its place
    const double P[6] = {1.0, 0, 0, 0, 0, 0};
    int st = 0;
    FEMWRITE(*run.rc, P, st);
    EXPECT_EQ(st, 43);
    const std::string log(run.rc->units[kLog].memory_bytes());
    EXPECT_NE(log.find("     CANNOT WRITE THE PLATE MODEL FILE:\n     " +
                       (run.dir.dir() / kPlateExportKeys).string()),
              std::string::npos)
        << log;
}

TEST(PlateFileList, FiveWholePaths) {
    PlateRun run(1, 1);
    RunContext& r = *run.rc;
    const std::string deep(90, 'd');
    r.files.rec[6] = "/some/where/" + deep + "/echo.out";  // longer than 75 characters
    r.files.rec[9] = "plot.out";
    for (int mode : {1, 2}) {
        r.inp.c.IEMBED = mode;
        std::string P5, P9;
        ASSERT_EQ(TSLABDAT(r, P5, P9), 0);
        EXPECT_EQ(P5, (run.dir.dir() / (mode == 2 ? kPlateExportData : kPlateModelFile)).string());
        EXPECT_EQ(P9, (run.dir.dir() / kPlateExportKeys).string());
        const std::vector<std::string> l = lines_of(run.file(kPlateFileList));
        ASSERT_EQ(l.size(), 5u);
        auto pad = [](std::string s) {
            if (s.size() < 75) s.resize(75, ' ');
            return s;
        };
        EXPECT_EQ(l[0], pad("plot.out"));
        EXPECT_EQ(l[1], pad(P5));
        EXPECT_EQ(l[2], r.files(6));
        EXPECT_EQ(l[3], pad(r.files(7)));
        EXPECT_EQ(l[4], pad(r.files(8)));
    }
}

TEST(PlateModelData, ReadsBackAsTheAnalysisLoad) {
    // The plate model data file of an analysis, read back in its own
    // layout: the counts, the stepping values of the case, the mesh in plan
    // (x = Z, y = Y), the material, the loads in plate axes, the pile heads;
    // the loads turned back to group axes have the analysis' resultant at
    // the origin.
    PlateRun run(3, 2);
    RunContext& r = *run.rc;
    r.inp.c.IEMBED = 1;
    const double P[6] = {1.0e6 / 3.0, -2.5e4, 1.0e4 / 7.0, 3.0e5, -4.0e5 / 9.0, 6.0e5};
    const std::string path = plate_path(r, kPlateModelFile);
    ASSERT_EQ(PLATEDAT(r, P, path), 0);

    io::Unit u;
    ASSERT_EQ(u.open(path), 0);
    std::string title;
    ASSERT_EQ(u.read_text(title, 72), 0);
    EXPECT_EQ(title.substr(0, 34), "FLEXIBLE PILE CAP PLATE FILES TEST");
    // one READ per record
    auto read = [&u](auto&... v) {
        io::ListRead rd(u);
        (rd(v), ...);
        return rd.finish();
    };
    int cnt[16];
    {
        io::ListRead rd(u);
        for (int& c : cnt) rd(c);
        ASSERT_EQ(rd.finish(), 0);
    }
    double dt, tini, tend, dtmin, tol;
    int maxit;
    ASSERT_EQ(read(dt, tini, tend, dtmin, maxit, tol), 0);
    CapMesh m;
    CAPMESH(3, 2, 12.0, 10.0, 0.5, -0.25, m);
    const int want[16] = {m.NPOIN, m.NELEM, 1, 8, 2, 0, 0, 0, 0, 0, 9, 0, 0, 0, 2, 1};
    for (int k = 0; k < 16; ++k) EXPECT_EQ(cnt[k], want[k]) << k;
    EXPECT_EQ(dt, 0.25);
    EXPECT_EQ(tini, 0.0);
    EXPECT_EQ(tend, 1.0);
    EXPECT_EQ(dtmin, 0.01);
    EXPECT_EQ(maxit, 100);
    EXPECT_EQ(tol, 1.0e-5);
    for (int e = 1; e <= m.NELEM; ++e) {
        int v[11];
        io::ListRead rd(u);
        for (int& x : v) rd(x);
        ASSERT_EQ(rd.finish(), 0);
        EXPECT_EQ(v[0], e);
        EXPECT_EQ(v[2], 1);
        for (int k = 1; k <= 8; ++k) EXPECT_EQ(v[2 + k], m.node(e, k));
    }
    for (int n = 1; n <= m.NPOIN; ++n) {
        int i, label;
        double x, y;
        ASSERT_EQ(read(i, label, x, y), 0);
        EXPECT_EQ(i, n);
        EXPECT_EQ(x, m.z(n));  // full precision
        EXPECT_EQ(y, m.y(n));
    }
    int mat;
    double E, nu, T;
    ASSERT_EQ(read(mat, E, nu, T), 0);
    EXPECT_EQ(mat, 1);
    EXPECT_EQ(E, 3.6e6);
    EXPECT_EQ(nu, 0.2);
    EXPECT_EQ(T, 2.0);
    double R[6] = {};  // resultant in group axes at the origin
    for (int k = 0; k < 9; ++k) {
        double x, y, g[6], F[6];
        ASSERT_EQ(read(x, y, g[0], g[1], g[2], g[3], g[4], g[5]), 0);
        // back to group axes: G = A F, so F = Aᵀ G
        plate_to_group(g, F);
        const double Y = y, Z = x;
        R[0] += F[0];
        R[1] += F[1];
        R[2] += F[2];
        R[3] += F[3] + Y * F[2] - Z * F[1];
        R[4] += F[4] + Z * F[0];
        R[5] += F[5] - Y * F[0];
        if (k == 0) {
            EXPECT_TRUE(x == 0.0 && y == 0.0);
        }
    }
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(R[i], P[i], 1e-12 * std::fabs(P[i])) << i;
    for (int p = 1; p <= 2; ++p) {
        double x, y;
        ASSERT_EQ(read(x, y), 0);
        EXPECT_EQ(x, r.wk.GZCOR(p));
        EXPECT_EQ(y, r.wk.GYCOR(p));
    }
    std::string rest;
    EXPECT_EQ(u.read_line(rest), io::kEof);
}

TEST(PlateModelData, ReadsBackThroughTheModelInput) {
    // The plate model data file of an analysis, read as the plate model
    // reads it (its three leading records, then the model input with its
    // checks): no diagnosis, and the values stored are those written, to
    // the last bit; every load and pile head is found in an element whose
    // shape functions place it back where it was written.
    PlateRun run(3, 2);
    RunContext& r = *run.rc;
    r.inp.c.IEMBED = 1;
    const double P[6] = {1.0e6 / 3.0, -2.5e4, 1.0e4 / 7.0, 3.0e5, -4.0e5 / 9.0, 6.0e5};
    std::string P5, P9;
    ASSERT_EQ(TSLABDAT(r, P5, P9), 0);
    ASSERT_EQ(PLATEDAT(r, P, P5), 0);

    io::Units& U = r.units;
    for (int u : {kPlateOut, kPlateLog}) U[u].open_memory();
    ASSERT_EQ(U.open(kPlateData, P5), 0);
    PlateState& ps = r.plate;
    PlateControl& c = ps.c;
    std::string title;
    ASSERT_EQ(U[kPlateData].read_text(title, 72), 0);
    {
        io::ListRead rd(U[kPlateData]);
        rd(c.NPOIN)(c.NELEM)(c.NMATS)(c.NNODE)(c.NGAUS)(c.NVFIX)(c.NNLOD)(c.NNSTI)(c.NDLOD)(c.NDSTI)(c.NCLOD)(
            c.NCSTI)(c.NELOD)(c.NESTI)(c.NCTSTI)(c.KCOUP);
        ASSERT_EQ(rd.finish(), 0);
        io::ListRead rt(U[kPlateData]);
        rt(c.DT)(c.TINI)(c.TEND)(c.DTMIN)(c.MAXITER)(c.CNVTOL);
        ASSERT_EQ(rt.finish(), 0);
    }
    c.set_sizes();
    ASSERT_EQ(ps.w.allocate(c), 0);
    int st = 0;
    CAPINPUT(r, st);
    const std::string listing(U[kPlateOut].memory_bytes());
    EXPECT_EQ(st, 0) << listing;
    EXPECT_EQ(listing.find("DIAGNOSIS"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("ERROR"), std::string::npos) << listing;
    std::string rest;
    EXPECT_EQ(U[kPlateData].read_line(rest), io::kEof);

    // control values: counts, coupling, stepping of the case
    CapMesh m;
    CAPMESH(3, 2, 12.0, 10.0, 0.5, -0.25, m);
    const PlateWork& w = ps.w;
    EXPECT_EQ(c.NPOIN, m.NPOIN);
    EXPECT_EQ(c.NELEM, m.NELEM);
    EXPECT_EQ(c.NNODE, 8);
    EXPECT_EQ(c.NGAUS, 2);
    EXPECT_EQ(c.NVFIX, 0);
    EXPECT_EQ(c.NCLOD, 9);
    EXPECT_EQ(c.NCTSTI, 2);
    EXPECT_EQ(c.KCOUP, 1);
    EXPECT_EQ(c.DT, 0.25);
    EXPECT_EQ(c.TINI, 0.0);
    EXPECT_EQ(c.TEND, 1.0);
    EXPECT_EQ(c.DTMIN, 0.01);
    EXPECT_EQ(c.MAXITER, 100);
    EXPECT_EQ(c.CNVTOL, 1.0e-5);
    // mesh, material
    for (int e = 1; e <= m.NELEM; ++e) {
        EXPECT_EQ(w.ELMAT(e), 1);
        for (int k = 1; k <= 8; ++k) EXPECT_EQ(w.ELNOD(k, e), m.node(e, k)) << e << " " << k;
    }
    for (int n = 1; n <= m.NPOIN; ++n) {
        EXPECT_EQ(w.XYNOD(1, n), m.z(n)) << n;
        EXPECT_EQ(w.XYNOD(2, n), m.y(n)) << n;
    }
    EXPECT_EQ(w.MATPR(1, 1), 3.6e6);
    EXPECT_EQ(w.MATPR(2, 1), 0.2);
    EXPECT_EQ(w.MATPR(3, 1), 2.0);

    // where a located point lies in plan, from its element and natural
    // coordinates
    auto plan = [&](int e, double xi, double eta, double& x, double& y) {
        SHAPEF(ps.ew, xi, eta, 8);
        x = y = 0.0;
        for (int k = 1; k <= 8; ++k) {
            x += ps.ew.SHPV(k) * w.XYNOD(1, w.ELNOD(k, e));
            y += ps.ew.SHPV(k) * w.XYNOD(2, w.ELNOD(k, e));
        }
    };
    // loads: the analysis' load at the origin without its torque, then the
    // eight tangential forces of the torque, all in plate axes
    struct Point {
        double Y, Z, F[6];
    };
    std::vector<Point> loads = {{0.0, 0.0, {P[0], P[1], P[2], 0.0, P[4], P[5]}}};
    TorquePoint t[8];
    TORQPTS(P[3], torque_radius(12.0, 10.0, 2.0), t);
    for (const TorquePoint& q : t) loads.push_back({q.Y, q.Z, {0.0, q.FY, q.FZ, 0.0, 0.0, 0.0}});
    for (int k = 1; k <= 9; ++k) {
        const Point& l = loads[static_cast<std::size_t>(k - 1)];
        double G[6];
        group_to_plate(l.F, G);
        for (int d = 1; d <= 6; ++d) EXPECT_EQ(w.CLVAL(d, k), G[d - 1]) << k << " " << d;
        ASSERT_GE(w.CLELM(k), 1) << k;
        double x, y;
        plan(w.CLELM(k), w.CLPNT(1, k), w.CLPNT(2, k), x, y);
        EXPECT_NEAR(x, l.Z, 1e-12) << k;
        EXPECT_NEAR(y, l.Y, 1e-12) << k;
    }
    // coupling points: every pile head
    for (int p = 1; p <= 2; ++p) {
        ASSERT_GE(w.PHELM(p), 1) << p;
        double x, y;
        plan(w.PHELM(p), w.PHPNT(1, p), w.PHPNT(2, p), x, y);
        EXPECT_NEAR(x, r.wk.GZCOR(p), 1e-12) << p;
        EXPECT_NEAR(y, r.wk.GYCOR(p), 1e-12) << p;
    }
    ps.w.release();
    for (int u : {kPlateData, kPlateOut, kPlateLog}) U.close(u);
}

}  // namespace
}  // namespace tolve
