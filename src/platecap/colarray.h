// Column-major arrays of the plate model: 1-based, FIRST index fastest.
//
// The plate model's work space is a set of flat blocks in which the first
// factor of a product extent varies fastest: node n's six displacements lie
// at 6(n - 1) + 1 .. 6n, one element's vector or matrix lies in one piece,
// and the stress-recovery record of an element is the raw bytes of its
// per-point blocks.  So both views are offered: A(i, j, ...) as the formulas
// write it, and A[k] over the flat block (1-based).
//
// ColArray<T, R>: heap storage with extents fixed at allocation (zero-filled).
// ColFixed<T, N...>: the same over storage inside the object.
// Index checks are compiled in with TOLVE_BOUNDS (debug and sanitize builds).
#pragma once

#include <cstddef>
#include <cstdlib>
#include <type_traits>

#include "core/array.h"

namespace tolve {

template <class T, int R>
class ColArray {
    static_assert(R >= 1 && R <= 3, "rank 1 to 3");
    static_assert(std::is_trivially_copyable_v<T>, "plain data only");

public:
    ColArray() = default;
    ColArray(const ColArray&) = delete;
    ColArray& operator=(const ColArray&) = delete;
    ~ColArray() { release(); }

    /// Allocates zero-filled storage with the given extents (each at least
    /// 0); returns 0, or 41 when the memory cannot be had.  An extent of 0
    /// leaves an empty array (no index is valid).
    template <class... E>
    int allocate(E... e) {
        static_assert(sizeof...(E) == R, "one extent per dimension");
        release();
        const long ex[R] = {static_cast<long>(e)...};
        std::size_t n = 1;
        for (int k = 0; k < R; ++k) {
            ext_[k] = ex[k] > 0 ? ex[k] : 0;
            n *= static_cast<std::size_t>(ext_[k]);
        }
        if (n == 0) return 0;
        void* p = std::calloc(n, sizeof(T));
        if (!p) return 41;
        data_ = static_cast<T*>(p);
        size_ = n;
        return 0;
    }
    void release() {
        std::free(data_);
        data_ = nullptr;
        size_ = 0;
        for (long& e : ext_) e = 0;
    }
    bool allocated() const { return data_ != nullptr; }
    std::size_t size() const { return size_; }
    long extent(int k) const { return ext_[k - 1]; }
    T* data() { return data_; }
    const T* data() const { return data_; }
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
    /// Flat 1-based access over the whole block.
    T& operator[](long k) { return data_[flat(k)]; }
    const T& operator[](long k) const { return data_[flat(k)]; }
    /// Pointer to element (1, ..., 1, j): the start of column block j of the
    /// last dimension (one element's vector or matrix).
    T* col(long j) { return data_ + slab(j); }
    const T* col(long j) const { return data_ + slab(j); }

private:
    template <class... I>
    std::size_t index(I... idx) const {
        static_assert(sizeof...(I) == R, "one index per dimension");
        const long ix[R] = {static_cast<long>(idx)...};
        long off = 0;
        for (int k = R - 1; k >= 0; --k) {
#ifdef TOLVE_BOUNDS
            if (ix[k] < 1 || ix[k] > ext_[k]) array_index_fault(k + 1, ix[k], 1, ext_[k]);
#endif
            off = off * ext_[k] + (ix[k] - 1);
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
        long lead = 1;
        for (int k = 0; k < R - 1; ++k) lead *= ext_[k];
#ifdef TOLVE_BOUNDS
        if (j < 1 || j > ext_[R - 1]) array_index_fault(R, j, 1, ext_[R - 1]);
#endif
        return static_cast<std::size_t>((j - 1) * lead);
    }

    T* data_ = nullptr;
    std::size_t size_ = 0;
    long ext_[R] = {};
};

template <class T, long... N>
class ColFixed {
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
        for (int k = R - 1; k >= 0; --k) {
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

}  // namespace tolve
