// A scratch run directory for tests: a fresh folder holding a complete
// file-name list whose records name files inside the folder.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "frame/context.h"
#include "frame/stages.h"

namespace tolve::test {

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void spit(const std::filesystem::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

class RunDir {
public:
    explicit RunDir(const std::string& tag = "run") {
        namespace fs = std::filesystem;
        static int serial = 0;
        dir_ = fs::temp_directory_path() /
               ("tolve-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream out(dir_ / "Names.dat");
        out << "0.1\nstem\nhere\nTOLVE\n";
        for (int r = 5; r <= FileNames::kCount; ++r) out << name(r) << "\n";
        std::ofstream input(dir_ / name(5));  // an empty input data file: a run never makes its input
    }
    ~RunDir() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    RunDir(const RunDir&) = delete;
    RunDir& operator=(const RunDir&) = delete;

    /// The file name that record r of the list holds (relative to dir()).
    static std::string name(int r) {
        std::string n = std::to_string(r);
        n.insert(0, 1, 'f');
        n.append(".txt");
        return n;
    }
    std::filesystem::path path(int r) const { return dir_ / name(r); }
    const std::filesystem::path& dir() const { return dir_; }
    std::string read(int r) const { return slurp(path(r)); }
    void write(int r, const std::string& text) const { spit(path(r), text); }

    /// Writes `input` as the input data file and runs the whole analysis
    /// as the runner does, on a fresh run context; returns the run status.
    int run(const std::string& input) const {
        write(5, input);
        auto rc = std::make_unique<RunContext>();
        rc->workdir = dir_.string();
        int st = 0;
        RUNDRV(*rc, st);
        return st;
    }

private:
    std::filesystem::path dir_;
};

}  // namespace tolve::test
