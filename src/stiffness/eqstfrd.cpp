/*
 * Reloads the head and node stiffnesses of each pile group from the text file, walking it strictly
 * by line count and column, so any change to the file's layout must be matched here. Groups are
 * taken in order and the first short or unusable block ends the read.
 */
#include "stiffness/eqstfrd.h"

#include <algorithm>
#include <string>

#include "report/pilescr.h"

namespace tolve {

bool EQSTFRD(RunContext& rc) {
    if (rc.units.open_read_back(kEqStiff, rc.files(kRecEqStiff)) != 0) return false;
    io::Unit& u = rc.units[kEqStiff];
    const bool twod = rc.inp.c.plane();
    std::string line;
    auto skip = [&](int n) {
        for (int i = 0; i < n; ++i)
            if (u.read_line(line) != 0) return false;
        return true;
    };
    WorkArrays& wk = rc.wk;
    const int ngrp = rc.inp.groups();
    bool whole = skip(twod ? 5 : 8);
    for (int p = 1; whole && p <= ngrp; ++p) {
        // The pile type gives the node count and so the block's length; without a valid one the
        // next block cannot be found.
        const int t = wk.GPROP(p);
        if (t < 1 || t > MXPTYP1) {
            whole = false;
            break;
        }
        // One node more than increments, capped at MXNPOS to fit v, which is used from 1.
        const int m = std::clamp(rc.soil.INCCNT(t), 0, MXNPOS - 1) + 1;
        if (!skip(2) || u.read_line(line) != 0) {
            whole = false;
            break;
        }
        const double p1 = field_real(line, 1, 17, 8);
        const double ax = field_real(line, 18, 17, 8);
        const double tor = field_real(line, 35, 17, 8);
        if (!skip(1) || u.read_line(line) != 0) {
            whole = false;
            break;
        }
        const double h = field_real(line, 7, 16, 8);
        // node lines are read from column 24, one column into the field
        // the writer starts at column 23: a written value never fills its
        // field's first column
        double v[MXNPOS + 1];
        for (int i = 1; i <= m; ++i) {
            if (u.read_line(line) != 0) {
                whole = false;
                break;
            }
            const double a = field_real(line, 24, 17, 8);
            v[i] = twod ? a : std::max(a, field_real(line, 41, 17, 8));
        }
        if (!whole) break;
        // Stored only once the whole block is read, so a group cut short keeps all its old values.
        wk.EQKP1(p) = p1;
        wk.EQKAX(p) = ax;
        if (!twod) wk.EQKTOR(p) = tor;
        // End nodes stand for half an increment: with h = 2 and 10 at three nodes, the springs are
        // 10, 20, 10.
        for (int i = 1; i <= m; ++i) wk.EQKNOD(p, i) = v[i] * ((i == 1 || i == m) ? 0.5 * h : h);
    }
    rc.units.close(kEqStiff);
    return whole;
}

}  // namespace tolve
