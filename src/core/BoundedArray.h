#pragma once
#include "base/Errors.h"

#include <array>
#include <cstddef>

namespace orvex {

namespace detail {
/// Throws IndexOutOfRangeError for index i outside lo..hi. Kept out of line so that the check that calls
/// it stays small enough to inline into every hot loop.
[[noreturn]] void throwIndexOutOfRange(long i, int lo, int hi);
} // namespace detail

/// A fixed array indexed from Lo to Hi inclusive, as the design records index theirs
/// (surfaces 0..102, decentres and tilts 0..125, wavelengths 1..10). An index outside the
/// range throws IndexOutOfRangeError instead of reading past memory.
template <typename T, int Lo, int Hi> class BoundedArray {
    static_assert(Hi >= Lo);

  public:
    static constexpr int lower = Lo;
    static constexpr int upper = Hi;
    static constexpr std::size_t count = static_cast<std::size_t>(Hi - Lo + 1);

    T& operator[](long i) { return m_data[offset(i)]; }
    const T& operator[](long i) const { return m_data[offset(i)]; }
    T& at(long i) { return m_data[offset(i)]; }
    const T& at(long i) const { return m_data[offset(i)]; }

    void fill(const T& v) { m_data.fill(v); }
    static constexpr bool inRange(long i) { return i >= Lo && i <= Hi; }

    auto begin() { return m_data.begin(); }
    auto end() { return m_data.end(); }
    auto begin() const { return m_data.begin(); }
    auto end() const { return m_data.end(); }

    bool operator==(const BoundedArray&) const = default;

  private:
    static std::size_t offset(long i) {
        if (i < Lo || i > Hi) [[unlikely]]
            detail::throwIndexOutOfRange(i, Lo, Hi);
        return static_cast<std::size_t>(i - Lo);
    }
    std::array<T, count> m_data{};
};

/// Two-dimensional bounded array, indexed (row, column) with the ranges of each dimension.
template <typename T, int RowLo, int RowHi, int ColLo, int ColHi> class BoundedArray2D {
  public:
    T& operator()(long r, long c) { return m_rows[r][c]; }
    const T& operator()(long r, long c) const { return m_rows[r][c]; }
    void fill(const T& v) {
        for (auto& row : m_rows)
            row.fill(v);
    }
    bool operator==(const BoundedArray2D&) const = default;

  private:
    BoundedArray<BoundedArray<T, ColLo, ColHi>, RowLo, RowHi> m_rows{};
};

} // namespace orvex
