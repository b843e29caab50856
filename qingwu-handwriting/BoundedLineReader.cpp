#include "BoundedLineReader.h"

namespace {
constexpr qint64 kChunk = 64 * 1024;
}

bool BoundedLineReader::fill() {
    if (m_ended)
        return false;
    // A device of a pipe blocks here until some bytes arrive; it answers 0 or -1 at the end.
    const qsizetype had = m_buffer.size();
    m_buffer.resize(had + kChunk);
    const qint64 got = m_in.read(m_buffer.data() + had, kChunk);
    m_buffer.resize(had + std::max<qint64>(got, 0));
    if (got <= 0) {
        m_ended = true;
        return false;
    }
    return true;
}

BoundedLineReader::Status BoundedLineReader::next(QByteArray* line) {
    line->clear();
    // What earlier lines used is dropped, so that positions below stay valid across fill().
    m_buffer.remove(0, m_start);
    m_start = 0;
    qsizetype searched = 0;
    for (;;) {
        const qsizetype feed = m_buffer.indexOf('\n', searched);
        if (feed >= 0) {
            if (feed - m_start > m_maxBytes) {
                m_start = feed + 1;
                return Status::TooLong;
            }
            *line = m_buffer.mid(m_start, feed - m_start);
            m_start = feed + 1;
            return Status::Line;
        }
        if (m_buffer.size() - m_start > m_maxBytes) {
            // Too long already: drop what is held and everything up to the next line feed.
            m_buffer.clear();
            m_start = 0;
            for (;;) {
                if (!fill())
                    return Status::TooLong;
                const qsizetype end = m_buffer.indexOf('\n');
                if (end >= 0) {
                    m_start = end + 1;
                    return Status::TooLong;
                }
                m_buffer.clear();
            }
        }
        searched = m_buffer.size();
        if (!fill()) {
            if (m_buffer.size() == m_start)
                return Status::End;
            *line = m_buffer.mid(m_start);
            m_start = m_buffer.size();
            return Status::Line;
        }
    }
}
