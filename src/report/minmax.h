// Running extremes over the pile groups of a summary table: signed values,
// strict comparisons, so on equal values the earlier pile group keeps the
// place.
#pragma once

namespace tolve {

/// Row i (1 for the first pile group) of count values: the first row sets
/// every minimum and maximum with position 1; later rows replace an extreme
/// only when strictly smaller or larger.  Nothing when count is below 1.
void MINMAXN(int i, int count, const double* values, double* vmin, double* vmax, int* pmin,
             int* pmax);

/// The same, keeping with each extreme the location (depth) given with the
/// value that set it.
void MINMAXP(int i, int n, int* pmin, int* pmax, const double* values, double* vmin,
             double* vmax, const double* loc, double* lmin, double* lmax);

/// The keys of MINMAXC's extremes so far, and which quantities have one.
struct CarriedExtremes {
    double kmin[29] = {}, kmax[29] = {};
    bool seen[29] = {};
};
/// The extremes of an effects summary over the pile groups: row i of
/// count values (as the records give them) with keys (the same values
/// whole, which decide; null: the values), each quantity j taken only from
/// the rows that carry it (carried[j]).  The first such row sets it; a
/// later one replaces it when its key is smaller or larger by more than a
/// part in 1E9 (keys that agree to nine digits are one value, and the
/// earlier row keeps the place), so that the pile of the larger value is
/// named where the records' digits tie.  loc (the depths, kept in lmin and
/// lmax) may be null.  Row 1 clears c; a quantity no row carries keeps 0
/// at position 1.
void MINMAXC(int i, int count, const double* values, const double* keys, const bool* carried,
             const double* loc, CarriedExtremes& c, double* vmin, double* vmax, int* pmin,
             int* pmax, double* lmin, double* lmax);

}  // namespace tolve
