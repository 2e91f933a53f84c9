// Writers of generated p-y curves and of the plot data file's records:
// the printed p-y curves report, the plot data file's run header, and the
// pile records and p-y records of one pile group.
//
// They run serially after all load cases and combinations, on the analysis
// control's thread, and use the curve-generation words of the p-y frame.
#pragma once

#include <span>

#include "frame/context.h"

namespace tolve {

/// The printed p-y curves: every requested curve on the output echo file
/// (its heading and points, or why it is not generated) and its record on
/// the plot output file, the curves generated for the report.  Called when
/// the input asks for printed p-y curves.  status: the run status
/// word, handed to the criteria (it may receive a lookup's error code).
void PYREPORT(RunContext& rc, int& status);

/// The plot data file's run header: NGRP, IDIM, IUNIT (unit 28, formatted
/// or unformatted by KPLTBIN).
void PLTHEAD(RunContext& rc);

/// Pile records of group p: geometry, then the section values at the middle
/// of every plot increment.  The status word is not used.
void PILPLOT(RunContext& rc, int p, int& status);

/// p-y records of group p: at every plot node the lateral nodal spring (the
/// half increments above and below it), generated through PYSOIL with the
/// plot data file as destination at the depths of the analysis, or read
/// from the group's input p-y curves where the analysis takes them.  status
/// is handed to PYSOIL and not tested.
void PYPLOT(RunContext& rc, int p, int& status);

/// Curve header (flag, count, kind): flag 1 when depth >= 1e-6, else 0 with
/// the count written as 0.  form 0 formatted, otherwise unformatted.
void PYPLTHD(RunContext& rc, double depth, int& flag, int kind, int count, int form);

/// The 2n - 1 point records of a curve of n points (y[0..n-1], f[0..n-1]):
/// the points 2..n mirrored through the origin, the last first, then the n
/// points; the first point stands for the origin and is not mirrored.
void PYPLTCV(RunContext& rc, std::span<const double> y, std::span<const double> f, int n,
             int form);

namespace plt {


/// One record of the plot data file in either form: a formatted line, or
/// one unformatted record with 4-byte integers and 8-byte reals.
void triple(io::Unit& u, bool bin, int a, int b, int c);
void pair(io::Unit& u, bool bin, int a, int b);
void node(io::Unit& u, bool bin, int i, double x);
void row(io::Unit& u, bool bin, std::span<const double> v);
void point(io::Unit& u, bool bin, int i, double y, double f);

/// Sum of two curves of n points (a the half increment above a node, c the
/// one below it) into out: the deflections of the curve that ends first (c
/// when both end together), the other curve read at them by linear
/// interpolation (flat beyond its last point; a segment without length
/// reads its lower end; a one-point curve is the line from the origin).
void add_curves(int n, const double* ay, const double* af, const double* cy, const double* cf,
                double* oy, double* of);

}  // namespace plt
}  // namespace tolve
