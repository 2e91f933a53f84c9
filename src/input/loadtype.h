// Names of the load-type codes of a load case.
#pragma once

#include <string>

namespace tolve {

/// The 32-character name of a load-type code, left-aligned and filled with
/// blanks; codes outside 0 to 11 (negative ones included) give "Special, Sp".
/// The name is overwritten in full.  No state; callable from any thread.
void LOADTYPE(int code, std::string& name);

}  // namespace tolve
