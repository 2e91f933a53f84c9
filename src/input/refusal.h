// Refusals of input values that the reader can take but that mean nothing:
// the runtime file's lines that name the table, the entry, the field and the
// value, with status 38.  The echo refuses most such values; the reader
// refuses the control record's switches itself, since they decide which
// records follow.
#pragma once

#include <string_view>

#include "frame/context.h"

namespace tolve {

/// Ends the echo for a reference fault: writes on the runtime file the
/// table, the entry and the value, and sets status 38.
void REFERR(RunContext& rc, std::string_view table, std::string_view entry, long index,
            std::string_view field, long value, std::string_view why, int& status);

/// REFERR for a real value.
void REFERRV(RunContext& rc, std::string_view table, std::string_view entry, long index,
             std::string_view field, double value, std::string_view why, int& status);

/// What REFERRV would refuse in a set, or a value, that nothing of the run
/// uses: a warning on the echo and the runtime file names it as REFERRV
/// would, with the line `unused` after it (why nothing uses it), and the
/// run goes on.  A value only a run that uses it can spoil is checked where
/// it is used.
void REFWARNV(RunContext& rc, std::string_view table, std::string_view entry, long index,
              std::string_view field, double value, std::string_view why, std::string_view unused);

/// The unit system, the model and the switches of the control record: each
/// holds one of the values that ControlRecord reads (item 13 is not used);
/// on the first that does not, REFERR names it and false is returned.
bool control_switches(RunContext& rc, int& status);

// The switches of the records that decide which records follow them.  The
// reader refuses each as soon as its record is read, so that a value without
// a meaning is named, never a later line read as another record; the echo
// checks them again for input set up any other way.  Each returns false,
// after REFERR's line, for a value without a meaning.

/// The cap record's sixth item: 1 a block follows (read and discarded), 0 none.
bool cap_block_switch(RunContext& rc, int value, int& status);
/// Cross section s's kind (record 3.1, fourth item): 0 elastic, 1 nonlinear.
bool section_kind_switch(RunContext& rc, int s, int value, int& status);
/// Elastic cross section s's taper switch (record 4.2, last item): 1 record
/// 4.3 follows with the values at the bottom, 0 not.
bool section_taper_switch(RunContext& rc, int s, int value, int& status);
/// Load case lc's point-of-definition switch (record d, eighth item): 1
/// records k follow, 0 not.
bool point_switch(RunContext& rc, int lc, int value, int& status);

/// Pile group g's angle BETA in the space model (record 3 of the group, in
/// degrees as read): the pile's axis points below the horizontal, above 0
/// and below 180.  A pile that points up or lies flat has no ground line
/// along it; refused by name where the record is read, and by the echo for
/// input set up any other way.
bool pile_beta(RunContext& rc, int g, double degrees, int& status);

}  // namespace tolve
