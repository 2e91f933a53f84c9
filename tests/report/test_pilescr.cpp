// The pile result scratch file: its eight record layouts written and read
// back with the readers' layouts.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "control/ctl_fixture.h"
#include "frame/files.h"
#include "report/pilescr.h"
#include "support/rundir.h"

namespace tolve {
namespace {

using test::CtlCase;

TEST(PileScratch, RecordLayouts) {
    io::Unit u;
    u.open_memory();
    const double disp[3] = {0.5, -0.25, 0.001};
    pilescr_disp(u, 1, disp, 3);
    const double big[1] = {123456.0};
    pilescr_disp(u, 12, big, 1);
    const std::string want =
        "          1       0.50000      -0.25000       1.00000E-03\n"
        "         12       1.23456E+05\n";
    EXPECT_EQ(std::string(u.memory_bytes()), want);
    u.clear_memory();
    double ext[29], dep[29];
    for (int j = 0; j < 29; ++j) {
        ext[j] = j == 0 ? -0.5 : (j + 1) * 10.0;
        dep[j] = j * 1.5;
    }
    pilescr_extremes(u, 7, ext, dep, "FT");
    pilescr_extremes(u, 7, ext, dep, " M");
    std::string text(u.memory_bytes());
    std::string l1 = text.substr(0, text.find('\n'));
    EXPECT_EQ(l1.size(), 417u);
    EXPECT_EQ(l1.substr(0, 39), "        7    -0.50000E+00   0.20000E+02");
    const std::size_t at = text.find('\n') + 1;
    std::string l2 = text.substr(at, text.find('\n', at) - at);
    EXPECT_EQ(l2.substr(0, 39), "     x(FT)         0.0000        1.5000");
    EXPECT_EQ(l2.size(), 417u);
    EXPECT_NE(text.find("     x( M)         0.0000"), std::string::npos);
}

TEST(PileScratch, RoundTripAcrossMagnitudes) {
    CtlCase c(3);
    RunContext& rc = c.ctx();
    ASSERT_EQ(pilescr_open(rc), 0);
    io::Unit& u = rc.units[kPileScratch];
    double vals[7];
    const int ngrp = 3;
    double mags[ngrp][7];
    for (int g = 1; g <= ngrp; ++g) {
        for (int k = 0; k < 7; ++k) {
            const double m = std::pow(10.0, -9 + 3.0 * (k + g)) * (k % 2 ? -1.2345678 : 9.8765432);
            mags[g - 1][k] = vals[k] = m;
        }
        pilescr_disp(u, g, vals, 6);
        pilescr_react(u, g, vals, 7);
        pilescr_disp(u, g, vals, 6);
        pilescr_react(u, g, vals, 7);
        double ext[29], dep[29];
        for (int j = 0; j < 29; ++j) {
            ext[j] = std::pow(10.0, j - 14) * (j % 3 - 1.5);
            dep[j] = 0.25 * j * g;
        }
        pilescr_extremes(u, g, ext, dep, "FT");
        pilescr_extremes(u, g, ext, dep, "FT");
    }
    pilescr_close(rc);

    // 24 records, group after group
    const std::string all = test::slurp(rc.files(17));
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 24);

    for (int idim : {3, 2}) {
        ASSERT_EQ(pilescr_open_read(rc), 0);
        for (int g = 1; g <= ngrp; ++g) {
            PileScrGroup r;
            ASSERT_EQ(pilescr_read_group(rc.units[kPileScratch], idim, r), 0);
            for (int rec = 0; rec < 4; ++rec) {
                EXPECT_EQ(r.num[rec], g);
                const int n = rec % 2 == 0 ? 6 : 7;
                const int got_n = idim == 2 ? 6 : 7;
                for (int k = 0; k < got_n; ++k) {
                    if (k >= n) {
                        EXPECT_EQ(r.top[rec][k], 0.0);  // past the end of a shorter record
                        continue;
                    }
                    const double w = mags[g - 1][k];
                    // five significant digits at least (six in the exponent form)
                    EXPECT_NEAR(r.top[rec][k], w, 5e-5 * std::fabs(w)) << g << " " << rec << " " << k;
                }
            }
            EXPECT_EQ(r.num_min, g);
            EXPECT_EQ(r.label_min, "x(FT)");
            for (int j = 0; j < 29; ++j) {
                const double w = std::pow(10.0, j - 14) * (j % 3 - 1.5);
                EXPECT_NEAR(r.vmax[j], w, 5e-6 * std::fabs(w)) << j;
                EXPECT_DOUBLE_EQ(r.dmax[j], 0.25 * j * g);
            }
        }
        pilescr_close(rc);
    }
}

TEST(PileScratch, ThreeDigitExponentsReadBack) {
    // a negative value of a three-digit exponent does not fit G12.5 with
    // its letter (-1.23457E+150): written with one digit fewer, it reads
    // back as its value, never as the zero of a field of asterisks
    CtlCase c(3);
    RunContext& rc = c.ctx();
    ASSERT_EQ(pilescr_open(rc), 0);
    io::Unit& u = rc.units[kPileScratch];
    const double v[7] = {-1.2345678e150, 9.8765432e150, -3.3e-200, 7.7e250, -5.0e101, -9.99999e99, 1.0e-120};
    pilescr_disp(u, 1, v, 6);
    pilescr_react(u, 1, v, 7);
    pilescr_disp(u, 1, v, 6);
    pilescr_react(u, 1, v, 7);
    double ext[29], dep[29];
    for (int j = 0; j < 29; ++j) ext[j] = v[j % 7], dep[j] = j;
    pilescr_extremes(u, 1, ext, dep, "FT");
    pilescr_extremes(u, 1, ext, dep, "FT");
    pilescr_close(rc);
    const std::string all = test::slurp(rc.files(17));
    EXPECT_EQ(all.find('*'), std::string::npos) << all;
    ASSERT_EQ(pilescr_open_read(rc), 0);
    PileScrGroup r;
    ASSERT_EQ(pilescr_read_group(rc.units[kPileScratch], 3, r), 0);
    for (int rec = 0; rec < 4; ++rec)
        for (int k = 0; k < (rec % 2 == 0 ? 6 : 7); ++k)
            EXPECT_NEAR(r.top[rec][k], v[k], 5e-5 * std::fabs(v[k])) << rec << " " << k;
    for (int j = 0; j < 29; ++j) EXPECT_NEAR(r.vmin[j], v[j % 7], 5e-5 * std::fabs(v[j % 7])) << j;
    pilescr_close(rc);
}

TEST(PileScratch, OpeningForWritingForgetsTheLastCall) {
    CtlCase c(3);
    RunContext& rc = c.ctx();
    test::spit(rc.files(17), "old line\nanother\n");
    ASSERT_EQ(pilescr_open(rc), 0);
    pilescr_close(rc);
    EXPECT_EQ(test::slurp(rc.files(17)), "");
}

/// Only a regular file named as the scratch file is removed to start it
/// afresh: a pipe or a directory the list names (like /dev/null or /dev/full,
/// which a run of the super-user removed before) is left as it is; a link is
/// removed, not what it points to.
TEST(PileScratch, OnlyARegularFileIsRemoved) {
    namespace fs = std::filesystem;
    enum Kind { kRegular, kPipe, kDirectory, kLink };
    const struct {
        Kind kind;
        const char* name;
        bool opens;
    } rows[] = {{kRegular, "regular file", true}, {kPipe, "pipe", true}, {kDirectory, "directory", false},
                {kLink, "link", true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        CtlCase c(3);
        RunContext& rc = c.ctx();
        const fs::path p = rc.files(17), target = p.string() + ".target";
        fs::remove(p);
        switch (r.kind) {
            case kRegular: test::spit(p, "old line\n"); break;
            case kPipe: ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); break;
            case kDirectory: fs::create_directory(p); break;
            case kLink:
                test::spit(target, "kept\n");
                fs::create_symlink(target, p);
                break;
        }
        // the writer's opening starts the file afresh
        EXPECT_EQ(pilescr_open(rc) == 0, r.opens);
        pilescr_close(rc);
        const fs::file_type t = fs::symlink_status(p).type();
        switch (r.kind) {
            case kRegular: EXPECT_EQ(test::slurp(p), ""); break;
            case kPipe: EXPECT_EQ(t, fs::file_type::fifo); break;
            case kDirectory: EXPECT_EQ(t, fs::file_type::directory); break;
            case kLink:
                EXPECT_EQ(t, fs::file_type::regular);  // the link gone, the open made a file
                EXPECT_EQ(test::slurp(target), "kept\n");
                break;
        }
        // and so does the case summary's (removal alone)
        remove_scratch(p.string());
        const bool kept = r.kind == kPipe || r.kind == kDirectory;
        EXPECT_EQ(fs::exists(fs::symlink_status(p)), kept);
        std::error_code ec;
        fs::remove(p, ec);
        fs::remove(target, ec);
    }
}

}  // namespace
}  // namespace tolve
