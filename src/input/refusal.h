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

/// The model and the switches of the control record: each holds one of the
/// values that ControlRecord reads (items 1 and 13 are not switches: any
/// value of the unit system computes, 13 is not used); on the first that
/// does not, REFERR names it and false is returned.
bool control_switches(RunContext& rc, int& status);

}  // namespace tolve
