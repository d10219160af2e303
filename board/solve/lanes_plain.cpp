// The lockstep walk in plain 32-bit words, for processors with no vector
// lanes of either width: four walks of one lane each take turns, so that a
// mispredicted jump of one still leaves the others' work to do. It runs on
// every processor, so that the walk's one algorithm is tested everywhere.
#include "board/solve/lockstep.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "board/solve/lockstep_walk.h"

namespace solve::lockstep {
namespace {

struct OpsPlain {
    using V = std::uint32_t;
    using M = bool;
    static constexpr int kWidth = 1;
    static constexpr bool kBranchOnLeaves = true;
    static constexpr int kGroups = 4;

    static V Load(const std::uint32_t* p) { return *p; }
    static V LoadUnaligned(const std::uint32_t* p) { return *p; }
    static void Store(std::uint32_t* p, V a) { *p = a; }
    static V Set(std::uint32_t x) { return x; }
    static V And(V a, V b) { return a & b; }
    static V Or(V a, V b) { return a | b; }
    static V Xor(V a, V b) { return a ^ b; }
    static V AndNot(V a, V b) { return a & ~b; }
    static V Add(V a, V b) { return a + b; }
    static V Sub(V a, V b) { return a - b; }
    template <unsigned k> static V Shl(V a) { return a << k; }
    template <unsigned k> static V Shr(V a) { return a >> k; }
    // As the vector shifts: a count past the word shifts everything out.
    static V Shlv(V a, V count) { return count < 32 ? a << count : 0; }
    static V Shrv(V a, V count) { return count < 32 ? a >> count : 0; }
    static V Column(V bit) { return static_cast<V>(std::countr_zero(bit)); }
    static M NonZero(V a, M in) { return in && a != 0; }
    static M Equal(V a, V b, M in) { return in && a == b; }
    static M Both(M a, M b) { return a && b; }
    static M Except(M a, M b) { return a && !b; }
    static bool Any(M m) { return m; }
    static std::uint32_t Bits(M m) { return m ? 1 : 0; }
    static M Lanes(std::uint32_t bits) { return (bits & 1) != 0; }
    static V Select(M m, V a, V b) { return m ? a : b; }
    static V Gather(const std::uint32_t* base, V index) { return base[index]; }
    static void Compress(std::uint32_t* dst, M, V a) { *dst = a; }
};

} // namespace

Form Plain() {
    return {StepsOf<OpsPlain>, OpsPlain::kWidth * OpsPlain::kGroups};
}

} // namespace solve::lockstep
