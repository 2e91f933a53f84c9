#include "platecap/platefiles.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <vector>

#include "core/numeric.h"
#include "frame/files.h"
#include "io/format.h"

namespace tolve {

namespace {

/// The nine values of a point load: point X, Y, Z, forces, moments.
struct Load9 {
    double v[9];
};

/// The analysis' load as point loads in global axes: the load at the origin
/// without its torque, then, when the torque is not negligible, the eight
/// tangential forces that carry it.
std::vector<Load9> origin_loads(const RunContext& rc, const double* P) {
    std::vector<Load9> out;
    out.push_back({{0.0, 0.0, 0.0, P[0], P[1], P[2], 0.0, P[4], P[5]}});
    if (std::fabs(P[3]) > sp(1e-10f)) {
        const double W = rc.inp.CAPWZR, L = rc.inp.CAPLY, T = rc.inp.CAPTX;
        TorquePoint t[8];
        TORQPTS(P[3], torque_radius(L, W, T), t);
        for (const TorquePoint& q : t) out.push_back({{0.0, q.Y, q.Z, 0.0, q.FY, q.FZ, 0.0, 0.0, 0.0}});
    }
    return out;
}

/// The nine values of pile p's head record: head X, Y, Z, the unit vector
/// along its axis in global axes (the axis the analysis turns the pile by;
/// a component below 1.0E-10 written as 0), three copies of its rotation
/// flag.
Load9 pile_head(const RunContext& rc, int p) {
    const WorkArrays& wk = rc.wk;
    auto small0 = [](double v) { return std::fabs(v) < sp(1e-10f) ? 0.0 : v; };
    const Vec3 a = wk.space_rotation(p).axis();
    const double r = wk.head_z(p) == HeadConnection::Free ? 0.0 : 1.0;
    return {{wk.GXCOR(p), wk.GYCOR(p), wk.GZCOR(p), small0(a.x), small0(a.y), small0(a.z), r, r, r}};
}

/// Writes a record of the nine values with a FORMAT.
void write9(io::Unit& u, const io::Format& F, const Load9& l) {
    const double* v = l.v;
    u.write(F, {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]});
}

/// What both forms of the plate model's data file are written from: the
/// mesh, the load as point loads and the count of pile heads.
struct PlateModel {
    CapMesh m;
    std::vector<Load9> loads;
    int ngrp;

    PlateModel(const RunContext& rc, const double* P) : loads(origin_loads(rc, P)), ngrp(rc.inp.NGRP) {
        cap_plate_mesh(rc, m);
    }
    /// The counts record: NPOIN NELEM NMATS NNODE NGAUS NVFIX NNLOD NNSTI
    /// NDLOD NDSTI NCLOD NCSTI NELOD NESTI NCTSTI KCOUP.
    std::array<io::Item, 16> counts() const {
        const int nclod = static_cast<int>(loads.size());
        return {m.NPOIN, m.NELEM, 1, 8, 2, 0, 0, 0, 0, 0, nclod, 0, 0, 0, ngrp, 1};
    }
};

/// The time-stepping record: DT TINI TEND DTMIN MAXITER CNVTOL.
std::array<io::Item, 6> time_steps(const CaseRecord& cc) {
    return {cc.DTFAC, 0.0, 1.0, cc.DTFMIN, cc.MAXITF, cc.TOLCAP};
}

}  // namespace

std::string plate_path(const RunContext& rc, const char* name) {
    if (rc.workdir.empty()) return name;
    return (std::filesystem::path(rc.workdir) / name).string();
}

void cap_plate_mesh(const RunContext& rc, CapMesh& m) {
    const InputData& d = rc.inp;
    CAPMESH(d.FCNEL1, d.FCNEL2, d.CAPLY, d.CAPWZR, d.FCPOS1, d.FCPOS2, m);
}

void plate_file_error(RunContext& rc, const std::string& path, int& IRSTAT) {
    static const io::Format F("(5X,'**** FATAL ERROR ****',/,5X,"
                              "'CANNOT WRITE THE PLATE MODEL FILE:',/,5X,A)");
    rc.units[kLog].write(F, {path});
    if (IRSTAT == 0) IRSTAT = kStatusRunFile;
}

int TSLABDAT(RunContext& rc, std::string& P5, std::string& P9) {
    const bool exporting = rc.inp.c.plate_files_only();
    P5 = plate_path(rc, exporting ? kPlateExportData : kPlateModelFile);
    P9 = plate_path(rc, kPlateExportKeys);
    io::Unit u;
    const std::string list = plate_path(rc, kPlateFileList);
    if (u.open(list) != 0) return 1;
    static const io::Format F("(A)");
    const std::string* lines[] = {&rc.files(kRecPlotOut), &P5, &rc.files(kRecEcho), &rc.files(kRecResults), &rc.files(kRecSummary)};
    for (const std::string* p : lines) {
        std::string line = *p;
        if (line.size() < 75) line.resize(75, ' ');
        u.write(F, {line});
    }
    const int err = u.close();  // (a write that fails only at the close counts too)
    return err;
}

int PLATEDAT(RunContext& rc, const double* P, const std::string& path) {
    const InputData& d = rc.inp;
    const PlateModel pm(rc, P);
    const CapMesh& m = pm.m;

    io::Unit u;
    if (u.open(path) != 0) return 1;

    // title (read as its first 72 characters)
    std::string title = "FLEXIBLE PILE CAP " + d.TITLE1;
    while (!title.empty() && title.back() == ' ') title.pop_back();
    if (title.size() > 72) title.resize(72);
    u.put(title);
    u.end_record();
    u.list(pm.counts());
    u.list(time_steps(rc.ctl.cc));
    for (int e = 1; e <= m.NELEM; ++e)
        u.list({e, e, 1, m.node(e, 1), m.node(e, 2), m.node(e, 3), m.node(e, 4), m.node(e, 5),
                m.node(e, 6), m.node(e, 7), m.node(e, 8)});
    // nodes in plan: x = Z, y = Y
    for (int n = 1; n <= m.NPOIN; ++n) u.list({n, n, m.z(n), m.y(n)});
    u.list({1, d.FCMAT1, d.FCMAT2, d.CAPTX});
    for (const Load9& l : pm.loads) {
        double F[6] = {l.v[3], l.v[4], l.v[5], l.v[6], l.v[7], l.v[8]}, G[6];
        group_to_plate(F, G);
        u.list({l.v[2], l.v[1], G[0], G[1], G[2], G[3], G[4], G[5]});
    }
    for (int p = 1; p <= pm.ngrp; ++p) u.list({rc.wk.GZCOR(p), rc.wk.GYCOR(p)});
    const int err = u.close();  // (a write that fails only at the close counts too)
    return err;
}

void FEMWRITE(RunContext& rc, const double* P, int& IRSTAT) {
    static const io::Format I20("(20I8)");
    static const io::Format STEPS("(4F10.4,I10,E13.5)");
    static const io::Format NODE("(2I8,3F12.4)");
    static const io::Format MAT("(I8,3E13.5)");
    static const io::Format E10("(10E13.5)");
    static const io::Format KEL("('*',20I8)");
    static const io::Format KNODE("('*',I8,3F12.4)");
    static const io::Format KMAT("('*','    ALL',3E13.5)");
    static const io::Format KE10("('*',10E13.5)");

    std::string D, K;
    if (TSLABDAT(rc, D, K) != 0) {
        plate_file_error(rc, plate_path(rc, kPlateFileList), IRSTAT);
        return;
    }
    const InputData& d = rc.inp;
    const PlateModel pm(rc, P);
    const CapMesh& m = pm.m;
    const std::vector<Load9>& loads = pm.loads;
    const int ngrp = pm.ngrp;
    const double E = d.FCMAT1, nu = d.FCMAT2, T = d.CAPTX;
    auto element = [&](io::Unit& u, const io::Format& F, int e) {
        u.write(F, {e, 1, m.node(e, 1), m.node(e, 2), m.node(e, 3), m.node(e, 4), m.node(e, 5),
                    m.node(e, 6), m.node(e, 7), m.node(e, 8)});
    };

    io::Unit u;
    if (u.open(D) != 0) {
        plate_file_error(rc, D, IRSTAT);
        return;
    }
    u.list({"TEST OF TOLVE5_FC"});
    u.write(I20, pm.counts());
    u.write(STEPS, time_steps(rc.ctl.cc));
    for (int e = 1; e <= m.NELEM; ++e) element(u, I20, e);
    for (int n = 1; n <= m.NPOIN; ++n) u.write(NODE, {n, n, 0.0, m.y(n), m.z(n)});
    u.write(MAT, {1, E, nu, T});
    for (const Load9& l : loads) write9(u, E10, l);
    for (int p = 1; p <= ngrp; ++p) write9(u, E10, pile_head(rc, p));
    int err = u.close();
    if (err != 0) {
        plate_file_error(rc, D, IRSTAT);
        return;
    }

    io::Unit k;
    if (k.open(K) != 0) {
        plate_file_error(rc, K, IRSTAT);
        return;
    }
    for (const char* s : {"TOLVE5_FC", "TITLE", "TEST OF TOLVE5_FC", "ELEMENT_DATA",
                          "QUAD8  REDUCED_INTEGRATION"})
        k.list({s});
    for (int e = 1; e <= m.NELEM; ++e) element(k, KEL, e);
    k.list({"END_ELEMENT_DATA"});
    k.list({"NODE_DATA"});
    for (int n = 1; n <= m.NPOIN; ++n) k.write(KNODE, {n, 0.0, m.y(n), m.z(n)});
    k.list({"END_NODE_DATA"});
    k.list({"MATERIAL_DATA"});
    k.write(KMAT, {E, nu, T});
    k.list({"END_MATERIAL_DATA"});
    k.list({"CONCENTRATED_LOAD_DATA"});
    for (const Load9& l : loads) write9(k, KE10, l);
    k.list({"END_CONCENTRATED_LOAD_DATA"});
    k.list({"TOTAL_CONCENTRATED_STIFFNESS_DATA"});
    for (int p = 1; p <= ngrp; ++p) write9(k, KE10, pile_head(rc, p));
    k.list({"END_TOTAL_CONCENTRATED_STIFFNESS_DATA"});
    k.list({"TIME_STEPPING_DATA"});
    k.write(STEPS, time_steps(rc.ctl.cc));
    k.list({"END_TIME_STEPPING_DATA"});
    k.list({"END_DATA"});
    err = k.close();
    if (err != 0) plate_file_error(rc, K, IRSTAT);
}

}  // namespace tolve
