// tolve: runs one analysis as the front end's call of the engine would.
//
//   tolve DIR        run in DIR, which holds the file-name list "Names.dat"
//   tolve run FILE   write "Names.dat" beside the input data file FILE,
//                    naming every output after FILE's stem, and run it
//
// Exit status: 0 the analysis completed, or a flexible cap's plate model was
// exported and nothing analysed (control item 4 = 2: the runner says so,
// naming the files); 1 it did not (the runtime file's
// completion message, and on standard error the lines of the runtime file
// that give the reason; a file of the run that could not be written is
// named on standard error by the engine) or some load case or combination
// ended with part of its load or without a solution (each is named); 2 the
// run could not be set up (the standard error says why: among others a run
// that would write over its input, or two of its files into one, an input
// that cannot be read, a file-name list that cannot be written, another run
// in a folder the run writes into or a folder that cannot be held, refused
// before anything is written); 3 every analysis
// completed, but piles failed in some (the runtime file's last block names
// the kind, the analysis and the pile groups; standard error lists them).
// A flexible cap whose plate's iteration failed down to its minimum
// increment is named on standard error, how and in which analysis, from the
// runtime file's last block.
// After the outcome of a completed run that wrote warnings, a line names the
// files that hold them; the exit status stays.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/run_status.h"
#include "core/run_units.h"
#include "platecap/platefiles.h"
#include "runlog.h"

namespace fs = std::filesystem;

namespace {

using tolve::runner::Ending;
using tolve::runner::read_ending;
using tolve::kRecCompletion;
using tolve::kRecEcho;
using tolve::kRecInput;
using tolve::kRecLog;
using tolve::kRecNodeResults;
using tolve::kRecResults;
using tolve::kRecStopFlag;
using tolve::kRecSummary;

constexpr int kRecords = 28;

using tolve::CompletionCode;
using tolve::ExitStatus;
using tolve::exit_number;

// The records of the file-name list: what each names, and the ending that
// `tolve run` gives the file (none for the texts and the input data file).
struct Record {
    const char* ending;
    const char* what;
};
constexpr const char* kFrontEndText = "free text of the front end, not used by the analysis";
constexpr Record kRecord[kRecords + 1] = {
    {nullptr, nullptr},
    {nullptr, "the version text shown in the banner"},
    {nullptr, kFrontEndText},
    {nullptr, kFrontEndText},
    {nullptr, kFrontEndText},
    {nullptr, "the input data file"},
    {".echo", "the output echo file"},
    {".out", "the output results file"},
    {".sum", "the output summary file"},
    {".pyo", "the plot output file"},
    {".run", "the runtime file"},
    {".cmp", "the completion-code file"},
    {".node", "the per-node result file"},
    {".prg", "the progress file"},
    {".hct", "the head-curve table file"},
    {".flx.tmp", "the flexibility scratch file"},
    {".pnt.tmp", "the point scratch file"},
    {".pil.tmp", "the pile result scratch file"},
    {".stop", "the user-stop flag file"},
    {".eqk", "the equivalent stiffness file"},
    {".ksm", "the cap stiffness matrix file"},
    {".wrn.tmp", "the warning scratch file"},
    {".dbg", "the debug dump file"},
    {".axl", "the axial curve listing file"},
    {".plt", "the plot data file"},
    {".trc", "the stiffness trace file"},
    {".cas.tmp", "the case summary scratch file"},
    {".mcv", "the moment-curvature text file"},
    {".crv", "the curve data file"},
};

// Every file the run writes is described with its article, which a message
// that says "the run's ..." drops.
constexpr bool every_record_has_its_article() {
    for (int r = 5; r <= kRecords; ++r)
        if (std::string_view(kRecord[r].what).substr(0, 4) != "the ") return false;
    return true;
}
static_assert(every_record_has_its_article(), "each file's description starts with \"the \"");
constexpr std::string_view without_article(const char* what) { return std::string_view(what).substr(4); }

// The longest file name a line of the file-name list carries: the engine
// reads each record as the first 256 characters of its line.
constexpr std::size_t kNameWidth = 256;

// The version text of the banner, the list's first line: the version alone
// (the banner puts the program's name before it), of at most the 12
// characters the engine reads.
constexpr std::string_view kVersion = TOLVE_VERSION;
static_assert(!kVersion.empty() && kVersion.size() <= 12, "the banner's version text has 1 to 12 characters");

constexpr const char* kUsage =
    "usage: tolve DIR\n"
    "       tolve run FILE\n";

void help(FILE* f) {
    std::fputs(kUsage, f);
    std::fputs(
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
        "The exit status is 0 when the analysis completed (or when a flexible cap's\n"
        "plate model was exported, control item 4 = 2: the runner names the files\n"
        "and says that nothing was analysed), 1 when it did not (the\n"
        "runtime file's completion message tells why, and the lines of the runtime\n"
        "file that give the reason are shown; a file of the run that could not be\n"
        "written is named on standard error) or when a load case or combination\n"
        "ended short of its load or without a solution (they are named, and a\n"
        "flexible cap's plate that diverged or did not converge down to its minimum\n"
        "increment is named on standard error), 2 when the run could not be set up\n"
        "(nothing is written: among others a run that would write over its input\n"
        "data file, or two of its files into one, a Names.dat that cannot be\n"
        "written, a folder it writes into that another run holds or that cannot\n"
        "be held), 3 when every analysis completed\n"
        "but piles failed in some: a pile lost its axial or torsional resistance\n"
        "beyond the end of its curve (control item 19 = 0), or a pile's own\n"
        "iteration did not close at the final displacements (the kinds, analyses and\n"
        "pile groups are listed on standard error; the results stand without those\n"
        "piles' resistance).\n"
        "A completed run that wrote warnings says so after its outcome, naming each\n"
        "file that holds some (the runtime file, the echo of input, the results\n"
        "report) with their number: read them, for some change the results.\n"
        "\n"
        "The files of a run, by the ending tolve run gives them (docs/OUTPUTS.md\n"
        "tells what each holds):\n",
        f);
    for (int r = 6; r <= kRecords; ++r) std::fprintf(f, "  %-9s %s\n", kRecord[r].ending, kRecord[r].what);
    std::fputs(
        "Files ending in .tmp are scratch files, which may be deleted after the run.\n"
        "A run stops when its user-stop flag file holds 1. A flexible cap also writes\n"
        "tslab.dat and plate_model.dat (plate_export.dat and plate_export.key when it\n"
        "exports the model) and the scratch files fort2, fort3, fort4 and fort.9 in\n"
        "the run's folder: no input data file or file of a run may bear those names.\n"
        "A folder holds one run at a time: the runner holds every folder a run writes\n"
        "into (refusing the run when one cannot be held); run models at once in\n"
        "folders of their own. A run empties the files of an earlier run under its\n"
        "names before it starts (not those it reads); a run that ends on an error\n"
        "ends the completion-code file with its completion message.\n",
        f);
}

std::string line_name(int r) {
    return "line " + std::to_string(r) + " of Names.dat (" + kRecord[r].what + ")";
}

// A file name as the runner writes and prints it: absolute, with no "." or
// ".." component and no doubled separator. The normalisation is lexical, so
// that a name keeps the folders it was given through, symbolic links among
// them; only where a ".." follows a symbolic link, and the folder the text
// names is not the folder the system reaches (the system takes the link's
// target's parent), is that folder named by its resolved path.
fs::path normal_path(const fs::path& p) {
    std::error_code ec;
    const fs::path abs = fs::absolute(p, ec);
    if (ec) return p.lexically_normal();
    const fs::path normal = abs.lexically_normal();
    if (normal.parent_path() != abs.parent_path() && !fs::equivalent(abs.parent_path(), normal.parent_path(), ec)) {
        const fs::path real = fs::canonical(abs.parent_path(), ec);
        if (!ec) return real / normal.filename();
    }
    return normal;
}

int fail(const std::string& msg) {
    std::fprintf(stderr, "tolve: %s\n", msg.c_str());
    return exit_number(ExitStatus::NotSetUp);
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

// A line of the list without its trailing blanks, tabs and carriage return.
void strip_blanks(std::string& line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.pop_back();
}

// Reads the records of the list; trailing blanks removed. A list with too
// few lines, or a file name longer than a record holds, is refused.
bool read_list(const fs::path& list, std::vector<std::string>& rec, std::string& why) {
    std::ifstream in(list);
    if (!in) {
        why = "cannot open the file-name list " + list.string();
        return false;
    }
    rec.assign(1, "");
    std::string line;
    while (static_cast<int>(rec.size()) <= kRecords && std::getline(in, line)) {
        strip_blanks(line);
        const int r = static_cast<int>(rec.size());
        if (r >= 5 && line.size() > kNameWidth) {
            why = line_name(r) + " is " + std::to_string(line.size()) +
                  " characters long; a file name in the file-name list may have at most " +
                  std::to_string(kNameWidth) + ". Put the run in a folder with a shorter path.";
            return false;
        }
        const std::size_t width = (r == 1 || r == 4) ? 12 : kNameWidth;
        if (line.size() > width) line.resize(width);
        strip_blanks(line);
        rec.push_back(line);
    }
    const int have = static_cast<int>(rec.size()) - 1;
    if (have < kRecords) {
        why = list.string() + (have == 0 ? std::string(" is empty")
                                         : " has " + std::to_string(have) + (have == 1 ? " line" : " lines")) +
              "; a file-name list needs " + std::to_string(kRecords) +
              ", one a line (tolve run FILE writes a complete one). Missing:";
        for (int r = have + 1, last = r; r <= kRecords; r = last + 1) {
            while (last < kRecords && kRecord[last + 1].what == kRecord[r].what) ++last;
            why += last == r ? "\n  line " + std::to_string(r) + ": "
                             : "\n  lines " + std::to_string(r) + " to " + std::to_string(last) + ": ";
            why += kRecord[r].what;
        }
        return false;
    }
    return true;
}

// Every named file must be creatable or writable where the run opens it.
bool check_paths(const std::vector<std::string>& rec, std::string& why) {
    for (int r = 5; r <= kRecords; ++r) {
        const fs::path p = rec[r];
        if (rec[r].empty()) {
            why = line_name(r) + " names no file";
            return false;
        }
        fs::path dir = p.parent_path();
        if (dir.empty()) dir = ".";
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) {
            why = line_name(r) + ": folder " + dir.string() + " does not exist";
            return false;
        }
        if (fs::is_directory(p, ec)) {
            why = line_name(r) + " names a folder: " + p.string();
            return false;
        }
    }
    return true;
}

// Whether two names of the run name one file: the same normal path, or two
// paths the system takes to one existing file (a link, a second name). A
// device (/dev/null) keeps nothing of what is written to it, and may stand
// on several records.
bool same_file(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    const fs::file_status st = fs::status(a, ec);
    if (fs::exists(st) && !fs::is_regular_file(st)) return false;
    if (normal_path(a) == normal_path(b)) return true;
    return fs::exists(st) && fs::equivalent(a, b, ec) && !ec;
}

// The first two records, in order, of the names 5 to 28 of a run that name
// one file, the file-name list `list` taken as record 0 (the run reads it,
// and the input data file, and writes every other): {0, 0} when each names
// a file of its own.
std::pair<int, int> shared_file(const std::vector<std::string>& rec, const fs::path& list) {
    std::vector<std::pair<int, fs::path>> names{{0, list}};
    for (int r = 5; r <= kRecords; ++r) names.emplace_back(r, fs::path(rec[r]));
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j)
            if (same_file(names[i].second, names[j].second)) return {names[i].first, names[j].first};
    return {0, 0};
}

// The first record, in order, of the names 5 to 28 of a run that names a
// file the flexible cap's plate model writes at a fixed name in the run's
// folder `dir`, and that file's name: {0, ""} when none does. Which
// model is a flexible cap the runner cannot tell before the run, so the
// names are kept free for every run.
std::pair<int, std::string> plate_file(const std::vector<std::string>& rec, const fs::path& dir) {
    for (int r = 5; r <= kRecords; ++r)
        for (const char* name : tolve::kPlateFixedFiles)
            if (same_file(rec[r], dir / name)) return {r, name};
    return {0, ""};
}

// What a name of the run that clashes with a plate file is: "a file ..."
// when it bears the plate file's name, "PLATE, a file ..." when it reaches
// the plate file by another name (a link).
std::string plate_clash(const fs::path& file, const fs::path& plate) {
    return (file == plate ? std::string() : plate.string() + ", ") + "a file a flexible cap's run writes in its folder";
}

// The plate's fixed names, listed in parentheses after one blank.
std::string plate_names() {
    std::string s = " (";
    for (const char* name : tolve::kPlateFixedFiles) s += std::string(s.size() > 2 ? ", " : "") + name;
    return s + ")";
}

// Whether the input data file `p` can be opened for reading; `why` the
// system's reason when not. The input is never created.
bool readable(const fs::path& p, std::string& why) {
    const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    ::close(fd);
    return true;
}

// A folder holds one run at a time: its one file-name list Names.dat, a
// flexible cap's plate files, and the files the list names in it are the
// run's own. The runner holds a lock on every folder the run writes into
// (nothing is written for it), from before it reads or writes the list to
// its end, when the system lets them go: first the list's folder, then the
// other folders of the list's files in the order of their device and
// inode numbers, the same in every run. A second run that would write into
// a held folder is refused, and so is a run whose folder cannot be held (a
// folder it may write into but not open for reading, mode 0333, or one
// whose file system refuses the lock): nothing is written for either.
struct Holds {
    std::vector<std::pair<dev_t, ino_t>> held;  // the folders held, their descriptors left open
};

// Holds folder `dir`; `names` tells what the run writes into it, for the
// refusal. False, with `why`, when it cannot be held.
bool hold_folder(const fs::path& dir, Holds& holds, const std::string& names, std::string& why) {
    const std::string folder = normal_path(dir).string();
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat st {};
    const int err = fd < 0 ? errno : ::fstat(fd, &st) != 0 ? errno : 0;
    if (err == 0) {
        const std::pair<dev_t, ino_t> id{st.st_dev, st.st_ino};
        if (std::find(holds.held.begin(), holds.held.end(), id) != holds.held.end()) {
            ::close(fd);
            return true;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {  // (held until the runner ends)
            holds.held.push_back(id);
            return true;
        }
    }
    const int lock_err = err != 0 ? err : errno;
    if (fd >= 0) ::close(fd);
    if (err == 0 && lock_err == EWOULDBLOCK) {
        why = "another run is running in the folder " + folder + names + ": a folder holds one run at a time " +
              (names.empty() ? "(the runs share its file-name list Names.dat, and a flexible cap's plate files). "
                               "Wait for it to end, or run this one in a folder of its own."
                             : "(the runs would write into one another's files). Wait for it to end, or name files "
                               "in a folder of their own.");
        return false;
    }
    why = "the folder " + folder + names + " cannot be held against another run: " +
          (err != 0 ? "it cannot be opened for reading (" + std::string(std::strerror(err)) + ")"
                    : "the system refuses its lock (" + std::string(std::strerror(lock_err)) + ")") +
          ". A folder holds one run at a time, and the runner locks every folder a run writes into: " +
          (err == EACCES ? "let the run read the folder (chmod u+r), or run in another one."
                         : "run in another folder.");
    return false;
}

// Holds every folder, but the list's (held already), that a file of the
// list is written into: the folder of each name 6 to 28 that is no device
// (a device keeps nothing), in the order of their device and inode numbers.
bool hold_written_folders(const std::vector<std::string>& rec, Holds& holds, std::string& why) {
    struct Folder {
        std::pair<dev_t, ino_t> id;
        fs::path dir;
        int record;
    };
    std::vector<Folder> folders;
    for (int r = 6; r <= kRecords; ++r) {
        std::error_code ec;
        const fs::file_status f = fs::status(rec[r], ec);
        if (fs::exists(f) && !fs::is_regular_file(f)) continue;
        fs::path dir = fs::path(rec[r]).parent_path();
        if (dir.empty()) dir = ".";
        struct stat st {};
        if (::stat(dir.c_str(), &st) != 0) continue;  // (check_paths found every folder)
        folders.push_back({{st.st_dev, st.st_ino}, dir, r});
    }
    std::stable_sort(folders.begin(), folders.end(), [](const Folder& a, const Folder& b) { return a.id < b.id; });
    for (const Folder& f : folders)
        if (!hold_folder(f.dir, holds,
                         ", where " + line_name(f.record) + " names " + normal_path(rec[f.record]).string(), why))
            return false;
    return true;
}

// Writes the file-name list `text` as dir/Names.dat: into a new file beside
// it, renamed over it once whole. False, with the system's reason in `why`,
// when it cannot be written (a full disk): the new file is removed, and the
// folder is left as it was.
bool write_list(const fs::path& dir, const std::string& text, std::string& why) {
    const fs::path list = dir / "Names.dat";
    std::string scratch = (dir / "Names.dat.XXXXXX").string();
    const int fd = ::mkstemp(scratch.data());
    int err = fd < 0 ? errno : 0;
    if (fd >= 0) {
        // the rights a file the runner creates takes, as any other of the run
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(fd, 0666 & ~mask) != 0) err = errno;
        for (std::size_t at = 0; err == 0 && at < text.size();) {
            const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) err = n < 0 ? errno : EIO;
            else at += static_cast<std::size_t>(n);
        }
        if (err == 0 && ::fsync(fd) != 0 && errno != EINVAL) err = errno;
        if (::close(fd) != 0 && err == 0 && errno != EINTR) err = errno;
        if (err == 0 && ::rename(scratch.c_str(), list.c_str()) != 0) err = errno;
        if (err != 0) ::unlink(scratch.c_str());
    }
    if (err == 0) return true;
    why = "cannot write " + list.string() + ": " + std::strerror(err) + " (nothing was written)";
    return false;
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

// `holds`: the folders held already (by `tolve run`, which wrote the list in
// its folder); none for `tolve DIR`.
int run_dir(const fs::path& dir, Holds& holds) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        if (fs::exists(dir, ec))
            return fail(dir.string() + " is not a folder (tolve run " + dir.string() +
                        " runs an input data file)");
        return fail("no such folder: " + dir.string());
    }
    std::vector<std::string> rec;
    std::string why;
    if (!hold_folder(dir, holds, "", why)) return fail(why);
    if (!read_list(dir / "Names.dat", rec, why)) return fail(why);
    if (::chdir(dir.c_str()) != 0) return fail("cannot enter directory " + dir.string());
    if (!check_paths(rec, why)) return fail(why);
    if (!hold_written_folders(rec, holds, why)) return fail(why);
    // Two records on one file: the run would write over its input, or write
    // two of its files into one.
    if (const auto [r, s] = shared_file(rec, "Names.dat"); s > 0) {
        const std::string file = normal_path(rec[s]).string();
        if (r == 0)
            return fail(line_name(s) + " names the file-name list itself, " + file +
                        ": the run would write over its own list. Name a file of its own on each line.");
        return fail(line_name(s) + " names the same file as line " + std::to_string(r) + " (" + kRecord[r].what +
                    "), " + file +
                    (r == 5 ? ": the run would write over its input." : ": the run would write both into it.") +
                    " Name a file of its own on each line.");
    }
    if (const auto [r, name] = plate_file(rec, "."); r > 0)
        return fail(line_name(r) + " names " + normal_path(rec[r]).string() + ", which is " +
                    plate_clash(normal_path(rec[r]), normal_path(name)) + plate_names() +
                    (r == 5 ? ": the run would write over its input." : ": the run would write both into it.") +
                    " Name another file on that line.");
    if (!readable(rec[kRecInput], why))
        return fail(line_name(kRecInput) + " names " + normal_path(rec[kRecInput]).string() +
                    ", which cannot be opened for reading: " + why);

    const Entry voruvi = load_engine(why);
    if (!voruvi) return fail(why);
    // A file of the run lost a write: the engine names it on standard
    // error, and the runtime file may not hold the message.
    const int st = voruvi(0, 0);
    if (st != tolve::kStatusOk && st != tolve::kStatusWriteFailed)
        return fail("the engine could not allocate its work arrays (status " + std::to_string(st) + ")");

    Ending end = read_ending(read_lines(rec[kRecLog]));
    // Analyses that ended with partial or no results (the completion codes
    // that end short, and any number that is no completion code), each
    // named by the load case or combination whose heading precedes it and
    // by the analysis point when the case has several.
    std::vector<std::string> failed;
    {
        std::string where, point;
        bool title = false;  // the next line is the run's title
        for (const std::string& l : read_lines(rec[kRecCompletion])) {
            if (title || l == "COMPUTATION RESULTS") {
                title = !title;
                continue;
            }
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
            CompletionCode c{};
            if (!tolve::completion_code(code, c) || tolve::ends_short(c)) {
                std::string text = l.substr(l.find_first_not_of(' '));
                while (!text.empty() && text.back() == ' ') text.pop_back();
                std::string name = where.empty() ? std::string("analysis") : where;
                if (!point.empty()) name += " (" + point + ")";
                failed.push_back(name + ": " + text);
            }
        }
    }

    std::printf("runtime file     : %s\n", normal_path(rec[kRecLog]).c_str());
    std::printf("echo of input    : %s\n", normal_path(rec[kRecEcho]).c_str());
    std::printf("results report   : %s\n", normal_path(rec[kRecResults]).c_str());
    std::printf("summary report   : %s\n", normal_path(rec[kRecSummary]).c_str());
    std::printf("per-node results : %s\n", normal_path(rec[kRecNodeResults]).c_str());
    std::printf("completion codes : %s\n", normal_path(rec[kRecCompletion]).c_str());
    if (st == tolve::kStatusWriteFailed && (end.completed || end.message.empty())) {
        // the runtime file lost its completion message, or a write failed
        // after it was written
        end.completed = false;
        end.message = {"     * ERROR IN ANALYSIS *", "     A FILE OF THE RUN CANNOT BE WRITTEN"};
    }
    if (!end.completed) {
        std::printf("the analysis did not complete:\n");
        for (const auto& m : end.message) std::printf("%s\n", m.c_str());
        std::fflush(stdout);
        const std::string log = normal_path(rec[kRecLog]).string();
        if (st == tolve::kStatusWriteFailed && end.reason.empty()) {
            // the engine's line above names the file that failed and why
        } else if (end.message.empty())
            std::fprintf(stderr, "tolve: the analysis did not complete, and the runtime file %s holds no "
                                 "completion message\n", log.c_str());
        else if (end.stopped)
            std::fprintf(stderr, "tolve: the analysis was stopped: the user-stop flag file %s holds 1\n",
                         normal_path(rec[kRecStopFlag]).c_str());
        else if (end.reason.empty())
            std::fprintf(stderr, "tolve: the analysis did not complete; the runtime file %s gives no reason "
                                 "beyond its completion message\n", log.c_str());
        else {
            if (end.warned && !end.error.empty())
                // a lookup or a curve that refuses the input warns, and the
                // completion message names the error it stopped on
                std::fprintf(stderr, "tolve: the analysis stopped on the error %s; the runtime file %s warns of "
                                     "its cause before its completion message:\n", end.error.c_str(), log.c_str());
            else if (end.warned)
                std::fprintf(stderr, "tolve: the analysis did not complete; the runtime file %s writes no error, "
                                     "but warns before its completion message:\n", log.c_str());
            else
                std::fprintf(stderr, "tolve: the analysis did not complete; from the runtime file %s:\n",
                             log.c_str());
            for (const auto& m : end.reason) std::fprintf(stderr, "%s\n", m.c_str());
            if (end.earlier_warnings > 0)
                std::fprintf(stderr, "(and %zu earlier %s in the runtime file)\n", end.earlier_warnings,
                             end.earlier_warnings == 1 ? "warning" : "warnings");
        }
        return exit_number(ExitStatus::NotCompleted);
    }
    if (!end.plate_failures.empty()) {
        // why a flexible cap's analysis ended short: its plate's iteration,
        // whose log is in the summary
        std::fprintf(stderr, "tolve: the flexible cap's plate failed down to its minimum increment (how; analysis), "
                             "from the runtime file %s:\n", normal_path(rec[kRecLog]).c_str());
        for (const auto& m : end.plate_failures) std::fprintf(stderr, "  %s\n", m.c_str());
    }
    if (!end.pile_failures.empty()) {
        std::fprintf(stderr, "tolve: piles failed (kind; analysis; pile groups), from the runtime file %s:\n",
                     normal_path(rec[kRecLog]).c_str());
        for (const auto& m : end.pile_failures) std::fprintf(stderr, "  %s\n", m.c_str());
    }
    const ExitStatus exit = tolve::completed_exit(!failed.empty(), !end.pile_failures.empty());
    if (exit == ExitStatus::NotCompleted) {
        std::printf("analyses without a full solution:\n");
        for (const auto& m : failed) std::printf("  %s\n", m.c_str());
    } else if (exit == ExitStatus::PilesFailed) {
        std::printf("analysis completed, but piles failed (listed on standard error)\n");
    } else if (!end.exported.empty()) {
        // control item 4 = 2: the plate model is what was asked for
        std::string files;
        for (const auto& f : end.exported) files += (files.empty() ? "" : ", ") + normal_path(f).string();
        std::printf("plate model exported (%s); nothing analysed\n", files.c_str());
    } else {
        std::printf("analysis completed\n");
    }
    // Warnings change no exit status, but some change the results (a gap
    // between soil layers is filled by the layer below): name the files
    // that hold them.
    {
        struct Held {
            const char* what;
            int record;
        };
        constexpr Held kHeld[] = {{"the runtime file", kRecLog}, {"the echo of input", kRecEcho},
                                  {"the results report", kRecResults}};
        std::string where;
        for (const Held& h : kHeld) {
            const std::size_t n = tolve::runner::count_warnings(read_lines(rec[h.record]));
            if (n == 0) continue;
            where += (where.empty() ? "" : ", ") + std::to_string(n) + " in " + h.what + " " +
                     normal_path(rec[h.record]).string();
        }
        if (!where.empty()) std::printf("the run wrote warnings: %s\n", where.c_str());
    }
    return exit_number(exit);
}

int run_file(const fs::path& file) {
    std::error_code ec;
    if (fs::is_directory(file, ec))
        return fail(file.string() + " is a folder, not an input data file (tolve " + file.string() +
                    " runs the file-name list Names.dat in a folder)");
    if (!fs::exists(file, ec)) return fail("no such input data file: " + file.string());
    if (!fs::is_regular_file(file, ec)) return fail(file.string() + " is not a regular file");
    // Every name of the run is the input data file's normal absolute path,
    // or its folder's with FILE's stem and an ending.
    const fs::path input = normal_path(file);
    const fs::path dir = input.parent_path();
    const std::string stem = input.stem().string();
    std::vector<std::string> name(kRecords + 1);
    name[5] = input.string();
    for (int r = 6; r <= kRecords; ++r) name[r] = (dir / (stem + kRecord[r].ending)).string();
    // A name longer than a line of the list holds would be cut as the
    // engine reads it back: refuse the run before it is set up.
    int longest = 5;
    for (int r = 6; r <= kRecords; ++r)
        if (name[r].size() > name[longest].size()) longest = r;
    if (name[longest].size() > kNameWidth)
        return fail("the run's file names would be too long for the file-name list: the longest, " +
                    name[longest] + ", has " + std::to_string(name[longest].size()) +
                    " characters, and a file name there may have at most " + std::to_string(kNameWidth) +
                    ". Move the input data file to a folder with a shorter path, or give it a shorter name.");
    // An input data file with the name of one of the run's files (case.out,
    // Names.dat) would be written over: refuse the run before it is set up.
    if (const auto [r, s] = shared_file(name, dir / "Names.dat"); s > 0) {
        const bool list = s == 5;  // the input is the list, record 0
        const std::string file = list ? (dir / "Names.dat").string() : name[s];
        return fail("the input data file " + input.string() + " is the run's " +
                    (list ? std::string("file-name list") : std::string(without_article(kRecord[s].what))) +
                    (file == input.string() ? std::string() : " " + file) +
                    (list ? " (tolve run writes Names.dat beside the input data file)"
                          : " (tolve run names the run's files after the input's stem, with the endings tolve "
                            "--help lists)") +
                    ": the run would write over it. Give the input data file another name.");
    }
    if (const auto [r, plate] = plate_file(name, dir); r > 0)
        return fail("the input data file " + input.string() +
                    (r == 5 ? std::string()
                            : " names the run's " + std::string(without_article(kRecord[r].what)) + " " + name[r] +
                                  ", which") +
                    " is " + plate_clash(name[r], dir / plate) + plate_names() +
                    ": the run would write over it. Give the input data file another name.");
    std::string why;
    if (!readable(input, why))
        return fail("the input data file " + input.string() + " cannot be opened for reading: " + why);
    Holds holds;
    if (!hold_folder(dir, holds, "", why)) return fail(why);
    std::string list;
    list.append(kVersion).append("\n").append(stem).append("\n").append(dir.string()).append("\nTOLVE\n");
    for (int r = 5; r <= kRecords; ++r) list.append(name[r]).append("\n");
    if (!write_list(dir, list, why)) return fail(why);
    return run_dir(dir, holds);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
        help(stdout);
        return exit_number(ExitStatus::Completed);
    }
    if (argc >= 2 && !std::strcmp(argv[1], "run")) {
        if (argc == 3) return run_file(argv[2]);
        std::fprintf(stderr, "tolve: run takes one input data file, %s\n",
                     argc == 2 ? "none was given" : "more were given");
    } else if (argc == 2 && argv[1][0] != '-') {
        Holds holds;
        return run_dir(argv[1], holds);
    } else if (argc >= 2) {
        std::fprintf(stderr, "tolve: '%s' is not a command or option of tolve\n", argv[1]);
    }
    std::fprintf(stderr, "%s(tolve --help tells more)\n", kUsage);
    return exit_number(ExitStatus::NotSetUp);
}
