// FORMAT-driven formatted writing: a FORMAT text is parsed once into a list
// of edit descriptors and then applied to the values of each write.
//
//   static const io::Format F1("(5X,'PILE',I5,1P,G12.4)");
//   units[kResults].write(F1, {ig, x});
//
// Supported: quoted literals ('...' and "..."), Hollerith nH, nX, /, \ (and
// $, its synonym: leave the record open), Iw, Iw.m, Fw.d, Ew.d, Ew.dEe,
// Dw.d, Gw.d, ESw.d, kP scale factor, Aw and A, Lw, Tn, TLn, TRn, ':', BN/BZ
// and SP/SS/S (accepted), repeat counts on descriptors and on parenthesised
// groups, nested groups, and format reversion when values remain at the end.
// A write stops at the first data descriptor for which no value remains
// (literals before it are still written, as the standard says).
// A value that does not fit its field is written as w asterisks.
// X, TR, T and TL only move the position: blanks appear when characters
// follow, so a move at the end of a record adds nothing, except before '\'
// or '$', where the blanks stay in the line that the next write continues.
// Blanks between descriptors are ignored.  EN editing is not supported.
//
// The editing matches a common Fortran runtime (gfortran): correct decimal
// rounding, ties to even on the exact binary value; a minus sign for
// negative zero and for negative values that round to zero (-0.0000); the
// 0 before the point dropped when the field is one column short (-.1500E+01);
// NaN, Inf and Infinity right-justified.  One departure: where that runtime
// writes a three-digit exponent without its letter (Ew.d, Dw.d, ESw.d and
// the exponent form of Gw.d of 1.0E+100 give 0.1000+101, which a reader
// takes for 0.1000 and a stray +101), every exponent form here keeps the
// letter, as Ew.dE3 writes it (0.1000E+101, 0.1000D+101), and a field too
// narrow for that is written as asterisks, as Ew.dE3 writes it too (E8.2
// of -1.0E+100: ********, never -.10+101): no field reads as another value.  An integer item for F, E or D is edited as
// the real of its value, for G as Iw; a real or character item for I, and
// a number for A, are written as asterisks (a visible fault, never a
// silently converted value).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolve::io {

/// One value handed to a formatted write: an integer, a real, a logical or
/// a character string (the string must outlive the write call).
class Item {
public:
    enum class Kind : std::uint8_t { Int, Real, Logical, Chars };
    Item(int v) : kind_(Kind::Int), i_(v) {}                       // NOLINT
    Item(long v) : kind_(Kind::Int), i_(v) {}                      // NOLINT
    Item(long long v) : kind_(Kind::Int), i_(static_cast<long>(v)) {}  // NOLINT
    Item(unsigned v) : kind_(Kind::Int), i_(static_cast<long>(v)) {}   // NOLINT
    Item(unsigned long v) : kind_(Kind::Int), i_(static_cast<long>(v)) {}  // NOLINT
    Item(double v) : kind_(Kind::Real), r_(v) {}                   // NOLINT
    Item(float v) : kind_(Kind::Real), r_(v) {}                    // NOLINT
    Item(bool v) : kind_(Kind::Logical), i_(v ? 1 : 0) {}          // NOLINT
    Item(std::string_view v) : kind_(Kind::Chars), s_(v) {}        // NOLINT
    Item(const char* v) : kind_(Kind::Chars), s_(v) {}             // NOLINT
    Item(const std::string& v) : kind_(Kind::Chars), s_(v) {}      // NOLINT

    Kind kind() const { return kind_; }
    long as_int() const { return i_; }
    double as_real() const { return r_; }
    std::string_view as_chars() const { return s_; }

private:
    Kind kind_;
    long i_ = 0;
    double r_ = 0.0;
    std::string_view s_;
};

/// A parsed FORMAT.  Construction parses the text.  A text that cannot be
/// parsed gives a FORMAT that is not ok(): it holds no descriptor, and a
/// write with it writes nothing and marks its unit as failed (kFormatError),
/// so the run ends with a failure instead of a report with a hole.  The
/// tests parse every FORMAT text of the sources, so none reaches a run.
class Format {
public:
    explicit Format(std::string_view text);

    /// True when the text was parsed.
    bool ok() const { return error_.empty(); }
    /// Where and why the text could not be parsed ("at character 7:
    /// unknown edit descriptor"); empty when ok().
    const std::string& error() const { return error_; }

    /// One edit descriptor.  Repeat counts and groups are expanded at
    /// parse time, so executing a FORMAT is a walk along ops().
    struct Op {
        enum Code : std::uint8_t {
            Lit,    // literal text: lits().substr(a, b)
            X,      // a = n
            Slash,  // end the record
            Hold,   // '\' or '$': leave the record open
            Colon,  // stop here when no value remains
            T,      // a = column (1-based)
            TL,     // a = n
            TR,     // a = n
            P,      // a = scale factor
            I,      // a = w, b = m (-1: none)
            F,      // a = w, b = d
            E,      // a = w, b = d, c = exponent digits (0: default)
            D,      // a = w, b = d
            ES,     // a = w, b = d, c = exponent digits
            G,      // a = w, b = d, c = exponent digits
            A,      // a = w (-1: the item's length)
            L,      // a = w
        };
        Code code;
        int a = 0, b = 0, c = 0;
        bool data() const { return code >= I; }
    };
    const std::vector<Op>& ops() const { return ops_; }
    std::string_view text() const { return text_; }
    /// Index in ops() where format reversion restarts.
    std::size_t reversion() const { return reversion_; }
    /// The characters of the literal descriptors.
    std::string_view lits() const { return lits_; }
    /// True when the FORMAT has at least one data descriptor.
    bool has_data() const { return has_data_; }

private:
    std::string text_;
    std::vector<Op> ops_;
    std::string lits_;
    std::size_t reversion_ = 0;
    bool has_data_ = false;
    std::string error_;
};

// ---- Number editing used by the FORMAT engine and by the report primitives.
// Each writes exactly w characters at out (no terminator) and returns w.

/// Iw.m (m < 0: plain Iw).
int edit_int(char* out, int w, int m, long v);
/// Fw.d with scale factor k (kP applies to F as multiplication by 10^k).
int edit_f(char* out, int w, int d, double x, int k = 0);
/// Ew.d (letter 'E') or Dw.d (letter 'D') with scale factor k, e exponent
/// digits (0: default, two digits while they suffice, then three, always
/// after the letter; w asterisks where the field cannot hold them).
int edit_e(char* out, int w, int d, double x, int k = 0, int e = 0, char letter = 'E');
/// Gw.d with scale factor k (the scale factor applies only in E form).
/// Magnitudes from 0.1 up to 10^d are written in fixed notation with d
/// significant digits in w - 4 columns and 4 blanks.  Near a bound, the
/// choice of form compares |x| with 10^s * (1 - 0.5 / 10^d) in double
/// arithmetic, as that runtime does (9.9995 in G12.4 gives "   10.00    ").
int edit_g(char* out, int w, int d, double x, int k = 0);
/// Gw.dEe: the same with e exponent digits (the fixed form then ends in
/// e + 2 blanks instead of 4).
int edit_g(char* out, int w, int d, double x, int k, int e);
/// floor(log10(ax)) of a finite ax > 0 without the logarithm: true, with
/// the decade k, when ax lies more than a billionth (relative) inside it,
/// so that no rounding of a logarithm could place it elsewhere; false next
/// to a power of ten, for a subnormal, or beyond 10^-40..10^60.
bool decade_of(double ax, int& k);
/// The form that Gw.d gives x: the count of decimals of its fixed form, or
/// -1 for the exponent form (also for NaN and infinities).
int g_fixed_decimals(double x, int d);
/// A real in the form of list-directed output: 25 characters (17
/// significant digits, fixed notation from 0.1 up to 10^17 followed by 5
/// blanks, otherwise one digit before the point and a three-digit exponent).
int edit_list_real(char* out, double x);

}  // namespace tolve::io
