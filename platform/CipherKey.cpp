#include "CipherKey.h"

#include "Sha1Extensions.h"

// SHA1_Transform is the block function the whole speed-up rests on; OpenSSL 3 still has it, marked
// as meant for its own use.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {
constexpr int kBlock = SHA_CBLOCK;       // 64
constexpr int kDigest = SHA_DIGEST_LENGTH; // 20

Sha1Extensions::State wordsOf(const SHA_CTX& state) {
    return {{state.h0, state.h1, state.h2, state.h3, state.h4}};
}

Sha1Extensions::State wordsOf(const unsigned char* digest) {
    Sha1Extensions::State s;
    for (int i = 0; i < 5; ++i)
        s.h[i] = std::uint32_t(digest[4 * i]) << 24 | std::uint32_t(digest[4 * i + 1]) << 16 |
                 std::uint32_t(digest[4 * i + 2]) << 8 | std::uint32_t(digest[4 * i + 3]);
    return s;
}

// The state words as the digest's bytes, big-endian.
void bytesOf(const Sha1Extensions::State& s, unsigned char* digest) {
    for (int i = 0; i < 5; ++i) {
        digest[4 * i] = static_cast<unsigned char>(s.h[i] >> 24);
        digest[4 * i + 1] = static_cast<unsigned char>(s.h[i] >> 16);
        digest[4 * i + 2] = static_cast<unsigned char>(s.h[i] >> 8);
        digest[4 * i + 3] = static_cast<unsigned char>(s.h[i]);
    }
}

// HMAC's key block: a key longer than a block is hashed first.
void keyBlock(const QByteArray& passphrase, unsigned char* block) {
    std::memset(block, 0, kBlock);
    if (passphrase.size() > kBlock)
        SHA1(reinterpret_cast<const unsigned char*>(passphrase.constData()), passphrase.size(), block);
    else
        std::memcpy(block, passphrase.constData(), passphrase.size());
}
} // namespace

namespace CipherKey {

bool hasFastRounds() {
    static const bool has = Sha1Extensions::available();
    return has;
}

QByteArray pbkdf2Sha1(const QByteArray& passphrase, const QByteArray& salt, int rounds, int length,
                      Rounds how) {
    const bool fast = how == Rounds::Fastest && hasFastRounds();
    unsigned char key[kBlock];
    keyBlock(passphrase, key);
    unsigned char pad[kBlock];
    SHA_CTX inner;
    SHA_CTX outer;
    for (int i = 0; i < kBlock; ++i)
        pad[i] = key[i] ^ 0x36;
    SHA1_Init(&inner);
    SHA1_Update(&inner, pad, kBlock);
    for (int i = 0; i < kBlock; ++i)
        pad[i] = key[i] ^ 0x5c;
    SHA1_Init(&outer);
    SHA1_Update(&outer, pad, kBlock);

    // Each later round hashes one digest: a single block, padded once here for a message of a
    // block and a digest.
    unsigned char block[kBlock] = {};
    block[kDigest] = 0x80;
    constexpr unsigned bits = (kBlock + kDigest) * 8;
    block[kBlock - 2] = static_cast<unsigned char>(bits >> 8);
    block[kBlock - 1] = static_cast<unsigned char>(bits);

    // U1 of every block of the key, then the later rounds of all of them.
    const int blocks = (length + kDigest - 1) / kDigest;
    std::vector<Sha1Extensions::State> u(blocks);
    std::vector<Sha1Extensions::State> sum(blocks);
    unsigned char digest[kDigest];
    SHA_CTX ctx;
    for (int b = 0; b < blocks; ++b) {
        const quint32 index = b + 1;
        const unsigned char indexBytes[4] = {static_cast<unsigned char>(index >> 24),
                                             static_cast<unsigned char>(index >> 16),
                                             static_cast<unsigned char>(index >> 8),
                                             static_cast<unsigned char>(index)};
        ctx = inner;
        SHA1_Update(&ctx, salt.constData(), salt.size());
        SHA1_Update(&ctx, indexBytes, sizeof indexBytes);
        SHA1_Final(digest, &ctx);
        ctx = outer;
        SHA1_Update(&ctx, digest, kDigest);
        SHA1_Final(digest, &ctx);
        u[b] = sum[b] = wordsOf(digest);
    }
    if (fast && rounds > 1) {
        Sha1Extensions::hmacRounds(wordsOf(inner), wordsOf(outer), u.data(), sum.data(), blocks, rounds - 1);
    } else {
        for (int b = 0; b < blocks; ++b) {
            for (int round = 1; round < rounds; ++round) {
                bytesOf(u[b], block);
                ctx = inner;
                SHA1_Transform(&ctx, block);
                bytesOf(wordsOf(ctx), block);
                ctx = outer;
                SHA1_Transform(&ctx, block);
                u[b] = wordsOf(ctx);
                for (int i = 0; i < 5; ++i)
                    sum[b].h[i] ^= u[b].h[i];
            }
        }
    }

    QByteArray out(length, Qt::Uninitialized);
    for (int b = 0; b < blocks; ++b) {
        bytesOf(sum[b], digest);
        std::memcpy(out.data() + b * kDigest, digest, qMin(kDigest, int(length - b * kDigest)));
    }
    OPENSSL_cleanse(u.data(), u.size() * sizeof u[0]);
    OPENSSL_cleanse(sum.data(), sum.size() * sizeof sum[0]);
    OPENSSL_cleanse(digest, sizeof digest);
    OPENSSL_cleanse(&ctx, sizeof ctx);
    OPENSSL_cleanse(key, sizeof key);
    OPENSSL_cleanse(pad, sizeof pad);
    OPENSSL_cleanse(block, sizeof block);
    OPENSSL_cleanse(&inner, sizeof inner);
    OPENSSL_cleanse(&outer, sizeof outer);
    return out;
}

namespace {
// One derived key; wiped when the last who asked for it lets it go.
struct DerivedKey {
    std::once_flag derived;
    QByteArray key;
    ~DerivedKey() { wipe(key); }
};

// The keys derived in this process, by a digest of passphrase and salt rather than by the
// passphrase itself.
class DerivedKeys {
public:
    std::shared_ptr<DerivedKey> entryFor(const QByteArray& passphrase, const QByteArray& salt) {
        const QByteArray id = fingerprint(passphrase, salt);
        const std::lock_guard<std::mutex> lock(m_mutex);
        std::shared_ptr<DerivedKey>& entry = m_keys[id];
        if (!entry)
            entry = std::make_shared<DerivedKey>();
        return entry;
    }
    void forget() {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_keys.clear();
    }

private:
    static QByteArray fingerprint(const QByteArray& passphrase, const QByteArray& salt) {
        SHA256_CTX ctx;
        SHA256_Init(&ctx);
        // The length first: no passphrase and salt run together into another pair's.
        const quint32 length = quint32(passphrase.size());
        SHA256_Update(&ctx, &length, sizeof length);
        SHA256_Update(&ctx, passphrase.constData(), size_t(passphrase.size()));
        SHA256_Update(&ctx, salt.constData(), size_t(salt.size()));
        QByteArray digest(SHA256_DIGEST_LENGTH, Qt::Uninitialized);
        SHA256_Final(reinterpret_cast<unsigned char*>(digest.data()), &ctx);
        OPENSSL_cleanse(&ctx, sizeof ctx);
        return digest;
    }

    std::mutex m_mutex;
    std::map<QByteArray, std::shared_ptr<DerivedKey>> m_keys;
};

DerivedKeys& derivedKeys() {
    static DerivedKeys keys;
    return keys;
}
} // namespace

void forgetDerivedKeys() {
    derivedKeys().forget();
}

QByteArray rawKey(const QByteArray& passphrase, const QByteArray& salt) {
    const std::shared_ptr<DerivedKey> entry = derivedKeys().entryFor(passphrase, salt);
    std::call_once(entry->derived, [&] { entry->key = pbkdf2Sha1(passphrase, salt, kRounds, kKeySize); });
    const Held hex(entry->key.toHex());
    QByteArray raw;
    raw.reserve(hex.bytes.size() + 3);
    raw.append("x'").append(hex.bytes).append('\'');
    return raw;
}

void wipe(QByteArray& secret) {
    // A copy shared with another owner is theirs to wipe.
    if (secret.isDetached())
        OPENSSL_cleanse(secret.data(), secret.size());
    secret.clear();
}

} // namespace CipherKey
