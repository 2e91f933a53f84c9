// Routines of the system's routine set that no run calls: two conversion
// factors, the node lookups extrapolated above the head, the text
// primitives no report uses, the resets of the criteria's kept node
// constants and of the rigidity update's kept words, and the rigidity
// update formed afresh and evaluated row by row, the reference of the
// kept, rows-at-once update.  The tests keep them (and their behaviour) here, outside the
// engine.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "frame/context.h"
#include "io/unit.h"
#include "pile/eisecant.h"
#include "pile/pile_state.h"

namespace tolve {

/// 0.001 (single precision) when both words are 1, else 1.
inline double FKIPF(int a, int b) { return a == 1 && b == 1 ? static_cast<double>(0.001f) : 1.0; }
/// 1000 when both words are 1, else 1.
inline double FLBF(int a, int b) { return a == 1 && b == 1 ? 1000.0 : 1.0; }

/// Node depth of group g at node k, extrapolated linearly above node 1.
inline double PNODEX1(const RunContext& rc, int g, int k) {
    const auto& d = rc.wk.NDEPTH;
    if (k >= 1) return d(g, k);
    return d(g, 1) + (k - 1) * (d(g, 2) - d(g, 1));
}
/// Node distance along the pile likewise.
inline double PNODEX2(const RunContext& rc, int g, int k) {
    const auto& d = rc.wk.NDIST;
    if (k >= 1) return d(g, k);
    return d(g, 1) + (k - 1) * (d(g, 2) - d(g, 1));
}

namespace spare {
/// The text cut or blank-filled to len characters.
inline void put_padded(io::Unit& u, std::string_view text, std::size_t len) {
    u.put(text.substr(0, std::min(len, text.size())));
    if (text.size() < len) u.put_blanks(static_cast<int>(len - text.size()));
}
}  // namespace spare

/// One blank, the text padded or cut to 256 characters, one blank.
inline void WRTEXT(io::Unit& u, std::string_view text) {
    u.put(" ");
    spare::put_padded(u, text, 256);
    u.put(" ");
}
inline void WRCHARS(io::Unit& u, std::string_view text) { spare::put_padded(u, text, 1); }
inline void WRCHARS2(io::Unit& u, std::string_view text) { spare::put_padded(u, text, 2); }
inline void WRCHARS3(io::Unit& u, std::string_view text) { spare::put_padded(u, text, 3); }

/// The text cut or blank-filled to count characters at the buffer
/// position; pos increased by count.  The buffer grows as needed.
inline void PUTTEXT(std::string& buf, std::string_view text, int count, int& pos) {
    if (count < 1) return;
    const std::size_t end = static_cast<std::size_t>(pos + count);
    if (buf.size() < end) buf.resize(end, ' ');
    for (int i = 0; i < count; ++i)
        buf[static_cast<std::size_t>(pos + i)] =
            static_cast<std::size_t>(i) < text.size() ? text[static_cast<std::size_t>(i)] : ' ';
    pos += count;
}

/// Forgets every kept node constant of the lateral soil criteria: after a
/// test changes the soil or section tables, which no run changes after the
/// echo.
inline void PYMEMOCLR(SoilState& s) { ++s.memo_epoch; }

/// Forgets every kept word of the rigidity update: after a test changes the
/// section or moment-curvature tables, which no run changes after the echo.
inline void EIMEMOCLR(PileState& p) { ++p.ei_epoch; }

/// The rigidity update of group g in direction dir under the axial force
/// P with every word formed afresh (a plan of its own) and every row
/// evaluated one by one.
inline void EIUPDIR(const RunContext& rc, int g, int dir, double P, RowVec& EI, const RowVec& Y,
                    RowFlag& F) {
    const auto plan = std::make_unique<EiPlan>();
    EIPLAN(rc, g, dir + 1, P, *plan);
    EIUPPLAN(rc, *plan, dir, EI, Y, F, false);
}

}  // namespace tolve
