/*
 * Walks a zinnia binary model byte by byte without calling the library. It checks the size before
 * every read and returns a sentence naming the first fault, or an empty string.
 */
#include "ZinniaModelCheck.h"

#include <cstdint>
#include <cstring>

namespace ZinniaModelCheck {

namespace {
constexpr uint32_t kMagic = 0xef71821;
constexpr uint32_t kVersion = 1;
constexpr size_t kNameBytes = 16;
constexpr size_t kFeatureBytes = 8; // int32 index, float value

// memcpy allows unaligned offsets; the value keeps the host's byte order.
template <typename T> T readAt(const char* data, size_t pos) {
    T value;
    std::memcpy(&value, data + pos, sizeof value);
    return value;
}
} // namespace

QString problem(const char* data, size_t size) {
    if (size < 12)
        return QStringLiteral("it is %1 bytes long, too short for a model").arg(size);
    // The size is checked first because the stored size has only 32 bits.
    if (size > UINT32_MAX || (readAt<uint32_t>(data, 0) ^ kMagic) != size)
        return QStringLiteral("its first four bytes do not match its size of %1 bytes").arg(size);
    const uint32_t version = readAt<uint32_t>(data, 4);
    if (version != kVersion)
        return QStringLiteral("it is of version %1, not %2").arg(version).arg(kVersion);
    const uint32_t count = readAt<uint32_t>(data, 8);
    // Each character takes at least its name, its bias and its end marker.
    const size_t smallest = kNameBytes + 4 + kFeatureBytes;
    // Example: a 100-byte file can hold at most (100 − 12) / 28 = 3 characters.
    if (count > (size - 12) / smallest)
        return QStringLiteral("it counts %1 characters, more than its %2 bytes can hold")
            .arg(count)
            .arg(size);
    size_t pos = 12;
    for (uint32_t i = 0; i < count; ++i) {
        // pos never passes size, so this subtraction cannot wrap around.
        if (size - pos < kNameBytes + 4)
            return QStringLiteral("character %1 of %2 is cut short at byte %3")
                .arg(i + 1)
                .arg(count)
                .arg(pos);
        if (!std::memchr(data + pos, '\0', kNameBytes))
            return QStringLiteral("the name of character %1 at byte %2 has no end").arg(i + 1).arg(pos);
        pos += kNameBytes + 4;
        for (;;) {
            if (size - pos < kFeatureBytes)
                return QStringLiteral(
                           "the features of character %1 have no end marker before the end of the file")
                    .arg(i + 1);
            const int32_t index = readAt<int32_t>(data, pos);
            pos += kFeatureBytes;
            // −1 ends the list; any other negative index is refused.
            if (index == -1)
                break;
            if (index < 0)
                return QStringLiteral("character %1 has a feature of index %2 at byte %3")
                    .arg(i + 1)
                    .arg(index)
                    .arg(pos - kFeatureBytes);
        }
    }
    // Trailing bytes are refused as well.
    if (pos != size)
        return QStringLiteral("%1 bytes follow its last character").arg(size - pos);
    return QString();
}

} // namespace ZinniaModelCheck
