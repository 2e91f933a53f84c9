// The pile result scratch file (unit 13, record 17 of the file-name list):
// eight text records per pile group, written by the result writer of one
// analysis while it walks over the pile groups and read back by the
// extreme-value and summary tables in pile-group order.
//
//   1  5X,I6,6X,1P,6(G12.5,2X)                     pile-top displacements, global axes
//   2  5X,I6,6X,1P,3(G12.5,2X),3(G12.5,2X),G12.5   pile-top reactions and stress, global
//   3  as 1                                        displacements, pile axes
//   4  as 2                                        reactions, pile axes, and the stress
//   5  1X,I8,2X,29(2X,E12.5)                       minimum of each per-node quantity
//   6  1X,4X,'x(',A2,')',1X,29(3X,F11.4)           depths of the minima
//   7  as 5                                        maxima
//   8  as 6                                        depths of the maxima
#pragma once

#include <string>

#include "frame/context.h"
#include "io/unit.h"

namespace tolve {

/// Opens unit 13 by name from its start (what it held is replaced).
int pilescr_open(RunContext& rc);
/// Opens unit 13 by name for reading from its first record.  Returns 0,
/// or the failure of a write of the file (the unit is then not connected:
/// the file lacks records, and the run ends at its next check of its writes).
int pilescr_open_read(RunContext& rc);
void pilescr_close(RunContext& rc);

/// Record 1 or 3: the group number and n displacements (3 or 6).
void pilescr_disp(io::Unit& u, int group, const double* v, int n);
/// Record 2 or 4: the group number and n reactions with the stress (4 or 7),
/// already in report units.
void pilescr_react(io::Unit& u, int group, const double* v, int n);
/// Records 5 and 6 (or 7 and 8): the 29 extremes of the group and their
/// depths, with the two-character depth label ("FT" or " M").
void pilescr_extremes(io::Unit& u, int group, const double* ext, const double* dep,
                      const std::string& label);

/// The eight records of one pile group as the readers take them.
struct PileScrGroup {
    int num[4] = {};       // group numbers of records 1..4
    double top[4][7] = {};  // their values (fields past the record's end read 0)
    int num_min = 0, num_max = 0;
    double vmin[29] = {}, vmax[29] = {};
    std::string label_min, label_max;  // the five-character label fields
    double dmin[29] = {}, dmax[29] = {};
};

/// Reads the next pile group's eight records with the readers' layouts of
/// the model (idim 2: 5X,I6,6X,6(E12.4,2X); otherwise 5X,I6,4X,7E14.4 for
/// records 1-4).  Returns 0, or the read status of a missing record.
int pilescr_read_group(io::Unit& u, int idim, PileScrGroup& g);

/// Value of a fixed-column field (columns from..from+w-1 of the line, 1 =
/// first column): blanks or a field past the end of the line read as 0; a
/// field without a point has d implied decimals.
double field_real(const std::string& line, int from, int w, int d);
int field_int(const std::string& line, int from, int w);

}  // namespace tolve
