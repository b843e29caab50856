#include "Sha1Extensions.h"

#if defined(__x86_64__) || defined(__i386__)
#define QW_SHA1_EXTENSIONS 1
#include <cpuid.h>
#include <immintrin.h>
#endif

#include <utility>

namespace Sha1Extensions {

#ifdef QW_SHA1_EXTENSIONS

bool available() {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx))
        return false;
    const bool sse41 = ecx & (1u << 19);
    if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx))
        return false;
    const bool sha = ebx & (1u << 29);
    return sse41 && sha;
}

// Only the code below runs the instructions, and only after available() has said yes.
#define QW_SHA_TARGET __attribute__((target("sha,sse4.1")))
// Inlined whole, so that the state and the message words stay in registers.
#define QW_SHA_INLINE __attribute__((target("sha,sse4.1"), always_inline)) inline

namespace {

// In the instructions' layout a state is two registers: A, B, C, D from the highest lane down,
// and E in the highest lane of the other; a block is four registers of four message words each,
// the first word in the highest lane.
struct Vectors {
    __m128i abcd;
    __m128i e;
};

QW_SHA_INLINE Vectors load(const State& s) {
    return {_mm_set_epi32(int(s.h[0]), int(s.h[1]), int(s.h[2]), int(s.h[3])),
            _mm_set_epi32(int(s.h[4]), 0, 0, 0)};
}

QW_SHA_INLINE void store(const Vectors& v, State& s) {
    s.h[0] = std::uint32_t(_mm_extract_epi32(v.abcd, 3));
    s.h[1] = std::uint32_t(_mm_extract_epi32(v.abcd, 2));
    s.h[2] = std::uint32_t(_mm_extract_epi32(v.abcd, 1));
    s.h[3] = std::uint32_t(_mm_extract_epi32(v.abcd, 0));
    s.h[4] = std::uint32_t(_mm_extract_epi32(v.e, 3));
}

// Rounds 4G to 4G+3. From the fifth group on, the group's message words are made from the four
// groups before it, in the register that held the oldest. `previous` is A…D as the group before
// began, from which the instruction for the next E works it out.
template <int G>
QW_SHA_INLINE void group(__m128i& abcd, __m128i& previous, __m128i (&w)[4]) {
    constexpr int k = G % 4;
    if constexpr (G >= 4)
        w[k] = _mm_sha1msg2_epu32(_mm_xor_si128(_mm_sha1msg1_epu32(w[k], w[(G + 1) % 4]), w[(G + 2) % 4]),
                                  w[(G + 3) % 4]);
    const __m128i e = _mm_sha1nexte_epu32(previous, w[k]);
    previous = abcd;
    abcd = _mm_sha1rnds4_epu32(abcd, e, G / 5);
}

template <int... G>
QW_SHA_INLINE void laterGroups(std::integer_sequence<int, G...>, __m128i& abcd, __m128i& previous,
                               __m128i (&w)[4]) {
    (group<G + 1>(abcd, previous, w), ...);
}

// One block into the state.
QW_SHA_INLINE Vectors compress(Vectors state, __m128i w0, __m128i w1, __m128i w2, __m128i w3) {
    __m128i w[4] = {w0, w1, w2, w3};
    __m128i abcd = state.abcd;
    __m128i previous = abcd;
    abcd = _mm_sha1rnds4_epu32(abcd, _mm_add_epi32(state.e, w[0]), 0);
    laterGroups(std::make_integer_sequence<int, 19>(), abcd, previous, w);
    return {_mm_add_epi32(abcd, state.abcd), _mm_sha1nexte_epu32(previous, state.e)};
}

// A digest's fifth word (E) in the highest lane of the padding's register.
QW_SHA_INLINE __m128i withFifth(__m128i padding, __m128i e) {
    return _mm_blend_epi16(padding, e, 0xC0);
}

} // namespace

// `Chains` derivations side by side: each block waits on the one before it in its own chain, and
// the processor works on the other chain's meanwhile.
template <int Chains>
QW_SHA_INLINE void chainedRounds(const State& inner, const State& outer, State* u, State* sum, int rounds) {
    const Vectors innerState = load(inner);
    const Vectors outerState = load(outer);
    // The block of every round after the first: a digest (five words), the padding's 1 bit, and
    // the message's length in bits, a key block and a digest.
    const __m128i padding = _mm_set_epi32(0, int(0x80000000u), 0, 0);
    const __m128i zero = _mm_setzero_si128();
    const __m128i length = _mm_set_epi32(0, 0, 0, (64 + 20) * 8);

    Vectors digest[Chains];
    Vectors total[Chains];
    for (int c = 0; c < Chains; ++c) {
        digest[c] = load(u[c]);
        total[c] = load(sum[c]);
    }
    for (int round = 0; round < rounds; ++round) {
#pragma GCC unroll 2
        for (int c = 0; c < Chains; ++c) {
            const Vectors innerDigest =
                compress(innerState, digest[c].abcd, withFifth(padding, digest[c].e), zero, length);
            digest[c] =
                compress(outerState, innerDigest.abcd, withFifth(padding, innerDigest.e), zero, length);
            total[c].abcd = _mm_xor_si128(total[c].abcd, digest[c].abcd);
            total[c].e = _mm_xor_si128(total[c].e, digest[c].e);
        }
    }
    for (int c = 0; c < Chains; ++c) {
        store(digest[c], u[c]);
        store(total[c], sum[c]);
    }
}

QW_SHA_TARGET void hmacRounds(const State& inner, const State& outer, State* u, State* sum, int chains,
                              int rounds) {
    for (; chains >= 2; chains -= 2, u += 2, sum += 2)
        chainedRounds<2>(inner, outer, u, sum, rounds);
    if (chains == 1)
        chainedRounds<1>(inner, outer, u, sum, rounds);
}

#else

bool available() {
    return false;
}

void hmacRounds(const State&, const State&, State*, State*, int, int) {}

#endif

} // namespace Sha1Extensions
