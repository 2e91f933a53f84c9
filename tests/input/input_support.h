// Helpers of the input reader's tests: a run context with its files open on
// a scratch directory, and a builder of synthetic input data files whose
// section title lines are numbered ("S02 ...") and whose count records are
// marked by name, so a test can cut or break a file at a chosen place.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frame/context.h"
#include "frame/stages.h"
#include "input/readinp.h"
// GCC 12 reports a false -Wrestrict inside std::string concatenation (its bug
// 105329) for the run directory's file names.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#include "support/rundir.h"
#pragma GCC diagnostic pop

namespace tolve::test {

inline std::string example_path(const std::string& name) {
    return std::string(TOLVE_SOURCE_DIR) + "/examples/" + name;
}

inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) out.push_back(line);
    return out;
}

/// One run context on a scratch directory: work arrays allocated, the run's
/// files opened as the driver opens them.  `read` puts an input data file in
/// place, reopens the files and reads it; `close` flushes every unit so the
/// files can be inspected.
class InputRun {
public:
    InputRun() : rc_(std::make_unique<RunContext>()) {
        int st = 0;
        ALLOCWK(rc_->wk, st);
        EXPECT_EQ(st, 0);
    }
    ~InputRun() {
        rc_->units.close_all();
        int st = 0;
        FREEWK(rc_->wk, st);
    }

    /// Reads `text` as the input data file of a fresh run directory.
    int read(const std::string& text) {
        rc_->units.close_all();
        dir_ = std::make_unique<RunDir>("input");
        dir_->write(5, text);
        rc_->workdir = dir_->dir().string();
        int st = 0;
        OPENFILS(*rc_, st);
        EXPECT_EQ(st, 0);
        READINP(*rc_, st);
        return st;
    }
    int read_file(const std::string& path) { return read(slurp(path)); }

    void close() { rc_->units.close_all(); }
    /// The text of file record r after closing every unit.
    std::string file(int r) {
        close();
        return dir_->read(r);
    }
    /// The runtime file's lines.
    std::vector<std::string> log() { return lines_of(file(10)); }
    /// The section titles logged as read, without the "READING " frame.
    std::vector<std::string> sections_read() {
        std::vector<std::string> out;
        for (const std::string& l : log())
            if (l.rfind("     READING ", 0) == 0) out.push_back(l.substr(13));
        return out;
    }

    RunContext& rc() { return *rc_; }
    InputData& d() { return rc_->inp; }
    const RunDir& dir() const { return *dir_; }

private:
    std::unique_ptr<RunContext> rc_;
    std::unique_ptr<RunDir> dir_;
};

/// A synthetic input data file, line by line, with named lines.
class InpFile {
public:
    InpFile& line(const std::string& text, const std::string& name = "") {
        if (!name.empty() && !marks_.count(name)) marks_[name] = static_cast<int>(lines_.size());
        lines_.push_back(text);
        return *this;
    }
    InpFile& title(const std::string& text) {
        titles_.push_back(static_cast<int>(lines_.size()));
        return line(text);
    }
    std::string text() const { return first(static_cast<int>(lines_.size())); }
    /// The first n lines.
    std::string first(int n) const {
        std::string s;
        for (int i = 0; i < n && i < static_cast<int>(lines_.size()); ++i) s += lines_[i] + "\n";
        return s;
    }
    /// The file with the named line replaced.
    std::string with(const std::string& name, const std::string& replacement) const {
        InpFile f = *this;
        f.lines_.at(static_cast<std::size_t>(at(name))) = replacement;
        return f.text();
    }
    /// The file with n lines removed, starting at the named one.
    std::string without(const std::string& name, int n = 1) const {
        InpFile f = *this;
        const auto first = f.lines_.begin() + at(name);
        f.lines_.erase(first, first + n);
        return f.text();
    }
    /// Replaces the named line in place.
    InpFile& set(const std::string& name, const std::string& replacement) {
        lines_.at(static_cast<std::size_t>(at(name))) = replacement;
        return *this;
    }
    int at(const std::string& name) const {
        auto it = marks_.find(name);
        if (it == marks_.end()) ADD_FAILURE() << "no line named " << name;
        return it == marks_.end() ? 0 : it->second;
    }
    const std::vector<int>& titles() const { return titles_; }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
    std::map<std::string, int> marks_;
    std::vector<int> titles_;
};

/// The control record as a list of 24 integers, item 1 first.
struct Ctl {
    int v[25] = {0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Ctl& set(int item, int value) {
        v[item] = value;
        return *this;
    }
    int operator[](int item) const { return v[item]; }
    std::string text() const {
        std::string s;
        for (int i = 1; i <= 24; ++i) s += std::to_string(v[i]) + (i < 24 ? " " : "");
        return s;
    }
    /// Every optional section switched on, three-dimensional model.
    static Ctl all_on() {
        Ctl c;
        for (int i : {5, 6, 7, 10, 12, 21, 22, 23}) c.set(i, 1);
        return c.set(2, 3).set(3, 3).set(4, 1).set(8, 3).set(9, 1);
    }
};

/// A complete file for the control record `c`, one short entry in every
/// list, title lines "Snn ..." and every count line named after its count.
/// With `nsect` 0 the file has no cross sections.
inline InpFile build_file(const Ctl& c, int nsect = 2) {
    const int idim = c[2];
    const bool nonsym = c[10] == 1;
    const std::string ones25 = "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1";
    InpFile f;
    f.line("SYNTHETIC TEST FILE", "TITLE1").line("SECOND TITLE", "TITLE2");
    f.title("S01 CONTROL DATA").line(c.text(), "CONTROL");
    if (c[8] == 3 || c[8] == 4) f.line("0.5 0.6", "GRPRF");

    f.title("S02 PILE CAP").line("1.0 2.0 3.0 4.0 5.0 0", "CAP");
    if (c[3] == 2) f.line("1 3", "CAPOPT");
    if (c[3] > 2) f.line("1 0 3 1.0 2.0 3.0", "CAPOPT");
    if (c[4] > 0) f.line("1.0 2.0 3 4 5.0 6.0", "PLATE");

    f.title("S03 LOAD CASES").line("1 1 0 0 0", "NLC").line(ones25, "LCENVSEL");
    f.line("0 0 0 1 0 10 10", "LCOPT").line("1.0E-5 1.0E-5 1.0 0.1", "LCREAL");
    f.line("CASE ONE", "LCNAME").line("0 0 0 0 0 0 0 1", "LCKIND");
    f.line("2 5 1.0 0 0.0 0.0 0 0 0 1 1", "LCPRINT").line("0", "RECF").line(ones25, "LCPRT");
    f.line("1", "NCLOAD").line("1 2 3 4 5 6 7 8 9", "CLOAD");
    f.line("1", "NDLENT").line("1 1 1 1 1 1 1.0 0 0.0", "DLENT");
    f.line("1", "NSTLEV").line("0.5", "STLEV");
    f.line("1 1 1 1 1 1", "PTFLAG").line("1 2 3 4 5 6", "PTVAL1").line("7 8 9 10 11 12", "PTVAL2");
    f.line("1.0 2.0 3.0", "PTCOORD");
    f.line("1", "NPUSH").line("1.0", "PUSHF").line("0 0 0 0 0 0 0 0", "PUSHVAR");
    f.line("1", "NSMENT").line("1 1 1 1 1 1 1.0 0 0.0", "SMENT");

    f.title("S04 LOAD COMBINATIONS").line("1 1 0 0 0", "NCOMB").line(ones25, "CBENVSEL");
    f.line("0 0 0 1 0 10 10", "CBOPT").line("1.0E-5 1.0E-5 1.0 0.1", "CBREAL");
    f.line("COMBINATION ONE", "CBNAME");
    f.line("0.9 0.75 1", "CBRF").line("2 5 0 0.0 0.0 0 0 0", "CBPRINT").line("0").line(ones25);
    f.line("1", "NCBLC").line("1 1.0", "CBLC");

    f.title("S05 SETS OF DISTRIBUTED LOAD").line("1", "NDLSET").line("2", "SETDLN");
    f.line("0.0 1.0", "SETDL").line("10.0 0.0");
    f.title("S06 SETS OF SOIL MOVEMENT").line("1", "NSMSET").line("2", "SETSMN");
    f.line("0.0 1.0", "SETSM").line("10.0 0.0");

    f.title("S07 PILE GROUPS");
    if (idim == 2) {
        f.line("1", "NGRP2").line("2 4 1 0 0 0 1", "GRPINT").line("0.0 6.0 1.0 1.0 1.0", "GRPREAL");
        f.line("0.0 0.0 0.0 5.0", "GRPREAL2");
    } else if (idim == 3) {
        f.line("1", "NGRP3").line("2 2 1 0 0 0 0 0 1 1", "GRPINT");
        f.line("0.0 0.0 1.0 1.0 1.0 1.0 1.0", "GRPREAL").line("0.0 1.0 2.0 0.0 90.0 0.0 5.0", "GRPREAL2");
    }

    f.title("S08 PILE PROPERTIES").line("1", "NPTYP").line("1 1", "NSEG").line("50 40.0 1", "PPINC");
    f.line("0.0 40.0 1", "PPRANGE");

    f.title("S09 CROSS SECTIONS").line(std::to_string(nsect), "NSECT");
    if (nsect >= 1) {  // an elastic pipe
        f.line("1 0 1 0", "XS1").line("'E1'", "XSNAME");
        f.line("24.0 23.0 0.0 0.0 0.0 0.0 0.0 0.5", "XSR1");
        f.line("11.5E6 36.9 2549.0 2549.0 0.0 5.9E10 1.4E7 5.5E5 29.0E6 0.0 75.4 1 1.4E7 5.5E5 0", "XSR9");
        f.line("12 0 0.5 1 0 0", "AISC").line("'NONE'", "AISCN");
    }
    if (nsect >= 2) {  // a nonlinear concrete shaft
        f.line("2 0 0 1", "XS2").line("'N2'");
        f.line("36.0 1017.9 82448.0 82448.0 2.5E11 2.4E7 4.5E5 3.6E6 113.1", "XS51");
        f.line("2 0.0 0.0 36.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0", "XS52");
        f.line("0.0 4000.0 0.0 0.0 29.0E6 60000.0 0 0 0 0", "XS53").line("'NONE'", "XS54");
        f.line("0 0 0 0 1 1.0 1.128 3.0 29.0E6 60000.0 1", "XSNBAR");
        f.line("0 0 0 1 0 0 0.31 0.625 4.0 60000.0", "XS56").line("1 1.0 13.8 0.0 1.128", "BAR");
        f.line("0 0 0 0 1 0.15 0.5 2.0 270000.0 20000.0", "XSNSTR").line("1 0.15 5.0 5.0 0.5", "STRAND");
        f.line("1 0 0 0.0 0.0", "XS58").line("0.5", "XS58V");
        f.line("0 0 0 0 1 0 0 1 0.01 0.02 0.12 0 1.4 0.0 0.0 1", "XS59");
    }

    f.title("S10 SOIL LAYERS").line("1", "NLAYER").line("1 1", "LTYPE").line("0.0 50.0", "LAYR");
    f.line("2 9", "LAYNPT").line("50.0 400.0 0.0 30.0 0.0 0.02 0.0 350.0 3600.0", "SOILROW");
    f.line("50.0 600.0 0.0 30.0 0.0 0.02 0.0 500.0 5400.0");

    if (c[12] == 1) {
        f.title("S11 P-Y CURVES TO PRINT").line("1", "NPYPRT").line("1 10.0", "PYPGRP");
        f.line("1", "PYPNPT").line("0.5", "PYPDEF");
    }
    if (c[5] == 1) {
        f.title("S12 INPUT P-Y CURVES").line("1", "NPYSET").line("1 1", "PYNCRV").line("5.0", "PYDEPTH");
        f.line("2", "PYNPT").line("0.0 0.0", "PYPOINT").line("100.0 1.0");
    }
    f.title("S13 GENERATED LOAD-SETTLEMENT CURVES").line("1", "NLSGRP").line("1", "LSGRP");
    if (idim == 3) f.title("S14 GENERATED TORQUE-ROTATION CURVES").line("1", "NTRGRP").line("1", "TRGRP");
    if (c[6] == 1) {
        f.title("S15 USER AXIAL CURVES").line("1", "NAXCRV").line("1 2", "UAXNPT");
        f.line("0.0 0.0", "UAXPT").line("150.0 0.2");
    }
    if (c[7] == 1) {
        f.title("S16 USER TORQUE-ROTATION CURVES").line("1", "NTRCRV").line("1 2", "UTRNPT");
        f.line("0.0 0.0", "UTRPT").line("5.0E6 0.01");
    }
    f.title("S17 MOMENT-CURVATURE SETS").line("1", "NMCSET").line("1 1", "MCNCRV").line("0.0", "MCAXL");
    f.line("0 2", "MCNPT").line("0.0 0.0", "MCPT").line("1.0E7 1.0E-4");

    if (nsect > 0) {
        auto block = [&](bool second, const std::string& sfx) {
            f.line("1 1", "NC" + sfx).line("100.0", "R1" + sfx).line("200.0", "R2" + sfx);
            if (nonsym) f.line("-3.0E7", "SLOT0" + sfx);
            if (second) {
                f.line("2", "I1" + sfx);
                if (nonsym) f.line("3", "I2" + sfx);
            }
            f.line("1 2", "NPT" + sfx).line("0.0 0.0", "PT" + sfx).line("2.0E7 5.0E-4");
        };
        f.title("S18 NONLINEAR SECTION CURVES A").line("1", "NNLA");
        block(false, "A");
        if (idim == 3) block(false, "AY");
        f.title("S19 NONLINEAR SECTION CURVES B").line("1", "NNLB");
        block(true, "B");
        if (idim == 3) block(true, "BY");
    }
    if (c[21] == 1) {
        f.title("S20 REDUCTION FACTORS ALONG DEPTH").line("1", "NJ1SET").line("1 2", "J1NPT");
        f.line("5.0 0.5 1.0", "J1ROW").line("15.0 0.8 1.0");
    }
    if (c[22] == 1) {
        f.title("S21 SOIL MOVEMENT PROFILE").line("2", "NJ2PT").line("5.0 1.5 0.5", "J2ROW");
        f.line("15.0 0.8 0.2");
    }
    if (c[23] == 1) {
        f.title("S22 PLOT DATA FILE OPTIONS").line("10 1 1", "PLTOPT").line("1", "PLTNPA");
        f.line("0.5", "PLTYA").line("1", "PLTNPB").line("1.0", "PLTYB");
    }
    return f;
}

}  // namespace tolve::test
