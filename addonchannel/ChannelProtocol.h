#pragma once

#include "ChannelAnswer.h"

#include <QByteArray>

// The framing on the channel, as small pure functions. One request per connection:
//
//   request:  "GET " <path> "\n"
//   answer:   <status> " " <length> " " <MIME type> "\n" <body of length bytes>
//
// The path is sent as the page asked for it, percent-encoding kept, query included; it starts
// with "/" and holds printable ASCII without spaces. Both sides judge what they have received
// so far, so that a request longer than kMaxRequestBytes, or one that cannot become a request,
// is refused before more of it is buffered, and an answer that announces more than
// kMaxBodyBytes is refused before its body is read.
// Threading: plain functions, any thread.
namespace ChannelProtocol {

// The whole request line, its "\n" included.
inline constexpr int kMaxRequestBytes = 4096;
// The answer's first line, its "\n" included.
inline constexpr int kMaxHeaderBytes = 512;
// What the program accepts as one page; the add-on's largest is a few hundred KB.
inline constexpr qint64 kMaxBodyBytes = 16 * 1024 * 1024;

// What the bytes received so far make.
enum class Decoded { Incomplete, Complete, Invalid };

// Whether `path` may be sent: "/" first, printable ASCII without spaces, and the line it makes
// within kMaxRequestBytes.
bool isRequestPath(const QByteArray& path);

// The request line for `path`; empty when isRequestPath is false.
QByteArray encodeRequest(const QByteArray& path);
// Complete with *path set when `received` is exactly one request line; Invalid as soon as it
// cannot become one (a wrong start, a byte not allowed, no "\n" within the bound, anything after
// the "\n").
Decoded decodeRequest(const QByteArray& received, QByteArray* path);

// The answer's bytes. A status outside 100-599, a MIME type with a line break or a body over
// kMaxBodyBytes give an empty array.
QByteArray encodeAnswer(const ChannelAnswer& answer);
// Complete with *answer set when `received` is exactly one answer; Invalid as soon as it cannot
// become one (a header without end, a bad status or length, a body longer than announced).
Decoded decodeAnswer(const QByteArray& received, ChannelAnswer* answer);

} // namespace ChannelProtocol
