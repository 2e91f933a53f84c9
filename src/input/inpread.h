// Every read of the input data file goes through this helper.  It keeps the
// title line of the section being read, and it turns whatever stops a read
// (the end of the file, a value that is not a number of the item's kind, a
// NaN or Inf, an unreadable record, a count above its table's capacity) into
// one explanation on the runtime file:
//
//        **** INPUT ERROR ****
//        SECTION: <the section's title line as read>
//        LINE    57: EXPECTED AN INTEGER (ITEM 2 OF THE RECORD), FOUND 'abc'
//
// After the first fault every further read fails at once without touching
// the file or the data, so the reader only has to stop and report status 37.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/context.h"
#include "io/listread.h"

namespace tolve::input {

class InpReader;

/// One free-format record: items are added in order, end() reads them.
/// A record that a fault has already stopped reads nothing.
class Rec {
public:
    explicit Rec(InpReader& r);
    Rec(const Rec&) = delete;
    Rec& operator=(const Rec&) = delete;
    ~Rec();

    Rec& operator()(int& v);
    Rec& operator()(double& v);
    /// A character item of `len` characters (padded or cut).
    Rec& text(std::string& v, int len);
    /// Finishes the record; false after a fault (already reported).
    bool end();

private:
    void note(const char* kind);

    InpReader& r_;
    std::optional<io::ListRead> rd_;  // only while the reader is not stopped
    bool ended_ = false;
    int item_ = 0;
    int bad_item_ = 0;
    const char* bad_kind_ = nullptr;
    int big_item_ = 0;  // the first real beyond kMaxInputReal, its value and
    double big_ = 0.0;  // the line it stands on (a record may go on over lines)
    long big_line_ = 0;
};

/// The largest magnitude of a real of the input data file: far above any
/// value a pile, a soil or a load can have, and far enough below the limit
/// of the arithmetic that no unit conversion or product of the analysis
/// overflows.
inline constexpr double kMaxInputReal = 1.0e20;

class InpReader {
public:
    explicit InpReader(RunContext& rc);

    /// Names the part of the file being read when it has no title line of
    /// its own (the two run titles).
    void begin(std::string_view label) { section_ = label; }
    /// Reads the title line of the next section (80 characters, cut or
    /// padded), makes it the current section and logs it on the runtime
    /// file.  `what` names the section for the message when the line is
    /// missing.
    bool title(const char* what);
    /// Reads one whole line as an 80-character text (run titles, names of
    /// load cases and combinations); not logged.
    bool line(std::string& text, const char* what);
    /// Reads (skips) one record that holds no items.
    bool skip_record(const char* what);
    /// One record of several items read in order.
    template <class... T>
    bool read(T&... v) {
        Rec r(*this);
        (r(v), ...);
        return r.end();
    }
    /// A count just read must not exceed its table's capacity.  These
    /// checks take the item itself, not a copy: the message names the line
    /// the item stands on when the record goes on over several lines.
    bool count(const int& n, int cap, const char* name);
    /// A value just read must not exceed its limit (same message frame).
    bool limit(const int& n, int cap, const char* what);
    /// A value just read must not be below its least value (same frame).
    bool least(const int& n, int lo, const char* what);

    bool failed() const { return failed_; }
    /// Writes the explanation of a fault (only the first one of a run).
    void fault(long line, const std::string& expected, const std::string& found);
    io::Unit& in();
    /// Reads the next record as text of `width` characters, as the unit's
    /// read_text does; before the first record of the file a UTF-8
    /// byte-order mark is dropped.
    int read_text(std::string& text, int width);
    /// Line number of the last record read.
    long last_line();
    /// The line an integer item of the last record stands on (the record's
    /// last line for a value that is not one of its items).
    long line_of(const int& item);

private:
    friend class Rec;
    RunContext& rc_;
    std::vector<std::pair<const int*, long>> int_lines_;  // of the last record
    std::string section_;
    bool failed_ = false;
};

}  // namespace tolve::input
