// The finite-difference beam-column of one bending direction: a pile on
// lateral springs with an axial (P-delta) force,
//     EI·y'''' + P·y'' + Es·y = Q     (axial compression positive),
// in central differences over the pile rows (head row 4, tip row nT = n+4,
// imaginary rows 3, nT+1, nT+2), solved by one banded elimination with the
// recursion y(r) = A(r) + B(r)·y(r+1) + C(r)·y(r+2).
#pragma once

#include "frame/workarrays.h"
#include "pile/pile_state.h"

namespace tolve {

/// Row-3 condition y(3) = a + b·y(5) of the pile head, for the head slope
/// convention theta = (y(5) - y(3)) / (2h): a moment-free head, a
/// prescribed slope theta, or a rotational spring of stiffness k against
/// EI4 = EI(4).  A spring whose 2·EI4 + h·k is exactly 0 leaves
/// the head moment-free.
void BCHEADCOEF(HeadConnection conn, double yt, double theta, double k, double EI4, double h, double& a,
                double& b);

/// Starting coefficients of the recursion: rows 1 and 2 zero, row 3
/// (a, 0, b), row 4 (yt, 0, 0), which fixes the head deflection at yt.
void BCHEAD(RowVec& A, RowVec& B, RowVec& C, double yt, double a, double b);

/// Forward elimination over rows 5..nT, the zero-moment and zero-shear tip
/// conditions for rows nT+1 and nT+2, and back substitution for rows nT..1.
/// The axial force P (compression positive) is read on rows 4..nT+1, the
/// row below the tip carrying the tip's; the axial term is (P y')' with
/// each increment's force the mean of its two rows.
/// A, B, C hold the head coefficients of BCHEAD on entry.  Writes y rows
/// 1..nT+2 and clears y(nT+3).  A zero pivot gives zero coefficients for
/// its row; a zero tip determinant gives zero imaginary tip rows; a zero
/// EI at the tip drops the axial term of the shear condition.  Returns the
/// number of negative pivots of the elimination, the tip conditions' pair
/// counted as one where its determinant is positive (it is negative while
/// the tip is stable): 0 while the pile, its head held at its deflection,
/// is laterally stable under its axial force (the pivots of a positive
/// definite matrix are positive).
int BCSOLVE(int nT, double h, const RowVec& EI, const RowVec& P, const RowVec& Es,
             const RowVec& Q, RowVec& A, RowVec& B, RowVec& C, RowVec& y);

}  // namespace tolve
