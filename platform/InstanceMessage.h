#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The one line a later start sends the running instance of its folder (SingleInstance): "come
// forward", with the text it was started to look up, if any. The text travels percent-encoded,
// so that no character of it can end the line or look like another request; the running
// instance treats it as typed text, nothing more.
// Widget-free; tests call it directly.
namespace InstanceMessage {

// The longest line read; a longer one is not a request.
inline constexpr int kMaxLine = 1024;
// The longest text handed over, in UTF-16 units; a longer one is cut (nobody types more into
// the search box for one lookup, and the line stays short).
inline constexpr int kMaxText = 100;
// A whole text fits: "lookup ", three escapes of three bytes per UTF-16 unit at most, "\n".
static_assert(7 + kMaxText * 9 + 1 <= kMaxLine);

// The line, newline included: the bare request for an empty text.
QByteArray encode(const QString& text);

// The text a line hands over (empty for the bare request); nothing when the line is no
// request: too long, unknown, unterminated, or a text that is not UTF-8.
std::optional<QString> decode(const QByteArray& line);

} // namespace InstanceMessage
