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
    /// largest increment of the cycle from the state a period before.
    static constexpr double kReturn = 0.1;

    /// A new step of n unknowns: the states of the step before are
    /// forgotten.  Allocates only when n exceeds what the watch has held.
    void start(int n);

    /// Records the state after an iteration's increment (the movement of
    /// the step so far) and that increment.  `size(v, out)` gives two
    /// sizes of a vector of n values, its translations and its rotations:
    /// a cycle must return in both.  Returns the period (2 to kMaxPeriod) of a
    /// cycle in which this state and the one before have both come back to
    /// the states a period before them, 0 otherwise.
    template <class Size>
    int push(const double* state, const double* inc, Size&& size) {
        const int slot = count_ % kSlots;
        double* s = &states_[static_cast<std::size_t>(slot) * static_cast<std::size_t>(n_)];
        for (int i = 0; i < n_; ++i) s[i] = state[i];
        size(inc, incs_[static_cast<std::size_t>(slot)].data());
        ++count_;
        for (int p = 2; p <= kMaxPeriod; ++p)
            if (returned(p, 0, size) && returned(p, 1, size)) {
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
    bool returned(int p, int back, Size& size) {
        const int last = count_ - 1 - back;  // index of the state tested
        if (last - p < 0) return false;
        const double* a = state_at(last);
        const double* b = state_at(last - p);
        for (int i = 0; i < n_; ++i) diff_[static_cast<std::size_t>(i)] = a[i] - b[i];
        double d[2];
        size(diff_.data(), d);
        for (int c = 0; c < 2; ++c) {
            double big = 0.0;
            for (int j = last - p + 1; j <= last; ++j) {
                const double v = incs_[static_cast<std::size_t>(j % kSlots)][static_cast<std::size_t>(c)];
                if (v > big) big = v;
            }
            if (!(d[c] <= kReturn * big)) return false;
        }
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

}  // namespace tolve
