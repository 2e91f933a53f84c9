// FORMAT parsing and the number editing of the formatted writes.
//
// The editing follows the rules of the Fortran edit descriptors as a common
// Fortran runtime applies them: correct decimal rounding (ties to even on the
// exact binary value), a minus sign for negative zero and for negative values
// that round to zero, the leading zero of a value below one dropped when the
// field has no room for it, and w asterisks when a value does not fit.
#include "io/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tolve::io {

namespace {

// ---------------------------------------------------------------- parsing

[[noreturn]] void bad_format(std::string_view text, std::size_t pos, const char* why) {
    std::fprintf(stderr, "tolve: bad FORMAT %.*s at character %zu: %s\n",
                 static_cast<int>(text.size()), text.data(), pos + 1, why);
    std::abort();
}

class Parser {
public:
    Parser(std::string_view t, std::vector<Format::Op>& ops, std::string& lits)
        : t_(t), ops_(ops), lits_(lits) {}

    std::size_t run() {
        skip();
        if (at_end() || t_[p_] != '(') bad_format(t_, p_, "a FORMAT begins with '('");
        ++p_;
        list(1);
        skip();
        if (!at_end()) bad_format(t_, p_, "text after the closing parenthesis");
        return reversion_;
    }

private:
    std::string_view t_;
    std::size_t p_ = 0;
    std::vector<Format::Op>& ops_;
    std::string& lits_;
    std::size_t reversion_ = 0;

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
    bool number(int& v) {
        skip();
        if (at_end() || !digit(t_[p_])) return false;
        long n = 0;
        while (!at_end() && (digit(t_[p_]) || t_[p_] == ' ')) {
            if (t_[p_] != ' ') {
                n = n * 10 + (t_[p_] - '0');
                if (n > 100000) bad_format(t_, p_, "number too large");
            }
            ++p_;
        }
        v = static_cast<int>(n);
        return true;
    }
    int need_number(const char* what) {
        int v = 0;
        if (!number(v)) bad_format(t_, p_, what);
        return v;
    }

    void push(Format::Op::Code c, int a = 0, int b = 0, int cc = 0) {
        Format::Op op;
        op.code = c;
        op.a = a;
        op.b = b;
        op.c = cc;
        ops_.push_back(op);
    }
    void push_lit(std::string_view s) {
        Format::Op op;
        op.code = Format::Op::Lit;
        op.a = static_cast<int>(lits_.size());
        op.b = static_cast<int>(s.size());
        lits_.append(s);
        ops_.push_back(op);
    }

    // Parses items up to the matching ')' (consumed).
    void list(int depth) {
        for (;;) {
            char c = peek();
            if (c == '\0') bad_format(t_, p_, "missing ')'");
            if (c == ')') {
                ++p_;
                return;
            }
            if (c == ',') {
                ++p_;
                continue;
            }
            item(depth);
        }
    }

    void item(int depth) {
        char c = peek();
        // literal
        if (c == '\'' || c == '"') {
            literal(c);
            return;
        }
        if (c == '/') {
            ++p_;
            push(Format::Op::Slash);
            return;
        }
        if (c == ':') {
            ++p_;
            push(Format::Op::Colon);
            return;
        }
        if (c == '\\' || c == '$') {
            ++p_;
            push(Format::Op::Hold);
            return;
        }
        bool neg = false;
        if (c == '-' || c == '+') {
            neg = (c == '-');
            ++p_;
            int k = need_number("a number after the sign");
            if (peek() != 'P') bad_format(t_, p_, "a signed number must be a scale factor");
            ++p_;
            push(Format::Op::P, neg ? -k : k);
            return;
        }
        int r = 1;
        bool has_r = number(r);
        c = peek();
        if (c == '(') {
            ++p_;
            if (has_r && r < 1) bad_format(t_, p_, "zero repeat count");
            const std::size_t start = ops_.size();
            list(depth + 1);
            const std::size_t end = ops_.size();
            for (int k = 1; k < r; ++k)
                for (std::size_t i = start; i < end; ++i) ops_.push_back(ops_[i]);
            if (depth == 1) reversion_ = start;
            return;
        }
        if (has_r) {
            if (c == 'P') {
                ++p_;
                push(Format::Op::P, r);
                return;
            }
            if (c == 'X') {
                ++p_;
                push(Format::Op::X, r);
                return;
            }
            if (c == 'H') {
                ++p_;
                if (p_ + static_cast<std::size_t>(r) > t_.size()) bad_format(t_, p_, "Hollerith text runs past the end");
                push_lit(t_.substr(p_, static_cast<std::size_t>(r)));
                p_ += static_cast<std::size_t>(r);
                return;
            }
            if (c == '/') {
                ++p_;
                for (int k = 0; k < r; ++k) push(Format::Op::Slash);
                return;
            }
            if (c == '\'' || c == '"') bad_format(t_, p_, "repeat count before a literal");
        }
        if (r < 1) bad_format(t_, p_, "zero repeat count");
        const std::size_t start = ops_.size();
        descriptor();
        const std::size_t end = ops_.size();
        for (int k = 1; k < r; ++k)
            for (std::size_t i = start; i < end; ++i) ops_.push_back(ops_[i]);
    }

    void literal(char q) {
        ++p_;
        std::string s;
        for (;;) {
            if (at_end()) bad_format(t_, p_, "unterminated literal");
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
        push_lit(s);
    }

    // Optional ".d" after a width.
    bool dot_number(int& d) {
        if (peek() != '.') return false;
        ++p_;
        d = need_number("digits after '.'");
        return true;
    }

    void descriptor() {
        char c = peek();
        if (c == '\0') bad_format(t_, p_, "descriptor expected");
        ++p_;
        int w = 0, d = 0, e = 0;
        switch (c) {
        case 'I': {
            w = need_number("a width after I");
            int m = -1;
            if (dot_number(m)) {
            }
            if (w < 1) bad_format(t_, p_, "zero width");
            push(Format::Op::I, w, m);
            return;
        }
        case 'F':
            w = need_number("a width after F");
            if (!dot_number(d)) bad_format(t_, p_, "F needs .d");
            if (w < 1) bad_format(t_, p_, "zero width");
            push(Format::Op::F, w, d);
            return;
        case 'E':
        case 'D':
        case 'G': {
            Format::Op::Code code = c == 'D' ? Format::Op::D : c == 'G' ? Format::Op::G : Format::Op::E;
            if (c == 'E' && peek() == 'S') {
                ++p_;
                code = Format::Op::ES;
            } else if (c == 'E' && peek() == 'N') {
                bad_format(t_, p_, "EN editing is not supported");
            }
            w = need_number("a width");
            if (!dot_number(d)) bad_format(t_, p_, "a real descriptor needs .d");
            if (code != Format::Op::D && peek() == 'E') {
                ++p_;
                e = need_number("exponent digits");
                if (e < 1) bad_format(t_, p_, "zero exponent digits");
            }
            if (w < 1) bad_format(t_, p_, "zero width");
            push(code, w, d, e);
            return;
        }
        case 'A':
            if (number(w)) {
                if (w < 1) bad_format(t_, p_, "zero width");
                push(Format::Op::A, w);
            } else {
                push(Format::Op::A, -1);
            }
            return;
        case 'L':
            w = need_number("a width after L");
            if (w < 1) bad_format(t_, p_, "zero width");
            push(Format::Op::L, w);
            return;
        case 'X':  // a bare X is one blank
            push(Format::Op::X, 1);
            return;
        case 'T': {
            char n = peek();
            if (n == 'L' || n == 'R') {
                ++p_;
                w = need_number("a count after TL/TR");
                push(n == 'L' ? Format::Op::TL : Format::Op::TR, w);
            } else {
                w = need_number("a column after T");
                if (w < 1) bad_format(t_, p_, "column 0");
                push(Format::Op::T, w);
            }
            return;
        }
        case 'B':  // BN, BZ: blank control of input, no effect on output
        {
            char n = peek();
            if (n != 'N' && n != 'Z') bad_format(t_, p_, "BN or BZ expected");
            ++p_;
            return;
        }
        case 'S':  // S, SS, SP: sign control, accepted (plus signs are not written)
        {
            char n = peek();
            if (n == 'S' || n == 'P') ++p_;
            return;
        }
        default:
            bad_format(t_, p_ - 1, "unknown edit descriptor");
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

// Digits of |x| rounded to nd significant digits: digits[0..nd) and the
// decimal exponent x10 such that |x| ~ d.ddd * 10^x10.  |x| > 0, finite.
void sig_digits(double ax, int nd, char* digits, int& x10) {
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

}  // namespace

Format::Format(std::string_view text) : text_(text) {
    Parser ps(text_, ops_, lits_);
    reversion_ = ps.run();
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
    int edig = e > 0 ? e : 2;
    if (e > 0) {
        long lim = 1;
        for (int i = 0; i < e; ++i) lim *= 10;
        if (ae >= lim) return stars(out, w);
        body[b++] = letter;
    } else if (ae <= 99) {
        body[b++] = letter;
    } else if (ae <= 999) {
        edig = 3;
    } else {
        return stars(out, w);
    }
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
// G editing: the count of decimals of the fixed form for magnitude m and d
// significant digits, or -1 for the exponent form.
int g_decimals(double m, int d) {
    if (d <= 0) return -1;
    // The choice between the fixed and the exponent form compares |x| with
    // the bounds 0.1 * (1 - 0.5 / 10^d) and 10^(s-1) * (1 - 0.5 / 10^d) in
    // double arithmetic, as the reference runtime does, so that values whose
    // rounding is decided in the last binary digit take the same form.
    volatile double exp_d = 1.0;
    for (int i = 0; i < d; ++i) exp_d = exp_d * 10.0;
    const double r = 0.5;
    volatile double r_sc = 1.0 - r / exp_d;
    volatile double temp = 0.1 * r_sc;
    if (m > 0.0 && (m < temp || r >= exp_d - m)) return -1;
    int mid = 0, low = 0, high = d + 1, lbound = 0, ubound = d + 1;
    while (low <= high) {
        mid = (low + high) / 2;
        volatile double p10 = 1.0;
        const int q = mid - 1 >= 0 ? mid - 1 : 1 - mid;
        for (int i = 0; i < q; ++i) p10 = p10 * 10.0;
        if (mid - 1 < 0) p10 = 1.0 / p10;
        temp = p10 * r_sc;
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
    return m == 0.0 ? d - 1 : d + 1 - mid;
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
