// Soft-clay criteria: soft clay (J = 0.5), soft clay with a user J, and
// modified soft clay with an initial modulus k * z, on the cube-root
// soft-clay law (soil/pycurves.h).
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "frame/units_conv.h"
#include "io/format.h"
#include "soil/defaults.h"
#include "soil/pycrit.h"
#include "soil/pycurves.h"
#include "soil/soilprop.h"

namespace tolve::pyf {
namespace {

// Forms the p-y law of each node in a soft-clay layer; three entry points share one templated
// routine. The template argument picks the curve law, while the kind only decides where J comes
// from and whether it is printed, so an entry point must pass a matching pair. For a node the
// callback reads the soil properties, finds the equivalent depth, builds the law from it, adds to
// the layer's resistance sum and fills the default deflections. A failed property lookup ends the
// walk.
enum class Kind { Soft, UserJ, Modified };

// Echoes one node's inputs in output units. The conversions must match the labels: cohesion is
// shown per biglen squared, hence CVFT2, and unit weight per biglen cubed, hence CVFT3. E50 and J
// have no unit column. The plot unit receives the unconverted X.
void print_block(Call& c, const Node& n, double coh, double gam, double e50, double j, bool withj) {
    const RunContext& rc = c.rc;
    const Labels lb = labels(rc);
    io::Unit& e = c.sink.unit(kEcho);
    static const io::Format H("(/9X,'DEPTH BELOW GS',6X,'DIAM',9X,'C',9X,'GAMMA',9X,'E50')");
    static const io::Format HJ(
        "(/9X,'DEPTH BELOW GS',6X,'DIAM',9X,'C',9X,'GAMMA',9X,'E50',11X,'J')");
    static const io::Format U("(15X,A2,13X,A2,7X,A3,A1,A2,A2,A1,4X,A3,A1,A2,A2,A1)");
    static const io::Format V("(8X,F10.2,6X,F10.3,3X,E11.4,2X,E11.4,1X,E12.4)");
    static const io::Format VJ("(8X,F10.2,6X,F10.3,3X,E11.4,2X,E11.4,1X,E12.4,E12.4)");
    static const io::Format EQ("(13X,'EQ. DEPTH =',F8.2,1X,A2)");
    static const io::Format P("(/37X,'Y,',A2,13X,'P,',A3,A1,A2)");
    e.write(withj ? HJ : H, {});
    e.write(U, {lb.biglen, lb.seclen, lb.rfor, "/", lb.biglen, "**", "2", lb.rfor, "/", lb.biglen,
                "**", "3"});
    const double zf = CVFT(rc, n.z), bm = CVMM(rc, n.b);
    const double cf = CVKIP(rc, CVFT2(rc, coh)), gf = CVKIP(rc, CVFT3(rc, gam));
    if (withj)
        e.write(VJ, {zf, bm, cf, gf, e50, j});
    else
        e.write(V, {zf, bm, cf, gf, e50});
    e.write(EQ, {CVFT(rc, n.zeq), lb.biglen});
    e.write(P, {lb.len, lb.rfor, "/", lb.len});
    c.sink.unit(kPlotOut).list({n.X});
}

/// The family's walk on the law Law: ModifiedSoftClayLaw for the modified
/// criterion, else SoftClayLaw.
template <class Law>
void soft_family(Call& c, Kind kind) {
    const RunContext& rc = c.rc;
    const bool stat = rc.ctl.cc.STATIC;
    const int iunit = rc.inp.c.IUNIT;
    LayerSum sum;
    bool in_cap = false;  // the pass of the last node: the sum starts again with each pass
    PointOpts kept;
    kept.floor_warning = true;
    each_law<Law>(c, true, true, kept, [&](Node& n, bool first, Law& sc, PointOpts&,
                                           double* defaults) {
        if (first || n.cap != in_cap) sum.reset();
        in_cap = n.cap;
        node_width(c, n, true);
        const double coh = SOILC(rc, c.sink, n.X, c.status);
        if (c.status != 0) return Formed::End;
        const double gam = GAMAVG(rc, c.sink, n.X, c.status, ground(rc, c.g));
        if (c.status != 0) return Formed::End;
        double e50 = SOILE50(rc, n.X);
        // A strain of zero or less in the input means not given, so a default is derived from the
        // cohesion.
        if (e50 <= 0.0) E50DEF(coh, e50, iunit);
        const double j = kind == Kind::Soft ? 0.5 : SOILJ(rc, n.X);
        node_depth(c, n, 1);
        if (n.z < eps6()) return Formed::Skip;
        // The node's own cohesion serves as both the local and the average value, unlike the stiff
        // clays, which pass a separate average.
        node_eqdepth(c, n, coh, coh, gam, 0.0, 0.0, 0.0, sp(0.4f), 0.0, 0.0, j, nullptr);
        if (printing(c)) print_block(c, n, coh, gam, e50, j, kind != Kind::Soft);

        const SoftClaySoil soil{coh, gam, e50, j, n.b, n.zeq};
        if constexpr (std::is_same_v<Law, ModifiedSoftClayLaw>) {
            double k = SOILK(rc, n.X);
            if (k <= 0.0) KSTCL(coh, k, iunit, stat);
            // The initial modulus grows with the equivalent depth, not the real one, in line with
            // the resistance.
            sc = modified_soft_clay(soil, stat, k * n.zeq);
        } else {
            sc = soft_clay(soil, stat, c.eps14);
        }
        // Cyclic loading hands down the reduced resistance pcy, so deeper layers see what this one
        // really carries.
        c.own.PUSUM(c.L) = sum.add(c, n, stat ? sc.pu : sc.pcy);
        // The cube-root curve p = 0.5 pu (y/y50)^(1/3) reaches pu at 8 y50, since 0.5 times 2 is
        // 1; with y50 = 0.2 the fractions scale a deflection of 1.6.
        for (int k = 0; k < 17; ++k) defaults[k] = sp(kCurveFractions[k]) * (8.0 * sc.y50);
        return Formed::Law;
    });
}

}  // namespace

void PYSOFTCL(Call& c) { soft_family<SoftClayLaw>(c, Kind::Soft); }
void PYSCLJ(Call& c) { soft_family<SoftClayLaw>(c, Kind::UserJ); }
void PYMSCLK(Call& c) { soft_family<ModifiedSoftClayLaw>(c, Kind::Modified); }

}  // namespace tolve::pyf
