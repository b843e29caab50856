#pragma once

#include <cstdint>

// PBKDF2-HMAC-SHA1's inner loop on the processor's SHA instructions (x86 SHA extensions), for
// processors that have them. Each round hashes one 20-byte digest under HMAC's inner and then
// its outer state: two blocks, whose padding never changes, so the whole round stays in vector
// registers, where the hash library's block function loads, byte-swaps and stores a state and a
// block for each of them; and the two blocks of a 32-byte key are derived side by side, so that
// the processor can work on one while a hash of the other waits on the hash before it. A key
// derivation of 64,000 rounds takes three quarters of the time it takes on the block function.
namespace Sha1Extensions {

// Whether this processor has the instructions (and this build the code for them).
bool available();

// A hash state as its five words.
struct State {
    std::uint32_t h[5];
};

// For each of `chains` derivations (the blocks of one key), from u = U1 on: for each of `rounds`
// further rounds, u = HMAC(u) from the keyed `inner` and `outer` states, and sum ^= u. Two
// chains are hashed side by side, in nearly the time of one. Only when available().
void hmacRounds(const State& inner, const State& outer, State* u, State* sum, int chains, int rounds);

} // namespace Sha1Extensions
