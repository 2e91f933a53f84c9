/*
 * Builds the head offset from the group's coordinates and the pile rotation from its stored space
 * rotation, and fills each transpose entry by entry from the same values.
 */
#include "cap/piletran.h"

namespace tolve {

void PILETRAN(const WorkArrays& wk, int IP, double* TOFFT, double* TOFF, double* TROTT,
              double* TROT) {
    auto at = [](double* m, int i, int j) -> double& { return m[(j - 1) * 6 + (i - 1)]; };
    for (int k = 0; k < 36; ++k) TOFFT[k] = TOFF[k] = TROTT[k] = TROT[k] = 0.0;

    const double X = wk.GXCOR(IP), Y = wk.GYCOR(IP), Z = wk.GZCOR(IP);
    for (int i = 1; i <= 6; ++i) at(TOFF, i, i) = 1.0;
    // Rotation crossed with head position: a unit turn about Y moves the head by Z along X and by
    // -X along Z.
    at(TOFF, 1, 5) = Z;
    at(TOFF, 1, 6) = -Y;
    at(TOFF, 2, 4) = -Z;
    at(TOFF, 2, 6) = X;
    at(TOFF, 3, 4) = Y;
    at(TOFF, 3, 5) = -X;

    double q[3][3];
    wk.space_rotation(IP).matrix(q);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            at(TROT, i, j) = at(TROT, i + 3, j + 3) = q[i - 1][j - 1];
            at(TROTT, j, i) = at(TROTT, j + 3, i + 3) = q[i - 1][j - 1];
        }
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j) at(TOFFT, j, i) = at(TOFF, i, j);
}

}  // namespace tolve
