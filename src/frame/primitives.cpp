#include "frame/primitives.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "io/format.h"

namespace tolve {

namespace {

// 10 raised to an integer power in single precision, as the platform's
// integer power of a single-precision 10 gives it.
float pow10f_int(int e) {
    float p = 1.0f;
    for (int k = 0; k < (e < 0 ? -e : e); ++k) p *= 10.0f;
    return e < 0 ? 1.0f / p : p;
}

// static_cast<int>(std::log10(ax)) for a finite ax > 0 without the
// logarithm wherever ax is clearly inside a decade; nearer to a power of
// ten the logarithm itself decides, as it always did.
int truncated_log10(double ax) {
    int j;
    if (io::decade_of(ax, j)) return ax >= 1.0 ? j : j + 1;  // toward zero: 0.05 gives -1
    return static_cast<int>(std::log10(ax));
}

void edit_real(char* out, int w, int n, double x, int lowexp) {
    const int d = real_decimals(x, n, lowexp);
    if (d < 0)
        io::edit_e(out, w, n, x, 1);
    else
        io::edit_f(out, w, d, x == 0.0 || std::fabs(x) < 1e-50 ? 0.0 : x);
}

void put_padded(io::Unit& u, std::string_view text, std::size_t len) {
    if (text.size() >= len) {
        u.put(text.substr(0, len));
    } else {
        u.put(text);
        u.put_blanks(static_cast<int>(len - text.size()));
    }
}

}  // namespace

int real_decimals(double x, int n, int lowexp) {
    const double ax = std::fabs(x);
    if (std::isnan(x) || std::isinf(x)) return -1;  // edited as the exponent form edits them
    if (x == 0.0 || ax < 1e-50) return n;
    const double lo = pow10f_int(lowexp - n);
    const double hi = pow10f_int(n);
    if (!(ax > lo && ax < hi)) return -1;  // also a NaN or an infinity: the exponent form
    int k = truncated_log10(ax);
    if (k < 0) k -= 1;
    const int d = n - k;
    if (d > n + 2) return -1;
    return d;
}

void WRREAL(io::Unit& u, int w, int n, double x) {
    char buf[128];
    if (w < 1) return;
    if (w > 99) w = 99;
    edit_real(buf, w, n, x, 1);
    u.put(std::string_view(buf, static_cast<std::size_t>(w)));
}

std::string GIVENTXT(int w, int n, double x, GivenForm form) {
    if (w < 1) return {};
    // the value to 15 significant digits: any decimal of the input that
    // has no more digits reads back as it, and no noise of a conversion
    // from the input's units is shown
    char buf[128];
    std::snprintf(buf, sizeof buf, "%.14e", x);
    double x15 = std::strtod(buf, nullptr);
    if (!std::isfinite(x15)) x15 = x;  // next to the largest value, rounded beyond it
    const bool tiny = x != 0.0 && std::fabs(x) < 1e-50;
    auto edit = [&](char* out, int wm, int m) {
        if (form == GivenForm::G1P)
            io::edit_g(out, wm, m, x, 1);
        else if (tiny)
            io::edit_e(out, wm, m, x, 1);
        else
            edit_real(out, wm, m, x, 1);
    };
    auto reads_back = [&](std::string_view t) {
        const std::string s(t);
        const double v = std::strtod(s.c_str(), nullptr);
        return v == x || v == x15;
    };
    w = std::min(w, 99);
    edit(buf, w, n);
    std::string text(buf, static_cast<std::size_t>(w));
    if (!std::isfinite(x) || reads_back(text)) return text;
    // more digits, each in one more column (a wider field where the
    // fixed form needs it)
    constexpr int kWide = 64;
    for (int m = n + 1; m <= std::max(n, 17); ++m) {
        edit(buf, kWide, m);
        std::string_view t(buf, kWide);
        t.remove_prefix(std::min(t.find_first_not_of(' '), t.size()));
        const int wm = std::max<int>(w + (m - n), static_cast<int>(t.size()));
        text.assign(static_cast<std::size_t>(wm) - t.size(), ' ');
        text.append(t);
        if (reads_back(t)) break;
    }
    return text;
}

void WRGIVEN(io::Unit& u, int w, int n, double x) { u.put(GIVENTXT(w, n, x, GivenForm::Real)); }

void WRINT(io::Unit& u, int w, long i) {
    char buf[128];
    if (w < 1) return;
    if (w > 99) w = 99;
    io::edit_int(buf, w, -1, i);
    u.put(std::string_view(buf, static_cast<std::size_t>(w)));
}

void WRBLANK(io::Unit& u, int count) {
    if (count >= 1) u.put_blanks(count);
}

void WRTEXT10(io::Unit& u, std::string_view text) {
    u.put(" ");
    put_padded(u, text, 10);
    u.put(" ");
}

void WRTEXT6(io::Unit& u, std::string_view text) {
    u.put(" ");
    put_padded(u, text, 6);
    u.put(" ");
}


void WRTRIM(io::Unit& u, std::string_view text) {
    if (text.size() > 256) text = text.substr(0, 256);
    std::size_t n = text.size();
    while (n > 0 && text[n - 1] == ' ') --n;
    if (n > 0) u.put(text.substr(0, n));
}

void WREOL(io::Unit& u) {
    u.put(" ");
    u.end_record();
}

void FMTREAL(std::string& buf, int w, int n, double x, int& pos) {
    if (w < 1) return;
    if (w > 50) w = 50;
    const std::size_t end = static_cast<std::size_t>(pos + w);
    if (buf.size() < end) buf.resize(end, ' ');
    edit_real(buf.data() + pos, w, n, x, 3);
    pos += w;
}

void PADBLANK(std::string& buf, int count, int& pos) {
    if (count < 1) return;
    const std::size_t end = static_cast<std::size_t>(pos + count);
    if (buf.size() < end) buf.resize(end, ' ');
    for (std::size_t i = static_cast<std::size_t>(pos); i < end; ++i) buf[i] = ' ';
    pos += count;
}

int LENTRIM(std::string_view text) {
    if (text.size() > 120) text = text.substr(0, 120);
    int n = static_cast<int>(text.size());
    while (n > 0 && text[static_cast<std::size_t>(n - 1)] == ' ') --n;
    return n < 1 ? 1 : n;
}

}  // namespace tolve
