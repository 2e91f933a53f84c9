#include "report/extab2d.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "frame/primitives.h"
#include "io/format.h"
#include "report/minmax.h"
#include "report/nodextr.h"
#include "report/pilescr.h"

namespace tolve {

namespace {

void text_line(io::Unit& u, std::string_view s) {
    u.put(s);
    u.end_record();
}

void empty_line(io::Unit& u) { u.end_record(); }

/// A field of a scratch record holds a number (blanks, or a field past the
/// end of the line, read as 0).
bool numeric_field(const std::string& line, int from, int w) {
    const int n = static_cast<int>(line.size());
    bool digit = false;
    for (int c = from; c < from + w && c <= n; ++c) {
        const char ch = line[static_cast<std::size_t>(c - 1)];
        if (ch >= '0' && ch <= '9')
            digit = true;
        else if (!std::strchr(" .+-EeDd", ch))
            return false;
    }
    // a field of signs or letters alone is no number
    for (int c = from; c < from + w && c <= n; ++c)
        if (line[static_cast<std::size_t>(c - 1)] != ' ' && !digit) return false;
    return true;
}

/// The values a table takes from one pile group's eight records.
struct GroupValues {
    int num = 0;
    double v[29] = {};
    double dep[29] = {};
    char label[5] = {' ', ' ', ' ', ' ', ' '};
};

/// Reads the next pile group's eight records and takes those of the table
/// (kind, what).  False when the file ends early or a field read is not a
/// number.
bool read_group(io::Unit& u, int kind, int what, GroupValues& g) {
    const int want = kind == 3 ? (what == 1 ? 5 : 7) : 2 * (kind - 1) + what;
    const int nv = what == 1 ? 3 : 4;
    std::string line;
    for (int r = 1; r <= 8; ++r) {
        if (u.read_line(line) != 0) return false;
        if (kind != 3 && r == want) {
            if (!numeric_field(line, 6, 6)) return false;
            g.num = field_int(line, 6, 6);
            for (int k = 0; k < nv; ++k) {
                const int at = 18 + 14 * k;
                if (!numeric_field(line, at, 12)) return false;
                g.v[k] = field_real(line, at, 12, 4);
            }
        } else if (kind == 3 && r == want) {
            if (!numeric_field(line, 1, 9)) return false;
            g.num = field_int(line, 1, 9);
            for (int j = 0; j < 29; ++j) {
                const int at = 14 + 14 * j;
                if (!numeric_field(line, at, 12)) return false;
                g.v[j] = field_real(line, at, 12, 5);
            }
        } else if (kind == 3 && r == want + 1) {
            for (int c = 0; c < 5; ++c) {
                const std::size_t at = static_cast<std::size_t>(5 + c);
                g.label[c] = at < line.size() ? line[at] : ' ';
            }
            for (int j = 0; j < 29; ++j) {
                const int at = 15 + 14 * j;
                if (!numeric_field(line, at, 11)) return false;
                g.dep[j] = field_real(line, at, 11, 4);
            }
        }
    }
    return true;
}

/// Running extremes of one table (and the depths of the effects' extremes).
struct Extremes {
    int n = 1;
    double vmin[29] = {}, vmax[29] = {}, dmin[29] = {}, dmax[29] = {};
    int pmin[29], pmax[29];
    char label[5] = {' ', ' ', ' ', ' ', ' '};
    Extremes() {
        std::fill_n(pmin, 29, 1);
        std::fill_n(pmax, 29, 1);
    }
};

/// Reads up to ngrp pile groups from the scratch file, calling row(i, g)
/// for every complete group; the extremes by MINMAXN, or with their depths
/// by MINMAXP.  A short or unreadable file ends the reading with a warning
/// on the runtime file; a file that lost a write (or could not be opened)
/// is not read at all, and the run ends at its next check of its writes.
template <class Row>
void scan(RunContext& rc, int kind, int what, int ngrp, bool depths, Extremes& e, Row row) {
    if (pilescr_open_read(rc) != 0) return;
    io::Unit& u = rc.units[kPileScratch];
    const int nv = kind == 3 ? 29 : (what == 1 ? 3 : 4);
    GroupValues g;
    CarriedExtremes ce;
    for (int i = 1; i <= ngrp; ++i) {
        if (!u.is_open() || !read_group(u, kind, what, g)) {
            static const io::Format W(
                "(/1X,'**** WARNING ****  PILE RESULT SCRATCH FILE ENDS EARLY OR IS NOT READABLE: ',"
                "A)");
            rc.units[kLog].write(W, {rc.files(kRecPileScratch)});
            break;
        }
        e.n = nv;
        if (kind == 3) std::copy_n(g.label, 5, e.label);
        row(i, g);
        if (kind == 3) {
            // the effects: over the piles that carry each quantity, the
            // pile of the larger value named
            bool carried[29];
            pile_carries(rc, i, carried);
            MINMAXC(i, nv, g.v, pile_extreme_keys(rc, i, what == 1 ? 1 : 2), carried,
                    depths ? g.dep : nullptr, ce, e.vmin, e.vmax, e.pmin, e.pmax, e.dmin, e.dmax);
        } else if (depths) {
            MINMAXP(i, nv, e.pmin, e.pmax, g.v, e.vmin, e.vmax, g.dep, e.dmin, e.dmax);
        } else {
            MINMAXN(i, nv, g.v, e.vmin, e.vmax, e.pmin, e.pmax);
        }
    }
    pilescr_close(rc);
}

/// Column titles and underlines of a pile-top table.
struct TopTitles {
    std::string titles;
    const char* under[4];
    int n;
};

TopTitles top_titles(const RunContext& rc, int kind, int what) {
    const InputData& d = rc.inp;
    const std::string& F = d.ULRFOR;
    const std::string& L = d.ULLEN;
    const std::string& R = d.ULRAD;
    static const char* s11 = "***********";
    if (what == 1) {
        const std::string t =
            kind == 1 ? " DISP. X," + L + "   DISP. Y," + L + "   ROT. Z," + R
                      : " DISP. x," + L + "   DISP. y," + L + "   ROT. z," + R;
        return {t, {s11, s11, s11, nullptr}, 3};
    }
    const std::string stress = "  STRESS," + F + "/" + L + "**2";
    const std::string t = kind == 1
                              ? " FOR. X," + F + "   FOR. Y," + F + "   MOM Z," + F + "-" + L + stress
                              : "  AXIAL," + F + "   LAT. y," + F + "   MOM z," + F + "-" + L + stress;
    return {t, {s11, s11, "************", "****************"}, 4};
}

/// The four extreme rows of a pile-top table.
void top_extreme_rows(io::Unit& u, const Extremes& e) {
    for (int side = 0; side < 2; ++side) {
        const double* v = side == 0 ? e.vmin : e.vmax;
        const int* p = side == 0 ? e.pmin : e.pmax;
        WRBLANK(u, 7);
        u.put(side == 0 ? "  MINIMUM " : "  MAXIMUM ");
        WRBLANK(u, 2);
        for (int j = 0; j < e.n; ++j) {
            WRREAL(u, 11, 4, v[j]);
            WRBLANK(u, 2);
        }
        WREOL(u);
        WRBLANK(u, 7);
        u.put("  Pile G. ");
        WRBLANK(u, 2);
        for (int j = 0; j < e.n; ++j) {
            if (j > 0) WRBLANK(u, 7);
            WRINT(u, 6, p[j]);
        }
        u.end_record();
    }
}

/// The "Min."/"Max." rows of an effects table: value and position rows,
/// with the depth row of a pushover point (lead blanks 6/3, or 10/7/9).
void effects_extreme_rows(io::Unit& u, const Extremes& e, const SelFlags& sel, int what,
                          bool point) {
    const double* v = what == 1 ? e.vmin : e.vmax;
    const int* p = what == 1 ? e.pmin : e.pmax;
    const double* dep = what == 1 ? e.dmin : e.dmax;
    const int n = std::min(e.n, 29);
    WRBLANK(u, point ? 10 : 6);
    u.put(what == 1 ? "Min." : "Max.");
    for (int j = 1; j <= n; ++j)
        if (sel(j) > 0) WRREAL(u, 12, 4, v[j - 1]);
    WREOL(u);
    WRBLANK(u, point ? 7 : 3);
    u.put("Pile N.  ");
    for (int j = 1; j <= n; ++j)
        if (sel(j) > 0) {
            WRINT(u, 6, p[j - 1]);
            WRBLANK(u, 6);
        }
    WREOL(u);
    if (!point) return;
    WRBLANK(u, 9);
    u.put(std::string_view(e.label, 5));
    for (int j = 1; j <= n; ++j)
        if (sel(j) > 0) WRREAL(u, 12, 4, dep[j - 1]);
    WREOL(u);
}

const char* kHyphens = "       ---------------------------------------";

}  // namespace

void EXTAB2D(RunContext& rc, int kind, int what, int ngrp, const SelFlags& sel) {
    io::Unit& s18 = rc.units[kSummary];
    io::Unit& s30 = rc.units[kCaseScratch];
    if (kind == 3) {
        empty_line(s18);
        text_line(s18, what == 1 ? "       * MINIMUM VALUES AND LOCATIONS *"
                                 : "       * MAXIMUM VALUES AND LOCATIONS *");
        COLHEAD(rc, 1, sel);
        if (what == 1) COLHEAD(rc, 2, sel);
    } else {
        static const char* title18[2] = {"       * PILE TOP DISPLACEMENTS *",
                                         "       * PILE TOP REACTIONS *"};
        static const char* title30[2][2] = {
            {"       * PILE TOP DISPLACEMENTS, GLOBAL *", "       * PILE TOP REACTIONS, GLOBAL *"},
            {"       * PILE TOP DISPLACEMENTS, LOCAL *", "       * PILE TOP REACTIONS, LOCAL *"}};
        const int w = what == 1 ? 0 : 1;
        if (w == 1) empty_line(s18);
        text_line(s18, title18[w]);
        empty_line(s30);
        text_line(s30, title30[kind == 1 ? 0 : 1][w]);
        const TopTitles t = top_titles(rc, kind, what);
        std::string under;
        for (int k = 0; k < t.n; ++k) under += std::string("  ") + t.under[k];
        empty_line(s18);
        text_line(s18, "       PILE GROUP " + t.titles);
        text_line(s18, "       **********" + under);
        text_line(s30, std::string(18, ' ') + t.titles);
        text_line(s30, std::string(17, ' ') + under);
    }

    Extremes e;
    scan(rc, kind, what, ngrp, false, e, [&](int, const GroupValues& g) {
        if (kind != 3) {
            WRBLANK(s18, 7);
            WRINT(s18, 6, g.num);
            WRBLANK(s18, 6);
            for (int k = 0; k < (what == 1 ? 3 : 4); ++k) {
                WRREAL(s18, 11, 4, g.v[k]);
                WRBLANK(s18, 2);
            }
            WREOL(s18);
            return;
        }
        WRBLANK(s18, 1);
        WRINT(s18, 8, g.num);
        WRBLANK(s18, 1);
        for (int j = 1; j <= 29; ++j)
            if (sel(j) > 0) WRREAL(s18, 12, 4, g.v[j - 1]);
        WREOL(s18);
        WRBLANK(s18, 5);
        s18.put(std::string_view(g.label, 5));
        for (int j = 1; j <= 29; ++j)
            if (sel(j) > 0) WRREAL(s18, 12, 4, g.dep[j - 1]);
        WREOL(s18);
    });
    empty_line(s18);
    for (io::Unit* u : {&s18, &s30}) {
        if (kind == 3)
            effects_extreme_rows(*u, e, sel, what, false);
        else
            top_extreme_rows(*u, e);
    }
}

void TOPTAB2D(RunContext& rc, int ngrp, const SelFlags& sel) {
    io::Unit& s18 = rc.units[kSummary];
    auto system = [&](const char* title) {
        empty_line(s18);
        empty_line(s18);
        text_line(s18, title);
        text_line(s18, kHyphens);
        empty_line(s18);
    };
    system("       THE GLOBAL STRUCTURAL COORDINATE SYSTEM");
    EXTAB2D(rc, 1, 1, ngrp, sel);
    EXTAB2D(rc, 1, 2, ngrp, sel);
    system("       THE PILE COORDINATE SYSTEM (LOCAL AXES)");
    EXTAB2D(rc, 2, 1, ngrp, sel);
    EXTAB2D(rc, 2, 2, ngrp, sel);
    for (int u : {kSummary, kCaseScratch}) {
        empty_line(rc.units[u]);
        text_line(rc.units[u], "       * EFFECTS FOR LATERALLY LOADED PILE *   ");
    }
    EXTAB2D(rc, 3, 1, ngrp, sel);
    EXTAB2D(rc, 3, 2, ngrp, sel);
}

void EXTAB2DP(RunContext& rc, int kind, int what, int ngrp, const SelFlags& sel, PrintLevel level) {
    io::Unit& s18 = rc.units[kSummary];
    io::Unit& r16 = rc.units[kResults];
    // titles, headings and rows reach the output results file together, along the piles
    const bool report = level == PrintLevel::AlongPiles;
    if (kind == 3) {
        if (what == 1) {
            COLHEAD(rc, 4, sel);
            if (report) COLHEAD(rc, 3, sel);
        }
    } else {
        const TopTitles t = top_titles(rc, 2, what);
        const char* title = what == 1 ? "       * PILE TOP DISPLACEMENTS, LOCAL *"
                                      : "       * PILE TOP REACTIONS, LOCAL *";
        for (io::Unit* u : {&s18, &r16}) {
            if (u == &r16 && !report) break;
            empty_line(*u);
            text_line(*u, title);
            empty_line(*u);
            text_line(*u, "       PILE GROUP " + t.titles);
        }
    }
    Extremes e;
    scan(rc, kind, what, ngrp, kind == 3, e, [](int, const GroupValues&) {});
    for (io::Unit* u : {&s18, &r16}) {
        if (u == &r16 && !report) break;
        if (kind == 3)
            effects_extreme_rows(*u, e, sel, what, true);
        else
            top_extreme_rows(*u, e);
    }
}

}  // namespace tolve
