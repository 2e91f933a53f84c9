// Plastic hinges along the piles of a pushover point: the count per pile
// and direction, and the hinge lines of the hinge table.
#pragma once

#include <string_view>

#include "frame/context.h"
#include "report/report_state.h"

namespace tolve {

/// Hinges about z of pile group ip (marks of quantity 28 at positions
/// 4..nn): copies the marks into row ip of HINGZ, keeps the first position
/// of every run of adjacent marks, stores the number of runs in NHINGZ(ip)
/// and adds 1 to count when the pile has a mark.  nn below 4: NHINGZ(ip)
/// is 0 and nothing else changes.
void HINGECNT(RunContext& rc, int ip, int& count, int nn, const PileNodeTable& table);
/// The same about y: quantity 29 into HINGY and NHINGY.
void HINGECNTY(RunContext& rc, int ip, int& count, int nn, const PileNodeTable& table);

/// One hinge line on the output summary file and, at print level 2 or more
/// of the current case, on the output results file: 5 blanks, p in 6
/// columns, 5 blanks, the direction text (5 characters), 5 blanks, the
/// depth in feet or metres in 13 columns with 4 digits.
void hinge_line(RunContext& rc, int p, std::string_view dir, double depth);

/// The hinge lines of one direction (1 z from HINGZ/NHINGZ, 2 y from
/// HINGY/NHINGY) of every pile group in order, each at its own pile's
/// positions and increment; the direction text "Z-DIR"/"Y-DIR" in the
/// three-dimensional model, blanks in the plane model.
void hinge_lines(RunContext& rc, int dir);

/// The hinge lines of direction z.
void DIRHEAD(RunContext& rc);

}  // namespace tolve
