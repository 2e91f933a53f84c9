// Default soil parameters for values the profile leaves at zero.
//
// The profile keeps its zeros; every consumer applies the default of its
// own rule when it reads a value of zero or less.  All band limits and
// values are single-precision constants; a cohesion exactly on a nominal
// band edge (500 or 1000 lb/ft2) falls in the lower band because the band
// units lie a little above the nominal values.
#pragma once

#include "core/numeric.h"
#include "core/sink.h"
#include "frame/context.h"

namespace tolve {

/// Soft-clay e50 by cohesion bands of 500 lb/ft2 (0.001 in another unit system).
void E50DEF(double c, double& e50, int iunit);
/// Stiff-clay e50 by bands of 1000 lb/ft2; nothing in another unit system.
void E50STCL(double c, double& e50, int iunit);
/// Stiff-clay k by bands of 1000 lb/ft2 and loading (static or cyclic);
/// nothing in another unit system.
void KSTCL(double c, double& k, int iunit, bool stat);
/// e50 by soil type: codes 1, 7, 13, 14 soft clay; 2, 3, 10 stiff clay;
/// any other code writes nothing.
void E50SOIL(double c, double& e50, int code, int iunit);
/// The average effective unit weight above which the sand k estimates
/// take the dry value: 0.045 lb/in3, its exact equivalent (12.2151 kN/m3)
/// in SI units.
double dry_unit_weight(int iunit);
/// Sand k from the friction angle (radians) and the effective unit weight
/// of the soil itself (dry, above the water table, when it exceeds
/// dry_unit_weight); nothing in another unit system.
void KAPISD(double phi, double gam, double& k, int iunit);
/// k of a soil with cohesion and friction: cohesion part by loading
/// (static or cyclic) plus friction part, dry or submerged by the soil's own
/// effective unit weight as KAPISD's; nothing in another unit system.
void KCPHI(double gam, double c, double phi, double& k, int iunit, bool stat);

/// Adhesion factor of a driven pile's side in a soil of cohesion c under the
/// vertical effective stress sv (internal units): 0.5 / sqrt(psi) for the
/// strength ratio psi = c / sv up to 1, 0.5 / psi^0.25 above (psi at least
/// 1e-10, unbounded for a cohesive soil without overburden); 1 where it
/// would fall below 0.5 with c under 3.47 psi (its exact equivalent,
/// 23.9248 kPa, in SI units).
double adhesion_factor(double c, double sv, bool si);

/// The depth below the ground line that a driven pile's side and tip rules
/// take at the ground line itself, where the overburden is nil: one inch in
/// both unit systems (0.0254 m in SI), so that a model and its twin in the
/// other units get the same friction there.
double ground_line_depth(bool si);

/// The clay group of the side-friction rules: codes below 4, 10, 11, 13
/// and 14.
inline bool clay_codes(int code) {
    return code < 4 || code == 10 || code == 11 || code == 13 || code == 14;
}

/// Bearing factor Nq of the tip of a pile in sand at the friction angle
/// phi (radians): 8 up to 20 degrees, linear between the tabulated points,
/// 50 above 40 degrees.
double tip_bearing_nq(double phi);

/// The tip rules read a tip of cohesion c (internal units) and friction
/// angle phi (radians) as a clay whatever its soil type: a cohesion (or
/// stress limit, or rock strength) above 0.1 with no friction.
inline bool cohesive_tip(double c, double phi) { return c > sp(0.1f) && phi < sp(0.0001f); }

/// The e50 the input echo prints for one end of a layer; est = 1 when estimated.
void E50DEFIN(double c, double e50in, double& e50, int iunit, int code, int& est);
/// The static and cyclic k the echo prints for one end of a layer; est = 1
/// when estimated, two = 1 when the static and cyclic values differ in kind.
void KDEFIN(double c, double phi, double gam, double kin, double& kst, double& kcy, int iunit,
            int code, int& est, int& two);
/// Unit side friction and tip resistance the echo prints for the top or the
/// bottom of layer L, for driven piles and drilled shafts, from the layer's
/// own values at that end (never the layer below a shared boundary) and the
/// average unit weight from the surface.  sflag and tflag are 1 where the
/// value was estimated; a layer end below the profile's deepest point
/// (layers out of order) leaves the unit-weight lookup's status and returns
/// with the outputs written so far.
void FSLAYER(const RunContext& rc, Sink& sink, int L, bool bottom, int& sflag, double& fsdrv,
             double& fsdrl, int& tflag, double& qdrv, double& qdrl, int& status);

}  // namespace tolve
