// The report banner: the program title with the version text on the
// summary, results, per-node and echo files and on the runtime file, the
// block naming the run's files, and the date block.
#include <filesystem>
#include <system_error>

#include "frame/rundate.h"
#include "input/readinp.h"

namespace tolve {

// Uses the error-code form of absolute, so a path that cannot be made absolute is kept as given
// instead of throwing. The normalisation works on the text alone: "/run/./out/../a.dat" becomes
// "/run/a.dat" whether or not the file exists.
std::string normal_path(const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(file), ec);
    if (ec) p = fs::path(file);
    return p.lexically_normal().string();
}

// The four parts joined in order give the normalised path again, since dir ends with a separator.
// "/run/a.out.txt" gives an empty drive, "/run/", "a.out" and ".txt".
PathParts split_path(const std::string& file) {
    namespace fs = std::filesystem;
    const fs::path p(normal_path(file));
    PathParts parts;
    parts.drive = p.root_name().string();
    fs::path dir = p.root_directory() / p.relative_path().parent_path();
    parts.dir = dir.string();
    const char sep = static_cast<char>(fs::path::preferred_separator);
    // A file directly under the root already has the separator as its directory, so it is not
    // doubled.
    if (parts.dir.empty() || parts.dir.back() != sep) parts.dir += sep;
    if (p.has_filename()) {
        parts.name = p.stem().string();
        parts.ext = p.extension().string();
    }
    return parts;
}

namespace {

// Pads or cuts to exactly 12 characters: a text of 5 gains 7 blanks, one of 15 loses its last 3.
std::string version12(const RunContext& rc) {
    std::string v = rc.files(kRecVersion);
    v.resize(12, ' ');
    return v;
}

void line(io::Unit& u, const std::string& text) {
    u.put(text);
    u.end_record();
}

// The program's title before its version text; it names no operating
// system, as the engine runs on any.
constexpr const char* kTitle = "  TOLVE, Version ";

void title_block(io::Unit& u, const std::string& version) {
    const std::string rule = std::string(5, ' ') + std::string(73, '=');
    const std::string ind(20, ' ');
    line(u, rule);
    line(u, "");
    line(u, ind + kTitle + version);
    line(u, "");
    line(u, ind + "   Analysis of A Group of Piles ");
    line(u, ind + "Subjected to Axial and Lateral Loading ");
    line(u, "");
    line(u, rule);
    line(u, "");
    line(u, "");
}

void file_block(io::Unit& u, const RunContext& rc) {
    struct Row {
        const char* label;
        int record;
    };
    // Each label is 30 characters wide, like the path label below, so after the indent of 5 the
    // values line up at column 36.
    static constexpr Row kRows[] = {{"Name of input data file     : ", kRecInput},
                                    {"Name of output echo file    : ", kRecEcho},
                                    {"Name of output results file : ", kRecResults},
                                    {"Name of output summary file : ", kRecSummary},
                                    {"Name of plot output file    : ", kRecPlotOut},
                                    {"Name of runtime file        : ", kRecLog}};
    const std::string ind(5, ' ');
    const PathParts in = split_path(rc.files(kRecInput));
    line(u, ind + "Path to file locations      : " + in.drive + in.dir);
    for (const Row& r : kRows) {
        const PathParts p = split_path(rc.files(r.record));
        line(u, ind + r.label + p.name + p.ext);
    }
    line(u, "");
    line(u, "");
}

}  // namespace

void WRBANNER(RunContext& rc) {
    const std::string version = version12(rc);
    title_block(rc.units[kSummary], version);
    io::Unit& log = rc.units[kLog];
    line(log, "");
    line(log, std::string(10, ' ') + kTitle + version);
    line(log, "");
    // These three units get the title and the file block; the summary has the title alone and the
    // runtime file a single title line.
    for (int u : {kResults, kNodeResults, kEcho}) {
        title_block(rc.units[u], version);
        file_block(rc.units[u], rc);
    }
    // Comes after the titles, so that what it writes to these units follows them.
    RUNDATE(rc);
    line(rc.units[kNodeResults], "");
}

}  // namespace tolve
