#include "report/minmax.h"

namespace tolve {

void MINMAXN(int i, int count, const double* values, double* vmin, double* vmax, int* pmin,
             int* pmax) {
    if (count < 1) return;
    if (i == 1)
        for (int j = 0; j < count; ++j) {
            vmin[j] = vmax[j] = values[j];
            pmin[j] = pmax[j] = 1;
        }
    for (int j = 0; j < count; ++j) {
        if (values[j] > vmax[j]) {
            vmax[j] = values[j];
            pmax[j] = i;
        }
        if (values[j] < vmin[j]) {
            vmin[j] = values[j];
            pmin[j] = i;
        }
    }
}

void MINMAXP(int i, int n, int* pmin, int* pmax, const double* values, double* vmin,
             double* vmax, const double* loc, double* lmin, double* lmax) {
    if (n < 1) return;
    if (i == 1) {
        for (int j = 0; j < n; ++j) {
            pmin[j] = pmax[j] = 1;
            vmin[j] = vmax[j] = values[j];
            lmin[j] = lmax[j] = loc[j];
        }
        return;
    }
    for (int j = 0; j < n; ++j) {
        if (values[j] < vmin[j]) {
            vmin[j] = values[j];
            pmin[j] = i;
            lmin[j] = loc[j];
        }
        if (values[j] > vmax[j]) {
            vmax[j] = values[j];
            pmax[j] = i;
            lmax[j] = loc[j];
        }
    }
}

}  // namespace tolve
