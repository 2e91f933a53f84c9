// The number editing against its first implementation (tests/io/
// edit_reference.cpp), value for value and character for character, over a
// large deterministic sample: random bit patterns of finite doubles, random
// values of every decade that reports print, powers of ten and their
// neighbours one and two units in the last place away, exact binary ties
// (k / 2^j), values at the bounds of G editing's choice of form, and the
// special values.  The descriptors are those of the system's FORMATs and
// report items, with scale factors and three-digit exponents.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "edit_reference.h"
#include "io/format.h"
#include "report/nodefile.h"

namespace {

namespace io = tolve::io;
namespace ref = tolve::io::reference;

struct Rng {
    std::uint64_t s;
    std::uint64_t next() {
        std::uint64_t z = (s += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    double unit() { return static_cast<double>(next() >> 11) * 0x1p-53; }
};

double from_bits(std::uint64_t b) {
    double x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

// Each value and its negative.
std::vector<double> sample() {
    std::vector<double> v;
    Rng rng{20261212};
    auto both = [&](double x) {
        v.push_back(x);
        v.push_back(-x);
    };
    // random bit patterns of finite doubles, subnormals included
    for (int i = 0; i < 40000; ++i) {
        const double x = from_bits(rng.next() & 0x7fffffffffffffffULL);
        if (std::isfinite(x)) both(x);
    }
    // random values of the decades 1e-30 .. 1e30
    for (int i = 0; i < 80000; ++i) both((1.0 + 9.0 * rng.unit()) * std::pow(10.0, static_cast<int>(rng.next() % 61) - 30));
    // few significant digits: 1.25, 0.0035, 12500 ... where ties and exact
    // decimal values are common
    for (int i = 0; i < 20000; ++i) {
        const double digits = static_cast<double>(rng.next() % 100000);
        both(digits * std::pow(10.0, static_cast<int>(rng.next() % 25) - 14));
    }
    // exact binary ties: k / 2^j
    for (int j = 1; j <= 40; ++j)
        for (int i = 0; i < 500; ++i) both(std::ldexp(static_cast<double>(rng.next() % 2000001), -j));
    // powers of ten and one or two units in the last place around them
    for (int e = -323; e <= 308; ++e) {
        const double p = std::strtod(("1e" + std::to_string(e)).c_str(), nullptr);
        double lo = p, hi = p;
        both(p);
        for (int k = 0; k < 2; ++k) {
            lo = std::nextafter(lo, 0.0);
            hi = std::nextafter(hi, std::numeric_limits<double>::infinity());
            both(lo);
            if (std::isfinite(hi)) both(hi);
        }
    }
    // the bounds of G editing's choice of form: 10^j * (1 - 0.5 / 10^d), a
    // few units in the last place either side, and the halves just below a
    // new decade (9.9995, 99.995, 0.099995, 9.9999995 ...)
    for (int d = 1; d <= 17; ++d)
        for (int j = -2; j <= d + 1; ++j) {
            const double b = std::pow(10.0, j) * (1.0 - 0.5 / std::pow(10.0, d));
            double lo = b, hi = b;
            both(b);
            for (int k = 0; k < 3; ++k) {
                lo = std::nextafter(lo, 0.0);
                hi = std::nextafter(hi, 1e300);
                both(lo);
                both(hi);
            }
            both(std::strtod(("9.99999999999999999995e" + std::to_string(j)).c_str(), nullptr));
        }
    for (double x : {0.0, 0.5, 2.5, 0.125, 0.0625, 1.5, 0.05, 0.15, 0.25, 0.35, 999.95, 9.9999995, 0.099995,
                     5e-324, 2.2250738585072014e-308, 2.2250738585072009e-308, 1.7976931348623157e308,
                     9007199254740993.0, 18446744073709551616.0, 1e19, 9.999999999999999e18})
        both(x);
    v.push_back(std::numeric_limits<double>::quiet_NaN());
    v.push_back(std::numeric_limits<double>::infinity());
    v.push_back(-std::numeric_limits<double>::infinity());
    return v;
}

struct Desc {
    char code;  // F, E, D, S (ES), G, L (list-directed)
    int w, d, k, e;
};

std::string name(const Desc& f) {
    char b[48];
    const std::string c = f.code == 'S' ? "ES" : f.code == 'L' ? "list" : std::string(1, f.code);
    std::snprintf(b, sizeof b, "%dP%s%d.%dE%d", f.k, c.c_str(), f.w, f.d, f.e);
    return b;
}

template <class Edit>
std::string run(const Desc& f, double x, Edit edit) {
    char buf[128];
    std::memset(buf, '#', sizeof buf);
    const int n = edit(buf, f, x);
    return std::string(buf, static_cast<std::size_t>(n)) + "|" + buf[n];
}

// The descriptors of the system's FORMATs and report items, and the scale
// factors, widths and exponent forms around them.
const std::vector<Desc> kDescs = {
    // fixed notation: decimals 0..12, narrow fields, scale factors
    {'F', 10, 0, 0, 0}, {'F', 10, 1, 0, 0}, {'F', 8, 2, 0, 0}, {'F', 10, 2, 0, 0}, {'F', 10, 3, 0, 0},
    {'F', 10, 4, 0, 0}, {'F', 12, 4, 0, 0}, {'F', 12, 5, 0, 0}, {'F', 14, 6, 0, 0}, {'F', 16, 8, 0, 0},
    {'F', 20, 10, 0, 0}, {'F', 24, 12, 0, 0}, {'F', 40, 20, 0, 0}, {'F', 4, 2, 0, 0}, {'F', 3, 0, 0, 0},
    {'F', 8, 3, 1, 0}, {'F', 8, 3, -1, 0}, {'F', 10, 1, 2, 0}, {'F', 30, 3, 25, 0},
    // exponent forms
    {'E', 12, 4, 0, 0}, {'E', 11, 4, 0, 0}, {'E', 13, 5, 0, 0}, {'E', 16, 4, 0, 0}, {'E', 10, 3, 0, 0},
    {'E', 15, 7, 0, 0}, {'E', 11, 2, 0, 0}, {'E', 10, 1, 0, 0}, {'E', 8, 2, 0, 0}, {'E', 12, 4, 1, 0},
    {'E', 11, 4, 1, 0}, {'E', 13, 5, 1, 0}, {'E', 14, 5, 1, 0}, {'E', 18, 8, 1, 0}, {'E', 16, 7, 1, 0},
    {'E', 12, 4, 2, 0}, {'E', 12, 4, -1, 0}, {'E', 12, 4, 0, 3}, {'E', 10, 3, 0, 1}, {'E', 15, 6, 1, 3},
    {'E', 30, 17, 1, 0}, {'E', 32, 20, 0, 0}, {'D', 18, 10, 0, 0}, {'D', 13, 5, 0, 0}, {'D', 13, 5, 1, 0},
    {'S', 12, 4, 1, 0},
    // general editing
    {'G', 12, 4, 0, 0}, {'G', 12, 4, 1, 0}, {'G', 12, 5, 1, 0}, {'G', 12, 5, 0, 0}, {'G', 15, 8, 1, 0},
    {'G', 16, 8, 0, 0}, {'G', 18, 8, 0, 0}, {'G', 20, 8, 1, 0}, {'G', 10, 3, 0, 0}, {'G', 12, 4, 0, 3},
    {'G', 26, 17, 0, 0}, {'G', 30, 22, 0, 0}, {'G', 7, 4, 0, 0},
    // list-directed reals
    {'L', 25, 17, 0, 0},
};

TEST(IoEditDifferential, EveryDescriptorMatchesTheFirstImplementation) {
    const std::vector<double> values = sample();
    ASSERT_GT(values.size(), 300000u);
    auto ours = [](char* o, const Desc& f, double x) {
        switch (f.code) {
        case 'F': return io::edit_f(o, f.w, f.d, x, f.k);
        case 'E': return io::edit_e(o, f.w, f.d, x, f.k, f.e, 'E');
        case 'D': return io::edit_e(o, f.w, f.d, x, f.k, 0, 'D');
        case 'S': return io::edit_e(o, f.w, f.d, x, 1, f.e, 'E');
        case 'G': return f.e > 0 ? io::edit_g(o, f.w, f.d, x, f.k, f.e) : io::edit_g(o, f.w, f.d, x, f.k);
        default: return io::edit_list_real(o, x);
        }
    };
    auto theirs = [](char* o, const Desc& f, double x) {
        switch (f.code) {
        case 'F': return ref::edit_f(o, f.w, f.d, x, f.k);
        case 'E': return ref::edit_e(o, f.w, f.d, x, f.k, f.e, 'E');
        case 'D': return ref::edit_e(o, f.w, f.d, x, f.k, 0, 'D');
        case 'S': return ref::edit_e(o, f.w, f.d, x, 1, f.e, 'E');
        case 'G': return f.e > 0 ? ref::edit_g(o, f.w, f.d, x, f.k, f.e) : ref::edit_g(o, f.w, f.d, x, f.k);
        default: return ref::edit_list_real(o, x);
        }
    };
    for (const Desc& f : kDescs) {
        int bad = 0;
        for (double x : values) {
            const std::string a = run(f, x, ours), b = run(f, x, theirs);
            if (a != b && ++bad <= 5) {
                ADD_FAILURE() << name(f) << " of " << std::hexfloat << x << std::defaultfloat << " ("
                              << std::to_string(x) << "): \"" << a << "\" instead of \"" << b << "\"";
            }
        }
        EXPECT_EQ(bad, 0) << name(f);
    }
}

// The per-node file's field: G16.8, and 1PE16.7 whenever G16.8 does not
// end in its four blanks, as first written.
TEST(IoEditDifferential, NodeFieldMatchesTheFirstImplementation) {
    int bad = 0;
    for (double x : sample()) {
        char a[16], b[16];
        tolve::node_field(a, x);
        ref::edit_g(b, 16, 8, x, 0);
        if (b[15] != ' ') ref::edit_e(b, 16, 7, x, 1);
        if (std::memcmp(a, b, 16) != 0 && ++bad <= 5)
            ADD_FAILURE() << std::hexfloat << x << ": \"" << std::string(a, 16) << "\" instead of \""
                          << std::string(b, 16) << "\"";
    }
    EXPECT_EQ(bad, 0);
}

}  // namespace
