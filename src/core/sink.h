// Where the messages of a per-pile routine go.
//
// Routines that run both serially and inside the parallel loops over piles
// (soil lookups, criteria, axial curves, the single-pile solvers) write
// their warnings through a Sink.  A serial sink hands out the run's real
// units, so a message is written at once.  A pile sink hands out in-memory
// units, one per destination unit number; after the loop the caller replays
// every pile's buffers into the real units in pile order (replay()), so the
// reports are the same bytes whatever the thread count.
#pragma once

#include <array>

#include "core/run_units.h"
#include "io/unit.h"

namespace tolve {

class PileBuffer {
public:
    /// Destinations a pile's routines write to at most: the output results
    /// file, the runtime file, the output echo file, the warning scratch
    /// and the stiffness trace, with room to spare.
    static constexpr int kSlots = 8;
    /// The memory unit collecting lines for real unit n (opened lazily).
    io::Unit& unit(int n) {
        for (int k = 0; k < used_; ++k)
            if (num_[k] == n) return mem_[k];
        if (used_ == kSlots) return mem_[kSlots - 1];  // more destinations than any routine has
        num_[used_] = n;
        mem_[used_].open_memory();
        return mem_[used_++];
    }
    bool empty() const {
        for (int k = 0; k < used_; ++k)
            if (!mem_[k].memory_bytes().empty()) return false;
        return true;
    }
    /// Appends what was collected for unit `from` to the real unit `to`.
    void replay(int from, io::Unit& to) const {
        for (int k = 0; k < used_; ++k)
            if (num_[k] == from) to.append_from(mem_[k]);
    }
    /// Appends every collected buffer to its own real unit.
    void replay(io::Units& units) const {
        for (int k = 0; k < used_; ++k) units[num_[k]].append_from(mem_[k]);
    }
    /// The same, but what was collected for unit `from` goes to `to` instead.
    void replay(io::Units& units, int from, io::Unit& to) const {
        for (int k = 0; k < used_; ++k) (num_[k] == from ? to : units[num_[k]]).append_from(mem_[k]);
    }
    /// The same for every unit but `kept`, whose lines stay in the buffer.
    void replay_except(int kept, io::Units& units) const {
        for (int k = 0; k < used_; ++k)
            if (num_[k] != kept) units[num_[k]].append_from(mem_[k]);
    }
    /// Empties the buffers (capacity kept, so a reused buffer does not allocate).
    void clear() {
        for (int k = 0; k < used_; ++k) mem_[k].clear_memory();
    }

private:
    std::array<io::Unit, kSlots> mem_;
    std::array<int, kSlots> num_{};
    int used_ = 0;
};

class Sink {
public:
    /// Messages are written at once to the run's units.
    explicit Sink(io::Units& units, bool reports = true) : units_(&units), pile_(nullptr), reports_(reports) {}
    /// Messages are collected in a pile's buffer.
    explicit Sink(PileBuffer& pile, bool reports = true) : units_(nullptr), pile_(&pile), reports_(reports) {}

    io::Unit& unit(int n) { return pile_ ? pile_->unit(n) : (*units_)[n]; }
    /// Whether the analysis in hand copies a pile's warnings to the results
    /// report (an analysis under the total load, not a point of an
    /// estimation or a pushover): the caller that builds the sink says so.
    bool reports() const { return reports_; }

private:
    io::Units* units_;
    PileBuffer* pile_;
    bool reports_;
};

}  // namespace tolve
