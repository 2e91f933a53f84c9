/*
 * Writes one pushover point to three files. The per-node file gets the loads as stored, while the
 * results and summary files get a converted copy under headings that carry the run's unit names.
 * Displacements go out unconverted everywhere, and the dimension decides how many components each
 * line holds.
 */
#include "report/capout.h"

#include "frame/primitives.h"
#include "frame/units_conv.h"
#include "io/format.h"

namespace tolve {

namespace {

// Writes m values on one line after seven blanks, which match the blank lead of the headings. The
// gap follows the last value too.
void value_line(io::Unit& u, int w, int n, int gap, const double* v, int m) {
    WRBLANK(u, 7);
    for (int k = 0; k < m; ++k) {
        WRREAL(u, w, n, v[k]);
        WRBLANK(u, gap);
    }
    WREOL(u);
}

}  // namespace

void CAPOUT(RunContext& rc, int idim, int N, double fac, const double* L, const double* D) {
    static const io::Format PT("(/,4X,'   N:',I5,'  FACTOR :',F10.4)");
    static const io::Format PT14("(4X,'    1','   N:',I5,'  FACTOR :',F10.4)");
    static const io::Format CAP14("(6X,'* COMPUTATION ON PILE CAP *')");
    static const io::Format EQ14("(6X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
    static const io::Format DO14("(6X,'* DISPLACEMENT OF PILE CAP AT ORIGIN *')");
    static const io::Format EQ("(/,6X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
    static const io::Format DO("(/,6X,'* DISPLACEMENT OF PILE CAP AT ORIGIN *')");
    static const io::Format LH3(
        "(2X,'     ',5X,'   FX,',A3,6X,'   FY,',A3,6X,'   FZ,',A3,4X,'   MX,',A3,A1,A2,3X,"
        "'   MY,',A3,A1,A2,3X,'   MZ,',A3,A1,A2,5X)");
    static const io::Format DH3(
        "(2X,'     ',5X,'   UX,',A2,7X,'   UY,',A2,7X,'   UZ,',A2,7X,'   RX,',A3,6X,"
        "'   RY,',A3,6X,'   RZ,',A3,6X)");
    static const io::Format LH2("(2X,'     ',5X,'   FX,',A3,6X,'   FY,',A3,2X,'   MZ,',A3,A1,A2,5X)");
    static const io::Format DH2("(2X,'     ',5X,'   UX,',A2,7X,'   UY,',A2,7X,'   RZ,',A3,6X)");
    rc.cap.calls->add(CapCallLog::CAPOUT, idim, N, fac, L[0] + D[0]);
    const InputData& d = rc.inp;
    // In two dimensions L[2] and D[2] hold MZ and RZ, not FZ and UZ; the callers' arrays need only
    // m entries.
    const int m = idim == 2 ? 3 : 6;
    const std::string &F = d.ULRFOR, &Ln = d.ULLEN, &R = d.ULRAD, &dash = d.ULDASH;

    rc.units[kSummary].write(PT, {N, fac});
    rc.units[kResults].write(PT, {N, fac});
    io::Unit& u14 = rc.units[kNodeResults];
    u14.write(PT14, {N, fac});
    u14.write(CAP14, {});
    u14.write(EQ14, {});
    value_line(u14, 18, 8, 5, L, m);
    u14.write(DO14, {});
    value_line(u14, 18, 8, 5, D, m);

    double Lk[6];
    // Converts into a copy, since L belongs to the caller; with m = 3 the rest of Lk stays unset
    // and must not be read.
    for (int k = 0; k < m; ++k) Lk[k] = CVKIP(rc, L[k]);
    for (int unit : {kResults, kSummary}) {
        io::Unit& u = rc.units[unit];
        u.write(EQ, {});
        if (m == 6)
            u.write(LH3, {F, F, F, F, dash, Ln, F, dash, Ln, F, dash, Ln});
        else
            u.write(LH2, {F, F, F, dash, Ln});
        // Width 15 with no gap keeps the pitch of the headings: 6 characters of name, 3 of unit
        // and 6 blanks for a force.
        value_line(u, 15, 5, 0, Lk, m);
        u.write(DO, {});
        if (m == 6)
            u.write(DH3, {Ln, Ln, Ln, R, R, R});
        else
            u.write(DH2, {Ln, Ln, R});
        value_line(u, 15, 5, 0, D, m);
    }
}

}  // namespace tolve
