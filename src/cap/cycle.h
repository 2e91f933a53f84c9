// The cycle of an iteration that has reached the resolution of the piles.
//
// The piles are solved only to their deflection tolerance, and how many of
// their own iterations they take changes with the head displacements, so
// the forces of the group jump by small amounts as the cap moves.  Where an
// equilibrium lies within such a jump, the Newton iteration of a cap (or of
// a plate on piles) can no longer close on it: it comes back to the states
// it has visited, two to eight of them in turn, or alternates with
// increments that hardly shrink.  Its increments then stand for the piles'
// noise, not for an error of the cap, and a test that measures them against
// the movement of the step, which shrinks with the load increment, can
// never pass.  `CycleWatch` recognises that return; the solver then closes
// the step at a state of the cycle whose forces carry its load (its own
// balance test), since no further iteration comes closer.
#pragma once

#include <array>
#include <vector>

namespace tolve {

class CycleWatch {
public:
    /// The longest cycle recognised.
    static constexpr int kMaxPeriod = 8;
    /// A state has come back when it lies within this fraction of the
    /// largest increment of the cycle from the state a period before, or
    /// within the resolution of the iteration (below).
    static constexpr double kReturn = 0.1;

    /// A new step of n unknowns: the states of the step before are
    /// forgotten.  Allocates only when n exceeds what the watch has held.
    void start(int n);

    /// Records the state after an iteration's increment (the movement of
    /// the step so far) and that increment.  `size(v, out)` gives two
    /// sizes of a vector of n values, its translations and its rotations:
    /// a cycle must return in both.  `resolution` is the size of a
    /// difference the iteration cannot resolve (the floor below which its
    /// displacement tests take an increment for none): a state within it of
    /// the state a period before has come back, however small the cycle's
    /// increments in that size (a torque alone turns the cap between two
    /// states while its translations, near or below the floor, wander by
    /// round-off and never repeat bit for bit), where an increment of the
    /// cycle in either size exceeds it.  Returns the period (2 to
    /// kMaxPeriod) of a cycle in which this state and the one before have
    /// both come back to the states a period before them, 0 otherwise.
    template <class Size>
    int push(const double* state, const double* inc, Size&& size, double resolution = 0.0) {
        const int slot = count_ % kSlots;
        double* s = &states_[static_cast<std::size_t>(slot) * static_cast<std::size_t>(n_)];
        for (int i = 0; i < n_; ++i) s[i] = state[i];
        size(inc, incs_[static_cast<std::size_t>(slot)].data());
        ++count_;
        for (int p = 2; p <= kMaxPeriod; ++p)
            if (returned(p, 0, size, resolution) && returned(p, 1, size, resolution)) {
                ++streak_;
                return p;
            }
        streak_ = 0;
        return 0;
    }
    /// The number of pushes in a row that found a cycle.
    int streak() const { return streak_; }

private:
    static constexpr int kSlots = kMaxPeriod + 2;

    /// The state `back` iterations before the last has come back to the
    /// state p before it.
    template <class Size>
    bool returned(int p, int back, Size& size, double resolution) {
        const int last = count_ - 1 - back;  // index of the state tested
        if (last - p < 0) return false;
        const double* a = state_at(last);
        const double* b = state_at(last - p);
        for (int i = 0; i < n_; ++i) diff_[static_cast<std::size_t>(i)] = a[i] - b[i];
        double d[2], big[2] = {0.0, 0.0};
        size(diff_.data(), d);
        for (int c = 0; c < 2; ++c)
            for (int j = last - p + 1; j <= last; ++j) {
                const double v = incs_[static_cast<std::size_t>(j % kSlots)][static_cast<std::size_t>(c)];
                if (v > big[c]) big[c] = v;
            }
        // the resolution counts only where the iteration still moves beyond
        // it: an iteration standing still has closed, and the displacement
        // tests say when it may stop
        const bool moves = big[0] > resolution || big[1] > resolution;
        for (int c = 0; c < 2; ++c)
            if (!(d[c] <= kReturn * big[c] || (moves && d[c] <= resolution))) return false;
        return true;
    }
    const double* state_at(int k) const {
        return &states_[static_cast<std::size_t>(k % kSlots) * static_cast<std::size_t>(n_)];
    }

    int n_ = 0;
    int count_ = 0;
    int streak_ = 0;
    std::vector<double> states_;  // kSlots states of n values
    std::vector<double> diff_;
    std::array<std::array<double, 2>, kSlots> incs_{};
};

/// The search along a cycle of two states of the step of the whole load.
///
/// Where the correction from each of two states carries the iteration to
/// the other, the forces of the piles change between them faster than the
/// tangent at either says (a pile's response turns a corner there, or
/// steepens within a fraction of the distance), and neither state is the
/// equilibrium.  The tangent is definite, so the residual at each state
/// (the load less the forces) does work of the same sign along the
/// correction from it, and the two corrections point opposite ways: its
/// work along the segment between them, R . (B - A), a force times a
/// translation plus a moment times a rotation, has opposite signs at the
/// two ends, and a state between them where it vanishes carries the load
/// along the segment.  `CycleBracket` finds it as
/// the method of false position does, with the Illinois rule (the end kept
/// twice in a row has its value halved, so that the bracket closes from
/// both sides): each state it proposes is evaluated by the cap iteration
/// and narrows the bracket, until a state balances or the bracket can close
/// no further in double precision.  Nothing is allocated.
class CycleBracket {
public:
    static constexpr int kMax = 6;

    /// A new step of n unknowns (n at most kMax): nothing noted, no search.
    void start(int n) {
        n_ = n;
        noted_ = 0;
        on_ = false;
    }
    /// Notes the state an iteration started from and the residual there.
    void note(const double* state, const double* R) {
        prev_ = last_;
        for (int i = 0; i < n_; ++i) {
            last_.x[i] = state[i];
            last_.r[i] = R[i];
        }
        if (noted_ < 2) ++noted_;
    }
    /// Opens the search between the two states noted last; false, and no
    /// search, where their residuals do not push opposite ways along the
    /// segment between them.  The first state proposed in out.
    bool open(double* out) {
        if (noted_ < 2) return false;
        for (int i = 0; i < n_; ++i) {
            a_[i] = prev_.x[i];
            d_[i] = last_.x[i] - prev_.x[i];
        }
        g1_ = work(prev_.r);
        g2_ = work(last_.r);
        if (!(g1_ < 0.0 && g2_ > 0.0) && !(g1_ > 0.0 && g2_ < 0.0)) return false;
        t1_ = 0.0;
        t2_ = 1.0;
        replaced_ = 0;
        on_ = true;
        return propose(out);
    }
    /// Whether a search is open.
    bool on() const { return on_; }
    /// Narrows the bracket with the residual at the state proposed last
    /// (noted); the next state in out.  False, and the search closed, where
    /// the bracket can close no further.
    bool next(double* out) {
        const double g = work(last_.r);
        if (g == 0.0) return close();
        if ((g < 0.0) == (g1_ < 0.0)) {
            t1_ = t_;
            g1_ = g;
            if (replaced_ == 1) g2_ *= 0.5;
            replaced_ = 1;
        } else {
            t2_ = t_;
            g2_ = g;
            if (replaced_ == 2) g1_ *= 0.5;
            replaced_ = 2;
        }
        return propose(out);
    }
    /// Ends the search.
    bool close() {
        on_ = false;
        return false;
    }

private:
    struct Noted {
        double x[kMax] = {}, r[kMax] = {};
    };
    double work(const double* r) const {
        double w = 0.0;
        for (int i = 0; i < n_; ++i) w += r[i] * d_[i];
        return w;
    }
    /// The state of false position within the bracket; false where it is
    /// not strictly inside it.
    bool propose(double* out) {
        const double t = t1_ - g1_ * (t2_ - t1_) / (g2_ - g1_);
        if (!(t > t1_ && t < t2_)) return close();
        t_ = t;
        for (int i = 0; i < n_; ++i) out[i] = a_[i] + t * d_[i];
        // the state proposed must differ from both ends
        bool moved1 = false, moved2 = false;
        for (int i = 0; i < n_; ++i) {
            moved1 = moved1 || out[i] != a_[i] + t1_ * d_[i];
            moved2 = moved2 || out[i] != a_[i] + t2_ * d_[i];
        }
        if (!moved1 || !moved2) return close();
        return true;
    }

    int n_ = 0;
    int noted_ = 0;
    bool on_ = false;
    Noted last_{}, prev_{};
    double a_[kMax] = {}, d_[kMax] = {};  // the segment: a + t d, t in [0, 1]
    double t1_ = 0, t2_ = 1, g1_ = 0, g2_ = 0, t_ = 0;
    int replaced_ = 0;  // the end replaced last (1 or 2), 0 none
};

}  // namespace tolve
