// The file-name list, the run's files, and the two small files through which
// the front end watches (progress file) and steers (user-stop flag file) a
// running analysis.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/run_status.h"
#include "frame/context.h"

namespace tolve {

/// Reads the 28 records of the file-name list in `dir` (empty: current
/// directory).  Returns 0, or kStatusNamesList with a one-line reason.
int read_names(const std::string& dir, FileNames& names, std::string& why);

/// Opens unit n under record r of the file-name list with status "UNKNOWN",
/// or with `create` false "OLD" (the input data file is never made).
int open_run_file(RunContext& rc, int unit, int record, io::Form form = io::Form::Formatted,
                  std::size_t buffer = 65536, bool create = true);

/// Progress file protocol: rewrites the progress file with the given lines
/// (each a list-directed record; an empty text gives an empty line).
/// A file that cannot be opened is skipped without a message.
/// The file is emptied before the text is written: it never holds the new
/// text over the tail of an older one.
void write_progress(RunContext& rc, std::initializer_list<io::Item> line, bool empty_line_after);
/// The same with a text of FORMAT f.
void write_progress(RunContext& rc, const io::Format& f, std::initializer_list<io::Item> items);

/// User-stop flag file protocol: true when the file's first value is 1.
bool stop_requested(RunContext& rc);

/// Starts a scratch file of the file-name list afresh by removing it, but
/// only a regular file (or a link, not what it points to): a device such as
/// /dev/null or /dev/full, a pipe or a directory that the list names is left
/// as it is, whatever the rights of the run.
void remove_scratch(const std::string& path);

/// The check of the run's writes, made between the steps of the run, after
/// every load case and combination, and at the close-down: true when a file
/// of the run has failed (its first failure, see io::Units::failure).  The
/// first time, it writes the file and the system's reason on the runtime
/// file (unless that is the file that failed) and on standard error; it
/// sets the status word to kStatusWriteFailed when that is 0.
bool writes_failed(RunContext& rc, int& irstat);

/// The check of the run's writes before and after every analysis point: it
/// first writes out what the scratch files and the estimation files hold
/// (records 15, 16, 17, 20, 21 and 26 of the file-name list), so that a
/// write they lose shows at the point that made it rather than when the
/// file is next read back or closed; then as writes_failed.
bool point_writes_failed(RunContext& rc, int& irstat);

}  // namespace tolve
