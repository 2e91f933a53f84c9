// Builders of the tables the axial curve tests read: the work arrays, a
// working soil profile layer by layer, a pile type of one uniform section,
// and pile groups.
#pragma once

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "axial/axial.h"
#include "frame/context.h"
#include "frame/workarrays.h"
#include "input/readinp.h"

namespace tolve::test {

/// Values of one end of a layer (internal units; phi in degrees).
struct LayerEnd {
    double gam = 0, c = 0, phi = 0, e50 = 0, fmax = 0, qmax = 0;
};

/// A uniform cross section of one pile type.
struct Section {
    double D = 12, A = 113.1, E = 4e6, per = 37.7, GJ = 1e10;
};

class AxFixture {
public:
    explicit AxFixture(int iunit = 1) : rc_(std::make_unique<RunContext>()) {
        // Every work array at its run extents: the storage is zero pages
        // until written, so this costs next to nothing.
        int st = 0;
        ALLOCWK(rc_->wk, st);
        ok_ = st == 0;
        rc_->inp.c.IUNIT = iunit;
        // the unit labels of the listings, as the input reader sets them
        UNITLAB(*rc_, iunit == 2 ? -1 : 1, 0);
    }
    bool ok() const { return ok_; }
    RunContext& rc() { return *rc_; }
    SoilState& soil() { return rc_->soil; }
    WorkArrays& wk() { return rc_->wk; }

    void layer(int type, double top, double bot, const LayerEnd& a, const LayerEnd& b) {
        SoilState& s = rc_->soil;
        const int l = ++s.SLCNT;
        s.SLTOP(l) = top;
        s.SLBOT(l) = bot;
        s.SLTYPE(l) = type;
        s.SLNPT = s.SLNPTG = 2 * l;
        const LayerEnd* e[2] = {&a, &b};
        for (int k = 0; k < 2; ++k) {
            const int i = 2 * l - 1 + k;
            s.SLX(i) = s.SLXG(i) = k ? bot : top;
            s.SLGAM(i) = e[k]->gam;
            s.SLC(i) = e[k]->c;
            s.SLPHI(i) = e[k]->phi * 3.14159f / 180.0;
            s.SLE50(i) = e[k]->e50;
            s.SLFS(i) = e[k]->fmax;
            s.SLQT(i) = e[k]->qmax;
        }
    }
    void layer(int type, double top, double bot, const LayerEnd& a) { layer(type, top, bot, a, a); }

    /// Pile type t of one uniform section over its length.
    void pile(int t, int kinst, double len, int ninc, const Section& x) {
        SoilState& s = rc_->soil;
        s.SEGCNT(t) = 1;
        s.INCCNT(t) = ninc;
        s.TYPLEN(t) = len;
        s.INSTYP(t) = kinst;
        s.SEGTOP(t, 1) = 0;
        s.SEGBOT(t, 1) = len;
        s.SEGTOP(t, 2) = 1.2 * len;
        for (int e = 1; e <= 2; ++e) {
            (e == 1 ? s.DIAT : s.DIAB)(t, 1) = x.D;
            (e == 1 ? s.AREAT : s.AREAB)(t, 1) = x.A;
            (e == 1 ? s.EMODT : s.EMODB)(t, 1) = x.E;
            (e == 1 ? s.PERT : s.PERB)(t, 1) = x.per;
            (e == 1 ? s.GJT : s.GJB)(t, 1) = x.GJ;
        }
    }

    /// Pile group g of pile type t with its head at X = head and the ground
    /// line grnd below the head.
    void group(int g, int t, double head, double grnd, double batter = 0) {
        WorkArrays& w = rc_->wk;
        w.GPROP(g) = t;
        w.GHEAD(g) = head;
        w.GGRND(g) = grnd;
        w.GBATR(g) = batter;
        w.LSGRPW(g) = g;
        w.TRGRPW(g) = g;
    }

    /// Opens the listing and report units on files of a scratch folder.
    void open_units() {
        namespace fs = std::filesystem;
        static int serial = 0;
        std::string name = "tolve-axial-";
        name += std::to_string(::getpid());
        name += '-';
        name += std::to_string(++serial);
        dir_ = fs::temp_directory_path() / name;
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (int u : {10, 16, 20, 27, 34}) rc_->units.open(u, file(u));
    }
    /// Closes the unit and returns what it holds.
    std::string text(int u) {
        rc_->units.close(u);
        return slurp(file(u));
    }
    std::string file(int u) const {
        std::string name = "unit";
        name += std::to_string(u);
        return (dir_ / name).string();
    }
    ~AxFixture() {
        rc_->units.close_all();
        if (!dir_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(dir_, ec);
        }
    }

    static std::string slurp(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

private:
    std::unique_ptr<RunContext> rc_;
    std::filesystem::path dir_;
    bool ok_ = false;
};

}  // namespace tolve::test
