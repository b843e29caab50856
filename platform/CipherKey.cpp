#include "CipherKey.h"

// SHA1_Transform is the block function the whole speed-up rests on; OpenSSL 3 still has it, marked
// as meant for its own use.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <cstring>

namespace {
constexpr int kBlock = SHA_CBLOCK;       // 64
constexpr int kDigest = SHA_DIGEST_LENGTH; // 20

// The state words as the digest's bytes, big-endian.
void digestOf(const SHA_CTX& state, unsigned char* out) {
    const unsigned int words[5] = {state.h0, state.h1, state.h2, state.h3, state.h4};
    for (int i = 0; i < 5; ++i) {
        out[4 * i] = static_cast<unsigned char>(words[i] >> 24);
        out[4 * i + 1] = static_cast<unsigned char>(words[i] >> 16);
        out[4 * i + 2] = static_cast<unsigned char>(words[i] >> 8);
        out[4 * i + 3] = static_cast<unsigned char>(words[i]);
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

QByteArray pbkdf2Sha1(const QByteArray& passphrase, const QByteArray& salt, int rounds, int length) {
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

    QByteArray out;
    out.reserve(length);
    for (quint32 index = 1; out.size() < length; ++index) {
        unsigned char u[kDigest];
        unsigned char sum[kDigest];
        const unsigned char indexBytes[4] = {static_cast<unsigned char>(index >> 24),
                                             static_cast<unsigned char>(index >> 16),
                                             static_cast<unsigned char>(index >> 8),
                                             static_cast<unsigned char>(index)};
        SHA_CTX ctx = inner;
        SHA1_Update(&ctx, salt.constData(), salt.size());
        SHA1_Update(&ctx, indexBytes, sizeof indexBytes);
        SHA1_Final(u, &ctx);
        ctx = outer;
        SHA1_Update(&ctx, u, kDigest);
        SHA1_Final(u, &ctx);
        std::memcpy(sum, u, kDigest);
        for (int round = 1; round < rounds; ++round) {
            std::memcpy(block, u, kDigest);
            ctx = inner;
            SHA1_Transform(&ctx, block);
            digestOf(ctx, block);
            ctx = outer;
            SHA1_Transform(&ctx, block);
            digestOf(ctx, u);
            for (int i = 0; i < kDigest; ++i)
                sum[i] ^= u[i];
        }
        out.append(reinterpret_cast<const char*>(sum), qMin(kDigest, int(length - out.size())));
        OPENSSL_cleanse(u, sizeof u);
        OPENSSL_cleanse(sum, sizeof sum);
        OPENSSL_cleanse(&ctx, sizeof ctx);
    }
    OPENSSL_cleanse(key, sizeof key);
    OPENSSL_cleanse(pad, sizeof pad);
    OPENSSL_cleanse(block, sizeof block);
    OPENSSL_cleanse(&inner, sizeof inner);
    OPENSSL_cleanse(&outer, sizeof outer);
    return out;
}

QByteArray rawKey(const QByteArray& passphrase, const QByteArray& salt) {
    const Held key(pbkdf2Sha1(passphrase, salt, kRounds, kKeySize));
    const Held hex(key.bytes.toHex());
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
