// The lockstep walk in the 256-bit vectors of eight lanes, two groups side by
// side, for processors without the 512-bit ones: masks are vectors of
// all-ones lanes, blends stand in for masked moves, a queen's column is read
// from the exponent of its bit converted to a float, and the leaves are
// packed by a permutation looked up by their lanes.
#include "board/solve/lockstep.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>

#include <immintrin.h>

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
// GCC 12 takes the undefined vector inside its own shift and and-not
// intrinsics for an uninitialised one; clang has no such warning.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "board/solve/lockstep_walk.h"

namespace solve::lockstep {
namespace {

// For each set of eight lanes, the indices of its lanes from the lowest, a
// byte each.
constexpr std::array<std::uint64_t, 256> kPacked = [] {
    std::array<std::uint64_t, 256> table{};
    for (unsigned bits = 0; bits < 256; ++bits) {
        int at = 0;
        for (unsigned lane = 0; lane < 8; ++lane)
            if ((bits >> lane & 1) != 0)
                table[bits] |= std::uint64_t{lane} << (8 * at++);
    }
    return table;
}();

struct Ops256 {
    using V = __m256i;
    using M = __m256i;
    static constexpr int kWidth = 8;
    static constexpr bool kBranchOnLeaves = false;
    static constexpr int kGroups = 2;

    static V Load(const std::uint32_t* p) {
        return _mm256_load_si256(reinterpret_cast<const __m256i*>(p));
    }
    static V LoadUnaligned(const std::uint32_t* p) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    }
    static void Store(std::uint32_t* p, V a) {
        _mm256_store_si256(reinterpret_cast<__m256i*>(p), a);
    }
    static V Set(std::uint32_t x) { return _mm256_set1_epi32(static_cast<int>(x)); }
    static V And(V a, V b) { return _mm256_and_si256(a, b); }
    static V Or(V a, V b) { return _mm256_or_si256(a, b); }
    static V Xor(V a, V b) { return _mm256_xor_si256(a, b); }
    static V AndNot(V a, V b) { return _mm256_andnot_si256(b, a); }
    static V Add(V a, V b) { return _mm256_add_epi32(a, b); }
    static V Sub(V a, V b) { return _mm256_sub_epi32(a, b); }
    template <unsigned k> static V Shl(V a) { return _mm256_slli_epi32(a, k); }
    template <unsigned k> static V Shr(V a) { return _mm256_srli_epi32(a, k); }
    static V Shlv(V a, V count) { return _mm256_sllv_epi32(a, count); }
    static V Shrv(V a, V count) { return _mm256_srlv_epi32(a, count); }
    static V Column(V bit) {
        return _mm256_sub_epi32(_mm256_srli_epi32(_mm256_castps_si256(_mm256_cvtepi32_ps(bit)), 23),
                                Set(127));
    }
    static M NonZero(V a, M in) {
        return _mm256_andnot_si256(_mm256_cmpeq_epi32(a, _mm256_setzero_si256()), in);
    }
    static M Equal(V a, V b, M in) { return _mm256_and_si256(_mm256_cmpeq_epi32(a, b), in); }
    static M Both(M a, M b) { return _mm256_and_si256(a, b); }
    static M Except(M a, M b) { return _mm256_andnot_si256(b, a); }
    static bool Any(M m) { return _mm256_testz_si256(m, m) == 0; }
    static std::uint32_t Bits(M m) {
        return static_cast<std::uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(m)));
    }
    static M Lanes(std::uint32_t bits) {
        const __m256i laneBits = _mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128);
        return _mm256_cmpeq_epi32(_mm256_and_si256(Set(bits), laneBits), laneBits);
    }
    static V Select(M m, V a, V b) { return _mm256_blendv_epi8(b, a, m); }
    static V Gather(const std::uint32_t* base, V index) {
        return _mm256_i32gather_epi32(reinterpret_cast<const int*>(base), index, 4);
    }
    static void Compress(std::uint32_t* dst, M m, V a) {
        const __m256i order =
            _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(static_cast<long long>(kPacked[Bits(m)])));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), _mm256_permutevar8x32_epi32(a, order));
    }
};

} // namespace
} // namespace solve::lockstep

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC diagnostic pop
#pragma GCC pop_options
#endif

namespace solve::lockstep {

Form Avx2() {
    return {StepsOf<Ops256>, Ops256::kWidth * Ops256::kGroups};
}

} // namespace solve::lockstep
