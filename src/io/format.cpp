// FORMAT parsing and the number editing of the formatted writes.
//
// The editing follows the rules of the Fortran edit descriptors as a common
// Fortran runtime applies them: correct decimal rounding (ties to even on the
// exact binary value), a minus sign for negative zero and for negative values
// that round to zero, the leading zero of a value below one dropped when the
// field has no room for it, and w asterisks when a value does not fit.
#include "io/format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace tolve::io {

namespace {

// ---------------------------------------------------------------- parsing

// A parsed FORMAT never expands beyond this many descriptors (repeat counts
// multiply along nested groups).
constexpr std::size_t kMaxOps = 100000;

// Parses a FORMAT text into ops.  Every step returns false on the first
// fault, which it records (position and reason); nothing is thrown.
class Parser {
public:
    Parser(std::string_view t, std::vector<Format::Op>& ops, std::string& lits)
        : t_(t), ops_(ops), lits_(lits) {}

    bool run() {
        skip();
        if (at_end() || t_[p_] != '(') return fail("a FORMAT begins with '('");
        ++p_;
        if (!list(1)) return false;
        skip();
        if (!at_end()) return fail("text after the closing parenthesis");
        return true;
    }
    std::size_t reversion() const { return reversion_; }
    /// The fault: "at character n: reason".
    std::string why() const { return "at character " + std::to_string(err_pos_ + 1) + ": " + err_; }

private:
    std::string_view t_;
    std::size_t p_ = 0;
    std::vector<Format::Op>& ops_;
    std::string& lits_;
    std::size_t reversion_ = 0;
    std::size_t err_pos_ = 0;
    const char* err_ = "";

    bool fail(const char* why) { return fail_at(p_, why); }
    bool fail_at(std::size_t pos, const char* why) {
        err_pos_ = pos;
        err_ = why;
        return false;
    }
    bool at_end() const { return p_ >= t_.size(); }
    void skip() {
        while (p_ < t_.size() && (t_[p_] == ' ' || t_[p_] == '\t')) ++p_;
    }
    char peek() {
        skip();
        return at_end() ? '\0' : upper(t_[p_]);
    }
    static char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
    static bool digit(char c) { return c >= '0' && c <= '9'; }

    // An unsigned number (blanks inside are allowed, as in fixed-form text).
    // 0: none there; -1: too large (recorded); 1: read.
    int number(int& v) {
        skip();
        if (at_end() || !digit(t_[p_])) return 0;
        long n = 0;
        while (!at_end() && (digit(t_[p_]) || t_[p_] == ' ')) {
            if (t_[p_] != ' ') {
                n = n * 10 + (t_[p_] - '0');
                if (n > 100000) {
                    fail("number too large");
                    return -1;
                }
            }
            ++p_;
        }
        v = static_cast<int>(n);
        return 1;
    }
    bool need_number(int& v, const char* what) {
        const int r = number(v);
        if (r < 0) return false;
        return r > 0 || fail(what);
    }

    bool push(Format::Op::Code c, int a = 0, int b = 0, int cc = 0) {
        if (ops_.size() >= kMaxOps) return fail("too many descriptors once repeated");
        Format::Op op;
        op.code = c;
        op.a = a;
        op.b = b;
        op.c = cc;
        ops_.push_back(op);
        return true;
    }
    bool push_lit(std::string_view s) {
        if (ops_.size() >= kMaxOps) return fail("too many descriptors once repeated");
        Format::Op op;
        op.code = Format::Op::Lit;
        op.a = static_cast<int>(lits_.size());
        op.b = static_cast<int>(s.size());
        lits_.append(s);
        ops_.push_back(op);
        return true;
    }
    // Repeats ops_[start..) r - 1 more times.
    bool repeat(std::size_t start, int r) {
        const std::size_t end = ops_.size();
        if (r > 1 && (end - start) * static_cast<std::size_t>(r) > kMaxOps - start)
            return fail("too many descriptors once repeated");
        for (int k = 1; k < r; ++k)
            for (std::size_t i = start; i < end; ++i) ops_.push_back(ops_[i]);
        return true;
    }

    // Parses items up to the matching ')' (consumed).
    bool list(int depth) {
        for (;;) {
            char c = peek();
            if (c == '\0') return fail("missing ')'");
            if (c == ')') {
                ++p_;
                return true;
            }
            if (c == ',') {
                ++p_;
                continue;
            }
            if (!item(depth)) return false;
        }
    }

    bool item(int depth) {
        char c = peek();
        // literal
        if (c == '\'' || c == '"') return literal(c);
        if (c == '/') {
            ++p_;
            return push(Format::Op::Slash);
        }
        if (c == ':') {
            ++p_;
            return push(Format::Op::Colon);
        }
        if (c == '\\' || c == '$') {
            ++p_;
            return push(Format::Op::Hold);
        }
        if (c == '-' || c == '+') {
            const bool neg = (c == '-');
            ++p_;
            int k = 0;
            if (!need_number(k, "a number after the sign")) return false;
            if (peek() != 'P') return fail("a signed number must be a scale factor");
            ++p_;
            return push(Format::Op::P, neg ? -k : k);
        }
        int r = 1;
        const int has_r = number(r);
        if (has_r < 0) return false;
        c = peek();
        if (c == '(') {
            ++p_;
            if (has_r && r < 1) return fail("zero repeat count");
            if (depth >= 32) return fail("groups nested too deep");
            const std::size_t start = ops_.size();
            if (!list(depth + 1)) return false;
            if (!repeat(start, r)) return false;
            if (depth == 1) reversion_ = start;
            return true;
        }
        if (has_r) {
            if (c == 'P') {
                ++p_;
                return push(Format::Op::P, r);
            }
            if (c == 'X') {
                ++p_;
                return push(Format::Op::X, r);
            }
            if (c == 'H') {
                ++p_;
                if (p_ + static_cast<std::size_t>(r) > t_.size()) return fail("Hollerith text runs past the end");
                const std::string_view s = t_.substr(p_, static_cast<std::size_t>(r));
                p_ += static_cast<std::size_t>(r);
                return push_lit(s);
            }
            if (c == '/') {
                ++p_;
                for (int k = 0; k < r; ++k)
                    if (!push(Format::Op::Slash)) return false;
                return true;
            }
            if (c == '\'' || c == '"') return fail("repeat count before a literal");
        }
        if (r < 1) return fail("zero repeat count");
        const std::size_t start = ops_.size();
        if (!descriptor()) return false;
        return repeat(start, r);
    }

    bool literal(char q) {
        ++p_;
        std::string s;
        for (;;) {
            if (at_end()) return fail("unterminated literal");
            char ch = t_[p_++];
            if (ch == q) {
                if (!at_end() && t_[p_] == q) {
                    s.push_back(q);
                    ++p_;
                    continue;
                }
                break;
            }
            s.push_back(ch);
        }
        return push_lit(s);
    }

    // Optional ".d" after a width: 0 none, 1 read, -1 fault (recorded).
    int dot_number(int& d) {
        if (peek() != '.') return 0;
        ++p_;
        return need_number(d, "digits after '.'") ? 1 : -1;
    }

    bool descriptor() {
        char c = peek();
        if (c == '\0') return fail("descriptor expected");
        ++p_;
        int w = 0, d = 0, e = 0;
        switch (c) {
        case 'I': {
            if (!need_number(w, "a width after I")) return false;
            int m = -1;
            if (dot_number(m) < 0) return false;
            if (w < 1) return fail("zero width");
            return push(Format::Op::I, w, m);
        }
        case 'F': {
            if (!need_number(w, "a width after F")) return false;
            const int dn = dot_number(d);
            if (dn < 0) return false;
            if (dn == 0) return fail("F needs .d");
            if (w < 1) return fail("zero width");
            return push(Format::Op::F, w, d);
        }
        case 'E':
        case 'D':
        case 'G': {
            Format::Op::Code code = c == 'D' ? Format::Op::D : c == 'G' ? Format::Op::G : Format::Op::E;
            if (c == 'E' && peek() == 'S') {
                ++p_;
                code = Format::Op::ES;
            } else if (c == 'E' && peek() == 'N') {
                return fail("EN editing is not supported");
            }
            if (!need_number(w, "a width")) return false;
            const int dn = dot_number(d);
            if (dn < 0) return false;
            if (dn == 0) return fail("a real descriptor needs .d");
            if (code != Format::Op::D && peek() == 'E') {
                ++p_;
                if (!need_number(e, "exponent digits")) return false;
                if (e < 1) return fail("zero exponent digits");
                if (e > 9) return fail("more than 9 exponent digits");
            }
            if (w < 1) return fail("zero width");
            return push(code, w, d, e);
        }
        case 'A': {
            const int r = number(w);
            if (r < 0) return false;
            if (r == 0) return push(Format::Op::A, -1);
            if (w < 1) return fail("zero width");
            return push(Format::Op::A, w);
        }
        case 'L':
            if (!need_number(w, "a width after L")) return false;
            if (w < 1) return fail("zero width");
            return push(Format::Op::L, w);
        case 'X':  // a bare X is one blank
            return push(Format::Op::X, 1);
        case 'T': {
            const char n = peek();
            if (n == 'L' || n == 'R') {
                ++p_;
                if (!need_number(w, "a count after TL/TR")) return false;
                return push(n == 'L' ? Format::Op::TL : Format::Op::TR, w);
            }
            if (!need_number(w, "a column after T")) return false;
            if (w < 1) return fail("column 0");
            return push(Format::Op::T, w);
        }
        case 'B': {  // BN, BZ: blank control of input, no effect on output
            const char n = peek();
            if (n != 'N' && n != 'Z') return fail("BN or BZ expected");
            ++p_;
            return true;
        }
        case 'S': {  // S, SS, SP: sign control, accepted (plus signs are not written)
            const char n = peek();
            if (n == 'S' || n == 'P') ++p_;
            return true;
        }
        default:
            return fail_at(p_ - 1, "unknown edit descriptor");
        }
    }
};

// ---------------------------------------------------------------- editing

inline void fill(char* out, int n, char c) { std::memset(out, c, static_cast<std::size_t>(n)); }

inline int stars(char* out, int w) {
    fill(out, w, '*');
    return w;
}

// Writes sign + body right-justified; body may begin with an optional '0'
// (before the decimal point) that is dropped when the field is one short.
int place(char* out, int w, bool neg, const char* body, int blen, bool opt_zero) {
    int need = blen + (neg ? 1 : 0);
    if (need > w && opt_zero && blen > 1) {
        ++body;
        --blen;
        --need;
    }
    if (need > w) return stars(out, w);
    int lead = w - need;
    fill(out, lead, ' ');
    char* o = out + lead;
    if (neg) *o++ = '-';
    std::memcpy(o, body, static_cast<std::size_t>(blen));
    return w;
}

int special(char* out, int w, double x) {
    if (std::isnan(x)) {
        if (w < 3) return stars(out, w);
        fill(out, w - 3, ' ');
        std::memcpy(out + w - 3, "NaN", 3);
        return w;
    }
    const bool neg = std::signbit(x);
    const char* s;
    int n;
    if (neg) {
        if (w >= 9) {
            s = "-Infinity";
            n = 9;
        } else if (w >= 4) {
            s = "-Inf";
            n = 4;
        } else {
            return stars(out, w);
        }
    } else {
        if (w >= 8) {
            s = "Infinity";
            n = 8;
        } else if (w >= 3) {
            s = "Inf";
            n = 3;
        } else {
            return stars(out, w);
        }
    }
    fill(out, w - n, ' ');
    std::memcpy(out + w - n, s, static_cast<std::size_t>(n));
    return w;
}

using u128 = unsigned __int128;

constexpr std::uint64_t kPow10[20] = {1ULL,
                                      10ULL,
                                      100ULL,
                                      1000ULL,
                                      10000ULL,
                                      100000ULL,
                                      1000000ULL,
                                      10000000ULL,
                                      100000000ULL,
                                      1000000000ULL,
                                      10000000000ULL,
                                      100000000000ULL,
                                      1000000000000ULL,
                                      10000000000000ULL,
                                      100000000000000ULL,
                                      1000000000000000ULL,
                                      10000000000000000ULL,
                                      100000000000000000ULL,
                                      1000000000000000000ULL,
                                      10000000000000000000ULL};

// 5^k for k = 0..27 (5^27 < 2^63).
constexpr int kMaxPow5 = 27;
struct Pow5 {
    std::uint64_t v[kMaxPow5 + 1];
    constexpr Pow5() : v() {
        v[0] = 1;
        for (int k = 1; k <= kMaxPow5; ++k) v[k] = v[k - 1] * 5;
    }
};
constexpr Pow5 kPow5;

// 10^k as doubles for k = kDecadeLow..kDecadeHigh, the first guess of a
// value's decade (exact up to 10^22, within a few units in the last place
// beyond: a wrong guess only costs a second scaling).
constexpr int kDecadeLow = -40, kDecadeHigh = 60;
struct Decades {
    double v[kDecadeHigh - kDecadeLow + 1];
    constexpr Decades() : v() {
        for (int k = kDecadeLow; k <= kDecadeHigh; ++k) {
            double p = 1.0;
            for (int i = 0; i < (k < 0 ? -k : k); ++i) p *= 10.0;
            v[k - kDecadeLow] = k < 0 ? 1.0 / p : p;
        }
    }
};
constexpr Decades kDecades;

// floor(log10(ax)) for a normal ax > 0 of binary exponent e2: from the
// binary exponent, then against the power of ten above (within the table;
// beyond 10^22 the guess may be one off next to a power of ten).
[[gnu::always_inline]] inline int decade_guess(int e2, double ax) {
    int k = (e2 * 315653) >> 20;
    if (k >= kDecadeLow && k < kDecadeHigh) k += static_cast<int>(ax >= kDecades.v[k + 1 - kDecadeLow]);
    return k;
}

constexpr char kDigitPairs[201] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
    "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";

// Writes the n low decimal digits of v at p (leading zeros as needed) and
// returns v / 10^n.
inline std::uint64_t put_low_digits(char* p, std::uint64_t v, int n) {
    char* e = p + n;
    while (n >= 4) {
        const auto r = static_cast<std::uint32_t>(v % 10000);
        v /= 10000;
        e -= 4;
        std::memcpy(e, kDigitPairs + 2 * (r / 100), 2);
        std::memcpy(e + 2, kDigitPairs + 2 * (r % 100), 2);
        n -= 4;
    }
    if (n >= 2) {
        e -= 2;
        std::memcpy(e, kDigitPairs + 2 * (v % 100), 2);
        v /= 100;
        n -= 2;
    }
    if (n == 1) {
        *--e = static_cast<char>('0' + v % 10);
        v /= 10;
    }
    return v;
}

// Writes v as exactly n decimal digits (leading zeros as needed) at p.
inline void put_digits(char* p, std::uint64_t v, int n) { put_low_digits(p, v, n); }

// n blanks at p, without a library call for the short runs of a field.
inline void blanks(char* p, int n) {
    constexpr std::uint64_t b8 = 0x2020202020202020ULL;
    if (n >= 8 && n <= 16) {
        std::memcpy(p, &b8, 8);
        std::memcpy(p + n - 8, &b8, 8);
    } else if (n >= 4 && n < 8) {
        std::memcpy(p, &b8, 4);
        std::memcpy(p + n - 4, &b8, 4);
    } else if (n < 4) {
        for (int i = 0; i < n; ++i) p[i] = ' ';
    } else {
        std::memset(p, ' ', static_cast<std::size_t>(n));
    }
}

// The lead of a field of width w whose number takes need characters, a 0
// before the point among them where droppable: the 0 is dropped (dropped
// says so) when the field is one too narrow for it.  Null, the field
// starred, when the number still does not fit; otherwise the blanks and the
// sign are written and the position after them is returned.
inline char* field_lead(char* out, int w, int need, bool droppable, bool neg, bool& dropped) {
    dropped = need > w && droppable;
    if (dropped) --need;
    if (need > w) {
        stars(out, w);
        return nullptr;
    }
    blanks(out, w - need);
    char* p = out + (w - need);
    if (neg) *p++ = '-';
    return p;
}

// The count of decimal digits of v (1 for 0).
inline int count_digits(std::uint64_t v) {
    const int n = ((64 - std::countl_zero(v | 1)) * 1233) >> 12;  // digits of 2^bits - 1, or one less
    return std::max(n + (v >= kPow10[n] ? 1 : 0), 1);
}

// A positive normal double as m * 2^q with m an integer of 53 bits; false
// for a subnormal value (left to the general conversion).
inline bool split(double ax, std::uint64_t& m, int& q) {
    std::uint64_t bits;
    std::memcpy(&bits, &ax, sizeof bits);
    const int be = static_cast<int>(bits >> 52) & 0x7ff;
    if (be == 0) return false;
    m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    q = be - 1075;
    return true;
}

// The exact decimal scaling m * 2^q * 10^s of a positive value: its integer
// part `whole` and where the rest lies against one half (`half` -1 below,
// 0 exactly one half, 1 above).  Integer arithmetic only, so a tie is seen
// as a tie and rounding is decided on the exact binary value.  False when
// |s| > 27 or the integer part does not fit in 64 bits.
[[gnu::always_inline]] inline bool scaled(std::uint64_t m, int q, int s, std::uint64_t& whole, int& half) {
    if (s >= 0) {
        if (s > kMaxPow5) return false;
        const u128 t = static_cast<u128>(m) * kPow5.v[s];  // below 2^117
        const int sh = -(q + s);                             // value = t / 2^sh
        if (sh <= 0) {
            const int l = -sh;
            if (l >= 64 || (t >> (64 - l)) != 0) return false;
            whole = static_cast<std::uint64_t>(t) << l;
            half = -1;
            return true;
        }
        if (sh >= 118) {  // t / 2^sh below one half
            whole = 0;
            half = -1;
            return true;
        }
        if (sh < 64) {  // the rest lies in the low word
            const auto hi = static_cast<std::uint64_t>(t >> 64), lo = static_cast<std::uint64_t>(t);
            if ((hi >> sh) != 0) return false;
            whole = (lo >> sh) | (hi << (64 - sh));
            const std::uint64_t r = lo & ((std::uint64_t{1} << sh) - 1), h = std::uint64_t{1} << (sh - 1);
            half = r < h ? -1 : (r > h ? 1 : 0);
            return true;
        }
        const u128 f = t >> sh;
        if ((f >> 64) != 0) return false;
        whole = static_cast<std::uint64_t>(f);
        const u128 r = t - (f << sh);
        const u128 h = static_cast<u128>(1) << (sh - 1);
        half = r < h ? -1 : (r > h ? 1 : 0);
        return true;
    }
    const int u = -s;
    if (u > kMaxPow5) return false;
    const std::uint64_t p5 = kPow5.v[u];
    const int sh = q - u;  // value = m * 2^sh / 5^u
    std::uint64_t num, den;
    if (sh >= 0) {
        if (sh > 10) return false;  // m * 2^sh would pass 2^63
        num = m << sh;
        den = p5;
    } else {
        const int t = -sh;
        if (t >= 64 || (p5 >> (64 - t)) != 0) {  // denominator from 2^64 up: below one half
            whole = 0;
            half = -1;
            return true;
        }
        num = m;
        den = p5 << t;
    }
    whole = num / den;
    const std::uint64_t r = num - whole * den;
    const std::uint64_t rest = den - r;
    half = r < rest ? -1 : (r > rest ? 1 : 0);
    return true;
}

// The integer nearest to whole + rest, ties to even (see scaled()).
inline std::uint64_t round_half_even(std::uint64_t whole, int half) {
    return whole + ((half > 0 || (half == 0 && (whole & 1) != 0)) ? 1 : 0);
}

// |x| > 0 rounded to nd <= 18 significant digits: n in [10^(nd-1), 10^nd)
// and the decimal exponent x10 with |x| ~ n * 10^(x10 - nd + 1).  False
// when the value is outside the range of the integer scaling.
[[gnu::always_inline]] inline bool round_significant(double ax, int nd, std::uint64_t& n, int& x10) {
    std::uint64_t m;
    int q;
    if (!split(ax, m, q)) return false;
    // floor(log10(|x|)) guessed; the scaling below confirms it exactly
    int k = decade_guess(q + 52, ax);
    std::uint64_t whole = 0;
    int half = 0;
    for (int tries = 0;; ++tries) {
        if (tries > 3 || !scaled(m, q, nd - 1 - k, whole, half)) return false;
        if (whole >= kPow10[nd]) {
            ++k;
        } else if (whole < kPow10[nd - 1]) {
            --k;
        } else {
            break;
        }
    }
    n = round_half_even(whole, half);
    if (n == kPow10[nd]) {  // rounded up into the next decade
        n = kPow10[nd - 1];
        ++k;
    }
    x10 = k;
    return true;
}

// Digits of |x| rounded to nd significant digits: digits[0..nd) and the
// decimal exponent x10 such that |x| ~ d.ddd * 10^x10.  |x| > 0, finite.
void sig_digits(double ax, int nd, char* digits, int& x10) {
    std::uint64_t n;
    if (nd <= 18 && round_significant(ax, nd, n, x10)) {
        put_digits(digits, n, nd);
        return;
    }
    char buf[200];  // nd <= 121 digits, the point and the exponent
    auto r = std::to_chars(buf, buf + sizeof buf, ax, std::chars_format::scientific, nd - 1);
    const char* p = buf;
    int k = 0;
    digits[k++] = *p++;
    if (p < r.ptr && *p == '.') ++p;
    while (p < r.ptr && *p != 'e') digits[k++] = *p++;
    ++p;  // 'e'
    int ex = 0;
    std::from_chars(p + (*p == '+' ? 1 : 0), r.ptr, ex);
    x10 = ex;
}

// The digits of the exponent ae (its magnitude) in a field of e exponent
// digits (0: none given), or 0 when it cannot be written.  Without e an
// exponent takes two digits, three beyond 99 (as Ew.dE3 writes it: the
// letter is always written, so 0.7534E+145, never the letterless 0.7534+145
// that reads as 0.7534 and a stray +145); with e, e digits while it fits.
inline int exponent_digits(long ae, int e) {
    if (e > 0) return ae < static_cast<long>(kPow10[e]) ? e : 0;
    return ae <= 99 ? 2 : ae <= 999 ? 3 : 0;
}

// Fw.d with scale factor k written straight into the field when the value
// scaled by 10^(d+k) rounds to an integer below 10^19 and d <= 19; false
// otherwise (nothing written).
bool edit_f_fast(char* out, int w, int d, double ax, bool neg, int k) {
    const int s = d + k;
    if (d > 19 || s < 0 || s > kMaxPow5) return false;
    std::uint64_t v = 0;
    if (ax != 0.0) {
        std::uint64_t m;
        int q;
        std::uint64_t whole;
        int half;
        if (!split(ax, m, q) || !scaled(m, q, s, whole, half) || whole >= kPow10[19]) return false;
        v = round_half_even(whole, half);
    }
    // v stands for v * 10^-d: integer part, the point, d decimals
    const int nv = count_digits(v);
    const int nip = std::max(nv - d, 1);
    bool dropped;
    char* p = field_lead(out, w, nip + 1 + d + (neg ? 1 : 0), nv <= d && d > 0, neg, dropped);
    if (!p) return true;
    const bool with_ip = !dropped;
    const std::uint64_t ip = put_low_digits(p + (with_ip ? nip : 0) + 1, v, d);
    if (with_ip) {
        put_digits(p, ip, nip);
        p += nip;
    }
    *p = '.';
    return true;
}

// Ew.d (Dw.d) with scale factor k written straight into the field for up
// to 18 significant digits and e <= 9 exponent digits; false otherwise.
bool edit_e_fast(char* out, int w, int d, double ax, bool neg, int k, int e, char letter) {
    const int nd = (k <= 0) ? d + k : d + 1;
    if (nd > 18 || e > 9) return false;
    std::uint64_t v = 0;
    long expo = 0;
    if (ax != 0.0) {
        int x10;
        if (!round_significant(ax, nd, v, x10)) return false;
        expo = static_cast<long>(x10) + 1 - k;
    }
    const long ae = expo < 0 ? -expo : expo;
    const int edig = exponent_digits(ae, e);
    if (edig == 0) {
        stars(out, w);
        return true;
    }
    const int mant = k <= 0 ? 2 - k + nd : nd + 1;
    bool dropped;
    char* p = field_lead(out, w, mant + 2 + edig + (neg ? 1 : 0), k <= 0, neg, dropped);
    if (!p) return true;
    const bool with_zero = k <= 0 && !dropped;
    if (k <= 0) {
        if (with_zero) *p++ = '0';
        *p++ = '.';
        for (int i = 0; i < -k; ++i) *p++ = '0';
        put_digits(p, v, nd);
        p += nd;
    } else {
        put_digits(p, put_low_digits(p + k + 1, v, nd - k), k);
        p[k] = '.';
        p += nd + 1;
    }
    *p++ = letter;
    *p++ = expo < 0 ? '-' : '+';
    put_digits(p, static_cast<std::uint64_t>(ae), edig);
    return true;
}

}  // namespace

Format::Format(std::string_view text) : text_(text) {
    Parser ps(text_, ops_, lits_);
    if (!ps.run()) {
        // a FORMAT that cannot be parsed writes nothing: every write with it
        // marks its unit as failed, so the run cannot report success
        error_ = ps.why();
        ops_.clear();
        lits_.clear();
        return;
    }
    reversion_ = ps.reversion();
    for (const Op& op : ops_)
        if (op.data()) has_data_ = true;
}

int edit_int(char* out, int w, int m, long v) {
    if (w <= 0) return 0;
    const bool neg = v < 0;
    unsigned long u = neg ? 0UL - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
    char dig[24];
    int n = 0;
    if (u == 0 && m == 0) {
        fill(out, w, ' ');
        return w;
    }
    do {
        dig[n++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u != 0);
    const int nd = std::max(n, m);
    const int need = nd + (neg ? 1 : 0);
    if (need > w) return stars(out, w);
    char* o = out;
    fill(o, w - need, ' ');
    o += w - need;
    if (neg) *o++ = '-';
    for (int k = n; k < nd; ++k) *o++ = '0';
    while (n > 0) *o++ = dig[--n];
    return w;
}

int edit_f(char* out, int w, int d, double x, int k) {
    if (w <= 0) return 0;
    if (!std::isfinite(x)) return special(out, w, x);
    const bool neg = std::signbit(x);
    const double ax = std::fabs(x);
    // The value shown is x * 10^k rounded to d decimals, that is x rounded to
    // d + k decimals with the point moved k places: done on the digit string
    // so that the scale factor adds no rounding of its own.  Either way the
    // digits below stand for digits * 10^(-d).
    if (d < 0 || d > 400) return stars(out, w);
    if (edit_f_fast(out, w, d, ax, neg, k)) return w;
    char buf[800];
    char* end;
    if (d + k >= 0 && d + k <= 400) {
        end = std::to_chars(buf, buf + sizeof buf, ax, std::chars_format::fixed, d + k).ptr;
    } else {
        end = std::to_chars(buf, buf + sizeof buf, ax * std::pow(10.0, k), std::chars_format::fixed,
                            d).ptr;
    }
    char dig[800];
    int n = 0;
    for (char* p = buf; p < end; ++p)
        if (*p != '.') dig[n++] = *p;
    // Body: integer part = all but the last d digits, then '.', then d digits.
    char body[820];
    int b = 0;
    int ip = n - d;  // digits before the point
    // strip leading zeros of the integer part, keep one zero
    int first = 0;
    while (first < ip - 1 && dig[first] == '0') ++first;
    bool opt_zero = false;
    if (ip <= 0) {
        body[b++] = '0';
        opt_zero = true;
    } else {
        for (int i = first; i < ip; ++i) body[b++] = dig[i];
        opt_zero = (ip - first == 1 && dig[first] == '0');
    }
    body[b++] = '.';
    for (int i = 0; i < -ip; ++i) body[b++] = '0';
    for (int i = std::max(ip, 0); i < n; ++i) body[b++] = dig[i];
    if (opt_zero && b == 2 && d == 0) opt_zero = false;  // "0." keeps its zero
    return place(out, w, neg, body, b, opt_zero);
}

int edit_e(char* out, int w, int d, double x, int k, int e, char letter) {
    if (w <= 0) return 0;
    if (!std::isfinite(x)) return special(out, w, x);
    const bool neg = std::signbit(x);
    const double ax = std::fabs(x);
    // significant digits shown
    int nd = (k <= 0) ? d + k : d + 1;
    if (d < 0 || d > 120 || k <= -d || k > d + 1 || nd < 1) return stars(out, w);
    if (edit_e_fast(out, w, d, ax, neg, k, e, letter)) return w;
    char dig[128];
    int x10 = 0;
    if (ax == 0.0) {
        fill(dig, nd, '0');
        x10 = -1;  // exponent shown: x10 + 1 - k = 0 when k = 0
    } else {
        sig_digits(ax, nd, dig, x10);
    }
    long expo = (ax == 0.0) ? 0 : static_cast<long>(x10) + 1 - k;
    char body[160];
    int b = 0;
    bool opt_zero = false;
    if (k <= 0) {
        body[b++] = '0';
        opt_zero = true;
        body[b++] = '.';
        for (int i = 0; i < -k; ++i) body[b++] = '0';
        for (int i = 0; i < nd; ++i) body[b++] = dig[i];
    } else {
        for (int i = 0; i < k; ++i) body[b++] = dig[i];
        body[b++] = '.';
        for (int i = k; i < nd; ++i) body[b++] = dig[i];
    }
    // exponent
    const long ae = expo < 0 ? -expo : expo;
    const int edig = exponent_digits(ae, e);
    if (edig == 0) return stars(out, w);
    body[b++] = letter;
    body[b++] = expo < 0 ? '-' : '+';
    long t = ae;
    for (int i = edig - 1; i >= 0; --i) {
        body[b + i] = static_cast<char>('0' + t % 10);
        t /= 10;
    }
    b += edig;
    return place(out, w, neg, body, b, opt_zero);
}

namespace {
constexpr int kMaxGTable = 20;

// The bounds of G editing's choice of form for d significant digits, in
// double arithmetic as the reference runtime forms them: 10^d by repeated
// multiplication, r_sc = 1 - 0.5 / 10^d, and bound(j) = 10^(j-1) * r_sc
// for j = 0..d+1 (10^-1 as 1 / 10).
constexpr double g_power(int j) {
    double p10 = 1.0;
    const int q = j - 1 >= 0 ? j - 1 : 1 - j;
    for (int i = 0; i < q; ++i) p10 = p10 * 10.0;
    if (j - 1 < 0) p10 = 1.0 / p10;
    return p10;
}

struct GBounds {
    double exp_d = 1.0, r_sc = 0.0;
    double bound[kMaxGTable + 2] = {};
    constexpr explicit GBounds(int d) {
        for (int i = 0; i < d; ++i) exp_d = exp_d * 10.0;
        r_sc = 1.0 - 0.5 / exp_d;
        for (int j = 0; j <= d + 1 && j <= kMaxGTable + 1; ++j) bound[j] = g_power(j) * r_sc;
    }
};

struct GTable {
    GBounds d[kMaxGTable + 1] = {GBounds(0), GBounds(1), GBounds(2), GBounds(3), GBounds(4), GBounds(5),
                                 GBounds(6), GBounds(7), GBounds(8), GBounds(9), GBounds(10), GBounds(11),
                                 GBounds(12), GBounds(13), GBounds(14), GBounds(15), GBounds(16),
                                 GBounds(17), GBounds(18), GBounds(19), GBounds(20)};
};
constexpr GTable kGTable;

// The search of g_decimals over the bounds bound(0..d+1).
template <class Bound>
int g_search(double m, int d, double exp_d, Bound bound) {
    const double r = 0.5;
    if (m < bound(0) || r >= exp_d - m) return -1;
    int mid = 0, low = 0, high = d + 1, lbound = 0, ubound = d + 1;
    while (low <= high) {
        mid = (low + high) / 2;
        const double temp = bound(mid);
        if (m < temp) {
            ubound = mid;
            if (ubound == lbound + 1) break;
            high = mid - 1;
        } else if (m > temp) {
            lbound = mid;
            if (ubound == lbound + 1) {
                ++mid;
                break;
            }
            low = mid + 1;
        } else {
            ++mid;
            break;
        }
    }
    return d + 1 - mid;
}

// G editing: the count of decimals of the fixed form for magnitude m and d
// significant digits, or -1 for the exponent form.
int g_decimals(double m, int d) {
    if (d <= 0) return -1;
    if (m == 0.0) return d - 1;
    // The choice between the fixed and the exponent form compares |x| with
    // the bounds 0.1 * (1 - 0.5 / 10^d) and 10^(s-1) * (1 - 0.5 / 10^d) in
    // double arithmetic, as the reference runtime does, so that values whose
    // rounding is decided in the last binary digit take the same form.
    if (d > kMaxGTable) {
        const GBounds g(d);
        return g_search(m, d, g.exp_d, [&](int j) { return g_power(j) * g.r_sc; });
    }
    const GBounds& g = kGTable.d[d];
    return g_search(m, d, g.exp_d, [&](int j) { return g.bound[j]; });
}

// G editing with exponent digits e (0: default) and the count of trailing
// blanks of the fixed form.
int edit_g_impl(char* out, int w, int d, double x, int k, int e) {
    if (w <= 0) return 0;
    if (!std::isfinite(x)) return special(out, w, x);
    int nblank = e > 0 ? e + 2 : 4;
    if (nblank >= w) nblank = w - 1;
    const int dec = g_decimals(std::fabs(x), d);
    if (dec < 0) return edit_e(out, w, d, x, k, e, 'E');
    const int wf = w - nblank;
    if (wf <= 0) return stars(out, w);
    edit_f(out, wf, dec, x, 0);
    if (out[0] == '*') return stars(out, w);
    fill(out + wf, nblank, ' ');
    return w;
}
}  // namespace

int edit_g(char* out, int w, int d, double x, int k) { return edit_g_impl(out, w, d, x, k, 0); }

int edit_g(char* out, int w, int d, double x, int k, int e) { return edit_g_impl(out, w, d, x, k, e); }

bool decade_of(double ax, int& k) {
    std::uint64_t m;
    int q;
    if (!split(ax, m, q)) return false;
    const int j = decade_guess(q + 52, ax);
    if (j < kDecadeLow || j >= kDecadeHigh) return false;
    // a billionth inside the decade: far beyond the table's last-place error
    if (!(ax > kDecades.v[j - kDecadeLow] * (1.0 + 1e-9) && ax < kDecades.v[j + 1 - kDecadeLow] * (1.0 - 1e-9)))
        return false;
    k = j;
    return true;
}

int g_fixed_decimals(double x, int d) { return std::isfinite(x) ? g_decimals(std::fabs(x), d) : -1; }

int edit_list_real(char* out, double x) {
    // 17 significant digits in 25 columns: the fixed form in 20 columns and 5
    // blanks, or one digit before the point and a three-digit exponent
    constexpr int w = 25, d = 17;
    if (!std::isfinite(x)) return edit_f(out, w, 0, x, 0);
    const int dec = g_decimals(std::fabs(x), d);
    if (dec < 0) return edit_e(out, w, d - 1, x, 1, 3, 'E');
    edit_f(out, w - 5, dec, x, 0);
    fill(out + w - 5, 5, ' ');
    return w;
}

}  // namespace tolve::io
