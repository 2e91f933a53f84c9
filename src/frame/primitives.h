// Report primitives: write one item into the current line of a unit, or
// into a caller's line buffer.  No primitive but WREOL ends a line.
#pragma once

#include <string>
#include <string_view>

#include "io/unit.h"

namespace tolve {

/// x in w columns: fixed notation with decimals chosen by magnitude, or
/// exponent notation with one digit before the point and n after it (an
/// exponent of three digits with its letter, 1.2345E+145, or asterisks
/// where the field cannot hold that; io::edit_e).
void WRREAL(io::Unit& u, int w, int n, double x);
void WRINT(io::Unit& u, int w, long i);
void WRBLANK(io::Unit& u, int count);
/// The forms of GIVENTXT: WRREAL's, or 1PGw.d (the echo's refusals).
enum class GivenForm { Real, G1P };
/// A value as the input gave it, for the lines that refuse it: in w
/// columns with n digits, as WRREAL writes it (a magnitude below 1E-50,
/// which WRREAL writes as 0, in the exponent form) or as 1PGw.d does; where
/// n digits do not read back as the value (to 15 significant digits: noise
/// of a conversion from the input's units is not shown), with as many more
/// digits as it takes, each in one more column, so that a refused value is
/// never printed as one its rule admits (1.0000001 against a bound of 1).
/// NaN and the infinities as the form writes them.
std::string GIVENTXT(int w, int n, double x, GivenForm form);
/// A refused value as the input gave it, into the current line (GIVENTXT
/// in WRREAL's form).
void WRGIVEN(io::Unit& u, int w, int n, double x);
/// One blank, the text padded or cut to 10 (6) characters, one blank.
void WRTEXT10(io::Unit& u, std::string_view text);
void WRTEXT6(io::Unit& u, std::string_view text);
/// The text without its trailing blanks (of its first 256 characters).
void WRTRIM(io::Unit& u, std::string_view text);
/// One blank, then ends the line.
void WREOL(io::Unit& u);

/// x in w characters at the buffer position (same rule as WRREAL with a
/// lower bound of 10^(3-n)); pos increased by w.  The buffer grows as needed.
void FMTREAL(std::string& buf, int w, int n, double x, int& pos);
void PADBLANK(std::string& buf, int count, int& pos);

/// Length of the text without trailing blanks within its first 120
/// characters, at least 1.
int LENTRIM(std::string_view text);

/// The notation WRREAL chooses: the count of decimals of the fixed form, or
/// -1 for exponent notation (lower bound 10^(lowexp - n), lowexp 1 or 3).
int real_decimals(double x, int n, int lowexp);

}  // namespace tolve
