// Numbered units connected to files: our record-file layer.
//
// A unit holds a sequential file, formatted (records are lines ending in
// '\n') or unformatted (each record framed by a 4-byte little-endian length
// before and after it).  Opening follows status "UNKNOWN": a missing file is
// created, an existing one is not emptied and is positioned at its start;
// once written, the file ends after the last record written (the rest is cut
// when the unit is closed, rewound or flushed); a file the run
// opens and never writes keeps its content.
//
// A unit can also live in memory only (open_memory): the per-pile warning
// buffers of the parallel loops are such units, replayed into the real units
// in pile order after the loop.
//
// Units never share mutable state with each other: two threads may write two
// different units at once.  One unit is used by one thread at a time.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "io/format.h"

namespace tolve::io {

enum class Form : std::uint8_t { Formatted, Unformatted };

/// I/O status in the manner of IOSTAT: 0 success, -1 end of file, > 0 error.
constexpr int kEof = -1;
/// Reading from a unit that is not connected.
constexpr int kNotOpen = 2;
/// An unformatted record cut short or with length markers that disagree.
constexpr int kBadRecord = 3;
/// A text record longer than kMaxTextRecord characters, beyond every errno
/// value: a file without line ends (a device that never ends) is not read
/// into memory without bound.
constexpr int kRecordTooLong = 10002;
constexpr std::size_t kMaxTextRecord = std::size_t{1} << 20;
/// A unit's error after a write with a FORMAT that could not be parsed
/// (beyond every errno value).
constexpr int kFormatError = 10001;

/// The reason of a unit's error as the system gives it (strerror), or ours
/// for kFormatError.
std::string error_text(int err);
/// Writes one line on the process's standard error (the runner shows it),
/// whatever becomes of the run's files.
void write_stderr(std::string_view line);

class Unit {
public:
    Unit();
    ~Unit();
    Unit(const Unit&) = delete;
    Unit& operator=(const Unit&) = delete;

    /// Connects to the named file with status "UNKNOWN".  Returns 0 or a
    /// positive error (the unit is then not connected).  Re-opening a
    /// connected unit closes it first.  `buffer_bytes` sizes the write
    /// buffer (the two largest outputs use a large one).  With `create`
    /// false a file that does not exist is not made (status "OLD"): the
    /// open fails with ENOENT.
    int open(std::string_view path, Form form = Form::Formatted, std::size_t buffer_bytes = 65536,
             bool create = true);
    /// Connects to an in-memory record store (no file).
    void open_memory(std::size_t reserve_bytes = 4096);
    /// Ends an open record, writes out the buffer, cuts the file after the
    /// last record written, and disconnects.  Nothing when not connected.
    /// Returns error(): a write that fails only here, at the last write-out
    /// of a buffer or at the close itself, is seen.
    int close();
    bool is_open() const;
    const std::string& path() const;
    Form form() const;
    /// The first failure of the file since the unit was last opened: an
    /// errno value of a write, flush, cut or close that failed (a full
    /// disk, a read-only file written), of an open that failed (the unit is
    /// then not connected, and path() names the file), or kFormatError; 0
    /// when none.  It stays after close() until the next open.  Once a
    /// write has failed, nothing more reaches the file.
    int error() const;
    /// Bounds a formatted file's size: once `bytes` or more have been written, the
    /// next write that would begin a record writes `last_line` as the
    /// file's last record instead, and no later write reaches the file until
    /// it is opened again (a write that began below the bound ends its
    /// records, so the file may pass the bound by one write and the line).
    /// 0 lifts the bound.  Opening the unit lifts it too.
    void bound(std::uint64_t bytes, std::string_view last_line);
    /// True once the bound has cut the file.
    bool cut() const;

    // ---- formatted writing
    /// Applies the FORMAT to the items.  The write continues a record left
    /// open (by '\' / '$' or by put()); '/' ends the current record; the
    /// write ends its last record unless the FORMAT's last effective
    /// descriptor before the stop was '\' or '$'.
    void write(const Format& f, std::initializer_list<Item> items);
    void write(const Format& f, std::span<const Item> items);
    /// List-directed write of one record, as the reference Fortran runtime
    /// writes it: the record starts with one blank, a blank separates items
    /// (none between two character items), character items as they are,
    /// integers right-justified in 11 columns, reals in 25 columns with 17
    /// significant digits (see edit_list_real).
    void list(std::initializer_list<Item> items);
    void list(std::span<const Item> items);
    /// Appends characters to the current record without ending it.
    void put(std::string_view chars);
    /// Appends n blanks to the current record.
    void put_blanks(int n);
    /// Ends the current record (an empty record when none is open).
    void end_record();
    /// Copies the raw bytes of a memory unit (complete records) into this
    /// unit, ending any open record first.
    void append_from(const Unit& memory_unit);
    /// The bytes of a memory unit (complete records and any open one).
    std::string_view memory_bytes() const;
    /// Empties a memory unit, keeping its capacity.
    void clear_memory();

    // ---- unformatted sequential records
    void write_record(const void* data, std::size_t bytes);
    /// Reads the next record into out; returns 0, kEof or > 0 on error.
    int read_record(std::vector<unsigned char>& out);

    // ---- formatted reading
    // (Every read, formatted or unformatted, of a unit whose file lost a
    // write since it was opened (error() set) returns that error: such a
    // file does not hold what was written to it.)
    /// Reads the next record (without its line end, a trailing '\r' removed).
    int read_line(std::string& line);
    /// Reads the next record and pads or cuts it to exactly `width`
    /// characters (A80, A120, A256 reads).
    int read_text(std::string& text, int width);
    /// Current record number (1 for the first record read or written since
    /// the last open or rewind); the line number of the last record read.
    long record_number() const;

    // ---- positioning
    void rewind();
    void flush();
    /// Cuts a connected regular file to nothing at once and starts it
    /// again from its beginning (what is buffered is dropped): a file read
    /// while it is rewritten then holds the new text alone, or part of it,
    /// never the new text over the old one's tail.  A device, a pipe or an
    /// unconnected unit are left as they are.
    void empty_file();

    struct Impl;

private:
    std::unique_ptr<Impl> p_;
};

/// The table of numbered units of a run (0 to 99).
///
/// It keeps the first failure of any of its units (Unit::error), so a
/// scratch file that failed and was opened again, or a report whose last
/// write-out failed at its close, is not forgotten: the run tests failure()
/// at its check points, not after every write.
class Units {
public:
    static constexpr int kMaxUnit = 99;

    /// The first failure of a unit of the table.
    struct Failure {
        int unit = -1;
        int err = 0;  // 0: none
        std::string path;
        bool told = false;  // set by whoever has reported it
    };
    Units();
    ~Units();
    Units(const Units&) = delete;
    Units& operator=(const Units&) = delete;

    /// Opening a number that stands for another unit (alias) first ends
    /// the alias.
    int open(int n, std::string_view path, Form form = Form::Formatted,
             std::size_t buffer_bytes = 65536, bool create = true);
    /// Connects unit n again to read back what the run wrote on it (a
    /// scratch file), as open() does, but refuses when a write of unit n
    /// has failed since the table was made (see lost()): the unit is left
    /// unconnected and the failure is returned, so nothing is read from a
    /// file that does not hold what was written to it.
    int open_read_back(int n, std::string_view path, Form form = Form::Formatted);
    /// The first failure of unit n since the table was made, whichever
    /// file it held and whether or not failures of n are recorded
    /// (ignore_failures); 0 when none.
    int lost(int n) const;
    /// Closing a number that stands for another unit only ends the alias:
    /// the other unit stays connected.
    void close(int n);
    void close_all();
    bool is_open(int n) const;
    /// Makes number n stand for unit `target` (both 0 to 99, n != target):
    /// writes and reads through n go to the target's file, so a routine
    /// with a fixed unit number can write into a file that is already open
    /// on another unit without opening it a second time.
    void alias(int n, int target);
    /// True while number n stands for another unit.
    bool is_alias(int n) const;
    /// The first failure of a unit of the table since it was made: one
    /// seen when a unit was closed or opened again, else the first unit (in
    /// number order) whose error() is set now; err 0 when none.
    Failure& failure();
    /// Failures of unit n are not recorded (files whose writes may fail
    /// without harm, such as the progress file).
    void ignore_failures(int n);

    /// The unit object of number n (connected or not).  Writing to a unit
    /// that is not connected discards the output.
    Unit& operator[](int n);
    const Unit& operator[](int n) const;

private:
    std::unique_ptr<Unit> u_[kMaxUnit + 1];
    int alias_[kMaxUnit + 1];  // the unit that a number stands for (its own number when none)
    std::unique_ptr<Unit> spare_;  // handed out for numbers outside 0..99: never connected
    bool ignored_[kMaxUnit + 1] = {};
    Failure fail_;
    int lost_[kMaxUnit + 1] = {};  // the first failure of each unit
    void note(int n);  // records the failure of unit n, if it is the first
};

}  // namespace tolve::io
