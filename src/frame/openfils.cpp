#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/run_status.h"
#include "frame/files.h"
#include "frame/stages.h"
#include "io/listread.h"

namespace tolve {

namespace {
constexpr std::size_t kBigBuffer = 16 * 65536;  // the two largest outputs
}

// A file name is taken without its trailing blanks and tabs.
int read_names(const std::string& dir, FileNames& names, std::string& why) {
    namespace fs = std::filesystem;
    const fs::path list = dir.empty() ? fs::path("Names.dat") : fs::path(dir) / "Names.dat";
    io::Unit u;
    if (!fs::exists(list)) {
        why = "file-name list " + list.string() + " not found";
        return kStatusNamesList;
    }
    if (u.open(list.string()) != 0) {
        why = "file-name list " + list.string() + " cannot be opened";
        return kStatusNamesList;
    }
    for (int r = 1; r <= FileNames::kCount; ++r) {
        std::string text;
        const int width = (r == kRecVersion || r == kRecUnused4) ? 12 : 256;
        if (u.read_text(text, width) != 0) {
            why = "file-name list " + list.string() + " has " + std::to_string(r - 1) +
                  " records; 28 are needed";
            u.close();
            return kStatusNamesList;
        }
        std::size_t n = text.size();
        while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\t')) --n;
        names.rec[r] = text.substr(0, n);
    }
    u.close();
    return 0;
}

int open_run_file(RunContext& rc, int unit, int record, io::Form form, std::size_t buffer, bool create) {
    return rc.units.open(unit, rc.files(record), form, buffer, create);
}

namespace {

/// Connects the progress file emptied: the text written next is all it
/// holds, never the new text over the tail of the one before (the front
/// end reads the file while the run goes on).
io::Unit* open_progress(RunContext& rc) {
    if (open_run_file(rc, kProgress, kRecProgress) != 0) return nullptr;
    io::Unit& u = rc.units[kProgress];
    u.empty_file();
    return &u;
}

}  // namespace

void write_progress(RunContext& rc, std::initializer_list<io::Item> line, bool empty_line_after) {
    io::Unit* u = open_progress(rc);
    if (!u) return;
    u->list(line);
    if (empty_line_after) u->end_record();
    rc.units.close(kProgress);
}

void write_progress(RunContext& rc, const io::Format& f, std::initializer_list<io::Item> items) {
    io::Unit* u = open_progress(rc);
    if (!u) return;
    u->write(f, items);
    rc.units.close(kProgress);
}

bool stop_requested(RunContext& rc) {
    int flag = 0;
    if (open_run_file(rc, kStopFlag, kRecStopFlag) != 0) return false;
    {
        io::ListRead rd(rc.units[kStopFlag]);
        int v = 0;
        rd(v);
        if (rd.finish() == 0) flag = v;
    }
    rc.units.close(kStopFlag);
    return flag == 1;
}

void remove_scratch(const std::string& path) {
    std::error_code ec;
    const std::filesystem::file_type t = std::filesystem::symlink_status(path, ec).type();
    if (ec || (t != std::filesystem::file_type::regular && t != std::filesystem::file_type::symlink)) return;
    std::filesystem::remove(path, ec);
}

bool writes_failed(RunContext& rc, int& irstat) {
    io::Units::Failure& f = rc.units.failure();
    if (!f.err) return false;
    if (!f.told) {
        f.told = true;
        const std::string why = io::error_text(f.err);
        static const io::Format F("(5X,'**** FATAL ERROR ****',/,5X,'A FILE OF THE RUN CANNOT BE WRITTEN:',"
                                  "/,5X,A,/,5X,A)");
        rc.units[kLog].write(F, {f.path, why});  // (nothing more reaches a runtime file that failed)
        io::write_stderr("tolve: cannot write " + f.path + ": " + why);
    }
    if (irstat == 0) irstat = kStatusWriteFailed;
    return true;
}

bool point_writes_failed(RunContext& rc, int& irstat) {
    for (int u : {kFlexScratch, kPointScratch, kPileScratch, kCapStiff, kWarnScratch, kCaseScratch})
        rc.units[u].flush();
    return writes_failed(rc, irstat);
}

namespace {

/// An earlier run's files under this run's names hold nothing once it
/// starts: each file it writes is written afresh, and one it leaves
/// unwritten (the completion codes of a run refused at the echo, a plot data
/// file no longer asked for) keeps no word of the earlier run. Kept are the
/// files the run reads (the input data file, the user-stop flag file, the
/// moment-curvature text file), a file one of them names too, and what is
/// no regular file (a device keeps nothing anyway).
void empty_earlier_files(const RunContext& rc) {
    namespace fs = std::filesystem;
    constexpr int kRead[] = {kRecInput, kRecStopFlag, kRecMcText};
    for (int r = kRecEcho; r <= FileNames::kCount; ++r) {
        if (std::find(std::begin(kRead), std::end(kRead), r) != std::end(kRead)) continue;
        const std::string& name = rc.files(r);
        std::error_code ec;
        if (name.empty() || !fs::is_regular_file(name, ec)) continue;
        bool read = false;
        for (int k : kRead) read = read || (!rc.files(k).empty() && fs::equivalent(name, rc.files(k), ec));
        if (read) continue;
        const int fd = ::open(name.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);  // (one that cannot be opened fails, and is named, where the run opens it)
    }
}

}  // namespace

void OPENFILS(RunContext& rc, int& irstat) {
    // the progress and user-stop files may fail without harm to the run;
    // the input data file is only read: an input that cannot be opened is
    // named below, and its faults by the input reader, never as a lost write
    rc.units.ignore_failures(kProgress);
    rc.units.ignore_failures(kStopFlag);
    rc.units.ignore_failures(kInput);

    std::string why;
    if (int st = read_names(rc.workdir, rc.files, why); st != 0) {
        irstat = st;
        return;
    }
    // Relative names in the list are taken from the list's own directory.
    if (!rc.workdir.empty()) {
        for (int r = 2; r <= FileNames::kCount; ++r) {
            std::string& n = rc.files.rec[r];
            if (!n.empty() && r != kRecUnused4 && std::filesystem::path(n).is_relative())
                n = (std::filesystem::path(rc.workdir) / n).string();
        }
    }

    empty_earlier_files(rc);

    struct Open {
        int unit, record;
        std::size_t buffer;
    };
    static constexpr Open kReports[] = {
        {kInput, kRecInput, 65536},           {kEcho, kRecEcho, 65536},
        {kResults, kRecResults, kBigBuffer},   {kSummary, kRecSummary, 65536},
        {kPlotOut, kRecPlotOut, 65536},       {kLog, kRecLog, 65536},
        {kCompletion, kRecCompletion, 65536}, {kNodeResults, kRecNodeResults, kBigBuffer},
        {kHeadCurves, kRecHeadCurves, 65536}, {kMcText, kRecMcText, 65536}};
    int failed = 0;
    for (const Open& o : kReports)
        if (open_run_file(rc, o.unit, o.record, io::Form::Formatted, o.buffer, o.unit != kInput) != 0 && !failed)
            failed = o.record;

    write_progress(rc, {"- ANALYSIS STARTED"}, true);

    for (const Open& o : {Open{kDebug, kRecDebug, 65536}, Open{kAxialCurves, kRecAxialCurves, 65536},
                          Open{kStiffTrace, kRecStiffTrace, 65536}})
        if (open_run_file(rc, o.unit, o.record, io::Form::Formatted, o.buffer) != 0 && !failed)
            failed = o.record;
    // the debug dump grows with every iteration of every load step: bounded
    if (rc.debug_bound > 0)
        rc.units[kDebug].bound(rc.debug_bound, " *** THE DEBUG FILE ENDS HERE: IT REACHED ITS BOUND OF " +
                                                   std::to_string(rc.debug_bound) +
                                                   " BYTES, AND THE RECORDS OF THE REST OF THE RUN ARE LEFT OUT ***");
    // The case summary scratch file starts empty, so the summary never shows
    // the cases of an earlier run.
    {
        remove_scratch(rc.files(kRecCaseScratch));
        if (open_run_file(rc, kCaseScratch, kRecCaseScratch) != 0 && !failed) failed = kRecCaseScratch;
    }

    if (failed) {
        static const io::Format F("(5X,'**** FATAL ERROR ****',/,5X,'CANNOT OPEN THE FILE OF RECORD',"
                                  "I3,' OF THE FILE-NAME LIST:',/,5X,A)");
        rc.units[kLog].write(F, {failed, rc.files(failed)});
        irstat = kStatusRunFile;
        return;
    }

    if (stop_requested(rc)) irstat = kStatusUserStop;
}

}  // namespace tolve
