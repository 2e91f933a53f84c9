// The number editing as first written (one std::to_chars conversion with
// its text taken apart again per value), kept as the reference that the
// faster editing of the record-file layer is compared with, value for
// value and character for character.
#include "edit_reference.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace tolve::io::reference {

namespace {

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
        // three digits, the letter kept (as Ew.dE3 writes them)
        edig = 3;
        body[b++] = letter;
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

}  // namespace tolve::io::reference
