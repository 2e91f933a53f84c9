// tolve: runs one analysis as the front end's call of the engine would.
//
//   tolve DIR        run in DIR, which holds the file-name list "Names.dat"
//   tolve run FILE   write "Names.dat" beside the input data file FILE,
//                    naming every output after FILE's stem, and run it
//
// Exit status: 0 the analysis completed; 1 it did not (the runtime file's
// completion message says why; a file of the run that could not be written
// is named on standard error by the engine) or some load case or
// combination ended with part of its load or without a solution (each is
// named); 2 the run could not be set up.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>


namespace fs = std::filesystem;

namespace {

constexpr int kRecords = 28;

void usage(FILE* f) {
    std::fputs(
        "usage: tolve DIR\n"
        "       tolve run FILE\n"
        "\n"
        "TOLVE analyses a group of piles joined by a pile cap under axial, lateral\n"
        "and torsional loads.\n"
        "\n"
        "  tolve DIR       runs the analysis described by DIR/Names.dat, the list of\n"
        "                  the 28 files of a run (input data file, reports, scratch\n"
        "                  files), as the front end would.\n"
        "  tolve run FILE  writes Names.dat beside the input data file FILE, naming\n"
        "                  every output after FILE's stem (FILE.out, FILE.sum, ...),\n"
        "                  and runs it.\n"
        "\n"
        "The exit status is 0 when the analysis completed, 1 when it did not (the\n"
        "runtime file's completion message tells why; a file of the run that\n"
        "could not be written is named on standard error) or when a load case or\n"
        "combination ended short of its load or without a solution (they are\n"
        "named), 2 when the run could not be set up.\n",
        f);
}

int fail(const std::string& msg) {
    std::fprintf(stderr, "tolve: %s\n", msg.c_str());
    return 2;
}

using Entry = int (*)(int, int);

// The engine, loaded as the front end loads it: at run time, from beside the
// runner. Before it is loaded the runner sets the wait policy of the OpenMP
// runtime the engine brings, which reads it once as it starts: idle workers
// sleep between the parallel loops instead of spinning, so a run takes no
// processor time it does not use and runs beside others well.
Entry load_engine(std::string& why) {
    ::setenv("OMP_WAIT_POLICY", "PASSIVE", 1);
    ::setenv("GOMP_SPINCOUNT", "0", 1);
    void* h = nullptr;
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) h = ::dlopen((self.parent_path() / "libtolve.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) h = ::dlopen("libtolve.so", RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* e = ::dlerror();
        why = std::string("cannot load the engine libtolve.so: ") + (e ? e : "not found");
        return nullptr;
    }
    auto f = reinterpret_cast<Entry>(::dlsym(h, "VORUVI"));
    if (!f) why = "the engine libtolve.so exports no VORUVI";
    return f;
}

// Reads the records of the list; trailing blanks removed.
bool read_list(const fs::path& list, std::vector<std::string>& rec, std::string& why) {
    std::ifstream in(list);
    if (!in) {
        why = "cannot open the file-name list " + list.string();
        return false;
    }
    rec.assign(1, "");
    std::string line;
    while (static_cast<int>(rec.size()) <= kRecords && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t width = (rec.size() == 1 || rec.size() == 4) ? 12 : 256;
        if (line.size() > width) line.resize(width);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        rec.push_back(line);
    }
    if (static_cast<int>(rec.size()) <= kRecords) {
        why = list.string() + " holds " + std::to_string(rec.size() - 1) +
              " records; a file-name list has 28";
        return false;
    }
    return true;
}

// Every named file must be creatable or writable where the run opens it.
bool check_paths(const std::vector<std::string>& rec, std::string& why) {
    for (int r = 5; r <= kRecords; ++r) {
        const fs::path p = rec[r];
        if (rec[r].empty()) {
            why = "record " + std::to_string(r) + " of Names.dat names no file";
            return false;
        }
        fs::path dir = p.parent_path();
        if (dir.empty()) dir = ".";
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) {
            why = "record " + std::to_string(r) + " of Names.dat: directory " + dir.string() +
                  " does not exist";
            return false;
        }
        if (fs::is_directory(p, ec)) {
            why = "record " + std::to_string(r) + " of Names.dat names a directory: " + p.string();
            return false;
        }
    }
    return true;
}

std::vector<std::string> read_lines(const fs::path& p) {
    std::vector<std::string> v;
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return v;  // a device (/dev/full reads without end), a pipe
    std::ifstream in(p);
    std::string line;
    while (std::getline(in, line)) v.push_back(line);
    return v;
}

int run_dir(const fs::path& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return fail("no such directory: " + dir.string());
    std::vector<std::string> rec;
    std::string why;
    if (!read_list(dir / "Names.dat", rec, why)) return fail(why);
    if (::chdir(dir.c_str()) != 0) return fail("cannot enter directory " + dir.string());
    if (!check_paths(rec, why)) return fail(why);

    const Entry voruvi = load_engine(why);
    if (!voruvi) return fail(why);
    // 50: a file of the run lost a write (the engine names it on standard
    // error); the runtime file may not hold the message
    constexpr int kWriteFailed = 50;
    const int st = voruvi(0, 0);
    if (st != 0 && st != kWriteFailed)
        return fail("the engine could not allocate its work arrays (status " + std::to_string(st) + ")");

    // The completion message is the last block of the runtime file, after
    // the record of four blanks that opens it.
    const auto log = read_lines(rec[10]);
    std::size_t at = log.size();
    for (std::size_t i = log.size(); i-- > 0;)
        if (log[i] == "     ") {
            at = i;
            break;
        }
    bool completed = false;
    std::vector<std::string> message;
    for (std::size_t i = at + 1; i < log.size(); ++i) {
        if (log[i].rfind("     Execution Time", 0) == 0) break;
        message.push_back(log[i]);
        if (log[i] == "     ANALYSIS COMPLETED") completed = true;
    }

    // Analyses that ended with partial or no results (completion codes 2, 3,
    // 6 and 7), each named by the load case or combination whose heading
    // precedes it and by the analysis point when the case has several.
    std::vector<std::string> failed;
    {
        std::string where, point;
        for (const std::string& l : read_lines(rec[11])) {
            int n = 0;
            if (std::sscanf(l.c_str(), "LOAD CASE : %d", &n) == 1) {
                where = "load case " + std::to_string(n);
                point.clear();
                continue;
            }
            if (std::sscanf(l.c_str(), "LOAD COMB. : %d", &n) == 1) {
                where = "load combination " + std::to_string(n);
                point.clear();
                continue;
            }
            int code = 0;
            if (std::sscanf(l.c_str(), "%d", &code) != 1) {
                // a line that names the analysis point: "      DOF : ...", "      ANALYSIS DUE TO ..."
                const std::size_t b = l.find_first_not_of(' ');
                if (b != std::string::npos && b == 6) {
                    point = l.substr(b);
                    while (!point.empty() && point.back() == ' ') point.pop_back();
                }
                continue;
            }
            if (code == 2 || code == 3 || code == 6 || code == 7) {
                std::string text = l.substr(l.find_first_not_of(' '));
                while (!text.empty() && text.back() == ' ') text.pop_back();
                std::string name = where.empty() ? std::string("analysis") : where;
                if (!point.empty()) name += " (" + point + ")";
                failed.push_back(name + ": " + text);
            }
        }
    }

    std::printf("runtime file     : %s\n", fs::absolute(rec[10]).c_str());
    std::printf("echo of input    : %s\n", fs::absolute(rec[6]).c_str());
    std::printf("results report   : %s\n", fs::absolute(rec[7]).c_str());
    std::printf("summary report   : %s\n", fs::absolute(rec[8]).c_str());
    std::printf("per-node results : %s\n", fs::absolute(rec[12]).c_str());
    std::printf("completion codes : %s\n", fs::absolute(rec[11]).c_str());
    if (st == kWriteFailed && (completed || message.empty())) {
        completed = false;
        message = {"     * ERROR IN ANALYSIS *", "     A FILE OF THE RUN CANNOT BE WRITTEN"};
    }
    if (!completed) {
        std::printf("the analysis did not complete:\n");
        for (const auto& m : message) std::printf("%s\n", m.c_str());
        return 1;
    }
    if (!failed.empty()) {
        std::printf("analyses without a full solution:\n");
        for (const auto& m : failed) std::printf("  %s\n", m.c_str());
        return 1;
    }
    std::printf("analysis completed\n");
    return 0;
}

int run_file(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return fail("no such input data file: " + file.string());
    const fs::path dir = fs::absolute(file).parent_path();
    const std::string stem = file.stem().string();
    const char* ext[kRecords + 1] = {
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, ".echo", ".out", ".sum", ".pyo", ".run",
        ".cmp", ".node", ".prg", ".hct", ".flx.tmp", ".pnt.tmp", ".pil.tmp", ".stop", ".eqk",
        ".ksm", ".wrn.tmp", ".dbg", ".axl", ".plt", ".trc", ".cas.tmp", ".mcv", ".crv"};
    std::ofstream out(dir / "Names.dat");
    if (!out) return fail("cannot write " + (dir / "Names.dat").string());
    out << "TOLVE 0.1\n" << stem << "\n" << dir.string() << "\n" << "TOLVE\n";
    out << fs::absolute(file).string() << "\n";
    for (int r = 6; r <= kRecords; ++r) out << (dir / (stem + ext[r])).string() << "\n";
    out.close();
    if (!out) return fail("cannot write " + (dir / "Names.dat").string());
    return run_dir(dir);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
        usage(stdout);
        return 0;
    }
    if (argc == 3 && !std::strcmp(argv[1], "run")) return run_file(argv[2]);
    if (argc == 2) return run_dir(argv[1]);
    usage(stderr);
    return 2;
}
