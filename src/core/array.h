// Arrays indexed as the engineering formulas write them: 1-based by default,
// any lower bound per dimension when a table starts at 0.
//
// Storage order is ours: by default the LAST index varies fastest.  For the
// per-group tables, whose first index is the pile group, one pile's data
// therefore lie together, so threads working on different piles seldom
// share memory.  The plate model's work space is the other way round (the
// FIRST index fastest): node n's six displacements lie at 6(n - 1) + 1 ..
// 6n, one element's vector or matrix lies in one piece, and an element's
// stress-recovery record is the raw bytes of its per-point blocks; its
#include "core/run_status.h"
// arrays are ColArray and ColFixed, which also offer A[k] over the flat
// block (1-based) and col(j), the start of slab j of the last dimension.
//
// Array<T, R>  : heap storage with extents fixed at allocation; zero-filled
//                lazily by the operating system, so a small run does not
//                touch the pages of a large table it never uses (see
//                zeroed_block).
// Fixed<T, N..>: the same indexing over storage inside the object (stack or
//                struct member), for the fixed-size working arrays of the
//                hot loops that must not allocate.
//
// Index checks are compiled in when TOLVE_BOUNDS is defined (debug and
// sanitizer builds); an index out of range then aborts with the position.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <utility>


namespace tolve {

/// Zero-filled storage of `bytes` bytes, or null when the memory cannot be
/// had.  A block of a megabyte or more is mapped straight from the operating
/// system, as the C library's calloc maps it: its pages read as zero and
/// cost nothing until touched.  Mapping it ourselves also keeps the address
/// sanitizer's allocator away from it, which marks every byte of each block
/// it hands out and takes back: three quarters of a second per run for the work
/// tables' maximum extents, most of which a model never touches.  Every
/// index into these tables is checked in the sanitizer builds (TOLVE_BOUNDS).
void* zeroed_block(std::size_t bytes);
/// Releases a block of zeroed_block; `bytes` is the size it was asked for.
void release_block(void* p, std::size_t bytes);

[[noreturn]] inline void array_index_fault(int dim, long idx, long lo, long hi) {
    std::fprintf(stderr, "tolve: array index %ld of dimension %d outside %ld..%ld\n", idx, dim, lo,
                 hi);
    std::abort();
}

/// Lower and upper bound of one dimension (inclusive).
struct Dim {
    long lo = 1;
    long hi = 0;
    constexpr Dim() = default;
    constexpr Dim(long upper) : lo(1), hi(upper) {}  // NOLINT: 1..upper
    constexpr Dim(long lower, long upper) : lo(lower), hi(upper) {}
    constexpr long extent() const { return hi >= lo ? hi - lo + 1 : 0; }
};

/// Which index varies fastest in storage.
enum class Order { LastFastest, FirstFastest };

template <class T, int R, Order O = Order::LastFastest>
class Array {
    static_assert(R >= 1 && R <= 4, "rank 1 to 4");
    static_assert(std::is_trivially_copyable_v<T>, "plain data only");

public:
    Array() = default;
    Array(const Array&) = delete;
    Array& operator=(const Array&) = delete;
    Array(Array&& o) noexcept { *this = std::move(o); }
    Array& operator=(Array&& o) noexcept {
        if (this != &o) {
            release();
            data_ = o.data_;
            dims_ = o.dims_;
            stride_ = o.stride_;
            size_ = o.size_;
            offset_ = o.offset_;
            o.data_ = nullptr;
            o.size_ = 0;
        }
        return *this;
    }
    ~Array() { release(); }

    /// Allocates zero-filled storage; returns 0, or a positive status when
    /// the memory cannot be had (the array is then left unallocated).
    template <class... D>
    int allocate(D... d) {
        static_assert(sizeof...(D) == R, "one extent per dimension");
        release();
        dims_ = {Dim(d)...};
        std::size_t n = 1;
        for (int j = 0; j < R; ++j) {
            const int k = O == Order::LastFastest ? R - 1 - j : j;
            stride_[k] = static_cast<long>(n);
            n *= static_cast<std::size_t>(dims_[k].extent());
        }
        offset_ = 0;
        for (int k = 0; k < R; ++k) offset_ += dims_[k].lo * stride_[k];
        if (n == 0) return 0;
        void* p = n <= SIZE_MAX / sizeof(T) ? zeroed_block(n * sizeof(T)) : nullptr;
        if (!p) return kAllocFailed;
        data_ = static_cast<T*>(p);
        size_ = n;
        return 0;
    }

    void release() {
        release_block(data_, size_ * sizeof(T));
        data_ = nullptr;
        size_ = 0;
        dims_ = {};
    }

    bool allocated() const { return data_ != nullptr; }
    std::size_t size() const { return size_; }
    const Dim& dim(int k) const { return dims_[k - 1]; }
    long extent(int k) const { return dims_[k - 1].extent(); }
    T* data() { return data_; }
    const T* data() const { return data_; }

    /// Sets every element to v.
    void fill(const T& v) {
        for (std::size_t i = 0; i < size_; ++i) data_[i] = v;
    }

    template <class... I>
    T& operator()(I... idx) {
        return data_[index(idx...)];
    }
    template <class... I>
    const T& operator()(I... idx) const {
        return data_[index(idx...)];
    }

    /// Pointer to the contiguous run of the last dimension at the given
    /// leading indices (for example one group's row of a (g, k) table).
    template <class... I>
    T* row(I... idx) {
        static_assert(O == Order::LastFastest, "rows lie together in the last-fastest order");
        static_assert(sizeof...(I) == R - 1, "leading indices");
        return &data_[index(idx..., dims_[R - 1].lo)];
    }

    /// Flat 1-based access over the whole block.
    T& operator[](long k) { return data_[flat(k)]; }
    const T& operator[](long k) const { return data_[flat(k)]; }

    /// Pointer to the first element of slab j of the last dimension (one
    /// element's vector or matrix in the first-fastest order).
    T* col(long j) { return data_ + slab(j); }
    const T* col(long j) const { return data_ + slab(j); }

private:
    template <class... I>
    std::size_t index(I... idx) const {
        static_assert(sizeof...(I) == R, "one index per dimension");
        const long ix[R] = {static_cast<long>(idx)...};
        long off = -offset_;
        for (int k = 0; k < R; ++k) {
#ifdef TOLVE_BOUNDS
            if (ix[k] < dims_[k].lo || ix[k] > dims_[k].hi || !data_)
                array_index_fault(k + 1, ix[k], dims_[k].lo, dims_[k].hi);
#endif
            off += ix[k] * stride_[k];
        }
        return static_cast<std::size_t>(off);
    }
    std::size_t flat(long k) const {
#ifdef TOLVE_BOUNDS
        if (k < 1 || k > static_cast<long>(size_)) array_index_fault(1, k, 1, static_cast<long>(size_));
#endif
        return static_cast<std::size_t>(k - 1);
    }
    std::size_t slab(long j) const {
        static_assert(O == Order::FirstFastest, "slabs lie together in the first-fastest order");
#ifdef TOLVE_BOUNDS
        if (j < dims_[R - 1].lo || j > dims_[R - 1].hi)
            array_index_fault(R, j, dims_[R - 1].lo, dims_[R - 1].hi);
#endif
        return static_cast<std::size_t>((j - dims_[R - 1].lo) * stride_[R - 1]);
    }

    T* data_ = nullptr;
    std::array<Dim, R> dims_{};
    std::array<long, R> stride_{};
    std::size_t size_ = 0;
    long offset_ = 0;
};

/// Fixed-size array with 1-based indices and inline storage.
template <Order O, class T, long... N>
class BasicFixed {
    static constexpr int R = sizeof...(N);
    static constexpr long ext[R] = {N...};
    static constexpr long total = (N * ...);

public:
    template <class... I>
    T& operator()(I... idx) {
        return v_[index(idx...)];
    }
    template <class... I>
    const T& operator()(I... idx) const {
        return v_[index(idx...)];
    }
    /// Flat 1-based access over the whole block.
    T& operator[](long k) { return v_[flat(k)]; }
    const T& operator[](long k) const { return v_[flat(k)]; }
    void fill(const T& x) {
        for (auto& e : v_) e = x;
    }
    T* data() { return v_; }
    const T* data() const { return v_; }
    static constexpr long size() { return total; }

private:
    template <class... I>
    static std::size_t index(I... idx) {
        static_assert(sizeof...(I) == R, "one index per dimension");
        const long ix[R] = {static_cast<long>(idx)...};
        long off = 0;
        for (int j = 0; j < R; ++j) {
            const int k = O == Order::LastFastest ? j : R - 1 - j;
#ifdef TOLVE_BOUNDS
            if (ix[k] < 1 || ix[k] > ext[k]) array_index_fault(k + 1, ix[k], 1, ext[k]);
#endif
            off = off * ext[k] + (ix[k] - 1);
        }
        return static_cast<std::size_t>(off);
    }
    static std::size_t flat(long k) {
#ifdef TOLVE_BOUNDS
        if (k < 1 || k > total) array_index_fault(1, k, 1, total);
#endif
        return static_cast<std::size_t>(k - 1);
    }
    T v_[total]{};
};

template <class T, long... N>
using Fixed = BasicFixed<Order::LastFastest, T, N...>;

/// The plate model's arrays: the first index varies fastest.
template <class T, int R>
using ColArray = Array<T, R, Order::FirstFastest>;
template <class T, long... N>
using ColFixed = BasicFixed<Order::FirstFastest, T, N...>;

}  // namespace tolve
