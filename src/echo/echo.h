// The input echo: the "INPUT INFORMATION" report on the output echo file
// (unit 32) as lettered tables, and the working tables that the analysis
// reads instead of the raw input.  ECHOINP (frame/stages.h) runs the steps
// below once per run, in this order; each step is callable on its own for
// the tests.  A step that can fail takes the run status word and leaves it
// nonzero on failure; ECHOINP then returns at once.
#pragma once

#include <string>
#include <string_view>

#include "core/run_status.h"
#include "frame/context.h"
#include "input/refusal.h"

namespace tolve {

/// The iterations a target deflection may take (1 to this).  The echo
/// prints a count within them; the case checks refuse any other.
inline constexpr int MXTGIT = 19;

/// The soil types whose criteria read a subgrade modulus k, a default
/// standing in for one not given (TABLE F's row of k and its estimates).
inline bool soil_reads_k(int type) {
    return type == 2 || type == 4 || type == 7 || type == 8 || type == 10 || type == 14;
}
/// The soil types whose criteria read a strain at 50 percent stress e50, a
/// default standing in for one not given (TABLE F's row of e50).
inline bool soil_reads_e50(int type) {
    return type == 1 || type == 2 || type == 3 || type == 7 || type == 10 || type == 13 || type == 14;
}

// ---- the steps of the echo, in their order

/// Header, option lines, TABLE B (pile cap options); then the effective cap
/// width in CAPWZ.  Ends with status 38 when the cap's own member is to be
/// evaluated with an increment count outside 1 to 200.
void ECHOCAP(RunContext& rc, int& status);
/// TABLE C: the load cases, with the defaults of stiffness levels and
/// pushover factors kept in the cases and the current-case record written
/// while each case is printed.  Status 38 for a distributed-load or
/// soil-movement entry naming a set or a pile group that does not exist.
void ECHOLC(RunContext& rc, int& status);
/// TABLE C continued: envelopes, load combinations (status 38 for a case
/// number outside 1 to NLC), envelopes of the combinations, load sets.
void ECHOCB(RunContext& rc, int& status);
/// ECHOVAR: one line telling whether a pushover quantity is kept constant.
void ECHOVAR(RunContext& rc, bool kept, std::string_view label);
/// TABLE D and the per-group working attributes with the cap's own member,
/// whose pile property is the row after the input's pile properties.
void ECHOGRP(RunContext& rc);
/// The pile property (row of the pile section table) of the cap's own member.
int cap_member_property(const InputData& d);
/// The pile section table with the cap's own member, TABLE E, PILE
/// SECTIONS, the set numbers of nonlinear sections and the cross-section
/// blocks.  Status 38 for a section number or a moment-curvature set number
/// that names nothing, or a pile group naming no pile property.
void ECHOSECT(RunContext& rc, int& status);
/// "* PILE CROSS SECTIONS *" and "* PILE CROSS SECTIONS PROPERTIES *".
void ECHOXS(RunContext& rc);
/// The echo of nonlinear cross section s inside the cross-section block.
void ECHONLXS(RunContext& rc, int s);
/// Builds the working soil layer table from the input's layers: one depth
/// curve per parameter, two points per layer, the parameters a soil type
/// does not use cleared, and the cap's ground elevation.
void soil_layer_table(RunContext& rc);
/// After the echo has named them: a gap between two layers is the layer
/// below's soil, its top row taken at the gap's top, for everything read
/// there (the division, the p-y, t-z and q-w curves, the equivalent depths).
void close_layer_gaps(RunContext& rc);
/// Warns of each layer that a pile group crosses below its ground line
/// without a node in it, saying whether it still acts through the layers
/// below (their equivalent depths) and naming the division that would put a
/// node there.
void name_layers_without_nodes(RunContext& rc);
/// Prints TABLE F from the working soil layer table (built before), with
/// the defaults the program would estimate for zero inputs; the status of a
/// failed default lookup.  A soil type outside 1 to 14, or layers out of
/// order (soil_layer_order), end it with status 38 before the table.
void ECHOSOIL(RunContext& rc, int& status);
/// The layers' order: a layer whose bottom is not below its top, or whose
/// top lies above the bottom of the layer above, is refused (status 38,
/// with a line naming the layer and the coordinate) and false returned.
/// Checked before TABLE F, whose estimates look the soil up by depth.
bool soil_layer_order(RunContext& rc, int& status);
/// The requests of printed p-y curves, the working p-y curve table and
/// TABLE G.  Status 38 for a request or a group naming nothing.
void ECHOPY(RunContext& rc, int& status);
/// TABLE H and TABLE I: user head curves, the generated curves and the
/// groups' curve references.  The status of a failed curve, or 38.
void ECHOHC(RunContext& rc, int& status);
/// TABLE J, the working moment-curvature sets, TABLE J1 and TABLE J2.
/// Status 38 for computed curves that are missing.
void ECHOMC(RunContext& rc, int& status);
/// Values no pile or soil can have (status 38 with a line naming the table,
/// the entry and the value), and warnings for odd but computable ones.
void ECHOVAL(RunContext& rc, int& status);
/// TABLE K and the reduction factors for closely spaced piles.
void ECHOGF(RunContext& rc);
/// The factors in force for a movement with components wy, wz (not both 0)
/// from the factors along Y (saved in PFACS, YFACS) and along Z.
void GRPCOMB(RunContext& rc, double wy, double wz);

// ---- helpers shared by the steps

/// The text cut or blank-filled to n characters (the character variables
/// of fixed length that A editing expects).
std::string fixlen(std::string_view text, std::size_t n);

}  // namespace tolve
