// List-directed (free-format) reading and fixed-column numeric fields.
#include "io/listread.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

namespace tolve::io {

namespace {

// A carriage return counts as a blank, so one left inside a record separates values instead of
// sticking to a token.
inline bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
inline bool digit(char c) { return c >= '0' && c <= '9'; }
inline char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only a is folded to lower case, so b must be given in lower case or no text with letters can
// match.
bool iequal(std::string_view a, const char* b) {
    const std::size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (lower(a[i]) != b[i]) return false;
    return true;
}

// An integer constant: optional sign and digits only.
bool parse_int(std::string_view t, long& v) {
    if (t.empty()) return false;
    std::size_t i = 0;
    bool neg = false;
    if (t[0] == '+' || t[0] == '-') {
        neg = t[0] == '-';
        i = 1;
    }
    // A lone sign has no digits and is refused. parse_real relies on this and on the empty check
    // above: "1E" and "1E+" are bad numbers, not 1.
    if (i == t.size()) return false;
    unsigned long long acc = 0;
    for (; i < t.size(); ++i) {
        if (!digit(t[i])) return false;
        acc = acc * 10 + static_cast<unsigned>(t[i] - '0');
        if (acc > static_cast<unsigned long long>(LONG_MAX) + 1ULL) return false;
    }
    // acc may reach LONG_MAX + 1 only with a minus sign, which is how LONG_MIN gets through. The
    // negation below is done in unsigned arithmetic because that magnitude has no positive long.
    if (!neg && acc > static_cast<unsigned long long>(LONG_MAX)) return false;
    v = neg ? static_cast<long>(0ULL - acc) : static_cast<long>(acc);
    return true;
}

// NonFinite is kept apart from Bad so that the caller decides: the double item accepts such a
// value unless finite_only() was set.
enum class RealKind { Bad, Number, NonFinite };

// A real constant in any Fortran form: [sign] digits [. digits] [exponent],
// the exponent being E, D or Q with an optional sign, or a bare sign; when
// `implied` >= 0 and the mantissa has no point, the last `implied` digits
// are decimals (fixed-column input).  Also NaN, Inf and Infinity.
RealKind parse_real(std::string_view t, double& v, int implied = -1) {
    if (t.empty()) return RealKind::Bad;
    std::size_t i = 0;
    bool neg = false;
    if (t[0] == '+' || t[0] == '-') {
        neg = t[0] == '-';
        i = 1;
    }
    std::string_view rest = t.substr(i);
    if (iequal(rest, "nan") || (rest.size() > 4 && iequal(rest.substr(0, 4), "nan(") && rest.back() == ')')) {
        v = neg ? -std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::quiet_NaN();
        return RealKind::NonFinite;
    }
    if (iequal(rest, "inf") || iequal(rest, "infinity")) {
        v = neg ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return RealKind::NonFinite;
    }
    char buf[128];
    std::size_t b = 0;
    int ndig = 0, int_digits = 0;
    bool point = false;
    for (; i < t.size() && (digit(t[i]) || t[i] == '.'); ++i) {
        if (t[i] == '.') {
            if (point) return RealKind::Bad;
            point = true;
        } else {
            ++ndig;
            if (!point) ++int_digits;
        }
        // The mantissa stops at 95 characters, which leaves room in buf for the 'e' and the
        // exponent appended below.
        if (b + 1 >= 96) return RealKind::Bad;
        buf[b++] = t[i];
    }
    // Catches texts such as "." or "E5", which have no mantissa digit.
    if (ndig == 0) return RealKind::Bad;
    long ex = 0;
    if (i < t.size()) {
        char c = lower(t[i]);
        // An exponent letter is skipped, but a bare sign stays, because parse_int needs it:
        // "1.5-3" passes "-3" and reads as 1.5E-3.
        if (c == 'e' || c == 'd' || c == 'q') ++i;
        else if (c != '+' && c != '-') return RealKind::Bad;
        long e = 0;
        if (!parse_int(t.substr(i), e)) return RealKind::Bad;
        // The clamp keeps the exponent text short. No mantissa that fits in buf can bring such an
        // exponent back into the range of a double, so the outcome is unchanged.
        if (e > 100000 || e < -100000) e = e > 0 ? 100000 : -100000;
        ex = e;
    }
    // With implied = 2, "1234" becomes "1234e-2", that is 12.34. A written point overrides the
    // implied decimals.
    if (!point && implied > 0) ex -= implied;
    // The number is rebuilt with 'e' because from_chars does not know the D, Q or bare-sign forms.
    // The sign was set aside and is applied at the end, so "-0" gives negative zero.
    buf[b++] = 'e';
    auto r = std::to_chars(buf + b, buf + sizeof buf, ex);
    double x = 0.0;
    auto res = std::from_chars(buf, r.ptr, x, std::chars_format::general);
    // from_chars leaves x untouched here and does not say which way the range was left, so the
    // decimal magnitude decides: "1e-400" gives 1 - 400 = -399 and reads as zero, "1e400" gives
    // 401 and reads as an infinity.
    if (res.ec == std::errc::result_out_of_range) {
        // underflow reads as zero, overflow as an infinity (which a reader
        // of finite numbers only rejects)
        if (int_digits + ex <= 0) {
            x = 0.0;
        } else {
            v = neg ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
            return RealKind::NonFinite;
        }
    } else if (res.ec != std::errc() || res.ptr != r.ptr) {
        return RealKind::Bad;
    }
    v = neg ? -x : x;
    return RealKind::Number;
}

}  // namespace

ListRead::ListRead(Unit& u) : u_(u) {}

// A READ without items must still skip its record, even when finish() was never called. This may
// read from the unit, so the unit must outlive this object.
ListRead::~ListRead() {
    if (!finished_) finish();
}

ListRead& ListRead::finite_only(bool on) {
    finite_ = on;
    return *this;
}

long ListRead::line() const { return line_; }

std::string ListRead::message() const {
    if (status_ == 0) return {};
    std::string m = "line " + std::to_string(line_) + ": ";
    if (status_ == kEof) return m + "the file ends where " + expected_ + " were expected";
    m += "expected ";
    m += expected_;
    if (status_ == kBadValue) m += ", found '" + bad_token_ + "'";
    return m;
}

// The token is copied because tok_ is scratch, while expected is kept as a pointer and must
// outlive this object; the callers pass literals. The nonzero status makes begin_item refuse the
// items that follow.
void ListRead::fail(const char* expected) {
    status_ = kBadValue;
    expected_ = expected;
    bad_token_ = tok_;
}

int ListRead::next_value(bool& null_value, bool& quoted) {
    null_value = false;
    quoted = false;
    // Copies left over from r*c are served before the record is looked at. Each item converts the
    // text anew, so one repeated constant can fill items of different types.
    if (repeat_left_ > 0) {
        --repeat_left_;
        tok_ = repeat_value_;
        null_value = repeat_null_;
        quoted = repeat_quoted_;
        return kValue;
    }
    for (;;) {
        if (!have_rec_) {
            int st = u_.read_line(rec_);
            if (st) return st;
            have_rec_ = true;
            read_any_ = true;
            pos_ = 0;
            line_ = u_.record_number();
        }
        while (pos_ < rec_.size() && blank(rec_[pos_])) ++pos_;
        if (pos_ >= rec_.size()) {
            // sep_pending_ is deliberately left alone: with "5" on one record and ", 6" on the
            // next, the comma still belongs to the 5 and makes no null value.
            have_rec_ = false;  // the end of a record separates like a blank
            continue;
        }
        const char c = rec_[pos_];
        if (c == ',') {
            ++pos_;
            // In "1,,3" the first comma is taken together with the 1, so the second arrives with
            // nothing pending and yields a null. A comma before the first value does the same.
            if (sep_pending_) {
                sep_pending_ = false;
                continue;
            }
            null_value = true;  // two separators in a row
            return kValue;
        }
        if (c == '/') {
            ++pos_;
            return kSlash;
        }
        break;
    }
    // a value, possibly r*c or r*
    long r = 1;
    {
        std::size_t q = pos_;
        while (q < rec_.size() && digit(rec_[q])) ++q;
        // Digits count as a repeat only when '*' follows directly; otherwise pos_ has not moved
        // and they are read below as an ordinary value.
        if (q > pos_ && q < rec_.size() && rec_[q] == '*') {
            tok_.assign(rec_, pos_, q + 1 - pos_);
            if (!parse_int(std::string_view(rec_).substr(pos_, q - pos_), r) || r < 1 || r > 1000000000L) {
                pos_ = q + 1;
                expected_ = "a positive repeat count";
                return kBadValue;
            }
            pos_ = q + 1;
            if (pos_ >= rec_.size() || blank(rec_[pos_]) || rec_[pos_] == ',' || rec_[pos_] == '/') {
                null_value = true;
                // This call delivers the first null itself, so "3*" leaves two. The jump to after
                // lets a following comma be consumed, so "3*,7" is three nulls and then 7.
                repeat_left_ = r - 1;
                repeat_null_ = true;
                repeat_quoted_ = false;
                repeat_value_.clear();
                tok_.clear();
                sep_pending_ = true;
                goto after;
            }
        }
    }
    tok_.clear();
    if (rec_[pos_] == '\'' || rec_[pos_] == '"') {
        const char qc = rec_[pos_++];
        quoted = true;
        for (;;) {
            if (pos_ >= rec_.size()) {  // a quoted value goes on in the next record
                // The pieces are joined with nothing between them. If no further record can be
                // read, tok_ holds the text so far for the error message.
                int st = u_.read_line(rec_);
                if (st) {
                    expected_ = "the closing quote";
                    return kBadValue;
                }
                pos_ = 0;
                line_ = u_.record_number();
                continue;
            }
            const char ch = rec_[pos_++];
            if (ch == qc) {
                // A doubled quote must lie within one record: 'it''s' gives it's, but a quote that
                // is the last character of a record closes the value.
                if (pos_ < rec_.size() && rec_[pos_] == qc) {
                    tok_.push_back(qc);
                    ++pos_;
                    continue;
                }
                break;
            }
            tok_.push_back(ch);
        }
    } else {
        const std::size_t s = pos_;
        while (pos_ < rec_.size() && !blank(rec_[pos_]) && rec_[pos_] != ',' && rec_[pos_] != '/') ++pos_;
        tok_.assign(rec_, s, pos_ - s);
    }
    if (r > 1) {
        repeat_left_ = r - 1;
        repeat_value_ = tok_;
        repeat_null_ = false;
        repeat_quoted_ = quoted;
    }
    sep_pending_ = true;
after:
    // the separator after the value, when it is on the same record
    while (pos_ < rec_.size() && blank(rec_[pos_])) ++pos_;
    // Only one comma is taken. A slash stays in place for the next call, so it ends the READ when
    // another item is asked for and does not affect this value.
    if (pos_ < rec_.size() && rec_[pos_] == ',') {
        ++pos_;
        sep_pending_ = false;
    }
    return kValue;
}

bool ListRead::begin_item(bool& null_value, bool& quoted) {
    // After an error, a slash or finish(), every further item in the chain is a no-op, so callers
    // can chain items and check the status once.
    if (finished_ || status_ != 0 || slashed_) return false;
    int st = next_value(null_value, quoted);
    if (st == kSlash) {
        slashed_ = true;
        return false;
    }
    if (st == kEof) {
        status_ = kEof;
        expected_ = "more values";
        bad_token_.clear();
        return false;
    }
    if (st == kBadValue) {  // next_value said what it expected
        status_ = kBadValue;
        bad_token_ = tok_;
        return false;
    }
    if (st != kValue) {
        status_ = st;
        expected_ = "an open unit";
        bad_token_.clear();
        return false;
    }
    return true;
}

ListRead& ListRead::operator()(long& v) {
    bool nul = false, q = false;
    if (!begin_item(nul, q) || nul) return *this;
    long x = 0;
    // A quoted '12' is refused although its text is a number. The variable is assigned only after
    // a successful conversion, so a bad value leaves it unchanged.
    if (q || !parse_int(tok_, x)) {
        fail("an integer");
        return *this;
    }
    v = x;
    return *this;
}

ListRead& ListRead::operator()(int& v) {
    bool nul = false, q = false;
    if (!begin_item(nul, q) || nul) return *this;
    long x = 0;
    if (q || !parse_int(tok_, x) || x < INT_MIN || x > INT_MAX) {
        fail("an integer");
        return *this;
    }
    v = static_cast<int>(x);
    return *this;
}

ListRead& ListRead::operator()(double& v) {
    bool nul = false, q = false;
    if (!begin_item(nul, q) || nul) return *this;
    double x = 0.0;
    RealKind k = q ? RealKind::Bad : parse_real(tok_, x);
    if (k == RealKind::Bad) {
        fail("a real number");
        return *this;
    }
    if (k == RealKind::NonFinite && finite_) {
        fail("a finite real number");
        return *this;
    }
    v = x;
    return *this;
}

ListRead& ListRead::operator()(std::string& v, int len) {
    bool nul = false, q = false;
    if (!begin_item(nul, q) || nul) {
        // an unchanged item still has its declared length
        if (len >= 0 && v.size() != static_cast<std::size_t>(len)) v.resize(static_cast<std::size_t>(len), ' ');
        return *this;
    }
    // With len 5, "abc" becomes "abc" and two blanks, and "abcdefg" becomes "abcde". A negative
    // len counts as 0 here.
    v.assign(tok_, 0, std::min(tok_.size(), static_cast<std::size_t>(std::max(len, 0))));
    v.resize(static_cast<std::size_t>(std::max(len, 0)), ' ');
    return *this;
}

int ListRead::finish() {
    if (finished_) return status_;
    finished_ = true;
    if (!read_any_ && status_ == 0) {
        // a READ without items skips one record
        std::string skip;
        int st = u_.read_line(skip);
        if (st) status_ = st;
        line_ = u_.record_number();
    }
    // The unit hands out whole records, so dropping rec_ is enough to skip its rest: the next
    // ListRead on the unit starts at the following record.
    have_rec_ = false;
    repeat_left_ = 0;
    return status_;
}

}  // namespace tolve::io
