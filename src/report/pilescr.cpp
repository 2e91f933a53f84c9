#include "report/pilescr.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "frame/files.h"
#include "io/format.h"

namespace tolve {

int pilescr_open(RunContext& rc) {
    // Written from its start: nothing of an earlier call is left behind,
    // also when this call writes no record.
    remove_scratch(rc.files(kRecPileScratch));
    return rc.units.open(kPileScratch, rc.files(kRecPileScratch));
}

int pilescr_open_read(RunContext& rc) {
    // refused when a write of the file has failed: it lacks records
    return rc.units.open_read_back(kPileScratch, rc.files(kRecPileScratch));
}

void pilescr_close(RunContext& rc) { rc.units.close(kPileScratch); }

namespace {

/// A record of the pile-top values: 5X,I6,6X,1P, then up to `most`
/// values in G12.5 two blanks apart.  The file is read back, so a value
/// whose G12.5 the field cannot hold (-1.23456E+100 needs 13 columns) is
/// written with one digit fewer (1PE12.4), never as asterisks.
void top_record(io::Unit& u, int group, const double* v, int n, int most) {
    char line[17 + 7 * 14];
    std::memset(line, ' ', 5);
    io::edit_int(line + 5, 6, -1, group);
    int len = 11;
    for (int i = 0; i < std::min(n, most); ++i) {
        len += i == 0 ? 6 : 2;
        std::memset(line + len - (i == 0 ? 6 : 2), ' ', i == 0 ? 6 : 2);
        char* f = line + len;
        io::edit_g(f, 12, 5, v[i], 1);
        if (f[0] == '*') io::edit_e(f, 12, 4, v[i], 1);
        len += 12;
    }
    u.put(std::string_view(line, static_cast<std::size_t>(len)));
    u.end_record();
}

}  // namespace

void pilescr_disp(io::Unit& u, int group, const double* v, int n) { top_record(u, group, v, n, 6); }

void pilescr_react(io::Unit& u, int group, const double* v, int n) { top_record(u, group, v, n, 7); }

void pilescr_extremes(io::Unit& u, int group, const double* ext, const double* dep,
                      const std::string& label) {
    // Records of 29 fields, composed directly: 1X,I8,2X,29(2X,E12.5) and
    // 1X,4X,'x(',A2,')',1X,29(3X,F11.4).
    char line[16 + 29 * 14];
    std::memset(line, ' ', sizeof line);
    io::edit_int(line + 1, 8, -1, group);
    for (int j = 0; j < 29; ++j) io::edit_e(line + 13 + 14 * j, 12, 5, ext[j]);
    u.put(std::string_view(line, 11 + 29 * 14));
    u.end_record();
    std::memset(line, ' ', sizeof line);
    line[5] = 'x';
    line[6] = '(';
    for (int i = 0; i < 2; ++i) line[7 + i] = i < static_cast<int>(label.size()) ? label[i] : ' ';
    line[9] = ')';
    for (int j = 0; j < 29; ++j) io::edit_f(line + 14 + 14 * j, 11, 4, dep[j]);
    u.put(std::string_view(line, 11 + 29 * 14));
    u.end_record();
}

double field_real(const std::string& line, int from, int w, int d) {
    const int n = static_cast<int>(line.size());
    if (from > n || w < 1) return 0.0;
    // The field's characters without blanks (blanks are ignored within a
    // numeric field), the exponent letter as E; parsed without allocating.
    char s[64];
    int len = 0;
    bool point = false, expo = false;
    const int last = std::min(from - 1 + w, n);
    for (int i = from - 1; i < last && len < 62; ++i) {
        char c = line[static_cast<std::size_t>(i)];
        if (c == ' ') continue;
        if (c == '.') point = true;
        if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
            expo = true;
            c = 'E';
        }
        s[len++] = c;
    }
    if (len == 0) return 0.0;
    // An exponent without its letter (1.0+101) keeps its sign as the letter.
    if (!expo)
        for (int i = 1; i < len; ++i)
            if (s[i] == '+' || s[i] == '-') {
                std::memmove(s + i + 1, s + i, static_cast<std::size_t>(len - i));
                s[i] = 'E';
                ++len;
                break;
            }
    const char* b = s;
    if (*b == '+') ++b;
    double v = 0.0;
    std::from_chars(b, s + len, v);
    if (!point) {
        // d implied decimals apply to the mantissa
        for (int i = 0; i < d; ++i) v /= 10.0;
    }
    return v;
}

int field_int(const std::string& line, int from, int w) {
    const int n = static_cast<int>(line.size());
    if (from > n) return 0;
    std::string f = line.substr(static_cast<std::size_t>(from - 1),
                                static_cast<std::size_t>(std::min(w, n - from + 1)));
    std::string s;
    for (char c : f)
        if (c != ' ') s.push_back(c);
    return s.empty() ? 0 : std::atoi(s.c_str());
}

int pilescr_read_group(io::Unit& u, int idim, PileScrGroup& g) {
    std::string line;
    for (int r = 0; r < 4; ++r) {
        if (int st = u.read_line(line); st != 0) return st;
        g.num[r] = field_int(line, 6, 6);
        for (int k = 0; k < 7; ++k)
            g.top[r][k] = idim == 2 ? (k < 6 ? field_real(line, 18 + 14 * k, 12, 4) : 0.0)
                                    : field_real(line, 16 + 14 * k, 14, 4);
    }
    auto extremes = [&](int& num, double* v, std::string& label, double* dep) {
        if (int st = u.read_line(line); st != 0) return st;
        num = field_int(line, 1, 9);
        for (int j = 0; j < 29; ++j) v[j] = field_real(line, 14 + 14 * j, 12, 5);
        if (int st = u.read_line(line); st != 0) return st;
        label = line.size() >= 10 ? line.substr(5, 5) : std::string(5, ' ');
        for (int j = 0; j < 29; ++j) dep[j] = field_real(line, 15 + 14 * j, 11, 4);
        return 0;
    };
    if (int st = extremes(g.num_min, g.vmin, g.label_min, g.dmin); st != 0) return st;
    return extremes(g.num_max, g.vmax, g.label_max, g.dmax);
}

}  // namespace tolve
