#include "InstanceMessage.h"

#include <QStringDecoder>
#include <algorithm>

namespace InstanceMessage {

namespace {
const QByteArray kRaise = QByteArrayLiteral("raise");
const QByteArray kLookUp = QByteArrayLiteral("lookup ");

// What percent-encoding leaves as it is, and the escape sign.
bool isEncodedByte(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '%';
}
} // namespace

QByteArray encode(const QString& text) {
    if (text.isEmpty())
        return kRaise + '\n';
    QString cut = text.left(kMaxText);
    // Never half a surrogate pair at the cut.
    if (!cut.isEmpty() && cut.back().isHighSurrogate())
        cut.chop(1);
    return kLookUp + cut.toUtf8().toPercentEncoding() + '\n';
}

std::optional<QString> decode(const QByteArray& line) {
    if (line.size() > kMaxLine || !line.endsWith('\n'))
        return std::nullopt;
    const QByteArray body = line.chopped(1);
    if (body == kRaise)
        return QString();
    if (!body.startsWith(kLookUp))
        return std::nullopt;
    const QByteArray encoded = body.mid(kLookUp.size());
    // Only what encode() writes: percent escapes and the characters it leaves as they are.
    if (!std::all_of(encoded.cbegin(), encoded.cend(), isEncodedByte))
        return std::nullopt;
    const QByteArray utf8 = QByteArray::fromPercentEncoding(encoded);
    auto toUtf16 = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = toUtf16(utf8);
    if (toUtf16.hasError() || text.isEmpty() || text.size() > kMaxText)
        return std::nullopt;
    return text;
}

} // namespace InstanceMessage
