// The lockstep walk in the 512-bit vectors of sixteen lanes, two groups side
// by side: masks are the processor's mask registers, a queen's column is
// read from the count of leading zeros of its bit, and the leaves are packed
// in a register before they are stored (packing straight to memory is slow
// on some processors).
#include "board/solve/lockstep.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>

#include <immintrin.h>

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f,avx512cd"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512cd")
// GCC 12 takes the undefined vector inside its own shift and and-not
// intrinsics for an uninitialised one; clang has no such warning.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "board/solve/lockstep_walk.h"

namespace solve::lockstep {
namespace {

struct Ops512 {
    using V = __m512i;
    using M = __mmask16;
    static constexpr int kWidth = 16;
    static constexpr bool kBranchOnLeaves = false;
    static constexpr int kGroups = 2;

    static V Load(const std::uint32_t* p) { return _mm512_load_si512(p); }
    static V LoadUnaligned(const std::uint32_t* p) { return _mm512_loadu_si512(p); }
    static void Store(std::uint32_t* p, V a) { _mm512_store_si512(p, a); }
    static V Set(std::uint32_t x) { return _mm512_set1_epi32(static_cast<int>(x)); }
    static V And(V a, V b) { return _mm512_and_si512(a, b); }
    static V Or(V a, V b) { return _mm512_or_si512(a, b); }
    static V Xor(V a, V b) { return _mm512_xor_si512(a, b); }
    static V AndNot(V a, V b) { return _mm512_andnot_si512(b, a); }
    static V Add(V a, V b) { return _mm512_add_epi32(a, b); }
    static V Sub(V a, V b) { return _mm512_sub_epi32(a, b); }
    template <unsigned k> static V Shl(V a) { return _mm512_slli_epi32(a, k); }
    template <unsigned k> static V Shr(V a) { return _mm512_srli_epi32(a, k); }
    static V Shlv(V a, V count) { return _mm512_sllv_epi32(a, count); }
    static V Shrv(V a, V count) { return _mm512_srlv_epi32(a, count); }
    static V Column(V bit) { return _mm512_sub_epi32(Set(31), _mm512_lzcnt_epi32(bit)); }
    static M NonZero(V a, M in) { return _mm512_mask_test_epi32_mask(in, a, a); }
    static M Equal(V a, V b, M in) { return _mm512_mask_cmpeq_epi32_mask(in, a, b); }
    static M Both(M a, M b) { return static_cast<M>(a & b); }
    static M Except(M a, M b) { return static_cast<M>(a & ~b); }
    static bool Any(M m) { return m != 0; }
    static std::uint32_t Bits(M m) { return m; }
    static M Lanes(std::uint32_t bits) { return static_cast<M>(bits & 0xFFFF); }
    static V Select(M m, V a, V b) { return _mm512_mask_mov_epi32(b, m, a); }
    static V Gather(const std::uint32_t* base, V index) {
        return _mm512_i32gather_epi32(index, base, 4);
    }
    static void Compress(std::uint32_t* dst, M m, V a) {
        _mm512_storeu_si512(dst, _mm512_maskz_compress_epi32(m, a));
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

Form Avx512() {
    return {StepsOf<Ops512>, Ops512::kWidth * Ops512::kGroups};
}

} // namespace solve::lockstep
