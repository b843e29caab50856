#pragma once

#include <QByteArray>

#include <utility>

// The page key of an encrypted dictionary, derived from its passphrase here rather than by the
// engine. The engine derives it with PBKDF2-HMAC-SHA1 (64,000 rounds, 32 bytes, salted with the
// file's first 16 bytes) through a general HMAC interface that spends as much again per round as
// the hashing itself. Done here on the hash's block function, with the HMAC's inner and outer
// states computed once, it takes about a quarter of the time; the engine takes the result as a
// raw key. Every connection to the main dictionary pays this at its opening, start-up's among them.
// On a processor with SHA instructions the rounds run on those (Sha1Extensions), faster again.
namespace CipherKey {
constexpr int kSaltSize = 16;
constexpr int kRounds = 64000;
constexpr int kKeySize = 32;

// How the rounds are hashed: on the SHA instructions when the processor has them, or always on
// the hash library's block function (which the tests compare them with).
enum class Rounds { Fastest, Portable };
// Whether Rounds::Fastest runs on the SHA instructions here.
bool hasFastRounds();

// PBKDF2 with HMAC-SHA1 (RFC 8018): `length` bytes from `rounds` rounds.
QByteArray pbkdf2Sha1(const QByteArray& passphrase, const QByteArray& salt, int rounds, int length,
                      Rounds how = Rounds::Fastest);

// The engine's raw key form, x'…' with the 64 hex digits of the key derived from `passphrase`
// for a file whose first bytes are `salt`. Derived once per process for each passphrase and
// salt: every connection to the main dictionary needs the same key, and at start two derive it
// at the same moment (the build check and the main window's opening); a second caller waits for
// the first rather than spending as long again. Any thread.
QByteArray rawKey(const QByteArray& passphrase, const QByteArray& salt);

// Lets go of (and wipes) the keys derived so far, so that the next opening derives its key again
// as the first opening of a new process would: for measuring that opening. A derivation under
// way still ends for those already waiting on it.
void forgetDerivedKeys();

// Overwrites a key in memory before it is let go.
void wipe(QByteArray& secret);

// A key held for one scope and wiped at its end, however the scope is left.
struct Held {
    QByteArray bytes;
    explicit Held(QByteArray key) : bytes(std::move(key)) {}
    ~Held() { wipe(bytes); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
};
} // namespace CipherKey
