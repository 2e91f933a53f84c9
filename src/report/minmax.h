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

}  // namespace tolve
