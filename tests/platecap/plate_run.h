// One run of the plate model on a data file, in a directory of its own: the
// file list, the data file, and the model's listing, step-data file, log
// and console afterwards, and the run's runtime file (in memory).
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "frame/context.h"
#include "platecap/capfem.h"

namespace tolve::platetest {

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

#ifdef TOLVE_SOURCE_DIR
inline std::string data_file(const std::string& name) {
    return slurp(std::filesystem::path(TOLVE_SOURCE_DIR) / "tests/platecap/data" / name);
}
#endif

struct PlateRun {
    std::filesystem::path dir;
    RunContext rc;
    int status = 0;
    PlateOutcome out;

    explicit PlateRun(const std::string& model) {
        static int seq = 0;
        dir = std::filesystem::temp_directory_path() /
              ("tolve_plate_" + std::to_string(::getpid()) + "_" + std::to_string(++seq));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "model.dat") << model;
        std::ofstream t(dir / "tslab.dat");
        for (const char* n : {"plot.out", "model.dat", "model.lst", "model.stp", "model.log"})
            t << (dir / n).string() << "\n";
        rc.workdir = dir.string();
        rc.units[kPlateConsole].open_memory();
        rc.units[kLog].open_memory();
    }
    ~PlateRun() {
        rc.units.close_all();
        std::filesystem::remove_all(dir);
    }
    /// The plate model, on_step observing its converged steps.
    PlateRun& run(const PlateStepObserver& on_step = {}) {
        out = CAPFEM(rc, status, on_step);
        return *this;
    }
    std::string listing() const { return slurp(dir / "model.lst"); }
    std::string steps() const { return slurp(dir / "model.stp"); }
    std::string log() const { return slurp(dir / "model.log"); }
    std::string console() const { return std::string(rc.units[kPlateConsole].memory_bytes()); }
    /// The run's runtime file.
    std::string runtime() const { return std::string(rc.units[kLog].memory_bytes()); }
};

}  // namespace tolve::platetest
