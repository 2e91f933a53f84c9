// List-directed (free-format) reading of one READ statement's items.
//
//   io::ListRead rd(units[kInput]);
//   rd(n)(x)(name, 8);
//   for (int i = 1; i <= n; ++i) rd(v(i));
//   if (int st = rd.finish()) ...
//
// Rules: values are separated by blanks, a comma, or a comma with blanks; two
// commas in a row leave the item between them unchanged (null value); r*c
// repeats the constant c r times and r* alone gives r null values; a slash
// ends the READ and leaves every remaining item unchanged; a READ goes on to
// the next record when a record runs out; after the last item the rest of
// the last record read is skipped.  Character items may be quoted ('...' or
// "..." with doubled quotes inside) or unquoted (ending at a blank, comma or
// slash); they are padded with blanks or cut to their length.  Numbers may
// use E or D exponents; an integer item does not accept a real constant.
#pragma once

#include <string>
#include <string_view>

#include "io/unit.h"

namespace tolve::io {

/// Status of a value that cannot be read as its item's type.
constexpr int kBadValue = 1;

class ListRead {
public:
    explicit ListRead(Unit& u);
    ~ListRead();  // finishes when finish() was not called
    ListRead(const ListRead&) = delete;
    ListRead& operator=(const ListRead&) = delete;

    ListRead& operator()(int& v);
    ListRead& operator()(long& v);
    ListRead& operator()(double& v);
    /// A character item of fixed length `len` (the string is resized to it).
    ListRead& operator()(std::string& v, int len);

    /// Rejects NaN and Inf constants with an error status (the input reader
    /// accepts only finite numbers); by default they are read as the
    /// platform reads them.
    ListRead& finite_only(bool on = true);

    /// Skips the rest of the last record read and returns the status:
    /// 0, kEof (the file ended before the items were satisfied) or > 0
    /// (a value that cannot be read as the item's type).
    int finish();
    int status() const { return status_; }

    /// After an error: the text of the offending value, the line number in
    /// the file and what was expected ("an integer", "a real number", "a
    /// finite real number", "a positive repeat count", "the closing quote";
    /// "more values" at the end of the file).  A character item accepts any
    /// value.
    const std::string& bad_token() const { return bad_token_; }
    long line() const;
    const char* expected() const { return expected_; }
    /// The error as one line for the run log: "line 12: expected an integer,
    /// found '1.5'" or "line 40: the file ends where more values were
    /// expected"; empty when the status is 0.
    std::string message() const;

private:
    Unit& u_;
    int status_ = 0;
    bool finished_ = false;
    bool slashed_ = false;
    bool finite_ = false;
    bool read_any_ = false;     // a record has been read by this READ
    bool sep_pending_ = false;  // the separator after the last value is not yet seen
    std::string bad_token_;
    const char* expected_ = "";
    // current record and position inside it; pending repeat count
    std::string rec_;
    std::size_t pos_ = 0;
    bool have_rec_ = false;
    long repeat_left_ = 0;
    std::string repeat_value_;
    bool repeat_null_ = false;
    bool repeat_quoted_ = false;
    long line_ = 0;
    std::string tok_;  // scratch of the current value (capacity kept)

    enum Next { kValue = 0, kSlash = -2 };
    /// Next value of the READ: kValue (tok_ / null_value / quoted set),
    /// kSlash, kEof, or a positive error.
    int next_value(bool& null_value, bool& quoted);
    /// Common start of an item: false when the READ is over (error, end of
    /// file, slash); otherwise the value is in tok_ unless null_value.
    bool begin_item(bool& null_value, bool& quoted);
    void fail(const char* expected);
};

}  // namespace tolve::io
