#pragma once

#include <QByteArray>
#include <QIODevice>

// Reads lines from a device in chunks, never holding more than one line of at most `maxBytes`
// and one chunk: a longer line is skipped to its end and reported, not buffered, and the line
// after it is read as usual. Unlike the toolkit's readLine(), a NUL byte is an ordinary byte
// here, so it can be reported where it stands instead of ending the line or the input.
// Threading: one thread.
class BoundedLineReader {
public:
    enum class Status { Line, TooLong, End };

    BoundedLineReader(QIODevice& in, qint64 maxBytes) : m_in(in), m_maxBytes(maxBytes) {}

    // The next line, without its line feed, in `line`; TooLong leaves `line` empty. A final line
    // without a line feed is a line too.
    Status next(QByteArray* line);

private:
    bool fill();

    QIODevice& m_in;
    const qint64 m_maxBytes;
    QByteArray m_buffer;
    qsizetype m_start = 0; // where the unread part of m_buffer begins
    bool m_ended = false;
};
