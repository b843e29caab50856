/*
 * Pure byte checks for the channel's framing, with no state kept between calls. Requests are built
 * and parsed as one "GET <path>\n" line. Answers are a header line of status, length and MIME
 * type, followed by exactly that many body bytes. The decoders are called again on everything
 * received so far and say Incomplete, Complete or Invalid, so a caller only appends bytes and asks
 * again.
 */
#include "ChannelProtocol.h"

#include <algorithm>

namespace ChannelProtocol {

namespace {

const QByteArray kGet = QByteArrayLiteral("GET ");

// Path bytes are printable ASCII without the space, 0x21 through 0x7e.
bool isPathByte(char c) {
    return c > ' ' && c < 0x7f;
}

// Text bytes also allow the space, but no line break, so a MIME type cannot end the header early.
bool isTextByte(char c) {
    return c >= ' ' && c < 0x7f;
}

// Only plain digits of bounded count pass, so the later conversions see no sign, and nine digits
// cannot overflow.
bool allDigits(const QByteArray& text, int maxDigits) {
    if (text.isEmpty() || text.size() > maxDigits)
        return false;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

} // namespace

bool isRequestPath(const QByteArray& path) {
    // The +1 is the "\n": after the 4 bytes of "GET ", a path of up to 4091 bytes fits the
    // 4096-byte bound.
    if (!path.startsWith('/') || kGet.size() + path.size() + 1 > kMaxRequestBytes)
        return false;
    for (const char c : path) {
        if (!isPathByte(c))
            return false;
    }
    return true;
}

QByteArray encodeRequest(const QByteArray& path) {
    return isRequestPath(path) ? kGet + path + '\n' : QByteArray();
}

Decoded decodeRequest(const QByteArray& received, QByteArray* path) {
    // What has come must be the start of "GET /…": checked byte by byte, so a stranger's
    // protocol is dropped at its first bytes rather than at the bound.
    const QByteArray start = kGet + '/';
    // Only as many bytes as have come are compared, so "GE" still passes as a start while "POST"
    // fails at once.
    const int prefix = std::min(int(received.size()), int(start.size()));
    if (received.left(prefix) != start.left(prefix))
        return Decoded::Invalid;
    const int end = received.indexOf('\n');
    const int scanned = end < 0 ? int(received.size()) : end;
    for (int i = kGet.size(); i < scanned; ++i) {
        if (!isPathByte(received.at(i)))
            return Decoded::Invalid;
    }
    // With no line end yet, having reached the bound means the line and its "\n" can no longer
    // fit.
    if (end < 0)
        return received.size() >= kMaxRequestBytes ? Decoded::Invalid : Decoded::Incomplete;
    // One request per connection: nothing may follow its line.
    if (end + 1 != received.size() || end + 1 > kMaxRequestBytes || end < start.size())
        return Decoded::Invalid;
    *path = received.mid(kGet.size(), end - kGet.size());
    return Decoded::Complete;
}

QByteArray encodeAnswer(const ChannelAnswer& answer) {
    if (answer.status < 100 || answer.status > 599 || answer.body.size() > kMaxBodyBytes)
        return QByteArray();
    for (const char c : answer.mimeType) {
        if (!isTextByte(c))
            return QByteArray();
    }
    // For example, status 200, a 5-byte body and "text/plain" give "200 5 text/plain\n" followed
    // by the body.
    QByteArray header = QByteArray::number(answer.status) + ' ' + QByteArray::number(answer.body.size()) +
                        ' ' + answer.mimeType + '\n';
    // A long MIME type can push the header past the bound that decodeAnswer enforces, so such an
    // answer is refused here instead.
    if (header.size() > kMaxHeaderBytes)
        return QByteArray();
    return header + answer.body;
}

Decoded decodeAnswer(const QByteArray& received, ChannelAnswer* answer) {
    const int end = received.indexOf('\n');
    if (end < 0)
        return received.size() >= kMaxHeaderBytes ? Decoded::Invalid : Decoded::Incomplete;
    if (end + 1 > kMaxHeaderBytes)
        return Decoded::Invalid;
    const QByteArray header = received.left(end);
    const int first = header.indexOf(' ');
    // The header is split at its first two spaces; any later spaces stay part of the MIME type.
    const int second = first < 0 ? -1 : header.indexOf(' ', first + 1);
    if (second < 0)
        return Decoded::Invalid;
    const QByteArray status = header.left(first);
    const QByteArray length = header.mid(first + 1, second - first - 1);
    const QByteArray mimeType = header.mid(second + 1);
    if (!allDigits(status, 3) || !allDigits(length, 9) || status.toInt() < 100 || status.toInt() > 599)
        return Decoded::Invalid;
    for (const char c : mimeType) {
        if (!isTextByte(c))
            return Decoded::Invalid;
    }
    const qint64 bodySize = length.toLongLong();
    if (bodySize > kMaxBodyBytes)
        return Decoded::Invalid;
    // The bytes after the header must match the announced length exactly, since nothing may follow
    // the body on the connection.
    const qint64 have = received.size() - (end + 1);
    if (have < bodySize)
        return Decoded::Incomplete;
    if (have > bodySize)
        return Decoded::Invalid;
    answer->status = status.toInt();
    answer->mimeType = mimeType;
    answer->body = received.mid(end + 1);
    return Decoded::Complete;
}

} // namespace ChannelProtocol
